#pragma once
// Income with suspended exigibility block of the cash analysis.

#include <common/Valor.h>

#include <QString>

class TDeclaracao;

namespace caixa {

class TRendTribExigSusp
{
public:
    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero, every text empty.
    void ZerarValores();
    // The holder's and the dependants' lines from the declaration's totals when `incluir`,
    // zero otherwise (the total is left as it is).
    void LerDeclaracao(const TDeclaracao& d, bool incluir);

    Valor FRendTribComExigibilidadeSuspensa;
    Valor FRTESRendimentosTitular;
    Valor FRTESRendimentosDependentes;
};

}   // namespace caixa
