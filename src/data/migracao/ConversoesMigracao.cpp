// Strict readings of the legacy stores' values for the migration.

#include "ConversoesMigracao.h"

#include <common/Valor.h>

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace {

// The text is quoted as it was received, not trimmed, so blanks that caused trouble show in the
// message. Both values go in with one arg call, so a "%2" inside the quoted text is not taken for
// a place marker.
QString Falha(const QString& texto, const QString& forma)
{
    return QStringLiteral("O valor \"%1\" não é %2.").arg(texto, forma);
}

// "hh:mm" or "hh:mm:ss" (one-digit hours accepted) as "hh:mm:ss"; empty when not a time.
QString HoraCompleta(const QString& texto)
{
    // The pattern checks only the shape; the ranges are left to QTime below, so "25:10" matches
    // here and is refused there.
    static const QRegularExpression re(
        QStringLiteral("^([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?$"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch())
        return {};
    // Absent seconds count as zero: "8:05" gives "08:05:00".
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(),
                  m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
}

// The exact amount of a text already checked for its form (Brazilian notation).
Resultado<Valor> Exato(const QString& texto, const QString& aparado)
{
    // A text of the right form can still be refused by the conversion, so the result is tested;
    // the message quotes the text as received.
    const std::optional<Valor> v = Valor::DeTextoBR(aparado);
    if (!v)
        return Resultado<Valor>::Falha(Falha(texto, QStringLiteral("um valor válido")));
    return *v;
}

}   // namespace

Resultado<Valor> NumeroVirgulaEstrito(const QString& texto)
{
    // At least one digit is needed on both sides of the comma, so "", ",5" and "5," fail.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+(,[0-9]+)?$"));
    const QString t = texto.trimmed();
    if (!re.match(t).hasMatch())
        return Resultado<Valor>::Falha(
            Falha(texto, QStringLiteral("um número com vírgula decimal e sem ponto de milhar")));
    return Exato(texto, t);
}

Resultado<Valor> NumeroMilharEstrito(const QString& texto)
{
    // Either plain digits or groups of exactly three after each point. For "1234.56" the first
    // choice stops at the point and the second cannot start with four digits, so nothing matches.
    static const QRegularExpression re(
        QStringLiteral("^-?([0-9]+|[0-9]{1,3}(\\.[0-9]{3})+)(,[0-9]+)?$"));
    const QString t = texto.trimmed();
    // Tested before the pattern, which needs a digit and would refuse an empty text.
    if (t.isEmpty())
        return Valor();
    if (!re.match(t).hasMatch())
        return Resultado<Valor>::Falha(Falha(texto, QStringLiteral("um valor válido")));
    return Exato(texto, t);
}

Resultado<qint64> InteiroEstrito(const QString& texto)
{
    // Eighteen digits at most fit a qint64, whose limit has nineteen, so the conversion below
    // cannot overflow.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,18}$"));
    const QString t = texto.trimmed();
    if (!re.match(t).hasMatch())
        return Resultado<qint64>::Falha(Falha(texto, QStringLiteral("um número inteiro")));
    return t.toLongLong();
}

Resultado<QString> DataIsoDeDma(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]{2})/([0-9]{2})/([0-9]{4})$"));
    const auto m = re.match(texto.trimmed());
    // The pattern lets "31/02/2024" through; QDate then finds it invalid.
    const QDate d =
        m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt())
                     : QDate();
    if (!d.isValid())
        return Resultado<QString>::Falha(
            Falha(texto, QStringLiteral("uma data válida no formato dd/mm/aaaa")));
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

Resultado<QString> DataHoraIsoDeDma(const QString& data, const QString& hora)
{
    // The date is read first, so when both parts are wrong the message is about the date.
    const Resultado<QString> d = DataIsoDeDma(data);
    if (!d)
        return d;
    const QString h = HoraCompleta(hora);
    if (h.isEmpty())
        return Resultado<QString>::Falha(
            Falha(hora, QStringLiteral("um horário válido no formato hh:mm ou hh:mm:ss")));
    return d.Valor() + u' ' + h;
}

Resultado<QString> DataHoraIsoDeAmd(const QString& data, const QString& hora)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    const auto m = re.match(data.trimmed());
    // "2024-02-30" has the right shape but makes an invalid QDate, so it fails like a text of
    // another form.
    const QDate d =
        m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())
                     : QDate();
    if (!d.isValid())
        return Resultado<QString>::Falha(
            Falha(data, QStringLiteral("uma data válida no formato aaaa-mm-dd")));
    const QString h = HoraCompleta(hora);
    if (h.isEmpty())
        return Resultado<QString>::Falha(
            Falha(hora, QStringLiteral("um horário válido no formato hh:mm ou hh:mm:ss")));
    return d.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + h;
}
