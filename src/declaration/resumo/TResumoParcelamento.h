/*
 * Declares the quota plan as four text fields, cleared on construction and mapped to external
 * names by Descricao.
 */
#pragma once
// The summary's quota plan ("parcelamento", inside "calculoImposto").

#include <declaration/TMOBase.h>

class TResumoParcelamento final : public TMOSecao<TResumoParcelamento>
{
public:
    TResumoParcelamento();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(ValorQuota)
    MO_TEXTO(NumQuotas)
    MO_TEXTO(IndicadorPrimeiraQuota)
    MO_TEXTO(DebitoAutomatico)
};
