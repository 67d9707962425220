#pragma once
// The spouse's result in a simulation, from the cash analysis of the spouse's declaration.

#include "TSecaoSimulacao.h"

#include <analysis/caixa/TResConjuge.h>
#include <common/Valor.h>

#include <span>

namespace simulacao {

class TResConjuge : public TSecaoSimulacao<TResConjuge, caixa::TResConjuge>
{
public:
    static constexpr const char* ELEMENTO = "resConjuge";
    // The stored attributes, in the element's order.
    static std::span<const TCampoSecao<TResConjuge>> Campos();
    // The lines of the spouse's cash balance: total income less payments and donations, plus
    // the other receipts less the other payments.
    static const caixa::TParcela<TResConjuge> LINHAS_SALDO[3];
    // Balance, monthly average and total from the three inputs, whatever the flag.
    void Calcular();

    Valor FRCTotalRendimentos;
    Valor FRCPagamentosDoacoes;
    Valor FRCOutros;
    Valor FRCSaldoCaixa;
    Valor FRCMediaMensal;
    bool FTotalManual = false;
};

}   // namespace simulacao
