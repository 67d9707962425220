// Income with suspended exigibility block of the cash analysis.

#include "TRendTribExigSusp.h"

namespace caixa {

void TRendTribExigSusp::Calcular()
{
    FRendTribComExigibilidadeSuspensa = FRTESRendimentosTitular + FRTESRendimentosDependentes;
}

void TRendTribExigSusp::ZerarValores()
{
    *this = TRendTribExigSusp();
}

}   // namespace caixa
