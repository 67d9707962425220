// Taxes paid block of the cash analysis.

#include "TImpostosPagos.h"

namespace caixa {

// Adds the eight tax lines listed here into the block total. Calcular walks the table through
// Somar, so an amount counts only if listed, and the total field itself must stay out of it.
const TParcela<TImpostosPagos> TImpostosPagos::LINHAS_TOTAL[8] = {
    {&TImpostosPagos::FImpRetFonteTitular},  {&TImpostosPagos::FImpRetFontDependentes},
    {&TImpostosPagos::FCarneLeaoTitular},    {&TImpostosPagos::FCarneLeaoDependentes},
    {&TImpostosPagos::FImpostoComplementar}, {&TImpostosPagos::FImpostoPagoExterior},
    {&TImpostosPagos::FImpostoRetidoRRA},    {&TImpostosPagos::FImpostoRetFonteLei11033}};

void TImpostosPagos::Calcular()
{
    FTotalImpostosPagos = Somar<TImpostosPagos>(*this, LINHAS_TOTAL);
}

void TImpostosPagos::ZerarValores()
{
    *this = TImpostosPagos();
}

}   // namespace caixa
