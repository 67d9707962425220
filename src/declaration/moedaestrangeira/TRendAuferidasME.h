#pragma once
// The foreign-currency operations tied to income earned in foreign currency
// ("rendAuferidosMoedaEstrangeira").

#include <declaration/TColecao.h>
#include "TRendAuferidaME.h"

class TRendAuferidasME final : public TColecao<TRendAuferidasME, TRendAuferidaME>
{
public:
    TRendAuferidasME();
    const TDescricaoElemento& Descricao() const override;

};
