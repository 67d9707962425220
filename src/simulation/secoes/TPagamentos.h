#pragma once
// Payments, donations and other outflows of a simulation's cash balance.

#include "TSecaoSimulacao.h"

#include <analysis/caixa/TPagamentos.h>
#include <common/Valor.h>

#include <span>

namespace simulacao {

class TPagamentos : public TSecaoSimulacao<TPagamentos, caixa::TPagamentos>
{
public:
    static constexpr const char* ELEMENTO = "pagamentos";
    // The stored attributes, in the element's order.
    static std::span<const TCampoSecao<TPagamentos>> Campos();
    // What the simulation adds to the analysis lines of the total: the domestic worker's
    // amount of the payment list.
    static const caixa::TParcela<TPagamentos> LINHAS_SIMULACAO[1];
    // The total without the dependants' deduction amount; typed: the five parts cleared.
    void Calcular();

    Valor FTotalSalarioMinimoDomestico;
    bool FTotalManual = false;
};

}   // namespace simulacao
