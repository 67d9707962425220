// Small text routines: character removal, accent folding, export fields and XML escapes.

#include "RotinasTexto.h"

#include "TextoXml.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The routines here return a new string and leave the caller's text as it was, except Aparado,
// which returns a view into that text and so must not outlive it. Removal goes through Remover,
// and one-to-one folding through pairs of strings matched by position or, in RemoverAcentuacao,
// through a table of letter pairs. Formatar is the one with several stages, because it can cut and
// fill to the width only after the text has been upper-cased, trimmed and folded.
struct TrocaLetra
{
    char16_t De;
    char16_t Para;
};

// Accented letters and their plain letters, small ones first, in the order they are applied.
constexpr std::array<TrocaLetra, 57> ACENTOS = {{
    {u'à', u'a'}, {u'á', u'a'}, {u'â', u'a'}, {u'ã', u'a'}, {u'ä', u'a'}, {u'å', u'a'},
    {u'æ', u'a'}, {u'ç', u'c'}, {u'è', u'e'}, {u'é', u'e'}, {u'ê', u'e'}, {u'ë', u'e'},
    {u'ì', u'i'}, {u'í', u'i'}, {u'î', u'i'}, {u'ï', u'i'}, {u'ñ', u'n'}, {u'ò', u'o'},
    {u'ó', u'o'}, {u'ô', u'o'}, {u'õ', u'o'}, {u'ö', u'o'}, {u'ø', u'o'}, {u'ù', u'u'},
    {u'ú', u'u'}, {u'û', u'u'}, {u'ü', u'u'}, {u'ý', u'y'}, {u'ÿ', u'y'}, {u'À', u'A'},
    {u'Á', u'A'}, {u'Â', u'A'}, {u'Ã', u'A'}, {u'Ä', u'A'}, {u'Å', u'A'}, {u'Æ', u'A'},
    {u'Ç', u'C'}, {u'È', u'E'}, {u'É', u'E'}, {u'Ê', u'E'}, {u'Ë', u'E'}, {u'Ì', u'I'},
    {u'Í', u'I'}, {u'Î', u'I'}, {u'Ï', u'I'}, {u'Ñ', u'N'}, {u'Ò', u'O'}, {u'Ó', u'O'},
    {u'Ô', u'O'}, {u'Õ', u'O'}, {u'Ö', u'O'}, {u'Ø', u'O'}, {u'Ù', u'U'}, {u'Ú', u'U'},
    {u'Û', u'U'}, {u'Ü', u'U'}, {u'Ý', u'Y'},
}};

// The Portuguese subset: capitals and small letters without å æ ø ý ÿ.
constexpr std::u16string_view ANSI_DE = u"ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûü";
// Position n here replaces position n of ANSI_DE, so both strings must be edited together. The
// static_assert catches a different length, not a changed order.
constexpr std::u16string_view ANSI_PARA = u"AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuu";
static_assert(ANSI_DE.size() == ANSI_PARA.size());

// Capitals that an export field folds; anything else outside the allowed set becomes a blank.
constexpr std::u16string_view CAMPO_DE = u"ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ";
// Capitals are enough here because Formatar turns the text to upper case before it looks letters
// up.
constexpr std::u16string_view CAMPO_PARA = u"AAAAACEEEEIIIINOOOOOUUUU";
static_assert(CAMPO_DE.size() == CAMPO_PARA.size());

// Punctuation that an export field keeps as it is.
constexpr std::u16string_view PONTUACAO_CAMPO = u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";

bool EhDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool EhLetraAscii(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

QString Remover(QString texto, QStringView caracteres)
{
    texto.removeIf([caracteres](QChar c) { return caracteres.contains(c); });
    return texto;
}

QString TrocarLetras(QString texto, std::u16string_view de, std::u16string_view para)
{
    for (QChar& c : texto) {
        // The position found in one string indexes the other: "Ç" is at 5 in ANSI_DE and position
        // 5 of ANSI_PARA is "C".
        const auto pos = de.find(c.unicode());
        if (pos != std::u16string_view::npos)
            c = QChar(para[pos]);
    }
    return texto;
}

}   // namespace

