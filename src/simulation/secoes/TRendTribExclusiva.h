#pragma once
// Income of a simulation taxed exclusively at source.

#include "TSecaoSimulacao.h"

#include <analysis/caixa/TRendTribExclusiva.h>
#include <common/Valor.h>

#include <span>

namespace simulacao {

class TRendTribExclusiva : public TSecaoSimulacao<TRendTribExclusiva, caixa::TRendTribExclusiva>
{
public:
    static constexpr const char* ELEMENTO = "rendTribExclusiva";
    // The stored attributes, in the element's order.
    static std::span<const TCampoSecao<TRendTribExclusiva>> Campos();
    // What the simulation adds to the common lines of the total: the net gains in variable
    // income.
    static const caixa::TParcela<TRendTribExclusiva> LINHAS_SIMULACAO[1];
    // The lines of the net gains in variable income: day trade and common operations, and
    // real-estate funds.
    static const caixa::TParcela<TRendTribExclusiva> LINHAS_GANHO_LIQUIDO[2];
    // Net gains in variable income from their two parts, then the total; typed: all 14
    // lines cleared.
    void Calcular();

    Valor FRTEOperacoesComunsDayTrade;
    Valor FRTEOperacoesFundoInvestImob;
    bool FTotalManual = false;
};

}   // namespace simulacao
