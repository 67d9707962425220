#pragma once
// The statement of debts and encumbrances ("dividas"), with the totals at the end of the base
// year and of the year before and the payments of the year.

#include "TDivida.h"
#include <declaration/TColecao.h>

class TDividas final : public TColecao<TDividas, TDivida>
{
public:
    TDividas();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(UltimoIndiceGerado)
    MO_TEXTO(TotalExercicioAtual)
    MO_TEXTO(TotalExercicioAnterior)
    MO_TEXTO(TotalPgtoAnual)
};
