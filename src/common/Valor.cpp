// Exact decimal money values: parsing, 128-bit-safe arithmetic, rounding and formatting.
//
// Products and quotients go through a 128-bit intermediate: the compiler's own 128-bit integer
// where it has one, else (MSVC, or FISCOR_VALOR_PORTATIL) a portable multiply and long
// division on two 64-bit halves. Both give the same results; the tests run on both.

#include "Valor.h"

#include "RotinasTexto.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#if defined(__SIZEOF_INT128__) && !defined(FISCOR_VALOR_PORTATIL)
#define FISCOR_VALOR_INT128 1
#endif

namespace {

constexpr auto MAXIMO = static_cast<std::uint64_t>(Valor::UNIDADES_MAXIMAS);

std::uint64_t Modulo(std::int64_t a)
{
    return a < 0 ? 0 - static_cast<std::uint64_t>(a) : static_cast<std::uint64_t>(a);
}

// Quotient and remainder of a 128-bit division whose quotient fits in 64 bits.
struct Divisao
{
    std::uint64_t quociente = 0;
    std::uint64_t resto = 0;
};

// a x b / d on magnitudes (d > 0); empty when the quotient does not fit in 64 bits.
std::optional<Divisao> ProdutoDividido(std::uint64_t a, std::uint64_t b, std::uint64_t d)
{
#ifdef FISCOR_VALOR_INT128
    using u128 = unsigned __int128;
    const u128 n = static_cast<u128>(a) * b;
    const u128 q = n / d;
    if (q > std::numeric_limits<std::uint64_t>::max())
        return std::nullopt;
    return Divisao{static_cast<std::uint64_t>(q), static_cast<std::uint64_t>(n % d)};
#else
    // Product in two halves from four 32-bit partial products.
    constexpr std::uint64_t m32 = 0xFFFF'FFFFu;
    const std::uint64_t a0 = a & m32, a1 = a >> 32, b0 = b & m32, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t meio = (p00 >> 32) + (p01 & m32) + (p10 & m32);
    const std::uint64_t baixo = (meio << 32) | (p00 & m32);
    const std::uint64_t alto = p11 + (p01 >> 32) + (p10 >> 32) + (meio >> 32);
    if (alto >= d)
        return std::nullopt;   // the quotient would need more than 64 bits
    // Long division, one bit at a time; the remainder stays below d, and a bit shifted out
    // of it means the true value is at least 2^64 > d, so the subtraction is due.
    Divisao r{0, alto};
    for (int i = 63; i >= 0; --i) {
        const bool transporte = (r.resto >> 63) != 0;
        r.resto = (r.resto << 1) | ((baixo >> i) & 1u);
        r.quociente <<= 1;
        if (transporte || r.resto >= d) {
            r.resto -= d;
            r.quociente |= 1u;
        }
    }
    return r;
#endif
}

// a x b / d rounded as named (d != 0), saturated at the ends of the range.
std::int64_t ProdutoDivididoArredondado(std::int64_t a, std::int64_t b, std::int64_t d,
                                        Arredonda modo)
{
    const bool negativo = a != 0 && b != 0 && ((a < 0) != (b < 0)) != (d < 0);
    const std::uint64_t md = Modulo(d);
    const auto saturado = negativo ? -Valor::UNIDADES_MAXIMAS : Valor::UNIDADES_MAXIMAS;
    const auto divisao = ProdutoDividido(Modulo(a), Modulo(b), md);
    if (!divisao)
        return saturado;
    std::uint64_t q = divisao->quociente;
    const std::uint64_t r = divisao->resto;
    // 2r against d without overflow: r against d - r.
    bool somaUm = false;
    switch (modo) {
    case Arredonda::MeioParaCima: somaUm = r >= md - r; break;
    case Arredonda::MeioParaPar: somaUm = r > md - r || (r == md - r && q % 2 != 0); break;
    case Arredonda::Truncar: break;
    case Arredonda::ParaBaixo: somaUm = negativo && r != 0; break;
    }
    if (r == 0)
        somaUm = false;
    if (somaUm)
        ++q;
    if (q > MAXIMO || (somaUm && q == 0))
        return saturado;
    const auto v = static_cast<std::int64_t>(q);
    return negativo ? -v : v;
}

std::int64_t Potencia10(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Units (10^-6) of the decimal number `digitos` x 10^expoente, rounded half away from zero to six
// places. Empty when the value does not fit.
std::optional<std::int64_t> UnidadesDecimais(bool negativo, std::string_view digitos, int expoente)
{
    while (!digitos.empty() && digitos.front() == '0')
        digitos.remove_prefix(1);
    const int deslocamento = expoente + Valor::CASAS;
    // Digits kept as a whole number of units; the first dropped digit decides the rounding.
    const long long manter = static_cast<long long>(digitos.size()) + deslocamento;
    // 19 digits always fit in 64 bits unsigned (and 20 never fit the signed range).
    if (manter > 19)
        return std::nullopt;
    std::uint64_t v = 0;
    for (long long i = 0; i < manter; ++i) {
        const char c = i < static_cast<long long>(digitos.size()) ? digitos[i] : '0';
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (manter >= 0 && manter < static_cast<long long>(digitos.size())
        && digitos[static_cast<std::size_t>(manter)] >= '5') {
        ++v;
    }
    // The range is symmetric: the int64 minimum is refused like any value beyond it.
    if (v > MAXIMO)
        return std::nullopt;
    const auto u = static_cast<std::int64_t>(v);
    return negativo ? -u : u;
}

bool EhDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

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
    qsizetype grupo = 0;   // digits in the current group
    bool comGrupos = false;
    while (i < t.size()) {
        const QChar c = t[i];
        if (EhDigito(c)) {
            digitos.push_back(static_cast<char>(c.unicode()));
            ++grupo;
            ++i;
        } else if (milhar != 0 && c == QChar(milhar)) {
            // A thousands mark needs 1-3 digits before the first one and exactly 3 between.
            if (grupo == 0 || (comGrupos ? grupo != 3 : grupo > 3))
                return std::nullopt;
            comGrupos = true;
            grupo = 0;
            ++i;
        } else {
            break;
        }
    }
    if (comGrupos && grupo != 3)
        return std::nullopt;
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
    if (i != t.size() || (!temInteiro && casas == 0))
        return std::nullopt;
    const auto u = UnidadesDecimais(negativo, digitos, -casas);
    if (!u)
        return std::nullopt;
    return Valor::DeUnidades(*u);
}

QString Formatado(std::int64_t unidades, int casas, QChar decimal, QChar milhar)
{
    const bool negativo = unidades < 0;
    // Magnitude as unsigned so that the smallest value still has one.
    const std::uint64_t modulo =
        negativo ? 0 - static_cast<std::uint64_t>(unidades) : static_cast<std::uint64_t>(unidades);
    const auto escala = static_cast<std::uint64_t>(Valor::ESCALA);
    const QString inteiro = QString::number(modulo / escala);
    QString r;
    if (negativo && modulo != 0)
        r += u'-';
    if (milhar.isNull()) {
        r += inteiro;
    } else {
        for (qsizetype k = 0; k < inteiro.size(); ++k) {
            if (k > 0 && (inteiro.size() - k) % 3 == 0)
                r += milhar;
            r += inteiro[k];
        }
    }
    if (casas > 0) {
        const std::uint64_t frac =
            (modulo % escala) / static_cast<std::uint64_t>(Potencia10(Valor::CASAS - casas));
        r += decimal;
        r += QString::number(frac).rightJustified(casas, u'0');
    }
    return r;
}

int CasasValidas(int casas)
{
    return casas < 0 ? 0 : (casas > Valor::CASAS ? Valor::CASAS : casas);
}

}   // namespace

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
    if (!std::isfinite(v))
        return {};
    char buf[64];
    const auto fim = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    if (fim.ec != std::errc())
        return {};
    const std::string_view texto(buf, static_cast<std::size_t>(fim.ptr - buf));
    // Forms: [-]digits[.digits][e(+|-)digits]
    std::size_t i = 0;
    bool negativo = false;
    if (i < texto.size() && texto[i] == '-') {
        negativo = true;
        ++i;
    }
    std::string digitos;
    int expoente = 0;
    bool fracao = false;
    for (; i < texto.size() && texto[i] != 'e'; ++i) {
        if (texto[i] == '.') {
            fracao = true;
            continue;
        }
        digitos.push_back(texto[i]);
        if (fracao)
            --expoente;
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
    return static_cast<double>(FUnidades) / static_cast<double>(ESCALA);
}

std::int64_t Valor::EmCentavos(Arredonda modo) const
{
    return Arredondado(2, modo).FUnidades / (ESCALA / 100);
}

Valor Valor::Arredondado(int casas, Arredonda modo) const
{
    casas = CasasValidas(casas);
    if (casas == CASAS)
        return *this;
    const std::int64_t f = Potencia10(CASAS - casas);
    return Valor(ProdutoDivididoArredondado(FUnidades, 1, f, modo)) * f;
}

QString Valor::EmTextoBR(int casas, Arredonda modo, bool milhares) const
{
    casas = CasasValidas(casas);
    return Formatado(Arredondado(casas, modo).FUnidades, casas, u',',
                     milhares ? QChar(u'.') : QChar());
}

QString Valor::EmTextoPonto(int casas, Arredonda modo) const
{
    casas = CasasValidas(casas);
    return Formatado(Arredondado(casas, modo).FUnidades, casas, u'.', QChar());
}

Valor Valor::Vezes(Valor o, Arredonda modo) const
{
    return Valor(ProdutoDivididoArredondado(FUnidades, o.FUnidades, ESCALA, modo));
}

std::optional<Valor> Valor::Dividido(Valor divisor, Arredonda modo) const
{
    if (divisor.FUnidades == 0)
        return std::nullopt;
    return Valor(ProdutoDivididoArredondado(FUnidades, ESCALA, divisor.FUnidades, modo));
}

std::optional<Valor> Valor::Dividido(std::int64_t divisor, Arredonda modo) const
{
    if (divisor == 0)
        return std::nullopt;
    return Valor(ProdutoDivididoArredondado(FUnidades, 1, divisor, modo));
}

Valor Valor::PorCento(Valor taxa, Arredonda modo) const
{
    return Valor(ProdutoDivididoArredondado(Vezes(taxa, modo).FUnidades, 1, 100, modo));
}
