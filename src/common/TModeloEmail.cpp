// The HTML templates of the office's e-mails to taxpayers.

#include "TModeloEmail.h"

#include <common/ModelosDocumento.h>
#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>
#include <platform/RaizInstalacao.h>

#include <QFile>
#include <QRegularExpression>

// The same name serves as the file in the templates folder, the suffix that ApontarLogoEmail looks
// for and the content id it writes, so the three change together.
const QString NOME_LOGO_EMAIL = QStringLiteral("logo_email.jpg");

namespace {

// The charset of an HTML meta tag: <meta charset="x"> or content="...; charset=x".
const QRegularExpression& ExpressaoCharset()
{
    static const QRegularExpression re(
        QStringLiteral(R"(<meta\b[^>]*\bcharset\s*=\s*["']?\s*([A-Za-z0-9_\-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A byte order mark decides at once; otherwise the first charset named in a meta tag does. A file
// that declares nothing counts as Windows-1252.
bool DeclaraUtf8(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return true;
    // Latin-1 turns each byte into one character, so the tag can be searched for before the
    // encoding is known. A declaration beyond the first 4096 bytes is not seen.
    const QRegularExpressionMatch m =
        ExpressaoCharset().match(QString::fromLatin1(bytes.left(4096)));
    if (!m.hasMatch())
        return false;
    const QString nome = m.captured(1).toLower();
    return nome == QLatin1String("utf-8") || nome == QLatin1String("utf8");
}

// The characters Windows-1252 lacks as character references, the rest as its bytes.
QByteArray CodificarHtmlCp1252(const QString& texto)
{
    QByteArray saida;
    saida.reserve(texto.size());
    // Whole code points, not UTF-16 halves: U+1F600 becomes the single reference &#128512; instead
    // of two broken ones.
    const QList<uint> pontos = texto.toUcs4();
    for (uint p : pontos) {
        const QString c = QString::fromUcs4(reinterpret_cast<const char32_t*>(&p), 1);
        const QByteArray b = CodificarCp1252(c);
        // A "?" that did not come from a question mark means the code page lacks the character:
        // U+2192 is written as &#8594;, while a typed "?" stays as it is.
        if (b == "?" && p != '?')
            saida += "&#" + QByteArray::number(p) + ';';
        else
            saida += b;
    }
    return saida;
}

}   // namespace

TModeloEmail TModeloEmail::Ler(const QString& arquivo)
{
    TModeloEmail m;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return m;
    const QByteArray bytes = f.readAll();
    m.Existe = true;
    m.Utf8 = DeclaraUtf8(bytes);
    if (m.Utf8)
        m.Texto = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    else
        m.Texto = DecodificarCp1252(bytes);
    return m;
}

// The encoding comes from this object's Utf8, not from the file on disk, so call it on the result
// of Ler. After a failed Ler the flag is false and the file is written as Windows-1252.
ResultadoSimples TModeloEmail::Gravar(const QString& arquivo, const QString& texto) const
{
    QByteArray bytes;
    if (Utf8) {
        bytes = texto.toUtf8();
    } else {
        // The editor names UTF-8 in what it writes; the file says what it really holds.
        QString ajustado = texto;
        static const QRegularExpression metaCharset(
            QStringLiteral(R"(<meta\b[^>]*\bcharset\b[^>]*>)"),
            QRegularExpression::CaseInsensitiveOption);
        // Every charset tag goes, whichever encoding it names, so the one inserted below is the
        // only one left.
        ajustado.replace(metaCharset, QString());
        const QRegularExpression cabeca(QStringLiteral("<head[^>]*>"),
                                        QRegularExpression::CaseInsensitiveOption);
        const QString meta = QStringLiteral("<meta charset=\"windows-1252\" />");
        const QRegularExpressionMatch m = cabeca.match(ajustado);
        // Without a head element no tag is added; Ler still takes such a file as Windows-1252.
        if (m.hasMatch())
            ajustado.insert(m.capturedEnd(), meta);
        bytes = CodificarHtmlCp1252(ajustado);
    }
    return GravarArquivoAtomico(arquivo, bytes);
}

QString PastaModelosEmail()
{
    return RaizInstalacao() + QStringLiteral("/Modelos");
}

QString ArquivoModeloEmail(const QString& nome)
{
    return PastaModelosEmail() + QLatin1Char('/') + nome;
}

QString ArquivoLogoEmail()
{
    return ArquivoModeloEmail(NOME_LOGO_EMAIL);
}

Resultado<QString> MontarCorpoEmail(const QString& modelo, const QString& remetente,
                                    const QString& exercicio, const QString& anoBase,
                                    const QString* pendencias)
{
    // "$emitente$" first: the years and office placeholders take "$EMITENTE" in any case.
    QString texto = modelo;
    texto.replace(QStringLiteral("$emitente$"), remetente, Qt::CaseSensitive);
    const Resultado<QString> anos = TrocaAnosDocto(texto, exercicio, anoBase);
    if (!anos)
        return anos;
    texto = anos.Valor();
    // Done last, so placeholder-like text inside a description is not replaced by the steps above.
    // A null pointer leaves the placeholder in the body; an empty string removes it.
    if (pendencias)
        texto.replace(QStringLiteral("$PENDENCIAS$"), *pendencias, Qt::CaseSensitive);
    return texto;
}

QString TextoPendencias(const QStringList& descricoes)
{
    QString saida;
    for (const QString& d : descricoes)
        saida += d.toHtmlEscaped() + QStringLiteral("<BR>");
    return saida;
}

QString ApontarLogoEmail(const QString& html)
{
    // Group 3 is the source between the quotes, and \2 asks for the same quote at both ends; an
    // unquoted source does not match.
    static const QRegularExpression img(
        QStringLiteral(R"((<img\b[^>]*?\bsrc\s*=\s*)(["'])([^"']*)\2)"),
        QRegularExpression::CaseInsensitiveOption);
    QString saida;
    qsizetype inicio = 0;
    QRegularExpressionMatchIterator it = img.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString origem = m.captured(3);
        // Skipping leaves `inicio` where it was, so this image is copied unchanged with the next
        // stretch.
        if (!origem.endsWith(NOME_LOGO_EMAIL, Qt::CaseInsensitive))
            continue;
        // For <img src="x/logo_email.jpg"> the source spans 10 to 26: the first ten characters are
        // copied, the cid follows, and copying resumes at the closing quote.
        saida += html.mid(inicio, m.capturedStart(3) - inicio);
        saida += QStringLiteral("cid:") + NOME_LOGO_EMAIL;
        inicio = m.capturedEnd(3);
    }
    saida += html.mid(inicio);
    return saida;
}
