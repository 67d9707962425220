// The assessment of the rural result in Brazil.

#include "TApuracaoResultado.h"

// Ties the amounts of the result assessment in Brazil to their attributes. It derives none of
// them: results, limit and compensation are separate texts, and changing one leaves the others as
// they are.
TApuracaoResultado::TApuracaoResultado()
{
    LimparDados();
}

const TDescricaoElemento& TApuracaoResultado::Descricao() const
{
    using T = TApuracaoResultado;
    // Three attributes name their own pair of texts, "0,00" and "", instead of using Dinheiro.
    // Abroad only two do, so this table cannot simply be shared with that block.
    static const TDescricaoElemento d{{
        Campo("compensacaoPrejuizoExerciciosAnteriores",
              &T::FCompensacaoPrejuizoExerciciosAnteriores, "0,00", ""),
        Dinheiro("despesaCusteio", &T::FDespesaCusteio),
        Campo("limiteVintePorCentoReceitaBruta", &T::FLimiteVintePorCentoReceitaBruta, "0,00", ""),
        Campo("opcaoFormaApuracao", &T::FOpcaoFormaApuracao, "0,00", ""),
        Dinheiro("prejuizoCompensar", &T::FPrejuizoCompensar),
        Dinheiro("prejuizoExercicioAnterior", &T::FPrejuizoExercicioAnterior),
        Dinheiro("receitaBrutaTotal", &T::FReceitaBrutaTotal),
        Dinheiro("receitaRecebidaContaVenda", &T::FReceitaRecebidaContaVenda),
        Dinheiro("resultadoI", &T::FResultadoI),
        Dinheiro("resultadoNaoTributavel", &T::FResultadoNaoTributavel),
        Dinheiro("resultadoTributavel", &T::FResultadoTributavel),
        Dinheiro("valorAdiantamento", &T::FValorAdiantamento),
    }};
    return d;
}
