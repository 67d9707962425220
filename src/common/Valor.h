#pragma once
// Exact money and quantity values: a decimal with six places held in a 64-bit integer, so that
// sums, rates and roundings are right to the cent with no binary fraction involved.
//
// No operation rounds on its own: products, quotients, roundings and texts name their rounding.
// Results beyond the representable range saturate at Maximo() or Minimo() (symmetric, so the
// negation of any value is defined); EstaSaturado() tells a saturated result apart. Amounts read
// from files are checked against LimiteDeclaracao() by the reader, which refuses larger ones.

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>

enum class Arredonda
{
    MeioParaCima,   // half away from zero: 0,005 -> 0,01 and -0,005 -> -0,01
    MeioParaPar,    // half to even (banker's)
    Truncar,        // towards zero: 12,3457 -> 12,34
    ParaBaixo,      // towards minus infinity
};

class Valor
{
public:
    static constexpr int CASAS = 6;
    static constexpr std::int64_t ESCALA = 1'000'000;
    // Largest magnitude in units; the smallest value is its negation.
    static constexpr std::int64_t UNIDADES_MAXIMAS = std::numeric_limits<std::int64_t>::max();

    constexpr Valor() = default;

    // Whole reais (or units); saturates.
    static constexpr Valor DeInteiro(std::int64_t n) { return Valor(ProdutoSaturado(n, ESCALA)); }
    // Cents; saturates.
    static constexpr Valor DeCentavos(std::int64_t c)
    {
        return Valor(ProdutoSaturado(c, ESCALA / 100));
    }
    // Raw units of 10^-6 (the int64 minimum is taken as Minimo()).
    static constexpr Valor DeUnidades(std::int64_t u) { return Valor(u); }

    static constexpr Valor Maximo() { return Valor(UNIDADES_MAXIMAS); }
    static constexpr Valor Minimo() { return Valor(-UNIDADES_MAXIMAS); }
    // Largest amount any declaration field may hold (one trillion reais, in both signs): sums
    // of a few such amounts still fit, and no real return comes near it.
    static constexpr Valor LimiteDeclaracao() { return DeInteiro(1'000'000'000'000); }
    constexpr bool CabeNaDeclaracao() const
    {
        return Abs().FUnidades <= LimiteDeclaracao().FUnidades;
    }
    // True for a result that hit the end of the range (an overflow, not a real amount).
    constexpr bool EstaSaturado() const
    {
        return FUnidades == UNIDADES_MAXIMAS || FUnidades == -UNIDADES_MAXIMAS;
    }

    // A constant written with a point decimal, checked at compile time: Valor::Fixo("22847.77").
    static consteval Valor Fixo(const char* texto);

    // Brazilian notation, strict: optional blanks around, optional sign, digits with optional
    // "." thousands groups, optional "," and decimals (more than six are rounded half up).
    // "1.234,56", "-0,50", "0,00", "12" are accepted; "", "abc", "1,2,3", "R$ 1,00" are not.
    static std::optional<Valor> DeTextoBR(QStringView texto);

    // Point-decimal notation of the databases ("1234.56", "-0.5", "1e3" is refused).
    static std::optional<Valor> DeTextoPonto(QStringView texto);

    // Bridge from a floating-point number: its shortest decimal form with 15 significant digits
    // (so 8.2 is 8,20 exactly and 0.1 + 0.2 is 0,30), rounded half up to six places.
    static Valor DeDouble(double v);

    constexpr std::int64_t Unidades() const { return FUnidades; }
    double EmDouble() const;
    // Whole centavos, rounded as named.
    std::int64_t EmCentavos(Arredonda modo) const;

    // `casas` outside 0..6 is taken as the nearest of them.
    Valor Arredondado(int casas, Arredonda modo) const;
    Valor Truncado(int casas) const { return Arredondado(casas, Arredonda::Truncar); }

    // "1.234,56": rounded to `casas` places as named, with thousands points and decimal comma.
    QString EmTextoBR(int casas, Arredonda modo, bool milhares = true) const;
    // "1234.56": point decimal, no thousands separator (database columns).
    QString EmTextoPonto(int casas, Arredonda modo) const;

