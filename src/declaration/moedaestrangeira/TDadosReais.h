#pragma once
// Calculation data in reais of a foreign-currency operation ("dadoReais").

#include <declaration/TMOBase.h>

class TDadosReais final : public TMOSecao<TDadosReais>
{
public:
    TDadosReais();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(alienacao)
    MO_TEXTO(aquisicao)
    MO_TEXTO(compensacaoAjusteMP)
    MO_TEXTO(compensacaoMP252)
    MO_TEXTO(cpf)
    MO_TEXTO(ganhoCapital1)
    MO_TEXTO(ganhoCapital2)
    MO_TEXTO(ganhoCapital3)
    MO_TEXTO(ganhoCapital4)
    MO_TEXTO(ganhoCapital5)
    MO_TEXTO(ganhoCapital6)
    MO_TEXTO(impostoAjuste)
    MO_TEXTO(impostoPagoAjuste)
    MO_TEXTO(indUltimaParcela)
    MO_TEXTO(numeroItem)
    MO_TEXTO(reducao7713)
    MO_TEXTO(reducaoAjuste)
    MO_TEXTO(reducaoAjusteMP)
    MO_TEXTO(reducaoMP252)
    MO_TEXTO(saldoImpostoAjuste)
    MO_TEXTO(totalCustoParcelas)
    MO_TEXTO(totalImpostoDevido)
    MO_TEXTO(totalImpostoDevido2)
    MO_TEXTO(totalImpostoPago)
    MO_TEXTO(totalImpostoPagoExteriorPassivelCompensacao)
    MO_TEXTO(totalRecebidoParcelas)
    MO_TEXTO(totalReducao)
};
