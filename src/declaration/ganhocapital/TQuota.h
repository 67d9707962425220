#pragma once
// One kind of share or quota sold, with its quantity (an item of "colGCapQuota").

#include <declaration/TMOBase.h>

class TQuota final : public TMOSecao<TQuota>
{
public:
    TQuota();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(codigoEspecie)
    MO_TEXTO(numeroItem)
    MO_TEXTO(quantidadeAlienada)
    MO_TEXTO(valorCusto)
    MO_TEXTO(valorPonderado)
};
