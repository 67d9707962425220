#pragma once
// Payments block of the cash analysis: payments, donations, social security and cash book.

#include "TParcela.h"

#include <common/Valor.h>

namespace caixa {

class TPagamentos
{
public:
    // The lines of FTotalPagamentos: the deduction for dependants is shown, not spent.
    static const TParcela<TPagamentos> LINHAS_TOTAL[4];

    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero.
    void ZerarValores();

    Valor FTotalPagamentos;
    Valor FTotalPagos;
    Valor FTotalDoacoes;
    Valor FPagosPrevidencia;
    Valor FLivroCaixa;
    Valor FDependentes;
};

}   // namespace caixa
