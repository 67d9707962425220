#pragma once
// Taxes a simulation's holder and dependants paid in the year.

#include "TSecaoSimulacao.h"

#include <analysis/caixa/TImpostosPagos.h>
#include <common/Valor.h>

#include <span>

namespace simulacao {

class TImpostosPagos : public TSecaoSimulacao<TImpostosPagos, caixa::TImpostosPagos>
{
public:
    static constexpr const char* ELEMENTO = "impostosPagos";
    // The stored attributes, in the element's order.
    static std::span<const TCampoSecao<TImpostosPagos>> Campos();
    // What the simulation adds to the analysis lines of the total: the tax of the previous
    // year's declaration paid in the base year and the tax paid on capital gains.
    static const caixa::TParcela<TImpostosPagos> LINHAS_SIMULACAO[2];
    // The total of the ten lines, or the typed total with those lines cleared.
    void Calcular();

    Valor FIRPFDeclAnoAnterior;
    Valor FImpPagoSobreGanhoCapital;
    bool FTotalManual = false;
};

}   // namespace simulacao
