// Fuzzing of the declaration loader: whatever the bytes, a load answers 0 or 10 without a crash
// or a hang, and a declaration that loads saves a text that is valid UTF-8, that the save accepts
// and that loads again to the same text. A property that fails aborts with what went wrong.

#include <declaration/TDeclaracao.h>
#include <declaration/TEscritorXml.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir* g_pasta = nullptr;

[[noreturn]] void Falhou(const char* propriedade, const QString& detalhe = {})
{
    std::fprintf(stderr, "Propriedade violada: %s %s\n", propriedade, qPrintable(detalhe));
    std::abort();
}

// Valid UTF-8 holding only characters XML allows (what the writer must produce).
bool Utf8Valido(const QByteArray& texto)
{
    const char* p = texto.constData();
    const char* fim = p + texto.size();
    while (p < fim) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            ++p;
            continue;
        }
        const int n = TamanhoUtf8Valido(p);
        if (n == 0 || n > fim - p)
            return false;
        p += n;
    }
    return true;
}

QString Em(const char* nome)
{
    return g_pasta->path() + QLatin1Char('/') + QString::fromLatin1(nome);
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_pasta = new QTemporaryDir;
    // The log and anything else the program writes go to the temporary folder.
    qputenv("FISCOR_ROOT", g_pasta->path().toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const QString entrada = Em("entrada.xml");
    {
        QFile f(entrada);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            Falhou("arquivo de entrada gravável", entrada);
        f.write(reinterpret_cast<const char*>(dados), static_cast<qint64>(tamanho));
    }
    TDeclaracao d;
    const int r = d.CarregarXml(entrada);
    if (r == 10)
        return 0;
    if (r != 0)
        Falhou("carga responde 0 ou 10", QString::number(r));

    const Resultado<QByteArray> texto = d.GerarXml();
    if (!texto.Ok())
        Falhou("o que carrega gera texto", texto.Erro());
    if (!Utf8Valido(texto.Valor()))
        Falhou("o texto gerado é UTF-8 válido");
    const QString saida = Em("saida.xml");
    const ResultadoSimples salvo = d.SalvarXML(saida);
    if (!salvo.Ok())
        Falhou("o que carrega grava", salvo.Erro());
    TDeclaracao relida;
    if (relida.CarregarXml(saida) != 0)
        Falhou("o que foi gravado carrega de novo", relida.ErroCarga());
    const Resultado<QByteArray> deNovo = relida.GerarXml();
    if (!deNovo.Ok() || deNovo.Valor() != texto.Valor())
        Falhou("o que foi gravado e lido de novo gera o mesmo texto");
    QFile::remove(saida);
    return 0;
}
