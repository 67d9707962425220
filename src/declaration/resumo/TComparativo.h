#pragma once
// The tax program's comparison of the complete and the simplified model ("comparativo").

#include <declaration/TMOBase.h>

class TComparativo final : public TMOSecao<TComparativo>
{
public:
    TComparativo();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(TotalRendTribSimplificada)
    MO_TEXTO(TotalRendTribCompleta)
    MO_TEXTO(SaldoPagarSimplificada)
    MO_TEXTO(SaldoPagarCompleta)
    MO_TEXTO(ImpRestituirSimplificada)
    MO_TEXTO(ImpRestituirCompleta)
    MO_TEXTO(BaseCalcSimplificada)
    MO_TEXTO(BaseCalcCompleta)
};
