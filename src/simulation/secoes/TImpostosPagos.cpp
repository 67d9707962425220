// Taxes a simulation's holder and dependants paid in the year.
#include "TImpostosPagos.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TImpostosPagos>;

// Only the last three rows point to fields declared in this class; the others name inherited
// fields, whose member pointers convert to the derived type, so one table covers both. A new line
// needs a row here to be stored and a place in a line list to be counted.
const C CAMPOS[] = {
    {"totalImpostosPagos", &TImpostosPagos::FTotalImpostosPagos, nullptr},
    {"impRetFonteTitular", &TImpostosPagos::FImpRetFonteTitular, nullptr},
    {"impRetFontDependentes", &TImpostosPagos::FImpRetFontDependentes, nullptr},
    {"carneLeaoTitular", &TImpostosPagos::FCarneLeaoTitular, nullptr},
    {"carneLeaoDependentes", &TImpostosPagos::FCarneLeaoDependentes, nullptr},
    {"impostoComplementar", &TImpostosPagos::FImpostoComplementar, nullptr},
    {"impostoPagoExterior", &TImpostosPagos::FImpostoPagoExterior, nullptr},
    {"impostoRetidoRRA", &TImpostosPagos::FImpostoRetidoRRA, nullptr},
    {"impostoRetFonteLei11033", &TImpostosPagos::FImpostoRetFonteLei11033, nullptr},
    {"iRPFDeclAnoAnterior", &TImpostosPagos::FIRPFDeclAnoAnterior, nullptr},
    {"impPagoSobreGanhoCapital", &TImpostosPagos::FImpPagoSobreGanhoCapital, nullptr},
    {"totalManual", nullptr, &TImpostosPagos::FTotalManual}};

}   // namespace

std::span<const TCampoSecao<TImpostosPagos>> TImpostosPagos::Campos()
{
    return CAMPOS;
}

// Kept apart from LINHAS_TOTAL because these fields exist only in the simulation's class.
const caixa::TParcela<TImpostosPagos> TImpostosPagos::LINHAS_SIMULACAO[2] = {
    {&TImpostosPagos::FIRPFDeclAnoAnterior}, {&TImpostosPagos::FImpPagoSobreGanhoCapital}};

// Run it after the lines are filled or changed, since the total is a stored field and does not
// follow them. With 300,00 in FImpRetFonteTitular, 50,00 in FIRPFDeclAnoAnterior and no typed
// total, it becomes 350,00.
void TImpostosPagos::Calcular()
{
    AplicarTotal(&TImpostosPagos::FTotalImpostosPagos, LINHAS_TOTAL, LINHAS_SIMULACAO);
}

}   // namespace simulacao
