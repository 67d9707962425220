#pragma once
// Income with suspended exigibility block of the cash analysis.

#include "TParcela.h"

#include <common/Valor.h>

class TDeclaracao;

namespace caixa {

class TRendTribExigSusp
{
public:
    // The lines of FRendTribComExigibilidadeSuspensa.
    static const TParcela<TRendTribExigSusp> LINHAS_TOTAL[2];

    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero.
    void ZerarValores();
    // The holder's and the dependants' lines from the declaration's totals when `incluir`,
    // zero otherwise (the total is left as it is).
    void LerDeclaracao(const TDeclaracao& d, bool incluir);

    Valor FRendTribComExigibilidadeSuspensa;
    Valor FRTESRendimentosTitular;
    Valor FRTESRendimentosDependentes;
};

}   // namespace caixa