    constexpr bool EhZero() const { return FUnidades == 0; }
    constexpr bool EhNegativo() const { return FUnidades < 0; }
    constexpr Valor Abs() const { return Valor(FUnidades < 0 ? -FUnidades : FUnidades); }

    constexpr Valor operator-() const { return Valor(-FUnidades); }
    constexpr Valor operator+(Valor o) const
    {
        return Valor(SomaSaturada(FUnidades, o.FUnidades));
    }
    constexpr Valor operator-(Valor o) const
    {
        return Valor(SomaSaturada(FUnidades, -o.FUnidades));
    }
    // Exact (saturates).
    constexpr Valor operator*(std::int64_t n) const
    {
        return Valor(ProdutoSaturado(FUnidades, n));
    }
    Valor& operator+=(Valor o) { return *this = *this + o; }
    Valor& operator-=(Valor o) { return *this = *this - o; }

    // Product rounded to six places as named.
    Valor Vezes(Valor o, Arredonda modo) const;
    // Quotient rounded to six places as named; empty for a zero divisor.
    std::optional<Valor> Dividido(Valor divisor, Arredonda modo) const;
    std::optional<Valor> Dividido(std::int64_t divisor, Arredonda modo) const;
    // `taxa` per cent of this value, the way tax tables are applied: the product rounded as
    // named, then the division by 100 rounded the same way.
    Valor PorCento(Valor taxa, Arredonda modo) const;
    // `taxa` per cent of this value truncated to the cent, the tax program's arithmetic:
    // 40.000,10 x 15 % = 6.000,01 (nested truncations give the truncation of the exact product).
    Valor PorCentoTruncado(Valor taxa) const
    {
        return PorCento(taxa, Arredonda::Truncar).Truncado(2);
    }

    constexpr auto operator<=>(const Valor&) const = default;
    constexpr bool operator==(const Valor&) const = default;

private:
    constexpr explicit Valor(std::int64_t u)
        : FUnidades(u < -UNIDADES_MAXIMAS ? -UNIDADES_MAXIMAS : u)
    {}

    static constexpr std::int64_t SomaSaturada(std::int64_t a, std::int64_t b)
    {
        if (b > 0 && a > UNIDADES_MAXIMAS - b)
            return UNIDADES_MAXIMAS;
        if (b < 0 && a < -UNIDADES_MAXIMAS - b)
            return -UNIDADES_MAXIMAS;
        return a + b;
    }

    static constexpr std::uint64_t Modulo(std::int64_t a)
    {
        return a < 0 ? 0 - static_cast<std::uint64_t>(a) : static_cast<std::uint64_t>(a);
    }

    static constexpr std::int64_t ProdutoSaturado(std::int64_t a, std::int64_t b)
    {
        if (a == 0 || b == 0)
            return 0;
        const bool negativo = (a < 0) != (b < 0);
        const std::uint64_t ma = Modulo(a);
        const std::uint64_t mb = Modulo(b);
        const auto limite = static_cast<std::uint64_t>(UNIDADES_MAXIMAS);
        if (ma > limite / mb)
            return negativo ? -UNIDADES_MAXIMAS : UNIDADES_MAXIMAS;
        const auto p = static_cast<std::int64_t>(ma * mb);
        return negativo ? -p : p;
    }

    std::int64_t FUnidades = 0;
};

consteval Valor Valor::Fixo(const char* t)
{
    bool negativo = false;
    int i = 0;
    if (t[i] == '-') {
        negativo = true;
        ++i;
    }
    std::int64_t inteiro = 0;
    bool algum = false;
    while (t[i] >= '0' && t[i] <= '9') {
        inteiro = inteiro * 10 + (t[i] - '0');
        ++i;
        algum = true;
    }
    std::int64_t frac = 0;
    int casas = 0;
    if (t[i] == '.') {
        ++i;
        while (t[i] >= '0' && t[i] <= '9') {
            if (casas >= CASAS)
                throw "Valor::Fixo: casas demais";
            frac = frac * 10 + (t[i] - '0');
            ++casas;
            ++i;
            algum = true;
        }
    }
    if (!algum || t[i] != '\0')
        throw "Valor::Fixo: texto inválido";
    for (int c = casas; c < CASAS; ++c)
        frac *= 10;
    const std::int64_t u = inteiro * ESCALA + frac;
    return Valor(negativo ? -u : u);
}
