// Incomes received cumulatively.

#include "TRendAcm.h"

TRendAcm::TRendAcm()
{
    // A new declaration writes what a cleared one writes.
    LimparDados();
}

const TDescricaoElemento& TRendAcm::Descricao() const
{
    static const TDescricaoElemento d{
        {Dinheiro("totalRendRecebAcumuladamente", &TRendAcm::FTotalRendRecebAcumuladamente)},
        {"colecaoRendAcmTitular", "colecaoRendAcmDependente"}};
    return d;
}

TMOBase* TRendAcm::SubElemento(int indice)
{
    switch (indice) {
    case 0: return &FColecaoRendAcmTitular;
    case 1: return &FColecaoRendAcmDependentes;
    default: return nullptr;
    }
}
