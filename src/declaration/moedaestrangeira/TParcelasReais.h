#pragma once
// The instalments of the reais calculation of an operation ("colecaoParcelaApuracaoReais").

#include "TParcelaReal.h"
#include <declaration/TColecao.h>

class TParcelasReais final : public TColecao<TParcelasReais, TParcelaReal>
{
public:
    TParcelasReais();
    const TDescricaoElemento& Descricao() const override;
};
