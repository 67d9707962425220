// The Brazilian "n" format, built from the value's exact units with explicit separators.

#include "FormatoN.h"

#include "Valor.h"

#include <algorithm>
#include <cstdint>

QString FormatoN(const Valor& valor, int largura, int casas, Arredonda modo)
{
    casas = std::clamp(casas, 0, Valor::CASAS);
    const Valor arredondado = valor.Arredondado(casas, modo);
    std::int64_t divisor = 1;
    for (int i = casas; i < Valor::CASAS; ++i)
        divisor *= 10;
    const std::int64_t unidades = arredondado.Unidades() / divisor;   // exact after rounding
    const bool negativo = unidades < 0;
    // Magnitude without overflow for the most negative value.
    const std::uint64_t magnitude =
        negativo ? 0 - static_cast<std::uint64_t>(unidades) : static_cast<std::uint64_t>(unidades);
    std::uint64_t escala = 1;
    for (int i = 0; i < casas; ++i)
        escala *= 10;
    const QString inteiros = QString::number(magnitude / escala);
    QString texto;
    const auto n = inteiros.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            texto += u'.';
        texto += inteiros.at(i);
    }
    if (casas > 0)
        texto += u',' + QString::number(magnitude % escala).rightJustified(casas, u'0');
    if (negativo)
        texto.prepend(u'-');
    return texto.rightJustified(largura, u' ');
}
