#pragma once
// Tax due and tax withheld or paid of a simulation, as in the tax summary.

#include "TSecaoSimulacao.h"

#include <common/Valor.h>

#include <span>

namespace simulacao {

class TCalculoImposto : public TSecaoSimulacao<TCalculoImposto>
{
public:
    static constexpr const char* ELEMENTO = "calculoImposto";
    // The stored attributes, in the element's order.
    static std::span<const TCampoSecao<TCalculoImposto>> Campos();
    // The eight kinds of tax withheld and paid added up.
    Valor SomaRetido() const;

    Valor FTotalImpostoDevido;
    Valor FTotalImpostoRetido;
    Valor FImpDevBaseCalculo;
    Valor FImpDevImpostoDevido;
    Valor FImpDevDeducaoIncentivo;
    Valor FImpostoDevidoI;
    Valor FImpDevContrPrevEmpDomest;
    Valor FImpostoDevidoII;
    Valor FImpostoDevidoRRA;
    Valor FImpostoRetidoFonteTit;
    Valor FImpostoRetidoFonteDep;
    Valor FCarneLeaoTitular;
    Valor FCarneLeaoDependentes;
    Valor FImpostoComplementar;
    Valor FImpostoPagoExterior;
    Valor FImpRetFonteLei11033;
    Valor FImpostoRetidoRRA;
    bool FTotalManualDevido = false;
    bool FTotalManualRetido = false;
};

}   // namespace simulacao
