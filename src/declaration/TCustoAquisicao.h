#pragma once
// The parts of the acquisition cost of a property sold ("colCustoAquisicao").

#include "TColecao.h"
#include "TCustoAquisicaoItem.h"

class TCustoAquisicao final : public TColecao<TCustoAquisicao, TCustoAquisicaoItem>
{
public:
    TCustoAquisicao();
    const TDescricaoElemento& Descricao() const override;

};
