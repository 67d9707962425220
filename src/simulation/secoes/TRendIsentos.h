#pragma once
// Exempt and non-taxable income of a simulation, and the dependants' other income (in no total).

#include "TSecaoSimulacao.h"

#include <analysis/caixa/TRendIsentos.h>
#include <common/Valor.h>

#include <span>

namespace simulacao {

class TRendIsentos : public TSecaoSimulacao<TRendIsentos, caixa::TRendIsentos>
{
public:
    static constexpr const char* ELEMENTO = "rendIsentos";
    // The stored attributes, in the element's order.
    static std::span<const TCampoSecao<TRendIsentos>> Campos();
    // The total of the form's 24 lines (not the dependants' other income), or the typed total
    // with those lines cleared.
    void Calcular();

    bool FTotalManual = false;
};

}   // namespace simulacao
