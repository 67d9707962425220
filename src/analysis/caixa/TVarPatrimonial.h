#pragma once
// Variation of assets and debts block of the cash analysis.

#include <common/Valor.h>

#include <QString>

namespace caixa {

class TVarPatrimonial
{
public:
    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero, every text empty.
    void ZerarValores();

    Valor FVariacaoPatrimonial;
    Valor FBensAnoAnterior;
    Valor FBensAnoAtual;
    Valor FDividasAnoAnterior;
    Valor FDividasAnoAtual;
};

}   // namespace caixa
