// Tax due and tax withheld or paid of a simulation, as in the tax summary.
#include "TCalculoImposto.h"

#include "CamposSecao.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TCalculoImposto>;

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

void TCalculoImposto::ZerarValores()
{
    FTotalImpostoDevido = Valor();
    FTotalImpostoRetido = Valor();
    FImpDevBaseCalculo = Valor();
    FImpDevImpostoDevido = Valor();
    FImpDevDeducaoIncentivo = Valor();
    FImpostoDevidoI = Valor();
    FImpDevContrPrevEmpDomest = Valor();
    FImpostoDevidoII = Valor();
    FImpostoDevidoRRA = Valor();
    FImpostoRetidoFonteTit = Valor();
    FImpostoRetidoFonteDep = Valor();
    FCarneLeaoTitular = Valor();
    FCarneLeaoDependentes = Valor();
    FImpostoComplementar = Valor();
    FImpostoPagoExterior = Valor();
    FImpRetFonteLei11033 = Valor();
    FImpostoRetidoRRA = Valor();
    FTotalManualDevido = false;
    FTotalManualRetido = false;
}

void TCalculoImposto::CarregarDados(const pugi::xml_node& no)
{
    LerSecao<TCalculoImposto>(no, *this, CAMPOS);
}

QString TCalculoImposto::RetornarXml() const
{
    return EscreverSecao<TCalculoImposto>("calculoImposto", *this, CAMPOS);
}

Valor TCalculoImposto::SomaRetido() const
{
    return FImpostoRetidoFonteTit + FImpostoRetidoFonteDep + FCarneLeaoTitular
           + FCarneLeaoDependentes + FImpostoComplementar + FImpostoPagoExterior
           + FImpRetFonteLei11033 + FImpostoRetidoRRA;
}

}   // namespace simulacao
