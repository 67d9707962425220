#pragma once
// The general consolidation of the foreign-currency gains ("colecaoDadoConsolidadoGeral").

#include "TDadoConsolidadoGeral.h"
#include <declaration/TColecao.h>

class TDadosConsolidadoGeral final : public TColecao<TDadosConsolidadoGeral, TDadoConsolidadoGeral>
{
public:
    TDadosConsolidadoGeral();
    const TDescricaoElemento& Descricao() const override;
};
