// Text scrambler, key of the day and security code of the service-centre requests.

#include "Criptografia.h"

#include <platform/ConfiguracoesMaquina.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QStringList>

#include <array>
#include <optional>

namespace {

// Scrambles request texts with a key that changes by date, reverses that, and derives a numeric
// code from the date as well. The scrambling, key and code functions come in two forms: a short
// one that reads the rule from the machine settings, and the clock where a date is needed, and a
// full one that takes both as arguments. Both directions run through Caminhar, so a text comes
// back only when key and rule are the same on both sides. Nothing is kept between calls.
const QString CHAVE_CONFIG = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\CentralServico");

std::optional<int> LerInteiro(const QString& nome)
{
    const std::optional<QString> texto = ConfiguracoesMaquina().Ler(CHAVE_CONFIG, nome);
    if (!texto)
        return std::nullopt;
    bool ok = false;
    const int n = texto->trimmed().toInt(&ok);
    // Zero is accepted, a negative number is not; the empty result makes the caller keep its
    // default.
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

// All four numbers or none: "1;2;3" or one bad number drops the whole list, so one formula never
// mixes configured and default factors.
std::optional<std::array<qint64, 4>> LerQuatro(const QString& nome)
{
    const std::optional<QString> texto = ConfiguracoesMaquina().Ler(CHAVE_CONFIG, nome);
    if (!texto)
        return std::nullopt;
    const QStringList partes = texto->split(QLatin1Char(';'));
    if (partes.size() != 4)
        return std::nullopt;
    std::array<qint64, 4> r{};
    for (std::size_t i = 0; i < r.size(); ++i) {
        bool ok = false;
        r[i] = partes.at(static_cast<qsizetype>(i)).trimmed().toLongLong(&ok);
        // Bounded so that the date arithmetic can never overflow.
        if (!ok || r[i] < -1'000'000'000'000LL || r[i] > 1'000'000'000'000LL)
            return std::nullopt;
    }
    return r;
}

// The XOR walk shared by both directions: codes 0..255 in, codes 0..255 out.
QString Caminhar(const QString& texto, const QString& chave, const TRegraCentralServico& regra)
{
    const qint64 tamanho = chave.size();
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // With step 7, offset 3 and a 32-character key, characters 0, 1 and 5 meet key positions
        // 3, 10 and 38 mod 32 = 6. The product is widened first so that a large step cannot
        // overflow an int.
        const qint64 passo = static_cast<qint64>(regra.Passo) * i + regra.Deslocamento;
        // In C++ the remainder takes the sign of the dividend, so a negative offset in a rule
        // passed by argument needs the second step: -3 % 32 is -3, plus 32 gives 29. The key must
        // not be empty here; the callers return earlier for a blank one.
        const qint64 pos = (passo % tamanho + tamanho) % tamanho;
        const char16_t t = texto.at(i).unicode() & 0xFF;
        const char16_t k = chave.at(static_cast<qsizetype>(pos)).unicode() & 0xFF;
        r += QChar(static_cast<char16_t>(t ^ k));
    }
    return r;
}

}   // namespace

TRegraCentralServico RegraCentralServicoPadrao()
{
    TRegraCentralServico r;
    r.Passo = 7;
    r.Deslocamento = 3;
    r.ChaveAno = 3571;
    r.ChaveMes = 467;
    r.ChaveDia = 29;
    r.ChaveSoma = 918'273;
    r.CodigoDia = 7919;
    r.CodigoMes = 104'729;
    r.CodigoAno = 13;
    r.CodigoSoma = 20'011;
    return r;
}

TRegraCentralServico RegraCentralServico()
{
    TRegraCentralServico r = RegraCentralServicoPadrao();
    // The test is for presence, not for the value, so a configured 0 replaces the default.
    if (const auto passo = LerInteiro(QStringLiteral("Passo")))
        r.Passo = *passo;
    if (const auto deslocamento = LerInteiro(QStringLiteral("Deslocamento")))
        r.Deslocamento = *deslocamento;
    if (const auto chave = LerQuatro(QStringLiteral("RegraChave"))) {
        r.ChaveAno = (*chave)[0];
        r.ChaveMes = (*chave)[1];
        r.ChaveDia = (*chave)[2];
        r.ChaveSoma = (*chave)[3];
    }
    if (const auto codigo = LerQuatro(QStringLiteral("RegraCodigo"))) {
        // This list starts with the day, while the one for the key starts with the year.
        r.CodigoDia = (*codigo)[0];
        r.CodigoMes = (*codigo)[1];
        r.CodigoAno = (*codigo)[2];
        r.CodigoSoma = (*codigo)[3];
    }
    return r;
}

