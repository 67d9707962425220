/*
 * Holds the four parts of the digest by value and opens them to callers for reading and changing.
 * The parts are created, copied and destroyed with the object, and the same members are what
 * SubElemento gives out as children.
 */
#pragma once
// The tax program's digest of a declaration ("resumo"): other information, tax computation,
// taxable income and deductions, and the identification of the declaration.

#include "TResumoCalculoImposto.h"
#include "TResumoIdentificadorDec.h"
#include "TResumoOutrasInformacoes.h"
#include "TResumoRendimentosTributaveisDeducoes.h"
#include <declaration/TMOBase.h>

class TResumo final : public TMOSecao<TResumo>
{
public:
    TResumo();
    const TDescricaoElemento& Descricao() const override;

    // Members are built before the constructor's body runs, so all four parts exist when it calls
    // LimparDados.
    TResumoOutrasInformacoes FOutrasInformacoes;
    TResumoCalculoImposto FCalculoImposto;
    TResumoRendimentosTributaveisDeducoes FRendimentosTributaveisDeducoes;
    TResumoIdentificadorDec FIdentificadorDeclaracao;

    // The accessors return references to the members, not copies: a change made through one alters
    // this digest, and the reference must not outlive it.
    TResumoOutrasInformacoes& OutrasInformacoes() { return FOutrasInformacoes; }
    const TResumoOutrasInformacoes& OutrasInformacoes() const { return FOutrasInformacoes; }
    TResumoCalculoImposto& CalculoImposto() { return FCalculoImposto; }
    const TResumoCalculoImposto& CalculoImposto() const { return FCalculoImposto; }
    TResumoRendimentosTributaveisDeducoes& RendimentosTributaveisDeducoes()
    {
        return FRendimentosTributaveisDeducoes;
    }
    const TResumoRendimentosTributaveisDeducoes& RendimentosTributaveisDeducoes() const
    {
        return FRendimentosTributaveisDeducoes;
    }
    TResumoIdentificadorDec& IdentificadorDeclaracao() { return FIdentificadorDeclaracao; }
    const TResumoIdentificadorDec& IdentificadorDeclaracao() const
    {
        return FIdentificadorDeclaracao;
    }

protected:
    TMOBase* SubElemento(int indice) override;
};
