#pragma once
// Income from legal entities with suspended taxation ("rendPJComExigibilidade"): the holder's and
// the dependants' paying sources.

#include "TColecaoRendPJES.h"
#include <declaration/TMOBase.h>

class TRendPJES final : public TMOSecao<TRendPJES>
{
public:
    TRendPJES();
    const TDescricaoElemento& Descricao() const override;

    // Totals of the holder's collection, then of the dependants'.
    void CalcularTotais();

    TColecaoRendPJES& ColecaoRendPJESTitular() { return FColecaoRendPJESTitular; }
    const TColecaoRendPJES& ColecaoRendPJESTitular() const { return FColecaoRendPJESTitular; }
    TColecaoRendPJES& ColecaoRendPJESDependentes() { return FColecaoRendPJESDependentes; }
    const TColecaoRendPJES& ColecaoRendPJESDependentes() const
    {
        return FColecaoRendPJESDependentes;
    }

    TColecaoRendPJES FColecaoRendPJESTitular{true};
    TColecaoRendPJES FColecaoRendPJESDependentes{false};

protected:
    TMOBase* SubElemento(int indice) override;
};
