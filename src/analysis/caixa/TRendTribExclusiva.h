#pragma once
// Exclusively taxed income block of the cash analysis.

#include "TParcela.h"

#include <common/Valor.h>

namespace caixa {

class TRendTribExclusiva
{
public:
    // The lines every total of exclusively taxed income adds: the 13th salaries, the capital
    // gains, the financial investments, the income received cumulatively, the interest on own
    // capital, the profit sharing and the others.
    static const TParcela<TRendTribExclusiva> LINHAS_COMUNS[11];
    // What the analysis adds to them: the gains of variable income as the declaration's form
    // gives them and the income of Law 14.754. The capital gain on holdings and the net gain of
    // variable income are shown only.
    static const TParcela<TRendTribExclusiva> LINHAS_ANALISE[2];

    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero.
    void ZerarValores();

    Valor FRendimentosTributacaoExclusiva;
    Valor FRTEDecimoTerceiroSalario;
    Valor FRTEGanhoCapitalParticipacao;
    Valor FRTEGanhoCapitalBens;
    Valor FRTEGanhoCapitalAplicacoesMoedaEstrangeira;
    Valor FRTEGanhoCapitalEspecieMoedaEstrangeira;
    Valor FRTEGanhoLiquidoRendaVariavel;
    Valor FRTEGanhosRendaVariavel;
    Valor FRTERendAplicacoesFinanceiras;
    Valor FRTERendRecebidosAcumuladamente;
    Valor FRTEDecimoTerceiroRecDependentes;
    Valor FRTERendRecebidosAcumuladamenteDep;
    Valor FRTEJurosSobreCapitalProprio;
    Valor FRTEParticipacaoLucrosResultados;
    Valor FRTEOutros;
    Valor FRTElei14754;
};

}   // namespace caixa
