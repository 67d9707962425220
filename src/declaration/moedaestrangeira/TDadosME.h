#pragma once
// Calculation data in foreign currency of a foreign-currency operation ("dadoME").

#include <declaration/TMOBase.h>

class TDadosME final : public TMOSecao<TDadosME>
{
public:
    TDadosME();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(alienacao)
    MO_TEXTO(aquisicao)
    MO_TEXTO(compensacaoMP252)
    MO_TEXTO(cotacaoVista)
    MO_TEXTO(cpf)
    MO_TEXTO(ganhoCapital1)
    MO_TEXTO(ganhoCapital1Reais)
    MO_TEXTO(ganhoCapital2)
    MO_TEXTO(ganhoCapital3)
    MO_TEXTO(numeroItem)
    MO_TEXTO(reducao7713)
    MO_TEXTO(reducaoMP252)
    MO_TEXTO(totalCustoParcelas)
    MO_TEXTO(totalImpostoDevido)
    MO_TEXTO(totalImpostoDevido2)
    MO_TEXTO(totalImpostoPago)
    MO_TEXTO(totalImpostoPagoExteriorPassivelCompensacao)
    MO_TEXTO(totalRecebidoParcelas)
    MO_TEXTO(totalReducao)
};
