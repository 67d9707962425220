// Rural activity block of the cash analysis: the taxable result and the variation of rural debts
// and assets.

#include "TResAtivRural.h"

namespace caixa {

const TParcela<TResAtivRural> TResAtivRural::LINHAS_TOTAL[3] = {
    {&TResAtivRural::FResultadoTributavel},
    {&TResAtivRural::FVariacaoDividas},
    {&TResAtivRural::FBens, true}};

const TParcela<TResAtivRural> TResAtivRural::LINHAS_RESULTADO[2] = {
    {&TResAtivRural::FReceitaBrutaTotal}, {&TResAtivRural::FDespesasCusteio, true}};

void TResAtivRural::Calcular()
{
    FResultadoAtividadeRural = Somar<TResAtivRural>(*this, LINHAS_TOTAL);
    FResultado = Somar<TResAtivRural>(*this, LINHAS_RESULTADO);
}

void TResAtivRural::ZerarValores()
{
    *this = TResAtivRural();
}

}   // namespace caixa
