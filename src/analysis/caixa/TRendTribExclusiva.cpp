// Exclusively taxed income block of the cash analysis.

#include "TRendTribExclusiva.h"

namespace caixa {

// Totals the block from two separate tables, the common lines and the analysis's own, which
// Calcular sums and joins. A line must be in just one of them, or it would count twice.
const TParcela<TRendTribExclusiva> TRendTribExclusiva::LINHAS_COMUNS[11] = {
    {&TRendTribExclusiva::FRTEDecimoTerceiroSalario},
    {&TRendTribExclusiva::FRTEGanhoCapitalBens},
    {&TRendTribExclusiva::FRTEGanhoCapitalAplicacoesMoedaEstrangeira},
    {&TRendTribExclusiva::FRTEGanhoCapitalEspecieMoedaEstrangeira},
    {&TRendTribExclusiva::FRTERendAplicacoesFinanceiras},
    {&TRendTribExclusiva::FRTERendRecebidosAcumuladamente},
    {&TRendTribExclusiva::FRTEDecimoTerceiroRecDependentes},
    {&TRendTribExclusiva::FRTERendRecebidosAcumuladamenteDep},
    {&TRendTribExclusiva::FRTEJurosSobreCapitalProprio},
    {&TRendTribExclusiva::FRTEParticipacaoLucrosResultados},
    {&TRendTribExclusiva::FRTEOutros}};

// FRTEGanhosRendaVariavel is the line added, not the similarly named
// FRTEGanhoLiquidoRendaVariavel: 500 in each raises the total by 500.
const TParcela<TRendTribExclusiva> TRendTribExclusiva::LINHAS_ANALISE[2] = {
    {&TRendTribExclusiva::FRTEGanhosRendaVariavel}, {&TRendTribExclusiva::FRTElei14754}};

void TRendTribExclusiva::Calcular()
{
    FRendimentosTributacaoExclusiva = Somar<TRendTribExclusiva>(*this, LINHAS_COMUNS)
                                      + Somar<TRendTribExclusiva>(*this, LINHAS_ANALISE);
}

void TRendTribExclusiva::ZerarValores()
{
    *this = TRendTribExclusiva();
}

}   // namespace caixa
