// The mixed foreign-currency operations ("rendAuferidosReaisMoedaEstrangeira").

#include "TRendAuferidasReaisME.h"

// Describes the list of mixed operations by one fixed attribute, naming the item type, and clears
// the list on construction.
TRendAuferidasReaisME::TRendAuferidasReaisME()
{
    LimparDados();
}

const TDescricaoElemento& TRendAuferidasReaisME::Descricao() const
{
    // Fixo takes no member pointer, so the text is the same for each list object.
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens",
                 "serpro.ppgd.irpf.moedaestrangeira.rendreaisme.ItemDadosRendReaisME"),
        },
        {},
        true,
    };
    return d;
}
