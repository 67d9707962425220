#pragma once
// The parts of the acquisition cost of a property sold ("colCustoAquisicao").

#include <declaration/TColecao.h>
#include "TCustoAquisicaoItem.h"

class TCustoAquisicao final : public TColecao<TCustoAquisicao, TCustoAquisicaoItem>
{
public:
    TCustoAquisicao();
    const TDescricaoElemento& Descricao() const override;

};