QString CriptografarTexto(const QString& texto, const QString& chave)
{
    return CriptografarTexto(texto, chave, RegraCentralServico());
}

QString CriptografarTexto(const QString& texto, const QString& chave,
                          const TRegraCentralServico& regra)
{
    // Trimming serves only this test; blanks around a non-blank text or key take part in the walk.
    if (chave.trimmed().isEmpty() || texto.trimmed().isEmpty())
        return QString();
    const QString misturado = Caminhar(texto, chave, regra);
    QByteArray bytes;
    bytes.reserve(misturado.size());
    // An ASCII text with an ASCII key stays below 128 and loses nothing. An "é" (233) against "A"
    // (65) gives 168, is stored as "?" and cannot be restored.
    for (QChar c : misturado)
        bytes += c.unicode() > 127 ? '?' : static_cast<char>(c.unicode());
    return QString::fromLatin1(bytes.toBase64());
}

Resultado<QString> DescriptografarTexto(const QString& texto, const QString& chave)
{
    return DescriptografarTexto(texto, chave, RegraCentralServico());
}

Resultado<QString> DescriptografarTexto(const QString& texto, const QString& chave,
                                        const TRegraCentralServico& regra)
{
    // A blank argument is a success with an empty text, not a failure.
    if (chave.trimmed().isEmpty() || texto.trimmed().isEmpty())
        return QString();
    // Line breaks and blanks that a transport may insert are not part of the Base64 text.
    QString limpo = texto;
    limpo.removeIf([](QChar c) { return c.isSpace(); });
    bool valido = true;
    for (QChar c : limpo)
        valido = valido && c.unicode() < 128;
    const auto decodificado =
        QByteArray::fromBase64Encoding(limpo.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    valido = valido && decodificado.decodingStatus == QByteArray::Base64DecodingStatus::Ok;
    if (!valido) {
        return Resultado<QString>::Falha(
            QStringLiteral("O texto criptografado não está em Base64 válido."));
    }
    QString ascii;
    ascii.reserve(decodificado.decoded.size());
    for (char b : decodificado.decoded) {
        const auto u = static_cast<unsigned char>(b);
        ascii += u > 127 ? QLatin1Char('?') : QLatin1Char(static_cast<char>(u));
    }
    // XOR with the same key character at the same position undoes itself, so decoding needs no
    // walk of its own.
    return Caminhar(ascii, chave, regra);
}

QString RetornarChaveCriptografia()
{
    return RetornarChaveCriptografia(QDate::currentDate(), RegraCentralServico());
}

QString RetornarChaveCriptografia(const QDate& data, const TRegraCentralServico& regra)
{
    // The 64-bit factors make the whole sum 64-bit. An invalid date counts as year, month and day
    // 0, which leaves ChaveSoma alone.
    const qint64 numero = data.year() * regra.ChaveAno + data.month() * regra.ChaveMes
                          + data.day() * regra.ChaveDia + regra.ChaveSoma;
    const QByteArray md5 =
        QCryptographicHash::hash(QByteArray::number(numero), QCryptographicHash::Md5);
    // The letter case is part of the key, because the walk uses the character codes: "A" is 65 and
    // "a" is 97.
    return QString::fromLatin1(md5.toHex()).toUpper();
}

QString RetornarCodigoSeguranca()
{
    return RetornarCodigoSeguranca(QDate::currentDate(), RegraCentralServico());
}

QString RetornarCodigoSeguranca(const QDate& data, const TRegraCentralServico& regra)
{
    const qint64 numero = data.day() * regra.CodigoDia + data.month() * regra.CodigoMes
                          + data.year() * regra.CodigoAno + regra.CodigoSoma;
    return QString::number(numero);
}

QString Criptografar(const QString& texto)
{
    // The rule is read once and serves both key and walk, so a setting changed in between cannot
    // mix two rules.
    const TRegraCentralServico regra = RegraCentralServico();
    return CriptografarTexto(texto, RetornarChaveCriptografia(QDate::currentDate(), regra), regra);
}

// A text scrambled on another day meets a different key and gives other characters, not a failure:
// only the Base64 form is checked.
Resultado<QString> Descriptografar(const QString& texto)
{
    const TRegraCentralServico regra = RegraCentralServico();
    return DescriptografarTexto(texto, RetornarChaveCriptografia(QDate::currentDate(), regra),
                                regra);
}
