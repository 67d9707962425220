#pragma once
// The instalments of the foreign-currency calculation of an operation
// ("colecaoParcelaApuracaoME").

#include "TParcelaME.h"
#include <declaration/TColecao.h>

class TParcelasME final : public TColecao<TParcelasME, TParcelaME>
{
public:
    TParcelasME();
    const TDescricaoElemento& Descricao() const override;
};
