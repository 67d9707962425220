#pragma once
// The parts of the acquisition cost of a property sold ("colCustoAquisicao").

#include "TCustoAquisicaoItem.h"
#include <declaration/TColecao.h>

class TCustoAquisicao final : public TColecao<TCustoAquisicao, TCustoAquisicaoItem>
{
public:
    TCustoAquisicao();
    const TDescricaoElemento& Descricao() const override;
};
