#pragma once
// Variation of assets and debts block of the cash analysis.

#include "TParcela.h"

#include <common/Valor.h>

class TDeclaracao;

namespace caixa {

class TVarPatrimonial
{
public:
    // The lines of FVariacaoPatrimonial: the growth of the assets and the fall of the debts.
    static const TParcela<TVarPatrimonial> LINHAS_TOTAL[4];

    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero.
    void ZerarValores();
    // The four balances from the declaration's assets and debts (the total is left as it is).
    void LerDeclaracao(const TDeclaracao& d);

    Valor FVariacaoPatrimonial;
    Valor FBensAnoAnterior;
    Valor FBensAnoAtual;
    Valor FDividasAnoAnterior;
    Valor FDividasAnoAtual;
};

}   // namespace caixa
