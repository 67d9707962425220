#pragma once
// The sales of foreign currency held in cash, one item per currency ("especie").

#include "TDinheiro.h"
#include <declaration/TColecao.h>

class TEspecies final : public TColecao<TEspecies, TEspecie>
{
public:
    TEspecies();
    const TDescricaoElemento& Descricao() const override;
};
