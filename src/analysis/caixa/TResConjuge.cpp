// Spouse block of the cash analysis: the figures of the spouse's own analysis.

#include "TResConjuge.h"

namespace caixa {

void TResConjuge::Calcular()
{
    // The spouse's cash balance.
    FResultadoConjuge = FRCRendTribExclusiva;
}

void TResConjuge::ZerarValores()
{
    *this = TResConjuge();
}

}   // namespace caixa
