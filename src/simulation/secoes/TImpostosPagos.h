#pragma once
// Taxes a simulation's holder and dependants paid in the year.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TImpostosPagos
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores();
    // Reads the "impostosPagos" element.
    void CarregarDados(const pugi::xml_node& no);
    // The "impostosPagos" element.
    QString RetornarXml() const;
    void Calcular();

    Valor FTotalImpostosPagos;
    Valor FImpRetFonteTitular;
    Valor FImpRetFontDependentes;
    Valor FCarneLeaoTitular;
    Valor FCarneLeaoDependentes;
    Valor FImpostoComplementar;
    Valor FImpostoPagoExterior;
    Valor FImpostoRetidoRRA;
    Valor FImpostoRetFonteLei11033;
    Valor FIRPFDeclAnoAnterior;
    Valor FImpPagoSobreGanhoCapital;
    bool FTotalManual = false;
};

}   // namespace simulacao
