#pragma once
// Other information of a simulation's tax summary: assets, debts, exempt and exclusive income,
// capital-gain taxes.

#include "TSecaoSimulacao.h"

#include <common/Valor.h>

#include <span>

namespace simulacao {

class TOutrasInformacoes : public TSecaoSimulacao<TOutrasInformacoes>
{
public:
    static constexpr const char* ELEMENTO = "outrasInformacoes";
    // The stored attributes, in the element's order.
    static std::span<const TCampoSecao<TOutrasInformacoes>> Campos();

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
