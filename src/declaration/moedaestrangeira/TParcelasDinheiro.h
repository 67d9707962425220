#pragma once
// The disposals of a foreign currency held in cash ("colecaoParcelaEspecie").

#include <declaration/TColecao.h>
#include "TParcelaDinheiro.h"

class TParcelasEspecie final : public TColecao<TParcelasEspecie, TParcelaEspecie>
{
public:
    TParcelasEspecie();
    const TDescricaoElemento& Descricao() const override;

};
