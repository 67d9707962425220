#pragma once
// The sales of real estate of the capital-gains statement ("bensImoveis").

#include "TBemImovel.h"
#include "TListaAlienacoes.h"

class TBensImoveis final : public TListaAlienacoes<TBensImoveis, TBemImovel>
{
public:
    TBensImoveis();
    const TDescricaoElemento& Descricao() const override;
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
};
