/*
 * Holds the assessment abroad as independent texts, bound to attributes by the description.
 * TExterior passes this class to the shared block template as its assessment type, where TBrasil
 * passes TApuracaoResultado.
 */
#pragma once
// The assessment of the rural result abroad ("apuracaoResultado" of the block abroad).

#include <declaration/TMOBase.h>

class TApuracaoResultadoExt final : public TMOSecao<TApuracaoResultadoExt>
{
public:
    TApuracaoResultadoExt();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(PrejuizoCompensar)
    MO_TEXTO(ValorAdiantamento)
    MO_TEXTO(ResultadoTributavel)
    MO_TEXTO(ResultadoNaoTributavel)
    MO_TEXTO(ReceitaRecebidaContaVenda)
    MO_TEXTO(PrejuizoExercicioAnterior)
    MO_TEXTO(OpcaoFormaApuracao)
    MO_TEXTO(LimiteVintePorCentoReceitaBruta)
    MO_TEXTO(CompensacaoPrejuizoExerciciosAnteriores)
    MO_TEXTO(ResultadoI_EmReais)
    MO_TEXTO(ResultadoI_EmDolar)
};
