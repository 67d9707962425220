// The shares of an inventory in an asset.

#include "TParticipacoesInventario.h"

TParticipacoesInventario::TParticipacoesInventario()
{
    LimparDados();
}

// Kept as read; cleared (and for an asset without it) it is the tax program's empty form.
const TDescricaoElemento& TParticipacoesInventario::Descricao() const
{
    using T = TParticipacoesInventario;
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.bens.ItemPercentualParticipacaoInventario"),
            Dinheiro("totalPercentual", &T::FTotalPercentual),
        },
        {},
        true};
    return d;
}
