/*
 * Declares the disposal record that TParcelasEspecie collects for one currency.
 */
#pragma once
// One disposal of foreign currency held in cash (an item of "colecaoParcelaEspecie").

#include <declaration/TMOBase.h>

class TParcelaEspecie final : public TMOSecao<TParcelaEspecie>
{
public:
    TParcelaEspecie();
    const TDescricaoElemento& Descricao() const override;

    // Balances, costs and gain are independent stored fields. No method here derives one from
    // another, so code that changes a quantity has to bring the related amounts up to date itself.
    MO_TEXTO(adquirente)
    MO_TEXTO(alienacao)
    MO_TEXTO(cpf)
    MO_TEXTO(custo)
    MO_TEXTO(custoMedioAnterior)
    MO_TEXTO(custoTotal)
    MO_TEXTO(dataAlienacao)
    MO_TEXTO(ganhoCapital)
    MO_TEXTO(nomeAdquirente)
    MO_TEXTO(nomeMoeda)
    MO_TEXTO(nomePais)
    MO_TEXTO(numeroItem)
    MO_TEXTO(quantidadeAlienada)
    MO_TEXTO(saldoME)
    MO_TEXTO(saldoMEAnterior)
    MO_TEXTO(saldoReais)
    MO_TEXTO(saldoReaisAnterior)
    MO_TEXTO(tipoOperacao)
};
