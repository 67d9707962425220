#pragma once
// Exact money and quantity values: a decimal with six places held in a 64-bit integer, so that
// sums, rates and roundings are right to the cent with no binary fraction involved.

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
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
    static constexpr int Casas = 6;
    static constexpr std::int64_t Escala = 1'000'000;

    constexpr Valor() = default;

    // Whole reais (or units).
    static constexpr Valor DeInteiro(std::int64_t n) { return Valor(n * Escala); }
    // Cents.
    static constexpr Valor DeCentavos(std::int64_t c) { return Valor(c * (Escala / 100)); }
    // Raw units of 10^-6.
    static constexpr Valor DeUnidades(std::int64_t u) { return Valor(u); }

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
    // Centavos after rounding half up.
    std::int64_t EmCentavos() const { return Arredondado(2).FUnidades / (Escala / 100); }

    Valor Arredondado(int casas, Arredonda modo = Arredonda::MeioParaCima) const;
    Valor Truncado(int casas) const { return Arredondado(casas, Arredonda::Truncar); }

    // "1.234,56": rounded to `casas` places (half up), with thousands points and decimal comma.
    QString EmTextoBR(int casas = 2, bool milhares = true) const;
    // "1234.56": point decimal, no thousands separator (database columns).
    QString EmTextoPonto(int casas = 2) const;

    constexpr bool EhZero() const { return FUnidades == 0; }
    constexpr bool EhNegativo() const { return FUnidades < 0; }
    constexpr Valor Abs() const { return Valor(FUnidades < 0 ? -FUnidades : FUnidades); }

    constexpr Valor operator-() const { return Valor(-FUnidades); }
    constexpr Valor operator+(Valor o) const { return Valor(FUnidades + o.FUnidades); }
    constexpr Valor operator-(Valor o) const { return Valor(FUnidades - o.FUnidades); }
    Valor operator*(Valor o) const;          // rounded half up to six places
    Valor operator/(Valor o) const;          // rounded half up to six places; x / 0 gives 0
    constexpr Valor operator*(std::int64_t n) const { return Valor(FUnidades * n); }
    Valor operator/(std::int64_t n) const { return *this / DeInteiro(n); }
    Valor& operator+=(Valor o) { FUnidades += o.FUnidades; return *this; }
    Valor& operator-=(Valor o) { FUnidades -= o.FUnidades; return *this; }
    Valor& operator*=(Valor o) { return *this = *this * o; }
    Valor& operator/=(Valor o) { return *this = *this / o; }

    constexpr auto operator<=>(const Valor&) const = default;
    constexpr bool operator==(const Valor&) const = default;

private:
    constexpr explicit Valor(std::int64_t u) : FUnidades(u) {}
    std::int64_t FUnidades = 0;
};

consteval Valor Valor::Fixo(const char* t)
{
    bool negativo = false;
    int i = 0;
    if (t[i] == '-') { negativo = true; ++i; }
    std::int64_t inteiro = 0;
    bool algum = false;
    while (t[i] >= '0' && t[i] <= '9') { inteiro = inteiro * 10 + (t[i] - '0'); ++i; algum = true; }
    std::int64_t frac = 0;
    int casas = 0;
    if (t[i] == '.') {
        ++i;
        while (t[i] >= '0' && t[i] <= '9') {
            if (casas >= Casas) throw "Valor::Fixo: casas demais";
            frac = frac * 10 + (t[i] - '0');
            ++casas; ++i; algum = true;
        }
    }
    if (!algum || t[i] != '\0') throw "Valor::Fixo: texto inválido";
    for (int c = casas; c < Casas; ++c) frac *= 10;
    const std::int64_t u = inteiro * Escala + frac;
    return Valor(negativo ? -u : u);
}
