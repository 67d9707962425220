#pragma once
// The summary's tax computation ("calculoImposto"): balance, tax due and paid, refund account,
// with the quota plan and an identification copy as children.

#include <common/Valor.h>
#include <declaration/TMOBase.h>

#include "TResumoIdentificadorDec.h"
#include "TResumoParcelamento.h"

class TResumoCalculoImposto final : public TMOSecao<TResumoCalculoImposto>
{
public:
    TResumoCalculoImposto();
    const TDescricaoElemento& Descricao() const override;
    void LimparDados() override;

    // Sum of the amounts and the account number (the bank, branch and check digits left out),
    // and of the quota count and value: zero for a summary without any value.
    Valor SomaTotais() const;

    TResumoParcelamento FParcelamento;
    TResumoIdentificadorDec FIdentificador;
    TResumoParcelamento& Parcelamento() { return FParcelamento; }
    const TResumoParcelamento& Parcelamento() const { return FParcelamento; }
    TResumoIdentificadorDec& Identificador() { return FIdentificador; }
    const TResumoIdentificadorDec& Identificador() const { return FIdentificador; }
    // Held for the tax computation; neither read from nor written to the file.
    MO_TEXTO(numQuotas)
    MO_TEXTO(valorQuota)

    MO_TEXTO(ImpostoRetidoFonteTitular)
    MO_TEXTO(ImpostoRetidoFonteDependentes)
    MO_TEXTO(ImpostoPagoExterior)
    MO_TEXTO(ImpostoComplementar)
    MO_TEXTO(CarneLeaoTitular)
    MO_TEXTO(CarneLeaoDependentes)
    MO_TEXTO(TotalContribEmpregadoDomestico)
    MO_TEXTO(TotalResultadosTributaveis)
    MO_TEXTO(TotalImpostoPago)
    MO_TEXTO(SaldoImpostoPagar)
    MO_TEXTO(ResultadoTributavelAR)
    MO_TEXTO(RendPJRecebidoTitular)
    MO_TEXTO(RendPJRecebidoDependentes)
    MO_TEXTO(RendPFEXTRecebidoTitular)
    MO_TEXTO(RendPFEXTRecebidoDependentes)
    MO_TEXTO(RendAcmTitular)
    MO_TEXTO(RendAcmDependentes)
    MO_TEXTO(ImpostoRetidoRRA)
    MO_TEXTO(ImpostoRetidoFonteLei11033)
    MO_TEXTO(ImpostoRestituir)
    MO_TEXTO(ImpostoEspecie)
    MO_TEXTO(ImpostoDevidoRRA)
    MO_TEXTO(ImpostoDevidoII)
    MO_TEXTO(ImpostoDevidoI)
    MO_TEXTO(ImpostoDevido)
    MO_TEXTO(ImpostoDevidoLei14754)
    MO_TEXTO(Imposto)
    MO_TEXTO(DvContaCredito)
    MO_TEXTO(DvAgencia)
    MO_TEXTO(DescontoSimplificado)
    MO_TEXTO(DeducaoIncentivo)
    MO_TEXTO(ContaCredito)
    MO_TEXTO(BaseCalculo)
    MO_TEXTO(Banco)
    MO_TEXTO(Agencia)

protected:
    TMOBase* SubElemento(int indice) override;
};
