#pragma once
// One share of an inventory in an asset (an item of "participacoesInventario"): every attribute
// is kept as read and written back in its place.

#include <declaration/TMOBase.h>

class TItemPercentualParticipacaoInventario final
    : public TMOSecao<TItemPercentualParticipacaoInventario>
{
public:
    TItemPercentualParticipacaoInventario();
    const TDescricaoElemento& Descricao() const override;
};
