// The presets of the e-mail providers.

#include "TProvedoresEmail.h"

#include "TEmailConta.h"

#include <data/TExercicio.h>
#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Exact and case-sensitive: "Sim" gives true, while "sim", "Não" and an empty value give false.
// The value must arrive already trimmed, as the parser below passes it.
bool Marca(const QString& valor)
{
    return valor == QLatin1String("Sim");
}

}   // namespace

// Changes only the account in memory. An absent key leaves the field as it was, so applying a
// second preset without a port keeps the port of the first one.
void TProvedorEmail::Aplicar(TEmailConta& conta) const
{
    TServidorSMTP& s = conta.ServidorSMTP;
    TServidorPOP& p = conta.ServidorPOP;
    if (Servidor)
        s.Servidor = *Servidor;
    if (Porta)
        s.Porta = *Porta;
    if (SSL)
        s.SSLAtivo = *SSL;
    if (TLS)
        s.TLSAtivo = *TLS;
    if (RequerAutenticacao)
        s.RequerAutenticacao = *RequerAutenticacao;
    if (RequerLoginPOP3)
        s.RequerLoginPOP3 = *RequerLoginPOP3;
    if (ServidorPOP)
        p.Servidor = *ServidorPOP;
    if (PortaPOP)
        p.Porta = *PortaPOP;
    // These two are assigned without a test, unlike the fields above. A preset without the lines
    // therefore turns off encryption that an earlier preset had turned on.
    p.SSLAtivo = SSLPOP.value_or(false);
    p.TLSAtivo = TLSPOP.value_or(false);
}

QString ArquivoProvedoresEmail(const TExercicio& exercicio)
{
    return exercicio.Pasta() + QStringLiteral("/TabelasBase/ProvedoresEmail.txt");
}

namespace {

// The ":/" prefix is a Qt resource path, so this copy is read from the program itself and does not
// depend on the data folder.
const QString PROVEDORES_DO_PROGRAMA = QStringLiteral(":/office/ProvedoresEmail.txt");

}   // namespace

// An existing file is left alone and counts as success, so presets edited in the data folder
// survive later calls.
ResultadoSimples InstalarProvedoresEmail(const TExercicio& exercicio)
{
    const QString destino = ArquivoProvedoresEmail(exercicio);
    if (QFileInfo::exists(destino))
        return {};
    // Opened before the folder is made, so a failure here leaves nothing behind on disk.
    QFile origem(PROVEDORES_DO_PROGRAMA);
    if (!origem.open(QIODevice::ReadOnly))
        return ResultadoSimples::Falha(
            QStringLiteral("Arquivo de provedores de e-mail não encontrado."));
    const QString pasta = QFileInfo(destino).path();
    if (!QDir().mkpath(pasta))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível criar a pasta \"%1\" dos provedores de e-mail.")
                .arg(QDir::toNativeSeparators(pasta)));
    // The bytes are copied without decoding, because LerProvedoresEmail expects the same encoding
    // from the installed file and from the program's own.
    return GravarArquivoAtomico(destino, origem.readAll());
}

Resultado<QList<TProvedorEmail>> CarregarProvedoresEmail(const TExercicio& exercicio,
                                                         QString& aviso)
{
    aviso.clear();
    // A failed copy does not end the call: reading is still tried, and the outcome is kept only to
    // explain the warning further down.
    const ResultadoSimples instalado = InstalarProvedoresEmail(exercicio);
    Resultado<QList<TProvedorEmail>> lidos = LerProvedoresEmail(ArquivoProvedoresEmail(exercicio));
    if (lidos)
        return lidos;
    Resultado<QList<TProvedorEmail>> proprios = LerProvedoresEmail(PROVEDORES_DO_PROGRAMA);
    // When both sources fail, the caller gets the error for the data folder's file and `aviso`
    // stays empty.
    if (!proprios)
        return lidos;
    // The reason in parentheses appears only if the copy failed; a file that exists but cannot be
    // opened gives the path alone. Both values go in one arg call, so a "%2" inside the path is
    // not taken for a placeholder.
    aviso = QStringLiteral("Os provedores de e-mail não puderam ser copiados para \"%1\"%2; "
                           "são mostrados os do programa.")
                .arg(QDir::toNativeSeparators(ArquivoProvedoresEmail(exercicio)),
                     instalado ? QString() : QStringLiteral(" (") + instalado.Erro() + u')');
    return proprios;
}

QList<TProvedorEmail> InterpretarProvedoresEmail(const QString& texto)
{
    QList<TProvedorEmail> lista;
    QString normal = texto;
    // The pair is replaced before the lone carriage return, so one Windows line end becomes one
    // break instead of two.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& linha : normal.split(QLatin1Char('\n'))) {
        if (linha.startsWith(QLatin1Char('['))) {
            TProvedorEmail p;
            // For "[Nome]" the bracket is found at 5 and mid(1, 4) gives "Nome". Without a closing
            // bracket the rest of the line is the name.
            const qsizetype fim = linha.indexOf(QLatin1Char(']'), 1);
            p.Nome = fim < 0 ? linha.mid(1) : linha.mid(1, fim - 1);
            lista << p;
            continue;
        }
        // Settings before the first "[" line belong to no provider and are dropped.
        if (lista.isEmpty())
            continue;
        // Fetched again for each line, because appending a provider can move the list's elements.
        TProvedorEmail& p = lista.last();
        using P = TProvedorEmail;
        // Exactly one of the two member pointers is set in each row, and it decides whether the
        // value is stored as text or as a yes/no mark.
        struct Chave
        {
            const char16_t* texto;
            std::optional<QString> P::*campoTexto;
            std::optional<bool> P::*campoMarca;
        };
        // Keys must match from the start of the line, colon included. The colon keeps "Requer
        // Autenticação:" from also catching "Requer Autenticação POP3:", so the order of the rows
        // does not matter.
        static const Chave chaves[] = {
            {u"Servidor:", &P::Servidor, nullptr},
            {u"Porta:", &P::Porta, nullptr},
            {u"Utiliza SSL:", nullptr, &P::SSL},
            {u"Utiliza TLS:", nullptr, &P::TLS},
            {u"Requer Autenticação:", nullptr, &P::RequerAutenticacao},
            {u"Requer Autenticação POP3:", nullptr, &P::RequerLoginPOP3},
            {u"POP3 Servidor:", &P::ServidorPOP, nullptr},
            {u"POP3 Porta:", &P::PortaPOP, nullptr},
            {u"POP3 Utiliza SSL:", nullptr, &P::SSLPOP},
            {u"POP3 Utiliza TLS:", nullptr, &P::TLSPOP},
        };
        for (const Chave& c : chaves) {
            const QString chave = QString::fromUtf16(c.texto);
            if (!linha.startsWith(chave))
                continue;
            // "Porta: 465" gives "465". A key with nothing after it still sets the field, to empty
            // text or false, and so overrides the account in Aplicar; a repeated key keeps its
            // last value.
            const QString valor = linha.mid(chave.size()).trimmed();
            if (c.campoTexto)
                p.*c.campoTexto = valor;
            else
                p.*c.campoMarca = Marca(valor);
            break;
        }
    }
    return lista;
}

Resultado<QList<TProvedorEmail>> LerProvedoresEmail(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return Resultado<QList<TProvedorEmail>>::Falha(
            QStringLiteral("Arquivo de provedores de e-mail não encontrado."));
    // Decoding comes first because the accented keys are compared as Unicode text and would not
    // match raw bytes.
    return InterpretarProvedoresEmail(DecodificarCp1252(f.readAll()));
}
