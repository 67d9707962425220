#pragma once
// Exclusively taxed income block of the cash analysis.

#include <common/Valor.h>

#include <QString>

namespace caixa {

class TRendTribExclusiva
{
public:
    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero, every text empty.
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
