#pragma once
// One sale of a movable asset of the capital-gains statement (an item of "bensMoveis").

#include "TAdquirentes.h"
#include "TAlienacaoGcap.h"
#include "TcolCPGC.h"
#include "TConsolidacao.h"
#include "TDadosApuracao.h"

class TBemMovel final : public TAlienacaoGcap<TBemMovel>
{
public:
    TBemMovel();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(aliquota)
    MO_TEXTO(cpf)
    MO_TEXTO(custoAquisicao)
    MO_TEXTO(custoCorretagem)
    MO_TEXTO(dataFimPermanencia)
    MO_TEXTO(dataInicioPermanencia)
    MO_TEXTO(dataRecebimentoUltimaParcela)
    MO_TEXTO(descricao)
    MO_TEXTO(flagSemRegistroPublico)
    MO_TEXTO(impostoDevido)
    MO_TEXTO(impostoPago)
    MO_TEXTO(indAlienacaoAnoAnterior)
    MO_TEXTO(indAlienacaoPrazo)
    MO_TEXTO(indConjuntoBensSuperiorAoLimiteIsencao)
    MO_TEXTO(indRecebimentoUltimaParcela)
    MO_TEXTO(naturezaOperacao)
    MO_TEXTO(nomeNaturezaOperacao)
    MO_TEXTO(nomePaisDeclarante)
    MO_TEXTO(numeroItem)
    MO_TEXTO(paisDeclarante)
    MO_TEXTO(resultado1)
    MO_TEXTO(resultado2)
    MO_TEXTO(valorLiquidoAlienacao)
    MO_TEXTO(valorRecebidoAnosAnteriores)

    TDadosApuracao FDadosApuracao;
    TAdquirentes FAdquirentes;
    TcolCPGC FColCPGC;
    TConsolidacao FConsolidacao;

    TDadosApuracao& DadosApuracao() { return FDadosApuracao; }
    const TDadosApuracao& DadosApuracao() const { return FDadosApuracao; }
    TAdquirentes& Adquirentes() { return FAdquirentes; }
    const TAdquirentes& Adquirentes() const { return FAdquirentes; }
    TcolCPGC& ColCPGC() { return FColCPGC; }
    const TcolCPGC& ColCPGC() const { return FColCPGC; }
    TConsolidacao& Consolidacao() { return FConsolidacao; }
    const TConsolidacao& Consolidacao() const { return FConsolidacao; }

protected:
    TMOBase* SubElemento(int indice) override;
    int IndiceApelido() const override { return 2; }
};
