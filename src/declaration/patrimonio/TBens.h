#pragma once
// The statement of assets and rights ("bens"), with the totals at the end of the base year and
// of the year before.

#include "TBem.h"
#include <declaration/TColecao.h>

class TBens final : public TColecao<TBens, TBem>
{
public:
    TBens();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(UltimoIndiceGerado)
    MO_TEXTO(TotalExercicioAtual)
    MO_TEXTO(TotalExercicioAnterior)
};
