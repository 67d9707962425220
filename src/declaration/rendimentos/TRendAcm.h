#pragma once
// Incomes received cumulatively ("rendAcm"): the holder's and the dependants' items.

#include "TColecaoRendAcm.h"
#include <declaration/TMOBase.h>

class TRendAcm final : public TMOSecao<TRendAcm>
{
public:
    TRendAcm();
    const TDescricaoElemento& Descricao() const override;

    TColecaoRendAcm& ColecaoRendAcmTitular() { return FColecaoRendAcmTitular; }
    const TColecaoRendAcm& ColecaoRendAcmTitular() const { return FColecaoRendAcmTitular; }
    TColecaoRendAcm& ColecaoRendAcmDependentes() { return FColecaoRendAcmDependentes; }
    const TColecaoRendAcm& ColecaoRendAcmDependentes() const { return FColecaoRendAcmDependentes; }

    // Kept as the file gives it: never recomputed.
    MO_TEXTO(TotalRendRecebAcumuladamente)

    TColecaoRendAcm FColecaoRendAcmTitular{true};
    TColecaoRendAcm FColecaoRendAcmDependentes{false};

protected:
    TMOBase* SubElemento(int indice) override;
};
