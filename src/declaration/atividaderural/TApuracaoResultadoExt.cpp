// The assessment of the rural result abroad.

#include "TApuracaoResultadoExt.h"

TApuracaoResultadoExt::TApuracaoResultadoExt()
{
    LimparDados();
}

const TDescricaoElemento& TApuracaoResultadoExt::Descricao() const
{
    using T = TApuracaoResultadoExt;
    // Unlike in Brazil, compensacaoPrejuizoExerciciosAnteriores is plain money here, and there is
    // no despesaCusteio or receitaBrutaTotal; TRecDespExt holds expenses and gross revenue per
    // country.
    static const TDescricaoElemento d{{
        Dinheiro("compensacaoPrejuizoExerciciosAnteriores",
                 &T::FCompensacaoPrejuizoExerciciosAnteriores),
        Campo("limiteVintePorCentoReceitaBruta", &T::FLimiteVintePorCentoReceitaBruta, "0,00", ""),
        Campo("opcaoFormaApuracao", &T::FOpcaoFormaApuracao, "0,00", ""),
        Dinheiro("prejuizoCompensar", &T::FPrejuizoCompensar),
        Dinheiro("prejuizoExercicioAnterior", &T::FPrejuizoExercicioAnterior),
        Dinheiro("receitaRecebidaContaVenda", &T::FReceitaRecebidaContaVenda),
        Dinheiro("resultadoI_EmDolar", &T::FResultadoI_EmDolar),
        Dinheiro("resultadoI_EmReais", &T::FResultadoI_EmReais),
        Dinheiro("resultadoNaoTributavel", &T::FResultadoNaoTributavel),
        Dinheiro("resultadoTributavel", &T::FResultadoTributavel),
        Dinheiro("valorAdiantamento", &T::FValorAdiantamento),
    }};
    return d;
}
