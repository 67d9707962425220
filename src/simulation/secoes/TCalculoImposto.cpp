// Tax due and tax withheld or paid of a simulation, as in the tax summary.
#include "TCalculoImposto.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TCalculoImposto>;

// Each row fills exactly one of the two member pointers, 17 amounts and then 2 flags.
// EscreverSecao and LerSecao take a row without an amount pointer as a flag, so a row with neither
// would go through a null member pointer. Writing follows the row order, while reading looks
// attributes up by name.
const C CAMPOS[] = {
    {"totalImpostoDevido", &TCalculoImposto::FTotalImpostoDevido, nullptr},
    {"totalImpostoRetido", &TCalculoImposto::FTotalImpostoRetido, nullptr},
    {"impDevBaseCalculo", &TCalculoImposto::FImpDevBaseCalculo, nullptr},
    {"impDevImpostoDevido", &TCalculoImposto::FImpDevImpostoDevido, nullptr},
    {"impDevDeducaoIncentivo", &TCalculoImposto::FImpDevDeducaoIncentivo, nullptr},
    {"impostoDevidoI", &TCalculoImposto::FImpostoDevidoI, nullptr},
    {"impDevContrPrevEmpDomest", &TCalculoImposto::FImpDevContrPrevEmpDomest, nullptr},
    {"impostoDevidoII", &TCalculoImposto::FImpostoDevidoII, nullptr},
    {"impostoDevidoRRA", &TCalculoImposto::FImpostoDevidoRRA, nullptr},
    {"impostoRetidoFonteTit", &TCalculoImposto::FImpostoRetidoFonteTit, nullptr},
    {"impostoRetidoFonteDep", &TCalculoImposto::FImpostoRetidoFonteDep, nullptr},
    {"carneLeaoTitular", &TCalculoImposto::FCarneLeaoTitular, nullptr},
    {"carneLeaoDependentes", &TCalculoImposto::FCarneLeaoDependentes, nullptr},
    {"impostoComplementar", &TCalculoImposto::FImpostoComplementar, nullptr},
    {"impostoPagoExterior", &TCalculoImposto::FImpostoPagoExterior, nullptr},
    {"impRetFonteLei11033", &TCalculoImposto::FImpRetFonteLei11033, nullptr},
    {"impostoRetidoRRA", &TCalculoImposto::FImpostoRetidoRRA, nullptr},
    {"totalManualRetido", nullptr, &TCalculoImposto::FTotalManualRetido},
    {"totalManualDevido", nullptr, &TCalculoImposto::FTotalManualDevido}};

}   // namespace

// The span views an array with static storage, so callers may keep it; its length comes from the
// array and follows added rows.
std::span<const TCampoSecao<TCalculoImposto>> TCalculoImposto::Campos()
{
    return CAMPOS;
}

// Adds the parts only: FTotalImpostoRetido is left out because it would count the same tax twice,
// and FTotalManualRetido is not consulted. With 1.000,00 withheld from the holder, 200,00 in
// FCarneLeaoTitular and the rest 0, the result is 1.200,00. No field changes.
Valor TCalculoImposto::SomaRetido() const
{
    return FImpostoRetidoFonteTit + FImpostoRetidoFonteDep + FCarneLeaoTitular
           + FCarneLeaoDependentes + FImpostoComplementar + FImpostoPagoExterior
           + FImpRetFonteLei11033 + FImpostoRetidoRRA;
}

}   // namespace simulacao
