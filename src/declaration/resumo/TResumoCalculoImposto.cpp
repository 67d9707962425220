// The summary's tax computation ("calculoImposto"): balance, tax due and paid, refund account,
// with the quota plan and an identification copy as children.

#include "TResumoCalculoImposto.h"

#include <common/Conversoes.h>

// Describes the attributes and two children of the tax computation, clears them, and adds the
// figures into one number. The attribute table drives more than the file format: SomaTotais walks
// the same table, so an attribute added there also enters the sum unless it is skipped by name.
// The two quota fields are outside the table and are handled by hand in both LimparDados and
// SomaTotais.
TResumoCalculoImposto::TResumoCalculoImposto()
{
    LimparDados();
}

const TDescricaoElemento& TResumoCalculoImposto::Descricao() const
{
    using T = TResumoCalculoImposto;
    // Amounts are cleared to the empty text but become "0,00" when absent from the file. The five
    // bank, branch, account and check digit fields are empty in both cases, as they are not
    // amounts.
    static const TDescricaoElemento d{
        {
            Campo("agencia", &T::FAgencia, "", "").Aparado(),
            Campo("banco", &T::FBanco, "", "").Aparado(),
            Campo("baseCalculo", &T::FBaseCalculo, "", "0,00").Aparado(),
            Campo("carneLeaoDependentes", &T::FCarneLeaoDependentes, "", "0,00").Aparado(),
            Campo("carneLeaoTitular", &T::FCarneLeaoTitular, "", "0,00").Aparado(),
            Campo("contaCredito", &T::FContaCredito, "", "").Aparado(),
            Campo("deducaoIncentivo", &T::FDeducaoIncentivo, "", "0,00").Aparado(),
            Campo("descontoSimplificado", &T::FDescontoSimplificado, "", "0,00").Aparado(),
            Campo("dvAgencia", &T::FDvAgencia, "", "").Aparado(),
            Campo("dvContaCredito", &T::FDvContaCredito, "", "").Aparado(),
            Campo("imposto", &T::FImposto, "", "0,00").Aparado(),
            Campo("impostoComplementar", &T::FImpostoComplementar, "", "0,00").Aparado(),
            Campo("impostoDevido", &T::FImpostoDevido, "", "0,00").Aparado(),
            Campo("impostoDevidoI", &T::FImpostoDevidoI, "", "0,00").Aparado(),
            Campo("impostoDevidoII", &T::FImpostoDevidoII, "", "0,00").Aparado(),
            Campo("impostoDevidoRRA", &T::FImpostoDevidoRRA, "", "0,00").Aparado(),
            // Right after "impostoDevidoRRA", out of alphabetical order, as the tax program writes
            // it.
            Campo("impostoDevidoLei14754", &T::FImpostoDevidoLei14754, "", "0,00").Aparado(),
            Campo("impostoEspecie", &T::FImpostoEspecie, "", "0,00").Aparado(),
            Campo("impostoPagoExterior", &T::FImpostoPagoExterior, "", "0,00").Aparado(),
            Campo("impostoRestituir", &T::FImpostoRestituir, "", "0,00").Aparado(),
            Campo("impostoRetidoFonteDependentes", &T::FImpostoRetidoFonteDependentes, "", "0,00")
                .Aparado(),
            Campo("impostoRetidoFonteLei11033", &T::FImpostoRetidoFonteLei11033, "", "0,00")
                .Aparado(),
            Campo("impostoRetidoFonteTitular", &T::FImpostoRetidoFonteTitular, "", "0,00")
                .Aparado(),
            Campo("impostoRetidoRRA", &T::FImpostoRetidoRRA, "", "0,00").Aparado(),
            Campo("rendAcmDependentes", &T::FRendAcmDependentes, "", "0,00").Aparado(),
            Campo("rendAcmTitular", &T::FRendAcmTitular, "", "0,00").Aparado(),
            Campo("rendPFEXTRecebidoDependentes", &T::FRendPFEXTRecebidoDependentes, "", "0,00")
                .Aparado(),
            Campo("rendPFEXTRecebidoTitular", &T::FRendPFEXTRecebidoTitular, "", "0,00").Aparado(),
            Campo("rendPJRecebidoDependentes", &T::FRendPJRecebidoDependentes, "", "0,00")
                .Aparado(),
            Campo("rendPJRecebidoTitular", &T::FRendPJRecebidoTitular, "", "0,00").Aparado(),
            Campo("resultadoTributavelAR", &T::FResultadoTributavelAR, "", "0,00").Aparado(),
            Campo("saldoImpostoPagar", &T::FSaldoImpostoPagar, "", "0,00").Aparado(),
            Campo("totalContribEmpregadoDomestico", &T::FTotalContribEmpregadoDomestico, "",
                  "0,00")
                .Aparado(),
            Campo("totalImpostoPago", &T::FTotalImpostoPago, "", "0,00").Aparado(),
            Campo("totalResultadosTributaveis", &T::FTotalResultadosTributaveis, "", "0,00")
                .Aparado(),
        },
        {"parcelamento", "identificadorDec"}};
    return d;
}

// The constructor calls this too, so a new summary and a cleared one start with the same quota
// values.
void TResumoCalculoImposto::LimparDados()
{
    // The base works without knowing the two quota fields, which are not in Descricao; they are
    // therefore set separately below.
    TMOSecao::LimparDados();
    // Never read from a file, but a cleared summary must not keep a previous computation.
    FnumQuotas = QStringLiteral("0");
    FvalorQuota = QStringLiteral("0,00");
}

// Position 0 is "parcelamento" and position 1 "identificadorDec", as in the child list of
// Descricao.
TMOBase* TResumoCalculoImposto::SubElemento(int indice)
{
    switch (indice) {
    case 0: return &FParcelamento;
    case 1: return &FIdentificador;
    default: return nullptr;
    }
}

// The result serves to tell an empty summary from a filled one and is not an amount of money. With
// only a balance of "100,00", 2 quotas and a quota value of "50,00", it gives 100 + 2 + 50 = 152.
Valor TResumoCalculoImposto::SomaTotais() const
{
    Valor soma;
    for (const TAtributo& a : Descricao().Atributos) {
        // Fields are recognised by member pointer, not by attribute name. The table stores them as
        // members of TMOBase, so each field is cast to that type before comparing. The account
        // number is not in this list and is added like an amount.
        if (a.CampoTexto
                == static_cast<QString TMOBase::*>(&TResumoCalculoImposto::FDvContaCredito)
            || a.CampoTexto == static_cast<QString TMOBase::*>(&TResumoCalculoImposto::FDvAgencia)
            || a.CampoTexto == static_cast<QString TMOBase::*>(&TResumoCalculoImposto::FBanco)
            || a.CampoTexto == static_cast<QString TMOBase::*>(&TResumoCalculoImposto::FAgencia))
            continue;
        // The pointer is typed on the base but names a field of this class, which is valid because
        // the table belongs to this same object's class.
        soma += ConverteString(this->*a.CampoTexto);
    }
    // Added apart because the loop cannot reach fields that are not in the table. After
    // LimparDados they are "0" and "0,00", so they add nothing.
    return soma + ConverteString(FnumQuotas) + ConverteString(FvalorQuota);
}
