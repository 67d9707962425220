// Taxes paid block of the cash analysis.

#include "TImpostosPagos.h"

namespace caixa {

void TImpostosPagos::Calcular()
{
    FTotalImpostosPagos = FImpRetFonteTitular + FImpRetFontDependentes + FCarneLeaoTitular
                          + FCarneLeaoDependentes + FImpostoComplementar + FImpostoPagoExterior
                          + FImpostoRetidoRRA + FImpostoRetFonteLei11033;
}

void TImpostosPagos::ZerarValores()
{
    *this = TImpostosPagos();
}

}   // namespace caixa
