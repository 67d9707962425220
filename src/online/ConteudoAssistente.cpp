// The assistant's page texts and navigation rule.

#include "ConteudoAssistente.h"

#include <common/Documentos.h>
#include <platform/RaizInstalacao.h>
#include <registry/TValidacaoContribuinte.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrlQuery>

#include <cmark.h>

#include <cstdlib>
#include <memory>

// Prepares what the assistant's chat page shows and decides where that page may navigate. A typed
// question is escaped and an answer goes from Markdown to HTML, so both reach the page as markup
// in which only the intended tags act. The Complementos folder serves two purposes: it holds the
// local page, and it is the boundary the navigation rule checks file addresses against. The
// address built for the hosted page is meant to come back to that rule as the page whose host may
// be followed.
QString PerguntaParaPagina(const QString& pergunta)
{
    // Escaping must come before the line breaks are replaced, or the break tags added below would
    // be escaped too and shown as text.
    QString texto = pergunta.trimmed().toHtmlEscaped();
    // CRLF goes first: replacing the lone LF first would leave a stray CR before each break.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("<br />"));
    texto.replace(QLatin1Char('\n'), QStringLiteral("<br />"));
    return texto;
}

Resultado<QString> RespostaParaPagina(const QString& markdown)
{
    // This buffer must outlive the cmark call, which reads its bytes by pointer and length.
    const QByteArray entrada = markdown.toUtf8();
    // Default options: raw HTML and links to unsafe schemes (javascript:, file:...) left out.
    std::unique_ptr<char, decltype(&std::free)> html(
        cmark_markdown_to_html(entrada.constData(), size_t(entrada.size()), CMARK_OPT_DEFAULT),
        &std::free);
    if (!html)
        return Resultado<QString>::Falha(QStringLiteral("Erro ao processar o conteúdo"));
    // The order matters: real line ends become blanks first, then the two typed characters
    // backslash and n become a break. Real line ends in the answer therefore add no break tags
    // here.
    QString texto = QString::fromUtf8(html.get()).trimmed();
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    texto.replace(QStringLiteral("\\n"), QStringLiteral("<br />"));
    // Text that merely looks like a tag has its opening sign escaped by cmark, so this match finds
    // only anchors that cmark itself wrote.
    texto.replace(QStringLiteral("<a "), QStringLiteral("<a target=\"_self\" "));
    texto.replace(QStringLiteral("target=\"_blank\""), QStringLiteral("target=\"_self\""));
    return texto;
}

QString RespostaDesculpa(const QString& linkPadrao)
{
    QString texto = QStringLiteral("Não estou conseguindo me aprofundar neste assunto agora");
    // A blank link leaves the sentence without the article part. Escaping keeps a quote or
    // ampersand in the address from ending the href attribute early.
    if (!linkPadrao.trimmed().isEmpty())
        texto += QStringLiteral(", veja <a href=\"%1\" target=\"_self\">este artigo</a>")
                     .arg(linkPadrao.trimmed().toHtmlEscaped());
    return texto;
}

bool ContemCpf(const QString& texto)
{
    // The guards on both sides refuse a run inside a longer number: eleven digits within a
    // fourteen-digit one are no candidate. Each dot and the hyphen are optional on their own.
    static const QRegularExpression candidato(
        QStringLiteral("(?<!\\d)(\\d{3}\\.?\\d{3}\\.?\\d{3}-?\\d{2})(?!\\d)"));
    // An invalid candidate does not end the search. For instance 123.456.789-01 is reduced to
    // 12345678901 and checked, and if it fails the next match is tried.
    for (auto it = candidato.globalMatch(texto); it.hasNext();) {
        QString cpf = it.next().captured(1);
        cpf.remove(QLatin1Char('.'));
        cpf.remove(QLatin1Char('-'));
        if (CpfValido(cpf))
            return true;
    }
    return false;
}

QString AvisoPrivacidadeAssistente()
{
    return QStringLiteral("Somente o texto digitado é enviado ao serviço de IA.");
}

QString MensagemLimiteConversas()
{
    return QStringLiteral("Já atingimos nosso limite de conversas simultâneas. Feche alguma "
                          "delas antes de continuar.");
}

QString PastaComplementos()
{
    return RaizInstalacao() + QStringLiteral("/Complementos");
}

QString PaginaLocalAssistente()
{
    return PastaComplementos() + QStringLiteral("/Corvane GPT.html");
}

bool UsaPaginaLocalAssistente()
{
    return QFileInfo::exists(PastaComplementos() + QStringLiteral("/FotoFiscorIA.JPEG"));
}

QUrl PaginaHospedadaAssistente(const QString& base)
{
    // Trailing slashes are cut so that the joined path never starts with a double slash.
    QString b = base.trimmed();
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    QUrl url(b + QStringLiteral("/pack/desktop/corvane-ia/interno/index.html"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("product"), QStringLiteral("IA Tarvel"));
    consulta.addQueryItem(
        QStringLiteral("text"),
        QStringLiteral("A IA Tarvel foi desenvolvido com as tecnologias mais avançadas em "
                       "inteligência artificial para oferecer respostas rápidas e úteis. "
                       "Continuamos a melhorar constantemente, e seu feedback é essencial para "
                       "tornar sua experiência ainda mais precisa e relevante"));
    // The query is handed over already percent-encoded, so strict mode takes it as it stands; the
    // product becomes "IA%20Tarvel".
    url.setQuery(consulta.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

EDestinoAssistente DestinoNavegacaoAssistente(const QUrl& url, bool paginaLocal,
                                              const QUrl& paginaHospedada,
                                              const QString& dominioImagens)
{
    const QString esquema = url.scheme().toLower();
    const bool web = esquema == QLatin1String("http") || esquema == QLatin1String("https");
    if (paginaLocal) {
        if (url.isLocalFile()) {
            // Canonical paths resolve ".." and symbolic links, so a link that leads out of the
            // folder does not count as inside it. The slash added to the prefix keeps out a
            // sibling such as "Complementos2", and a missing file gives an empty path, which fails
            // the test.
            const QString pasta = QFileInfo(PastaComplementos()).canonicalFilePath();
            const QString arquivo = QFileInfo(url.toLocalFile()).canonicalFilePath();
            if (!pasta.isEmpty() && arquivo.startsWith(pasta + QLatin1Char('/')))
                return EDestinoAssistente::Seguir;
        }
    } else if (web && !paginaHospedada.host().isEmpty()
               && url.host().compare(paginaHospedada.host(), Qt::CaseInsensitive) == 0) {
        // This comes before the picture test, so an address on the hosted page's own host stays in
        // the page even when its path has "/files/".
        return EDestinoAssistente::Seguir;
    }
    const QString dominio = dominioImagens.trimmed();
    if (web && !dominio.isEmpty() && url.toString().contains(dominio, Qt::CaseInsensitive)
        && url.path().contains(QStringLiteral("/files/")))
        return EDestinoAssistente::Imagem;
    return EDestinoAssistente::AbrirFora;
}
