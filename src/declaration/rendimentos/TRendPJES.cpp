// Income from legal entities with suspended taxation.

#include "TRendPJES.h"

// Links the two collections to their element names by position and passes the calculation on to
// each; the section keeps no total of its own.
TRendPJES::TRendPJES() = default;

const TDescricaoElemento& TRendPJES::Descricao() const
{
    // The first list is empty because the element has children but no attributes.
    static const TDescricaoElemento d{
        {}, {"colecaoRendPJComExigibilidadeTitular", "colecaoRendPJComExigibilidadeDependente"}};
    return d;
}

TMOBase* TRendPJES::SubElemento(int indice)
{
    switch (indice) {
    case 0: return &FColecaoRendPJESTitular;
    case 1: return &FColecaoRendPJESDependentes;
    default: return nullptr;
    }
}

void TRendPJES::CalcularTotais()
{
    FColecaoRendPJESTitular.CalcularTotais();
    FColecaoRendPJESDependentes.CalcularTotais();
}
