// One share of an inventory in an asset.

#include "TItemPercentualParticipacaoInventario.h"

TItemPercentualParticipacaoInventario::TItemPercentualParticipacaoInventario()
{
    LimparDados();
}

const TDescricaoElemento& TItemPercentualParticipacaoInventario::Descricao() const
{
    static const TDescricaoElemento d;
    return d;
}
