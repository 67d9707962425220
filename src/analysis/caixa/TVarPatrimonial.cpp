// Variation of assets and debts block of the cash analysis.

#include "TVarPatrimonial.h"

namespace caixa {

const TParcela<TVarPatrimonial> TVarPatrimonial::LINHAS_TOTAL[4] = {
    {&TVarPatrimonial::FBensAnoAtual},
    {&TVarPatrimonial::FBensAnoAnterior, true},
    {&TVarPatrimonial::FDividasAnoAnterior},
    {&TVarPatrimonial::FDividasAnoAtual, true}};

void TVarPatrimonial::Calcular()
{
    FVariacaoPatrimonial = Somar<TVarPatrimonial>(*this, LINHAS_TOTAL);
}

void TVarPatrimonial::ZerarValores()
{
    *this = TVarPatrimonial();
}

}   // namespace caixa
