#pragma once
// The assessment of the rural result in Brazil ("apuracaoResultado" of the Brazil block).

#include <declaration/TMOBase.h>

class TApuracaoResultado final : public TMOSecao<TApuracaoResultado>
{
public:
    TApuracaoResultado();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(PrejuizoCompensar)
    MO_TEXTO(ValorAdiantamento)
    MO_TEXTO(ResultadoTributavel)
    MO_TEXTO(ResultadoNaoTributavel)
    MO_TEXTO(ResultadoI)
    MO_TEXTO(ReceitaRecebidaContaVenda)
    MO_TEXTO(ReceitaBrutaTotal)
    MO_TEXTO(PrejuizoExercicioAnterior)
    MO_TEXTO(OpcaoFormaApuracao)
    MO_TEXTO(LimiteVintePorCentoReceitaBruta)
    MO_TEXTO(DespesaCusteio)
    MO_TEXTO(CompensacaoPrejuizoExerciciosAnteriores)
};
