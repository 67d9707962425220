// Payments block of the cash analysis: payments, donations, social security and cash book.

#include "TPagamentos.h"

namespace caixa {

void TPagamentos::Calcular()
{
    // The deduction for dependants is shown, not spent.
    FTotalPagamentos = FTotalPagos + FTotalDoacoes + FPagosPrevidencia + FLivroCaixa;
}

void TPagamentos::ZerarValores()
{
    *this = TPagamentos();
}

}   // namespace caixa
