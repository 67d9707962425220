// One donation to an electoral campaign.

#include "TDoacaoEleitoral.h"

// Ties a donation's three text fields to their attribute names; the constructor clears them, so a
// new item starts defined.
TDoacaoEleitoral::TDoacaoEleitoral()
{
    LimparDados();
}

const TDescricaoElemento& TDoacaoEleitoral::Descricao() const
{
    using T = TDoacaoEleitoral;
    static const TDescricaoElemento d{{
        Texto("cnpj", &T::FCnpj),
        Texto("nome", &T::FNome),
        Dinheiro("valor", &T::FValor),
    }};
    return d;
}
