#pragma once
// Payments block of the cash analysis: payments, donations, social security and cash book.

#include <common/Valor.h>

#include <QString>

namespace caixa {

class TPagamentos
{
public:
    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero, every text empty.
    void ZerarValores();

    Valor FTotalPagamentos;
    Valor FTotalPagos;
    Valor FTotalDoacoes;
    Valor FPagosPrevidencia;
    Valor FLivroCaixa;
    Valor FDependentes;
};

}   // namespace caixa
