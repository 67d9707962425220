#pragma once
// The consolidated data records of a mixed foreign-currency operation
// ("colecaoDadoConsolidadoReaisME").

#include "TDadosConsolidados.h"
#include <declaration/TColecao.h>

class TColecaoDadosConsolidados final
    : public TColecao<TColecaoDadosConsolidados, TDadosConsolidados>
{
public:
    TColecaoDadosConsolidados();
    const TDescricaoElemento& Descricao() const override;
};
