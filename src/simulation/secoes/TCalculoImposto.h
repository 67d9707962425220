#pragma once
// Tax due and tax withheld or paid of a simulation, as in the tax summary.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TCalculoImposto
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores();
    // Reads the "calculoImposto" element.
    void CarregarDados(const pugi::xml_node& no);
    // The "calculoImposto" element.
    QString RetornarXml() const;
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
