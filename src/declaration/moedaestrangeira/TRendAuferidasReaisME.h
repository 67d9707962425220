/*
 * Declares the list type for mixed operations, with TRendAuferidaReaisME as its item type.
 */
#pragma once
// The mixed foreign-currency operations ("rendAuferidosReaisMoedaEstrangeira").

#include "TRendAuferidaReaisME.h"
#include <declaration/TColecao.h>

class TRendAuferidasReaisME final : public TColecao<TRendAuferidasReaisME, TRendAuferidaReaisME>
{
public:
    TRendAuferidasReaisME();
    const TDescricaoElemento& Descricao() const override;
};