QString Space(int n)
{
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

QString CompletarEsquerda(const QString& texto, int tamanho, QChar caractere)
{
    // Testing the size first keeps the fill count above zero.
    return texto.size() >= tamanho ? texto : QString(tamanho - texto.size(), caractere) + texto;
}

QString ExtraiAspasSimples(const QString& texto)
{
    return Remover(texto, u"'");
}

QString RemoveCaracteresEspeciais(const QString& texto)
{
    return Remover(texto, u"\t");
}

QString RemoverPonto(const QString& texto)
{
    // Removing before trimming matters: in ". 12" the blank reaches the edge only once the stop is
    // gone.
    return Remover(texto, u".").trimmed();
}

QString RemoverPontoTraco(const QString& texto)
{
    return Remover(texto, u".-/").trimmed();
}

QString CPFSemTraco(const QString& texto)
{
    return Remover(texto, u"-._");
}

QString Extrai(const QString& texto)
{
    return Remover(texto, u"'-./,");
}

QString ExtraiSemVirgula(const QString& texto)
{
    return Remover(texto, u"'-/");
}

QString Aparar(const QString& texto)
{
    const QStringView aparado = Aparado(texto);
    // An unchanged text is returned as the same QString, which shares its data instead of
    // allocating a copy.
    return aparado.size() == texto.size() ? texto : aparado.toString();
}

QStringView Aparado(QStringView texto)
{
    const auto branco = [](QChar c) { return c.unicode() <= u' '; };
    while (!texto.isEmpty() && branco(texto.front()))
        texto = texto.mid(1);
    // The emptiness test is needed again, since the first loop uses up a text made only of blanks
    // and back() needs a character.
    while (!texto.isEmpty() && branco(texto.back()))
        texto.chop(1);
    return texto;
}

QString ApenasNumeros(const QString& texto)
{
    QString r = texto;
    // EhDigito accepts 0 to 9 alone, where QChar::isDigit would also let through the digits of
    // other scripts.
    r.removeIf([](QChar c) { return !EhDigito(c); });
    return r;
}

QString LimpaTexto(const QString& texto)
{
    QString r = texto;
    // The pair has to go first: with the CR removed alone, its LF would stay behind. An LF without
    // a CR is kept.
    r.remove(QStringLiteral("\r\n"));
    r.remove(QLatin1Char('\r'));
    r.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return r;
}

bool ExisteCaracter(const QString& texto)
{
    for (QChar c : texto) {
        if (!EhDigito(c))
            return true;
    }
    return false;
}

bool isValidCarac(const QString& texto)
{
    for (QChar c : texto) {
        if (EhLetraAscii(c))
            return true;
    }
    return false;
}

QString Formatar(const QString& texto, int largura, bool esquerda, QChar preenchimento)
{
    const QChar fill =
        EhDigito(preenchimento) || EhLetraAscii(preenchimento) ? preenchimento : QLatin1Char(' ');
    // Upper-casing can lengthen the text ("ß" becomes "SS"), so the width is applied only after
    // this.
    QString t = texto.toUpper().trimmed();
    for (QChar& c : t) {
        if (c == QLatin1Char(' ') || EhDigito(c) || EhLetraAscii(c)
            || PONTUACAO_CAMPO.find(c.unicode()) != std::u16string_view::npos)
            continue;
        const auto pos = CAMPO_DE.find(c.unicode());
        // A replaced character still takes one place, so the ones after it do not shift.
        c = pos != std::u16string_view::npos ? QChar(CAMPO_PARA[pos]) : QLatin1Char(' ');
    }
    // This also protects the calls below, as left() and right() return the whole text for a
    // negative count.
    if (largura <= 0)
        return QString();
    QString r;
    if (esquerda) {
        r = t.left(largura);
        // left() has already limited r to the width, so the count cannot be negative: "ABC" in 5
        // with "0" gives "ABC00".
        r += QString(largura - r.size(), fill);
    } else {
        // The maximum stops a negative count when the text is longer than the field. In 3 places
        // with "0", "7" gives "007" and "12345" gives "345".
        r = QString(std::max<qsizetype>(0, largura - t.size()), fill) + t;
        r = r.right(largura);
    }
    // The text is upper case by now; this pass is for a small letter given as the fill character.
    return r.toUpper();
}

QString RemoverAcentuacao(const QString& texto)
{
    QString r = texto;
    for (const TrocaLetra& par : ACENTOS)
        r.replace(QChar(par.De), QChar(par.Para));
    return r;
}

QString AnsiToAscii(const QString& texto)
{
    return TrocarLetras(texto, ANSI_DE, ANSI_PARA);
}

QString TrataTextoXMLObs(const QString& texto)
{
    return TrataTextoXML(texto);
}

QString TrataTextoXML2(const QString& texto)
{
    QString r = texto;
    // Meant for raw text, once: an "&amp;" already there would become "&amp;amp;".
    r.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    return r;
}

QString TrocaNomeContribuinte(const QString& texto, const QString& nome)
{
    QString r = texto;
    r.replace(QStringLiteral("$NOME_CONTRIBUINTE"), nome, Qt::CaseInsensitive);
    r.replace(QStringLiteral("$CONTRIBUINTE_NOME"), nome, Qt::CaseInsensitive);
    return r;
}

QString ConvertBooleanToString(bool condicao, const QString& a, const QString& b)
{
    return condicao ? a : b;
}
