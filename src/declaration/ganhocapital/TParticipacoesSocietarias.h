/*
 * Joins the totals of the share sales to a list of TParticipacaoSocietaria items, with the reading
 * loop inherited from TListaAlienacoes.
 */
#pragma once
// The sales of company shares and quotas of the capital-gains statement, with their totals
// ("pSocietarias").

#include "TListaAlienacoes.h"
#include "TParticipacaoSocietaria.h"

class TParticipacoesSocietarias final
    : public TListaAlienacoes<TParticipacoesSocietarias, TParticipacaoSocietaria>
{
public:
    TParticipacoesSocietarias();
    const TDescricaoElemento& Descricao() const override;
    // Appends to the sales already held, so clear the list first when it must hold only those of
    // the element.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    MO_TEXTO(totalImpostoDevidoAnoAtual)
    MO_TEXTO(totalImpostoDiferidoAnosAnteriores)
    MO_TEXTO(totalImpostoDiferidoAnosPosteriores)
    MO_TEXTO(totalImpostoPago)
    MO_TEXTO(totalImpostoReferenteAlienacaoAnoAtual)
    MO_TEXTO(totalImpostoTotal)
    MO_TEXTO(totalRendIsentosNaoTributaveis)
    MO_TEXTO(totalRendSujeitosTributacao)
    MO_TEXTO(totalValorIRF)
};
