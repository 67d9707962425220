#pragma once
// The foreign-currency operations tied to income earned in foreign currency
// ("rendAuferidosMoedaEstrangeira").

#include "TRendAuferidaME.h"
#include <declaration/TColecao.h>

class TRendAuferidasME final : public TColecao<TRendAuferidasME, TRendAuferidaME>
{
public:
    TRendAuferidasME();
    const TDescricaoElemento& Descricao() const override;
};
