// Spouse block of the cash analysis: the figures of the spouse's own analysis.

#include "TResConjuge.h"

namespace caixa {

const TParcela<TResConjuge> TResConjuge::LINHAS_TOTAL[1] = {{&TResConjuge::FRCRendTribExclusiva}};

void TResConjuge::Calcular()
{
    FResultadoConjuge = Somar<TResConjuge>(*this, LINHAS_TOTAL);
}

void TResConjuge::ZerarValores()
{
    *this = TResConjuge();
}

}   // namespace caixa
