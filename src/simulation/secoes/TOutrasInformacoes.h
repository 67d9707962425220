#pragma once
// Other information of a simulation's tax summary: assets, debts, exempt and exclusive income,
// capital-gain taxes.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TOutrasInformacoes
{
public:
    // Every amount 0 and every flag false.
    void ZerarValores();
    // Reads the "outrasInformacoes" element.
    void CarregarDados(const pugi::xml_node& no);
    // The "outrasInformacoes" element.
    QString RetornarXml() const;

    Valor FBensDireitosAnoAnt;
    Valor FBensDireitosAnoAtual;
    Valor FDividasOnusAnoAnt;
    Valor FDividasOnusAnoAtual;
    Valor FInformacoesConjuge;
    Valor FRendIsentNaoTribut;
    Valor FRendSujTribExclusiva;
    Valor FRendTribExigibSusp;
    Valor FImpPagoSobreGanhCap;
    Valor FDepositoJudImposto;
    Valor FImpPagoGanhCapMoedaEstr;
    Valor FTotalImpRetFonteLei11033;
    Valor FImpPagoSobreRendaVar;
    Valor FDoacoesPartPoliticos;
    Valor FImpPagarSobreGanhCapit;
    Valor FImpDeferidoGanhCapital;
    Valor FImpDevidoGanhoCapital;
    Valor FImpDevSobreGanhLiqRV;
    Valor FImpDevSGanhCapMoedaEstr;
};

}   // namespace simulacao
