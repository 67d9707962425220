// Variation of assets and debts block of the cash analysis.

#include "TVarPatrimonial.h"

namespace caixa {

void TVarPatrimonial::Calcular()
{
    FVariacaoPatrimonial =
        (FBensAnoAtual - FBensAnoAnterior) + (FDividasAnoAnterior - FDividasAnoAtual);
}

void TVarPatrimonial::ZerarValores()
{
    *this = TVarPatrimonial();
}

}   // namespace caixa
