#pragma once
// The buyers of a capital-gains sale ("adquirentes").

#include "TAdquirente.h"
#include <declaration/TColecao.h>

class TAdquirentes final : public TColecao<TAdquirentes, TAdquirente>
{
public:
    TAdquirentes();
    const TDescricaoElemento& Descricao() const override;
};
