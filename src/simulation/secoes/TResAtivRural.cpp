// Rural activity of a simulation: revenue, costs, the taxable result and what its debts and
#include "TResAtivRural.h"

#include "CamposSecao.h"

namespace simulacao {

namespace {

using C = TCampoSecao<TResAtivRural>;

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

void TResAtivRural::ZerarValores()
{
    FResultadoAtividadeRural = Valor();
    FReceitaBrutaTotal = Valor();
    FDespesasCusteio = Valor();
    FPrejExercicioAnterior = Valor();
    FResultado = Valor();
    FResultadoTributavel = Valor();
    FVariacaoDividas = Valor();
    FBens = Valor();
    FOpcao20Porcento = false;
    FTotalManual = false;
}

void TResAtivRural::CarregarDados(const pugi::xml_node& no)
{
    LerSecao<TResAtivRural>(no, *this, CAMPOS);
}

QString TResAtivRural::RetornarXml() const
{
    return EscreverSecao<TResAtivRural>("resAtivRural", *this, CAMPOS);
}

void TResAtivRural::Calcular(Valor resultadoTributavelDeclaracao)
{
    if (FTotalManual) {
        for (Valor* d : {&FReceitaBrutaTotal, &FDespesasCusteio, &FPrejExercicioAnterior,
                         &FResultado, &FResultadoTributavel, &FVariacaoDividas})
            *d = Valor();
        return;
    }
    FResultado = FReceitaBrutaTotal - FDespesasCusteio;
    FResultadoTributavel =
        FOpcao20Porcento ? FReceitaBrutaTotal.Vezes(Valor::Fixo("0.2"), Arredonda::MeioParaPar)
                         : resultadoTributavelDeclaracao;
    if (FResultadoTributavel.EhNegativo())
        FResultadoTributavel = Valor();
    FResultadoAtividadeRural = FResultadoTributavel + FVariacaoDividas - FBens;
}

}   // namespace simulacao
