// Exact decimal money values: parsing, 128-bit-safe arithmetic, rounding and formatting.
//
// Results that do not fit the 64-bit units (about 9,2 trillion reais) saturate at the largest or
// smallest value in products, quotients and roundings; parsing refuses them. Sums and differences
// are plain integer operations (amounts here stay far below that limit).

#include "Valor.h"

#include "RotinasTexto.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

using i128 = __int128;

constexpr i128 kMaximo = std::numeric_limits<std::int64_t>::max();
constexpr i128 kMinimo = std::numeric_limits<std::int64_t>::min();

std::int64_t Saturado(i128 v)
{
    if (v > kMaximo) return std::numeric_limits<std::int64_t>::max();
    if (v < kMinimo) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

// n / d rounded half away from zero (d != 0).
i128 DivideMeioParaCima(i128 n, i128 d)
{
    i128 q = n / d;
    const i128 r = n % d;
    const i128 absR = r < 0 ? -r : r;
    const i128 absD = d < 0 ? -d : d;
    if (2 * absR >= absD) q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

std::int64_t Potencia10(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// Units (10^-6) of the decimal number `digitos` x 10^expoente, rounded half away from zero to six
// places. Empty when the value does not fit.
std::optional<std::int64_t> UnidadesDecimais(bool negativo, std::string_view digitos, int expoente)
{
    while (!digitos.empty() && digitos.front() == '0') digitos.remove_prefix(1);
    const int deslocamento = expoente + Valor::Casas;
    // Digits kept as a whole number of units; the first dropped digit decides the rounding.
    const long long manter = static_cast<long long>(digitos.size()) + deslocamento;
    if (manter > 19) return std::nullopt;
    i128 v = 0;
    for (long long i = 0; i < manter; ++i) {
        const char c = i < static_cast<long long>(digitos.size()) ? digitos[i] : '0';
        v = v * 10 + (c - '0');
    }
    if (manter >= 0 && manter < static_cast<long long>(digitos.size())
        && digitos[static_cast<std::size_t>(manter)] >= '5') {
        ++v;
    }
    if (negativo) v = -v;
    if (v > kMaximo || v < kMinimo) return std::nullopt;
    return static_cast<std::int64_t>(v);
}

bool EhDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// Shared reader: blanks around, optional sign, whole part (with "." groups of three when
// `milhar` is set), optional `decimal` mark and decimals. At least one digit is required.
std::optional<Valor> LerDecimal(QStringView texto, char16_t decimal, char16_t milhar)
{
    QStringView t = Aparado(texto);
    bool negativo = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        negativo = t.front() == u'-';
        t = t.mid(1);
    }
    std::string digitos;
    qsizetype i = 0;
    // Whole part.
    qsizetype grupo = 0;        // digits in the current group
    bool comGrupos = false;
    while (i < t.size()) {
        const QChar c = t[i];
        if (EhDigito(c)) {
            digitos.push_back(static_cast<char>(c.unicode()));
            ++grupo;
            ++i;
        } else if (milhar != 0 && c == QChar(milhar)) {
            // A thousands mark needs 1-3 digits before the first one and exactly 3 between.
            if (grupo == 0 || (comGrupos ? grupo != 3 : grupo > 3)) return std::nullopt;
            comGrupos = true;
            grupo = 0;
            ++i;
        } else {
            break;
        }
    }
    if (comGrupos && grupo != 3) return std::nullopt;
    const bool temInteiro = !digitos.empty();
    int casas = 0;
    if (i < t.size() && t[i] == QChar(decimal)) {
        ++i;
        while (i < t.size() && EhDigito(t[i])) {
            digitos.push_back(static_cast<char>(t[i].unicode()));
            ++casas;
            ++i;
        }
    }
    if (i != t.size() || (!temInteiro && casas == 0)) return std::nullopt;
    const auto u = UnidadesDecimais(negativo, digitos, -casas);
    if (!u) return std::nullopt;
    return Valor::DeUnidades(*u);
}

QString Formatado(std::int64_t unidades, int casas, QChar decimal, QChar milhar)
{
    const bool negativo = unidades < 0;
    // Magnitude as unsigned so that the smallest value still has one.
    const std::uint64_t modulo = negativo ? 0 - static_cast<std::uint64_t>(unidades)
                                          : static_cast<std::uint64_t>(unidades);
    const auto escala = static_cast<std::uint64_t>(Valor::Escala);
    const QString inteiro = QString::number(modulo / escala);
    QString r;
    if (negativo && modulo != 0) r += u'-';
    if (milhar.isNull()) {
        r += inteiro;
    } else {
        for (qsizetype k = 0; k < inteiro.size(); ++k) {
            if (k > 0 && (inteiro.size() - k) % 3 == 0) r += milhar;
            r += inteiro[k];
        }
    }
    if (casas > 0) {
        const std::uint64_t frac = (modulo % escala)
            / static_cast<std::uint64_t>(Potencia10(Valor::Casas - casas));
        r += decimal;
        r += QString::number(frac).rightJustified(casas, u'0');
    }
    return r;
}

int CasasValidas(int casas)
{
    return casas < 0 ? 0 : (casas > Valor::Casas ? Valor::Casas : casas);
}

} // namespace

std::optional<Valor> Valor::DeTextoBR(QStringView texto)
{
    return LerDecimal(texto, u',', u'.');
}

std::optional<Valor> Valor::DeTextoPonto(QStringView texto)
{
    return LerDecimal(texto, u'.', 0);
}

// A value that is not finite, or too large for the units, gives zero.
Valor Valor::DeDouble(double v)
{
    if (!std::isfinite(v)) return {};
    char buf[64];
    const auto fim = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    if (fim.ec != std::errc()) return {};
    const std::string_view texto(buf, static_cast<std::size_t>(fim.ptr - buf));
    // Forms: [-]digits[.digits][e(+|-)digits]
    std::size_t i = 0;
    bool negativo = false;
    if (i < texto.size() && texto[i] == '-') { negativo = true; ++i; }
    std::string digitos;
    int expoente = 0;
    bool fracao = false;
    for (; i < texto.size() && texto[i] != 'e'; ++i) {
        if (texto[i] == '.') { fracao = true; continue; }
        digitos.push_back(texto[i]);
        if (fracao) --expoente;
    }
    if (i < texto.size()) {
        int e = 0;
        std::from_chars(texto.data() + i + 1 + (texto[i + 1] == '+' ? 1 : 0),
                        texto.data() + texto.size(), e);
        expoente += e;
    }
    const auto u = UnidadesDecimais(negativo, digitos, expoente);
    return u ? Valor(*u) : Valor();
}

double Valor::EmDouble() const
{
    return static_cast<double>(FUnidades) / static_cast<double>(Escala);
}

// `casas` outside 0..6 is taken as the nearest of them.
Valor Valor::Arredondado(int casas, Arredonda modo) const
{
    casas = CasasValidas(casas);
    if (casas == Casas) return *this;
    const std::int64_t f = Potencia10(Casas - casas);
    i128 q = FUnidades / f;
    const std::int64_t r = FUnidades % f;
    const std::int64_t absR = r < 0 ? -r : r;
    const int sinal = FUnidades < 0 ? -1 : 1;
    switch (modo) {
    case Arredonda::MeioParaCima:
        if (2 * absR >= f) q += sinal;
        break;
    case Arredonda::MeioParaPar:
        if (2 * absR > f || (2 * absR == f && q % 2 != 0)) q += sinal;
        break;
    case Arredonda::Truncar:
        break;
    case Arredonda::ParaBaixo:
        if (r < 0) q -= 1;
        break;
    }
    return Valor(Saturado(q * f));
}

QString Valor::EmTextoBR(int casas, bool milhares) const
{
    casas = CasasValidas(casas);
    return Formatado(Arredondado(casas).FUnidades, casas, u',', milhares ? QChar(u'.') : QChar());
}

QString Valor::EmTextoPonto(int casas) const
{
    casas = CasasValidas(casas);
    return Formatado(Arredondado(casas).FUnidades, casas, u'.', QChar());
}

Valor Valor::operator*(Valor o) const
{
    const i128 p = static_cast<i128>(FUnidades) * o.FUnidades;
    return Valor(Saturado(DivideMeioParaCima(p, Escala)));
}

// Division by zero gives zero: callers compute shares and rates of totals that may be empty.
Valor Valor::operator/(Valor o) const
{
    if (o.FUnidades == 0) return {};
    const i128 n = static_cast<i128>(FUnidades) * Escala;
    return Valor(Saturado(DivideMeioParaCima(n, o.FUnidades)));
}
