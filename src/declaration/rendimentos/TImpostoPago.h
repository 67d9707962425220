#pragma once
// Taxes withheld and paid, and the tax due with and without the income from abroad
// ("impostoPago").

#include <declaration/TMOBase.h>

class TImpostoPago final : public TMOSecao<TImpostoPago>
{
public:
    TImpostoPago();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(ImpostoRetidoFonte)
    MO_TEXTO(LimiteImpPagoExterior)
    MO_TEXTO(ImpostoRetidoFonteTitular)
    MO_TEXTO(ImpostoRetidoFonteDependentes)
    MO_TEXTO(ImpostoPagoExterior)
    MO_TEXTO(ImpostoDevidoSemRendExterior)
    MO_TEXTO(ImpostoDevidoComRendExterior)
    MO_TEXTO(ImpostoComplementar)
    MO_TEXTO(CarneLeaoTitular)
    MO_TEXTO(CarneLeaoDependentes)
};
