#pragma once
// Rural activity of a simulation: revenue, costs, the taxable result and what its debts and
// assets change in the cash balance.

#include "TSecaoSimulacao.h"

#include <analysis/caixa/TResAtivRural.h>
#include <common/Valor.h>

#include <span>

namespace simulacao {

class TResAtivRural : public TSecaoSimulacao<TResAtivRural, caixa::TResAtivRural>
{
public:
    static constexpr const char* ELEMENTO = "resAtivRural";
    // The stored attributes, in the element's order.
    static std::span<const TCampoSecao<TResAtivRural>> Campos();
    // The result, the taxable result (20 % of the revenue under the option, else the
    // declaration's, never below 0) and the total; typed: the details cleared.
    void Calcular(Valor resultadoTributavelDeclaracao);

    bool FOpcao20Porcento = false;
    bool FTotalManual = false;
};

}   // namespace simulacao
