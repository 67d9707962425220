#pragma once
// The shares of an inventory in an asset ("participacoesInventario" inside each asset).

#include "TItemPercentualParticipacaoInventario.h"
#include <declaration/TColecao.h>

class TParticipacoesInventario final
    : public TColecao<TParticipacoesInventario, TItemPercentualParticipacaoInventario>
{
public:
    TParticipacoesInventario();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(TotalPercentual)
};
