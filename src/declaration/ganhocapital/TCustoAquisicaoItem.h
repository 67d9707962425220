#pragma once
// One part of the acquisition cost of a property sold (an item of "colCustoAquisicao").

#include <declaration/TMOBase.h>

class TCustoAquisicaoItem final : public TMOSecao<TCustoAquisicaoItem>
{
public:
    TCustoAquisicaoItem();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(Ano)
    MO_TEXTO(CoeficienteCusto)
    MO_TEXTO(Mes)
    MO_TEXTO(NumeroItem)
    MO_TEXTO(PercentualReducao7713)
    MO_TEXTO(PercentualReducaoFR1)
    MO_TEXTO(PercentualReducaoFR2)
    MO_TEXTO(ValorGanhoBrutoParcela)
    MO_TEXTO(ValorParcela)
    MO_TEXTO(ValorReducao7713)
    MO_TEXTO(ValorReducaoFR1)
    MO_TEXTO(ValorReducaoFR2)
};
