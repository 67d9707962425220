#pragma once
// The sales of movable assets of the capital-gains statement ("bensMoveis").

#include "TBemMovel.h"
#include "TListaAlienacoes.h"

class TBensMoveis final : public TListaAlienacoes<TBensMoveis, TBemMovel>
{
public:
    TBensMoveis();
    const TDescricaoElemento& Descricao() const override;
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
};
