#pragma once
// The instalments of the foreign-currency calculation of an operation
// ("colecaoParcelaApuracaoME").

#include <declaration/TColecao.h>
#include "TParcelaME.h"

class TParcelasME final : public TColecao<TParcelasME, TParcelaME>
{
public:
    TParcelasME();
    const TDescricaoElemento& Descricao() const override;

};
