#pragma once
// The foreign-currency operations tied to income earned in reais ("rendAuferidosReais").

#include "TRendAuferidaReais.h"
#include <declaration/TColecao.h>

class TRendAuferidasReais final : public TColecao<TRendAuferidasReais, TRendAuferidaReais>
{
public:
    TRendAuferidasReais();
    const TDescricaoElemento& Descricao() const override;
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
};
