#pragma once
// Income with suspended exigibility block of the cash analysis.

#include <common/Valor.h>

#include <QString>

namespace caixa {

class TRendTribExigSusp
{
public:
    // Recomputes the block total from its lines.
    void Calcular();
    // Every amount back to zero, every text empty.
    void ZerarValores();

    Valor FRendTribComExigibilidadeSuspensa;
    Valor FRTESRendimentosTitular;
    Valor FRTESRendimentosDependentes;
};

}   // namespace caixa
