// Income of a simulation taxed exclusively at source.
#include "TRendTribExclusiva.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TRendTribExclusiva>;

// The net gain and its two parts are all stored, although the net gain can be derived from the
// parts. A net gain read from a document lasts only until Calcular runs, which replaces it.
const C CAMPOS[] = {
    {"rendimentosTributacaoExclusiva", &TRendTribExclusiva::FRendimentosTributacaoExclusiva,
     nullptr},
    {"rTEDecimoTerceiroSalario", &TRendTribExclusiva::FRTEDecimoTerceiroSalario, nullptr},
    {"rTEGanhoCapitalBens", &TRendTribExclusiva::FRTEGanhoCapitalBens, nullptr},
    {"rTEGanhoCapitalAplicacoesMoedaEstrangeira",
     &TRendTribExclusiva::FRTEGanhoCapitalAplicacoesMoedaEstrangeira, nullptr},
    {"rTEGanhoCapitalEspecieMoedaEstrangeira",
     &TRendTribExclusiva::FRTEGanhoCapitalEspecieMoedaEstrangeira, nullptr},
    {"rTEGanhoLiquidoRendaVariavel", &TRendTribExclusiva::FRTEGanhoLiquidoRendaVariavel, nullptr},
    {"rTEOperacoesComunsDayTrade", &TRendTribExclusiva::FRTEOperacoesComunsDayTrade, nullptr},
    {"rTEOperacoesFundoInvestImob", &TRendTribExclusiva::FRTEOperacoesFundoInvestImob, nullptr},
    {"rTERendAplicacoesFinanceiras", &TRendTribExclusiva::FRTERendAplicacoesFinanceiras, nullptr},
    {"rTERendRecebidosAcumuladamente", &TRendTribExclusiva::FRTERendRecebidosAcumuladamente,
     nullptr},
    {"rTEDecimoTerceiroRecDependentes", &TRendTribExclusiva::FRTEDecimoTerceiroRecDependentes,
     nullptr},
    {"rTERendRecebidosAcumuladamenteDep", &TRendTribExclusiva::FRTERendRecebidosAcumuladamenteDep,
     nullptr},
    {"rTEJurosSobreCapitalProprio", &TRendTribExclusiva::FRTEJurosSobreCapitalProprio, nullptr},
    {"rTEParticipacaoLucrosResultados", &TRendTribExclusiva::FRTEParticipacaoLucrosResultados,
     nullptr},
    {"rTEOutros", &TRendTribExclusiva::FRTEOutros, nullptr},
    {"totalManual", nullptr, &TRendTribExclusiva::FTotalManual}};

}   // namespace

std::span<const TCampoSecao<TRendTribExclusiva>> TRendTribExclusiva::Campos()
{
    return CAMPOS;
}

// Only the net gain enters the total. Listing its two parts here as well would count them twice.
const caixa::TParcela<TRendTribExclusiva> TRendTribExclusiva::LINHAS_SIMULACAO[1] = {
    {&TRendTribExclusiva::FRTEGanhoLiquidoRendaVariavel}};

const caixa::TParcela<TRendTribExclusiva> TRendTribExclusiva::LINHAS_GANHO_LIQUIDO[2] = {
    {&TRendTribExclusiva::FRTEOperacoesComunsDayTrade},
    {&TRendTribExclusiva::FRTEOperacoesFundoInvestImob}};

// Works in two levels. With 700,00 in FRTEOperacoesComunsDayTrade, 300,00 in
// FRTEOperacoesFundoInvestImob and 4.000,00 in the common lines, the net gain becomes 1.000,00 and
// the total 5.000,00.
void TRendTribExclusiva::Calcular()
{
    // The parts are in neither list given to AplicarTotal, so a typed total has to clear them
    // here; the net gain itself is cleared with the other lines below.
    if (FTotalManual)
        caixa::Zerar<TRendTribExclusiva>(*this, LINHAS_GANHO_LIQUIDO);
    else
        FRTEGanhoLiquidoRendaVariavel =
            caixa::Somar<TRendTribExclusiva>(*this, LINHAS_GANHO_LIQUIDO);
    // Must come after the net gain is set, or the total would add the value of the previous run.
    AplicarTotal(&TRendTribExclusiva::FRendimentosTributacaoExclusiva, LINHAS_COMUNS,
                 LINHAS_SIMULACAO);
}

}   // namespace simulacao
