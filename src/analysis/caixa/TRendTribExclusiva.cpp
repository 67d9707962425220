// Exclusively taxed income block of the cash analysis.

#include "TRendTribExclusiva.h"

namespace caixa {

void TRendTribExclusiva::Calcular()
{
    // The capital gain on holdings and the net gain of variable income are shown only.
    FRendimentosTributacaoExclusiva =
        FRTEDecimoTerceiroSalario + FRTEGanhoCapitalBens
        + FRTEGanhoCapitalAplicacoesMoedaEstrangeira + FRTEGanhoCapitalEspecieMoedaEstrangeira
        + FRTEGanhosRendaVariavel + FRTERendAplicacoesFinanceiras + FRTERendRecebidosAcumuladamente
        + FRTEDecimoTerceiroRecDependentes + FRTERendRecebidosAcumuladamenteDep
        + FRTEJurosSobreCapitalProprio + FRTEParticipacaoLucrosResultados + FRTEOutros
        + FRTElei14754;
}

void TRendTribExclusiva::ZerarValores()
{
    *this = TRendTribExclusiva();
}

}   // namespace caixa
