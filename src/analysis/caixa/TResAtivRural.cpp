// Rural activity block of the cash analysis: the taxable result and the variation of rural debts
// and assets.

#include "TResAtivRural.h"

namespace caixa {

void TResAtivRural::Calcular()
{
    FResultadoAtividadeRural = FResultadoTributavel + FVariacaoDividas - FBens;
    FResultado = FReceitaBrutaTotal - FDespesasCusteio;
}

void TResAtivRural::ZerarValores()
{
    *this = TResAtivRural();
}

}   // namespace caixa
