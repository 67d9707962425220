// Other information of a simulation's tax summary: assets, debts, exempt and exclusive income,
#include "TOutrasInformacoes.h"

#include "CamposSecao.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TOutrasInformacoes>;

const C CAMPOS[] = {
    {"bensDireitosAnoAnt", &TOutrasInformacoes::FBensDireitosAnoAnt, nullptr},
    {"bensDireitosAnoAtual", &TOutrasInformacoes::FBensDireitosAnoAtual, nullptr},
    {"dividasOnusAnoAnt", &TOutrasInformacoes::FDividasOnusAnoAnt, nullptr},
    {"dividasOnusAnoAtual", &TOutrasInformacoes::FDividasOnusAnoAtual, nullptr},
    {"informacoesConjuge", &TOutrasInformacoes::FInformacoesConjuge, nullptr},
    {"rendIsentNaoTribut", &TOutrasInformacoes::FRendIsentNaoTribut, nullptr},
    {"rendSujTribExclusiva", &TOutrasInformacoes::FRendSujTribExclusiva, nullptr},
    {"rendTribExigibSusp", &TOutrasInformacoes::FRendTribExigibSusp, nullptr},
    {"impPagoSobreGanhCap", &TOutrasInformacoes::FImpPagoSobreGanhCap, nullptr},
    {"depositoJudImposto", &TOutrasInformacoes::FDepositoJudImposto, nullptr},
    {"impPagoGanhCapMoedaEstr", &TOutrasInformacoes::FImpPagoGanhCapMoedaEstr, nullptr},
    {"totalImpRetFonteLei11033", &TOutrasInformacoes::FTotalImpRetFonteLei11033, nullptr},
    {"impPagoSobreRendaVar", &TOutrasInformacoes::FImpPagoSobreRendaVar, nullptr},
    {"doacoesPartPoliticos", &TOutrasInformacoes::FDoacoesPartPoliticos, nullptr},
    {"impPagarSobreGanhCapit", &TOutrasInformacoes::FImpPagarSobreGanhCapit, nullptr},
    {"impDeferidoGanhCapital", &TOutrasInformacoes::FImpDeferidoGanhCapital, nullptr},
    {"impDevidoGanhoCapital", &TOutrasInformacoes::FImpDevidoGanhoCapital, nullptr},
    {"impDevSobreGanhLiqRV", &TOutrasInformacoes::FImpDevSobreGanhLiqRV, nullptr},
    {"impDevSGanhCapMoedaEstr", &TOutrasInformacoes::FImpDevSGanhCapMoedaEstr, nullptr}};

}   // namespace

void TOutrasInformacoes::ZerarValores()
{
    FBensDireitosAnoAnt = Valor();
    FBensDireitosAnoAtual = Valor();
    FDividasOnusAnoAnt = Valor();
    FDividasOnusAnoAtual = Valor();
    FInformacoesConjuge = Valor();
    FRendIsentNaoTribut = Valor();
    FRendSujTribExclusiva = Valor();
    FRendTribExigibSusp = Valor();
    FImpPagoSobreGanhCap = Valor();
    FDepositoJudImposto = Valor();
    FImpPagoGanhCapMoedaEstr = Valor();
    FTotalImpRetFonteLei11033 = Valor();
    FImpPagoSobreRendaVar = Valor();
    FDoacoesPartPoliticos = Valor();
    FImpPagarSobreGanhCapit = Valor();
    FImpDeferidoGanhCapital = Valor();
    FImpDevidoGanhoCapital = Valor();
    FImpDevSobreGanhLiqRV = Valor();
    FImpDevSGanhCapMoedaEstr = Valor();
}

void TOutrasInformacoes::CarregarDados(const pugi::xml_node& no)
{
    LerSecao<TOutrasInformacoes>(no, *this, CAMPOS);
}

QString TOutrasInformacoes::RetornarXml() const
{
    return EscreverSecao<TOutrasInformacoes>("outrasInformacoes", *this, CAMPOS);
}

}   // namespace simulacao
