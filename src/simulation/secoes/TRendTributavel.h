#pragma once
// Taxable income of a simulation: legal entities, individuals and abroad, income received
// cumulatively, for the holder and the dependants: the cash analysis block with the typed total
// and the document form.

#include "TSecaoSimulacao.h"

#include <analysis/caixa/TRendTributavel.h>
#include <common/Valor.h>

#include <span>

namespace simulacao {

class TRendTributavel : public TSecaoSimulacao<TRendTributavel, caixa::TRendTributavel>
{
public:
    static constexpr const char* ELEMENTO = "rendTributavel";
    // The stored attributes, in the element's order.
    static std::span<const TCampoSecao<TRendTributavel>> Campos();
    // The total from the six lines, or the typed total with the lines cleared.
    void Calcular();

    bool FTotalManual = false;
};

}   // namespace simulacao
