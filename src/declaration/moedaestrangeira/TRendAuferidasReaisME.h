#pragma once
// The mixed foreign-currency operations ("rendAuferidosReaisMoedaEstrangeira").

#include <declaration/TColecao.h>
#include "TRendAuferidaReaisME.h"

class TRendAuferidasReaisME final : public TColecao<TRendAuferidasReaisME, TRendAuferidaReaisME>
{
public:
    TRendAuferidasReaisME();
    const TDescricaoElemento& Descricao() const override;

};
