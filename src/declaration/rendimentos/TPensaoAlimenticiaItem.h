#pragma once
// One alimony recipient's share of a cumulatively received income ("item" of the detail).

#include <declaration/TMOBase.h>

class TPensaoAlimenticiaItem final : public TMOSecao<TPensaoAlimenticiaItem>
{
public:
    TPensaoAlimenticiaItem();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(Valor)
    MO_TEXTO(Alimentando)
};
