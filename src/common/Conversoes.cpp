// Brazilian-notation conversions of money texts, numbers and dates, with explicit separators
// (never the process locale).

#include "Conversoes.h"

#include "RotinasTexto.h"
#include "Valor.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// copy(s, p, n) with a 1-based position: fewer or no characters when the text is shorter.
QString Copia(const QString& s, qsizetype posicao, qsizetype n = -1)
{
    if (posicao - 1 >= s.size())
        return {};
    return s.mid(posicao - 1, n);
}

QString SemPontosNemApostrofos(QStringView s)
{
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        if (c != u'.' && c != u'\'')
            r += c;
    }
    return r;
}

// Shortest general form with 15 significant digits, as "%.15g" writes it but with a point always.
std::string Texto15(double v)
{
    char buf[64];
    const auto fim = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, fim.ptr);
}

}   // namespace

// Anything that is not a number (or too large for the exact type) gives zero.
Valor ConverteString(QStringView s)
{
    return Valor::DeTextoBR(SemPontosNemApostrofos(s)).value_or(Valor());
}

Valor ConverteStringValor(QStringView s)
{
    return ConverteString(s);
}

QString ConverteValor(Valor v, Arredonda modo)
{
    return v.EmTextoBR(2, modo);
}

QString PontoDec(const QString& s)
{
    QString r = s;
    r.remove(u'.');
    r.replace(u',', u'.');
    if (Aparar(r).isEmpty())
        return QStringLiteral("0.00");
    return r;
}

QString TrocarVirgulaPonto(const QString& s)
{
    QString r = s;
    r.replace(u',', u'.');
    return r;
}

// The number is first written with 15 significant digits (so 819.99999999999989, which is
// 8.2 * 100 in binary, is 820) and the decimals of that text are dropped.
double IntDbl(double v)
{
    if (!std::isfinite(v))
        return 0.0;
    const std::string t = Texto15(v);
    const auto e = t.find('e');
    if (e != std::string::npos) {
        // Only below 1e-4 (nothing whole) or from 1e15 on (already whole) is an exponent written.
        if (t[e + 1] == '-')
            return 0.0;
        return std::trunc(v);
    }
    const auto ponto = t.find('.');
    const std::string inteiro = t.substr(0, ponto);
    double r = 0.0;
    const auto res = std::from_chars(inteiro.data(), inteiro.data() + inteiro.size(), r);
    if (res.ec != std::errc() || r == 0.0)
        return 0.0;   // "-0" (from -0.5) is zero
    return r;
}

QString StrZero(int valor, int largura)
{
    const qint64 v = valor;
    const QString digitos = QString::number(v < 0 ? -v : v);
    QString r = v < 0 ? QStringLiteral("-") : QString();
    return r + digitos.rightJustified(largura, u'0');
}

QString ExtrairNumeros(QStringView s)
{
    QString r;
    for (const QChar c : s) {
        if (c >= u'0' && c <= u'9')
            r += c;
    }
    return r;
}

// Fixed positions, no validation: "05/10/2024" -> "2024-10-05"; a text in another layout gives
// its pieces rearranged ("5/10/2024" -> "024-0/-5/").
QString DMA_AMD(const QString& data, const QString& separador)
{
    const QString r = Aparar(Copia(data, 7, 4)) + separador + Aparar(Copia(data, 4, 2)) + separador
                      + Aparar(Copia(data, 1, 2));
    if (r == u"//" || r == u"--")
        return {};
    return r;
}

// "yyyy/mm/dd hh:nn:ss" -> "dd/mm/yyyy hh:nn:ss". The blank before the time is always written:
// a date alone gives "dd/mm/yyyy " and an empty text gives "// " (fee records compare payment
// dates with that form). The zero date "1899/12/30" gives the empty text.
QString AMD_DMA(const QString& s)
{
    if (Copia(s, 1, 10) == u"1899/12/30")
        return {};
    return Aparar(Copia(s, 9, 2)) + u'/' + Aparar(Copia(s, 6, 2)) + u'/' + Aparar(Copia(s, 1, 4))
           + u' ' + Aparar(Copia(s, 12, 8));
}

// Date-time for display: the reordered date, one blank, the time as found. An empty text gives
// the empty text; a zero date gives a blank followed by the time.
QString AMDH_DMAH(const QString& s)
{
    QString data = AMD_DMA(Copia(s, 1, 10));
    if (data.endsWith(u' '))
        data.chop(1);   // the date alone: its trailing blank is the separator
    const QString r = data + u' ' + Copia(s, 12);
    if (r == u"// " || r == u"//  ")
        return {};
    return r;
}

QString FormataDataAMD(const QString& s)
{
    return Copia(s, 1, 4) + u'-' + Copia(s, 5, 2) + u'-' + Copia(s, 7, 2);
}

QString FormataHora(const QString& s)
{
    return Copia(s, 1, 2) + u':' + Copia(s, 3, 2) + u':' + Copia(s, 5, 2);
}

// Day and month of one or two digits, four-digit year, "/" between, blanks around allowed.
QDate TextoParaData(const QString& s)
{
    static const QRegularExpression formato(
        QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    const QString t = Aparar(s);
    const auto m = formato.match(t);
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return d.isValid() ? d : QDate();
}

bool DataValida(const QString& s)
{
    return TextoParaData(s).isValid();
}

// Days are ignored; an invalid date counts as year 0, month 0.
int MonthBetween(const QDate& primeira, const QDate& segunda)
{
    return (segunda.year() * 12 + segunda.month()) - (primeira.year() * 12 + primeira.month()) + 1;
}
