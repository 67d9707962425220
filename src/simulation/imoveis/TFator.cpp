// Eight-place reduction factors.
#include "TFator.h"

#include <cfenv>
#include <cmath>

namespace simulacao {

TFator TFator::DeDouble(double v)
{
    // A factor far outside any real one (a sale centuries before the acquisition) is kept at
    // the end of the range instead of overflowing.
    constexpr double LIMITE = 9.0e18;
    // The limit lies just under the 64-bit maximum, so the cast below stays defined. The negated
    // test also catches NaN, which ends at the positive limit.
    if (!(std::abs(v * static_cast<double>(ESCALA)) < LIMITE))
        return TFator(v < 0 ? -static_cast<std::int64_t>(LIMITE)
                            : static_cast<std::int64_t>(LIMITE));
    // nearbyint follows the thread's current rounding mode, so that mode is set for this one call
    // and then restored. 0.001953125 scales to 195312.5 and becomes 195312.
    const int antes = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v * static_cast<double>(ESCALA));
    std::fesetround(antes);
    return TFator(static_cast<std::int64_t>(r));
}

TFator TFator::DeTexto(QStringView texto)
{
    QString t = texto.trimmed().toString();
    // Points go first as thousands separators; after the comma has become a point, this removal
    // would delete the decimal mark.
    t.remove(u'.');
    t.replace(u',', u'.');
    bool negativo = false;
    // The sign is set aside because "-0,5" has the whole part "-0", which would lose it.
    if (t.startsWith(u'-')) {
        negativo = true;
        t.remove(0, 1);
    }
    const qsizetype ponto = t.indexOf(u'.');
    QString inteiro = ponto < 0 ? t : t.left(ponto);
    QString frac = ponto < 0 ? QString() : t.mid(ponto + 1);
    // Further digits are cut, not rounded as in DeDouble.
    if (frac.size() > 8)
        frac.truncate(8);
    bool ok1 = true;
    bool ok2 = true;
    const qint64 i = inteiro.isEmpty() ? 0 : inteiro.toLongLong(&ok1);
    // Padding on the right turns "5" into 50000000 units.
    const qint64 f = frac.isEmpty() ? 0 : frac.leftJustified(8, u'0').toLongLong(&ok2);
    // A second sign, as in "0,-5", makes f negative and is refused.
    if (!ok1 || !ok2 || (inteiro.isEmpty() && frac.isEmpty()) || f < 0)
        return {};
    const std::int64_t u = i * ESCALA + f;
    return TFator(negativo ? -u : u);
}

QString TFator::Texto() const
{
    // The sign is printed separately, since -0,5 has a whole part of 0.
    const std::int64_t a = FUnidades < 0 ? -FUnidades : FUnidades;
    return QStringLiteral("%1%2,%3")
        .arg(FUnidades < 0 ? QStringLiteral("-") : QString())
        .arg(a / ESCALA)
        .arg(a % ESCALA, 8, 10, QChar(u'0'));
}

Valor TFator::Aplicar(Valor v, Arredonda modo) const
{
    // Units of 10^-6 times units of 10^-8, brought back to 10^-6.
    const __int128 p = static_cast<__int128>(v.Unidades()) * FUnidades;
    __int128 q = p / ESCALA;
    const __int128 resto = p % ESCALA;
    // Division truncates toward zero, so q moves one step away from zero when needed. For an exact
    // 2.5, MeioParaCima gives 3 and MeioParaPar 2; for -2.5, ParaBaixo gives -3.
    if (resto != 0) {
        const bool negativo = p < 0;
        const __int128 r2 = (resto < 0 ? -resto : resto) * 2;
        bool sobe = false;
        switch (modo) {
        case Arredonda::MeioParaCima: sobe = r2 >= ESCALA; break;
        case Arredonda::MeioParaPar: sobe = r2 > ESCALA || (r2 == ESCALA && (q % 2 != 0)); break;
        case Arredonda::Truncar: sobe = false; break;
        case Arredonda::ParaBaixo: sobe = negativo; break;
        }
        if (sobe)
            q += negativo ? -1 : 1;
    }
    // The result is clamped before narrowing, which would otherwise wrap.
    const __int128 maximo = Valor::UNIDADES_MAXIMAS;
    return Valor::DeUnidades(static_cast<std::int64_t>(q > maximo    ? maximo
                                                       : q < -maximo ? -maximo
                                                                     : q));
}

}   // namespace simulacao
