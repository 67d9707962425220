#pragma once
// One buyer of a capital-gains sale (an item of "adquirentes").

#include <declaration/TMOBase.h>

class TAdquirente final : public TMOSecao<TAdquirente>
{
public:
    TAdquirente();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(Ni)
    MO_TEXTO(Nome)
};
