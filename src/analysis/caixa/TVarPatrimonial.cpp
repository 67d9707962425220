// Variation of assets and debts block of the cash analysis.

#include "TVarPatrimonial.h"

#include <common/Conversoes.h>
#include <declaration/TDeclaracao.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>

namespace caixa {

// Turns four balances into one variation, with assets and debts carrying opposite signs. Assets
// going from 100 to 150 and debts from 40 to 30 give 150 - 100 + 40 - 30 = 60. LerDeclaracao loads
// the balances and Calcular then applies the signs marked here.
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

void TVarPatrimonial::LerDeclaracao(const TDeclaracao& d)
{
    FBensAnoAnterior = ConverteString(d.Bens().FTotalExercicioAnterior);
    FBensAnoAtual = ConverteString(d.Bens().FTotalExercicioAtual);
    FDividasAnoAnterior = ConverteString(d.Dividas().FTotalExercicioAnterior);
    FDividasAnoAtual = ConverteString(d.Dividas().FTotalExercicioAtual);
}

}   // namespace caixa
