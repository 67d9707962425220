#pragma once
// Income from legal entities ("rendPJ"): the holder's and the dependants' paying sources.

#include "TColecaoRendPJ.h"
#include <declaration/TMOBase.h>

class TRendPJ final : public TMOSecao<TRendPJ>
{
public:
    TRendPJ();
    const TDescricaoElemento& Descricao() const override;

    // Totals of both collections, then the section's total of income.
    void CalcularTotais();

    TColecaoRendPJ& ColecaoRendPJTitular() { return FColecaoRendPJTitular; }
    const TColecaoRendPJ& ColecaoRendPJTitular() const { return FColecaoRendPJTitular; }
    TColecaoRendPJ& ColecaoRendPJDependentes() { return FColecaoRendPJDependentes; }
    const TColecaoRendPJ& ColecaoRendPJDependentes() const { return FColecaoRendPJDependentes; }

    MO_TEXTO(TotalRendRecebPessoaJuridica)

    TColecaoRendPJ FColecaoRendPJTitular{true};
    TColecaoRendPJ FColecaoRendPJDependentes{false};

protected:
    TMOBase* SubElemento(int indice) override;
};
