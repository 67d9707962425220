#pragma once
// The sales of foreign currency held in cash, one item per currency ("especie").

#include <declaration/TColecao.h>
#include "TDinheiro.h"

class TEspecies final : public TColecao<TEspecies, TEspecie>
{
public:
    TEspecies();
    const TDescricaoElemento& Descricao() const override;

};
