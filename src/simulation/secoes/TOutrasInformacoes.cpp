// Other information of a simulation's tax summary.
#include "TOutrasInformacoes.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TOutrasInformacoes>;

// All 19 rows are amounts, so nothing here marks a typed value and no field is derived from
// another; even FTotalImpRetFonteLei11033 is simply stored as given. Several names differ by a few
// letters, such as impPagoSobreGanhCap and impPagarSobreGanhCapit, and every pointer has the same
// type, so the compiler accepts a swapped pair. The amounts would then be saved under each other's
// attribute.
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

// This table alone decides what is stored: a field added to the class without a row is neither
// written nor read, and a renamed attribute makes existing documents give 0 for it.
std::span<const TCampoSecao<TOutrasInformacoes>> TOutrasInformacoes::Campos()
{
    return CAMPOS;
}

}   // namespace simulacao
