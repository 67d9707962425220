#pragma once
// The general consolidation of the foreign-currency gains ("colecaoDadoConsolidadoGeral").

#include <declaration/TColecao.h>
#include "TDadoConsolidadoGeral.h"

class TDadosConsolidadoGeral final : public TColecao<TDadosConsolidadoGeral, TDadoConsolidadoGeral>
{
public:
    TDadosConsolidadoGeral();
    const TDescricaoElemento& Descricao() const override;

};
