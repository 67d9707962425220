// Payments block of the cash analysis: payments, donations, social security and cash book.

#include "TPagamentos.h"

namespace caixa {

const TParcela<TPagamentos> TPagamentos::LINHAS_TOTAL[4] = {{&TPagamentos::FTotalPagos},
                                                            {&TPagamentos::FTotalDoacoes},
                                                            {&TPagamentos::FPagosPrevidencia},
                                                            {&TPagamentos::FLivroCaixa}};

void TPagamentos::Calcular()
{
    FTotalPagamentos = Somar<TPagamentos>(*this, LINHAS_TOTAL);
}

void TPagamentos::ZerarValores()
{
    *this = TPagamentos();
}

}   // namespace caixa
