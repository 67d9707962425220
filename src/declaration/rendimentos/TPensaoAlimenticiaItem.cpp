// One alimony recipient's share of a cumulatively received income.

#include "TPensaoAlimenticiaItem.h"

TPensaoAlimenticiaItem::TPensaoAlimenticiaItem()
{
    LimparDados();
}

const TDescricaoElemento& TPensaoAlimenticiaItem::Descricao() const
{
    using T = TPensaoAlimenticiaItem;
    static const TDescricaoElemento d{{
        Texto("alimentando", &T::FAlimentando),
        Dinheiro("valor", &T::FValor),
    }};
    return d;
}
