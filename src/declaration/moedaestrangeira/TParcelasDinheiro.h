#pragma once
// The disposals of a foreign currency held in cash ("colecaoParcelaEspecie").

#include "TParcelaDinheiro.h"
#include <declaration/TColecao.h>

class TParcelasEspecie final : public TColecao<TParcelasEspecie, TParcelaEspecie>
{
public:
    TParcelasEspecie();
    const TDescricaoElemento& Descricao() const override;
};
