// The rewrite of a declaration file in place, its old bytes kept first.

#include "TReescritaDeclaracao.h"

#include <common/Relogio.h>
#include <common/RotinasProcesso.h>
#include <platform/CaminhoArquivo.h>
#include <platform/GravacaoSegura.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sstream>

namespace {

// The mark of a declaration: a name made of its path, holding the path.
QString Marca(const QString& pastaCopias, const QString& xml)
{
    const QByteArray chave =
        QCryptographicHash::hash(QDir::cleanPath(QFileInfo(xml).absoluteFilePath()).toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex();
    return JuntarCaminho({TReescritaDeclaracao::PastaPendentes(pastaCopias),
                          QString::fromLatin1(chave) + QStringLiteral(".txt")});
}

// Makes the folder and each missing level above it with the access of the office's data.
bool CriarPastaRestrita(const QString& pasta)
{
    const QStringList faltam = PastasQueFaltam(pasta);
    if (!QDir().mkpath(pasta))
        return false;
    for (const QString& p : std::as_const(faltam))
        RestringirAcesso(p);
    return true;
}

}   // namespace

QString TReescritaDeclaracao::PastaPendentes(const QString& pastaCopias)
{
    return JuntarCaminho({pastaCopias, QStringLiteral("ConfPendente")});
}

QStringList TReescritaDeclaracao::RetomarIntegridadePendente(const QString& pastaCopias,
                                                             TIntegridade integridade)
{
    QStringList mensagens;
    const QString pasta = PastaPendentes(pastaCopias);
    const QFileInfoList marcas = QDir(pasta).entryInfoList({QStringLiteral("*.txt")}, QDir::Files);
    for (const QFileInfo& marca : marcas) {
        QFile f(marca.absoluteFilePath());
        const QString xml =
            f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
        f.close();
        const QFileInfo declaracao(xml);
        const QFileInfo conf(xml.left(xml.size() - 3) + QStringLiteral("CONF"));
        // A tool stopped after its integrity file was in place may still have left its
        // working folder.
        if (xml.size() > 3 && declaracao.isFile())
            RemoverPastasIntegridadeAntigas(declaracao.absolutePath());
        if (xml.size() > 3 && declaracao.isFile()
            && (!conf.isFile() || conf.lastModified() < declaracao.lastModified())) {
            const QString cpf = declaracao.dir().dirName();
            const ResultadoSimples r = integridade(cpf, xml);
            const QString nome = QDir::toNativeSeparators(xml);
            if (!r) {
                mensagens << QStringLiteral("O arquivo de integridade da declaração %1, que ficou "
                                            "por gerar quando o programa parou, não pôde ser "
                                            "gerado: %2")
                                 .arg(nome, r.Erro());
                continue;   // tried again at the next start
            }
            mensagens << QStringLiteral("O arquivo de integridade da declaração %1, que ficou "
                                        "por gerar quando o programa parou, foi gerado agora.")
                             .arg(nome);
        }
        QFile::remove(marca.absoluteFilePath());
    }
    return mensagens;
}

TReescritaDeclaracao::TReescritaDeclaracao(QString pastaCopias, TIntegridade integridade)
    : FPastaCopias(std::move(pastaCopias)), FIntegridade(std::move(integridade))
{}

ResultadoSimples TReescritaDeclaracao::Carregar(const QString& arquivo)
{
    FArquivo = arquivo;
    FCopia.clear();
    FDocumento.reset();
    QFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        return ResultadoSimples::Falha(QStringLiteral("arquivo da declaração não encontrado (")
                                       + arquivo + QLatin1Char(')'));
    FOriginal = f.readAll();
    f.close();
    const pugi::xml_parse_result lido = FDocumento.load_buffer(
        FOriginal.constData(), size_t(FOriginal.size()), pugi::parse_full, pugi::encoding_auto);
    if (!lido || !FDocumento.document_element())
        return ResultadoSimples::Falha(QStringLiteral("arquivo inválido (")
                                       + QString::fromUtf8(lido.description()) + QLatin1Char(')'));
    FCodificacao = lido.encoding;
    return {};
}

ResultadoSimples TReescritaDeclaracao::Gravar()
{
    std::ostringstream saida;
    FDocumento.save(saida, "", pugi::format_raw, FCodificacao);
    std::string bytes = saida.str();
    // The line break after the XML declaration is outside the document: put it back as it was.
    const qsizetype fimOriginal = FOriginal.startsWith("<?xml") ? FOriginal.indexOf("?>") : -1;
    const std::size_t fimNovo =
        bytes.rfind("<?xml", 0) == 0 ? bytes.find("?>") : std::string::npos;
    if (fimOriginal >= 0 && fimNovo != std::string::npos) {
        qsizetype fimEspaco = fimOriginal + 2;
        while (fimEspaco < FOriginal.size()
               && (FOriginal[fimEspaco] == '\r' || FOriginal[fimEspaco] == '\n'))
            ++fimEspaco;
        const QByteArray quebra = FOriginal.mid(fimOriginal + 2, fimEspaco - fimOriginal - 2);
        if (!quebra.isEmpty() && bytes.compare(fimNovo + 2, 1, "<") == 0)
            bytes.insert(fimNovo + 2, quebra.constData(), std::size_t(quebra.size()));
    }

    if (!CriarPastaRestrita(FPastaCopias))
        return ResultadoSimples::Falha(QStringLiteral("não foi possível criar a pasta ")
                                       + FPastaCopias);
    const QString base = JuntarCaminho(
        {FPastaCopias, QFileInfo(FArquivo).fileName() + QLatin1Char('_')
                           + AgoraLocal().toString(QStringLiteral("ddMMyyyy_hhmmss"))});
    QString copia = base;
    for (int n = 2; QFileInfo::exists(copia); ++n)
        copia = base + QLatin1Char('_') + QString::number(n);
    const ResultadoSimples guardada =
        GravarArquivoAtomico(copia, FOriginal, AcessoArquivo::Escritorio);
    if (!guardada)
        return guardada;
    FCopia = copia;
    // The mark first: the integrity file is out of date from the next line on.
    const QString marca = Marca(FPastaCopias, FArquivo);
    if (!CriarPastaRestrita(PastaPendentes(FPastaCopias)))
        return ResultadoSimples::Falha(QStringLiteral("não foi possível criar a pasta ")
                                       + PastaPendentes(FPastaCopias));
    const ResultadoSimples marcada = GravarArquivoAtomico(
        marca, QFileInfo(FArquivo).absoluteFilePath().toUtf8(), AcessoArquivo::Escritorio);
    if (!marcada)
        return marcada;
    const ResultadoSimples gravado =
        GravarArquivoAtomico(FArquivo, QByteArray(bytes.data(), qsizetype(bytes.size())));
    if (!gravado)
        QFile::remove(marca);
    return gravado;
}

ResultadoSimples TReescritaDeclaracao::Integridade(const QString& cpf) const
{
    const ResultadoSimples r = FIntegridade(cpf, FArquivo);
    QFile::remove(Marca(FPastaCopias, FArquivo));
    return r;
}
