#pragma once
// Taxes paid block of the cash analysis.

#include <common/Valor.h>

#include <QString>

namespace caixa {

class TImpostosPagos
{
public:
    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero, every text empty.
    void ZerarValores();

    Valor FTotalImpostosPagos;
    Valor FImpRetFonteTitular;
    Valor FImpRetFontDependentes;
    Valor FCarneLeaoTitular;
    Valor FCarneLeaoDependentes;
    Valor FImpostoComplementar;
    Valor FImpostoPagoExterior;
    Valor FImpostoRetidoRRA;
    Valor FImpostoRetFonteLei11033;
};

}   // namespace caixa
