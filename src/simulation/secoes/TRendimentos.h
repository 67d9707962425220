#pragma once
// Taxable income of a simulation in the shape of the tax summary: what enters the tax table.

#include "TSecaoSimulacao.h"

#include <common/Valor.h>

#include <span>

namespace simulacao {

class TRendimentos : public TSecaoSimulacao<TRendimentos>
{
public:
    static constexpr const char* ELEMENTO = "rendimentos";
    // The stored attributes, in the element's order.
    static std::span<const TCampoSecao<TRendimentos>> Campos();
    // The seven details added up.
    Valor SomaDetalhes() const;

    Valor FTotalRendimentos;
    Valor FRecPesFisJurPeloTitular;
    Valor FRecPesFisJurPeloDepend;
    Valor FRecPesFisExtPeloTitular;
    Valor FRecPesFisExtPeloDepend;
    Valor FRecAcumPeloTitular;
    Valor FRecAcumPeloDepend;
    Valor FResTribAtivRural;
    bool FTotalManual = false;
};

}   // namespace simulacao
