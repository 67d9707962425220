#pragma once
// One donation made by the taxpayer (an item of "doacoes").

#include <declaration/TMOBase.h>

class TDoacao final : public TMOSecao<TDoacao>
{
public:
    TDoacao();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(Codigo)
    MO_TEXTO(Indice)
    MO_TEXTO(NiBeneficiario)
    MO_TEXTO(NomeBeneficiario)
    MO_TEXTO(ParcelaNaoDedutivel)
    MO_TEXTO(ValorPago)
};
