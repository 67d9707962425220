// Income from legal entities with suspended taxation.

#include "TRendPJES.h"

#include <declaration/TDeclaracao.h>

TRendPJES::TRendPJES() = default;

const TDescricaoElemento& TRendPJES::Descricao() const
{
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

std::unique_ptr<TMOBase> CriarRendimentosPJES()
{
    return std::make_unique<TRendPJES>();
}

TRendPJES& TDeclaracao::RendimentosPJES()
{
    return Secao<TRendPJES>(ESecao::RendimentosPJES);
}

const TRendPJES& TDeclaracao::RendimentosPJES() const
{
    return Secao<TRendPJES>(ESecao::RendimentosPJES);
}
