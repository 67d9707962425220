#pragma once
// One instalment of the foreign-currency calculation of a foreign-currency operation.

#include <declaration/TMOBase.h>

class TParcelaME final : public TMOSecao<TParcelaME>
{
public:
    TParcelaME();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(compensacaoParcelaMP252)
    MO_TEXTO(cotacaoDolar)
    MO_TEXTO(cpf)
    MO_TEXTO(custoParcela)
    MO_TEXTO(dataRecebimentoParcela)
    MO_TEXTO(ganhoCapital1Parcela)
    MO_TEXTO(ganhoCapital1Real)
    MO_TEXTO(ganhoCapital2Parcela)
    MO_TEXTO(ganhoCapital3Parcela)
    MO_TEXTO(impostoDevidoParcela)
    MO_TEXTO(impostoPagoParcela)
    MO_TEXTO(numeroItem)
    MO_TEXTO(numeroOrdem)
    MO_TEXTO(recebidoParcela)
    MO_TEXTO(reducaoParcela)
    MO_TEXTO(reducaoParcelaMP252)
    MO_TEXTO(totalReducaoParcela)
};
