// The statement of capital gains in foreign currency of a declaration ("moedaEstrangeira").

#include "TMoedaEstrangeira.h"

// Forms the root of the statement: it describes two totals and five child elements, and gives
// access to each child by its position. Descricao supplies the child names and SubElemento the
// matching objects, so the two have to agree.
TMoedaEstrangeira::TMoedaEstrangeira()
{
    LimparDados();
}

const TDescricaoElemento& TMoedaEstrangeira::Descricao() const
{
    using S = TMoedaEstrangeira;
    static const TDescricaoElemento d{
        {
            Campo("totalImpostoDevidoSobreGanhosCapital",
                  &S::FtotalImpostoDevidoSobreGanhosCapital, "0,00", "0,00"),
            Campo("totalImpostoPagoSobreGanhosCapital", &S::FtotalImpostoPagoSobreGanhosCapital,
                  "0,00", "0,00"),
        },
        {
            "rendAuferidosReais",
            "rendAuferidosMoedaEstrangeira",
            "rendAuferidosReaisMoedaEstrangeira",
            "especie",
            "colecaoDadoConsolidadoGeral",
        },
    };
    return d;
}

TMOBase* TMoedaEstrangeira::SubElemento(int indice)
{
    // The index is the position in the name list above: 3 stands for "especie" and gives
    // FEspecies. Inserting a name without shifting these cases would pair names with the wrong
    // objects. An index outside 0 to 4 gives nullptr.
    switch (indice) {
    case 0: return &FRendAuferidasReais;
    case 1: return &FRendAuferidasME;
    case 2: return &FRendAuferidasReaisME;
    case 3: return &FEspecies;
    case 4: return &FDadosConsolidadoGeral;
    default: return nullptr;
    }
}
