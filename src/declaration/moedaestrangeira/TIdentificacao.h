/*
 * Declares the identification section that all three kinds of operation (reais, foreign currency
 * and mixed) hold as their first child element.
 */
#pragma once
// Identification of a foreign-currency operation ("identificacao").

#include <declaration/TMOBase.h>

class TIdentificacao final : public TMOSecao<TIdentificacao>
{
public:
    TIdentificacao();
    const TDescricaoElemento& Descricao() const override;

    // An amount is declared with the same macro as a name or a date; what sets it apart is its
    // entry in Descricao.
    MO_TEXTO(cpf)
    MO_TEXTO(dataAlienacao)
    MO_TEXTO(dataAquisicao)
    MO_TEXTO(descricaoBem)
    MO_TEXTO(descricaoOperacao)
    MO_TEXTO(enderecoBem)
    MO_TEXTO(indicadorPrestacao)
    MO_TEXTO(nomeAdquirente)
    MO_TEXTO(nomePaisImpostoPago)
    MO_TEXTO(numeroAdquirente)
    MO_TEXTO(numeroItem)
    MO_TEXTO(paisImpostoPago)
    MO_TEXTO(valorImpostoPagoExterior)
};
