// Taxes withheld and paid, and the tax due with and without the income from abroad.

#include "TImpostoPago.h"

// Ties ten money amounts, held as text, to the attributes of one XML element through a single
// table that Descricao returns. The constructor clears the object, so a new one starts in the
// cleared state. No amount is computed or compared with another here.
TImpostoPago::TImpostoPago()
{
    LimparDados();
}

const TDescricaoElemento& TImpostoPago::Descricao() const
{
    using T = TImpostoPago;
    // One table serves every object, because its rows hold pointers to members and not addresses
    // inside one object.
    static const TDescricaoElemento d{{
        Dinheiro("carneLeaoDependentes", &T::FCarneLeaoDependentes),
        Dinheiro("carneLeaoTitular", &T::FCarneLeaoTitular),
        Dinheiro("impostoComplementar", &T::FImpostoComplementar),
        Dinheiro("impostoDevidoComRendExterior", &T::FImpostoDevidoComRendExterior),
        Dinheiro("impostoDevidoSemRendExterior", &T::FImpostoDevidoSemRendExterior),
        Dinheiro("impostoPagoExterior", &T::FImpostoPagoExterior),
        Dinheiro("impostoRetidoFonte", &T::FImpostoRetidoFonte),
        Dinheiro("impostoRetidoFonteDependentes", &T::FImpostoRetidoFonteDependentes),
        Dinheiro("impostoRetidoFonteTitular", &T::FImpostoRetidoFonteTitular),
        Dinheiro("limiteImpPagoExterior", &T::FLimiteImpPagoExterior),
    }};
    return d;
}
