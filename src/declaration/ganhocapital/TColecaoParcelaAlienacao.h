/*
 * Keeps the instalments of a share sale together with nine totals, which are stored as attributes
 * of their own; no method declared here derives them from the items.
 */
#pragma once
// The instalments of a share sale with their totals ("colecaoParcelaAlienacao").

#include "TColecaoParcelaAlienacaoItem.h"
#include <declaration/TColecao.h>

class TColecaoParcelaAlienacao final
    : public TColecao<TColecaoParcelaAlienacao, TColecaoParcelaAlienacaoItem>
{
public:
    TColecaoParcelaAlienacao();
    const TDescricaoElemento& Descricao() const override;

    // These are text fields holding money, so they need converting before any arithmetic.
    MO_TEXTO(CustoAquisicaoProporcionalTotal)
    MO_TEXTO(CustoCorretagemTotal)
    MO_TEXTO(GanhoProporcionalTotal)
    MO_TEXTO(ImpostoDevido2Total)
    MO_TEXTO(ImpostoDevidoTotal)
    MO_TEXTO(ImpostoPagoTotal)
    MO_TEXTO(IrrfLei110332004Total)
    MO_TEXTO(ValorLiquidoAlienacaoTotal)
    MO_TEXTO(ValorRecebidoTotal)
};
