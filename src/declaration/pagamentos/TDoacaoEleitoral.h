#pragma once
// One donation to an electoral campaign (an item of "doacoesEleitorais").

#include <declaration/TMOBase.h>

class TDoacaoEleitoral final : public TMOSecao<TDoacaoEleitoral>
{
public:
    TDoacaoEleitoral();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(Cnpj)
    MO_TEXTO(Nome)
    MO_TEXTO(Valor)
};
