#pragma once
// The consolidated data records of a mixed foreign-currency operation
// ("colecaoDadoConsolidadoReaisME").

#include <declaration/TColecao.h>
#include "TDadosConsolidados.h"

class TColecaoDadosConsolidados final
    : public TColecao<TColecaoDadosConsolidados, TDadosConsolidados>
{
public:
    TColecaoDadosConsolidados();
    const TDescricaoElemento& Descricao() const override;

};
