#pragma once
// Taxes paid block of the cash analysis.

#include "TParcela.h"

#include <common/Valor.h>

namespace caixa {

class TImpostosPagos
{
public:
    // The lines of FTotalImpostosPagos.
    static const TParcela<TImpostosPagos> LINHAS_TOTAL[8];

    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero.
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
