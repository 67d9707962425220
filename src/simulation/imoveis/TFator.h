#pragma once
// A reduction factor of the capital gain: a decimal with eight places, held exactly.

#include <common/Valor.h>

#include <QString>
#include <QStringView>

#include <cstdint>

namespace simulacao {

class TFator
{
public:
    static constexpr std::int64_t ESCALA = 100'000'000;

    constexpr TFator() = default;
    static constexpr TFator DeUnidades(std::int64_t u) { return TFator(u); }
    // The number rounded half to even at the eighth place.
    static TFator DeDouble(double v);
    // "0,66181915"; anything that is not such a number gives 0.
    static TFator DeTexto(QStringView texto);

    constexpr std::int64_t Unidades() const { return FUnidades; }
    double EmDouble() const { return static_cast<double>(FUnidades) / ESCALA; }
    // All eight places, decimal comma ("0,66181915", "1,00000000").
    QString Texto() const;
    // The value times this factor, rounded to six places as named.
    Valor Aplicar(Valor v, Arredonda modo) const;

    constexpr bool operator==(const TFator&) const = default;

private:
    constexpr explicit TFator(std::int64_t u) : FUnidades(u) {}
    std::int64_t FUnidades = 0;
};

}   // namespace simulacao
