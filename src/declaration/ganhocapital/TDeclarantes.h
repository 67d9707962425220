#pragma once
// The persons for whom the capital-gains statement is made ("declarantes").

#include "TDeclarante.h"
#include <declaration/TColecao.h>

class TDeclarantes final : public TColecao<TDeclarantes, TDeclarante>
{
public:
    TDeclarantes();
    const TDescricaoElemento& Descricao() const override;
};
