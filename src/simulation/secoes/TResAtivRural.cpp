// Rural activity of a simulation.
#include "TResAtivRural.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TResAtivRural>;

// Lists the stored attributes of the rural activity and computes its taxable result before the
// cash block's own calculation runs.
const C CAMPOS[] = {{"resultadoAtividadeRural", &TResAtivRural::FResultadoAtividadeRural, nullptr},
                    {"receitaBrutaTotal", &TResAtivRural::FReceitaBrutaTotal, nullptr},
                    {"despesasCusteio", &TResAtivRural::FDespesasCusteio, nullptr},
                    {"prejExercicioAnterior", &TResAtivRural::FPrejExercicioAnterior, nullptr},
                    {"resultadoTributavel", &TResAtivRural::FResultadoTributavel, nullptr},
                    {"variacaoDividas", &TResAtivRural::FVariacaoDividas, nullptr},
                    {"resultado", &TResAtivRural::FResultado, nullptr},
                    {"opcao20Porcento", nullptr, &TResAtivRural::FOpcao20Porcento},
                    {"totalManual", nullptr, &TResAtivRural::FTotalManual},
                    {"bens", &TResAtivRural::FBens, nullptr}};

}   // namespace

std::span<const TCampoSecao<TResAtivRural>> TResAtivRural::Campos()
{
    return CAMPOS;
}

void TResAtivRural::Calcular(Valor resultadoTributavelDeclaracao)
{
    // A typed total stands alone: FResultadoAtividadeRural is not in the list, so it survives
    // while the six details that would explain it go to zero.
    if (FTotalManual) {
        // The assets and the option stay as they are.
        for (Valor* d : {&FReceitaBrutaTotal, &FDespesasCusteio, &FPrejExercicioAnterior,
                         &FResultado, &FResultadoTributavel, &FVariacaoDividas})
            *d = Valor();
        return;
    }
    // Under the option a gross revenue of 100,000.00 gives 20,000.00, whatever the costs; without
    // it the declaration's figure is taken as passed in.
    FResultadoTributavel = FOpcao20Porcento
                               ? FReceitaBrutaTotal.PorCentoTruncado(Valor::DeInteiro(20))
                               : resultadoTributavelDeclaracao;
    // A loss is not a negative taxable result: -3,000.00 becomes 0.
    if (FResultadoTributavel.EhNegativo())
        FResultadoTributavel = Valor();
    // Called last, so that the block works with the taxable result just set.
    caixa::TResAtivRural::Calcular();
}

}   // namespace simulacao
