/*
 * Groups the identification, the calculation data and the instalments of one operation in reais,
 * in the same layout as TRendAuferidaME.
 */
#pragma once
// One foreign-currency operation tied to income earned in reais (an item of "rendAuferidosReais").

#include "TDadosReais.h"
#include "TIdentificacao.h"
#include "TParcelasReais.h"
#include <declaration/TMOBase.h>

class TRendAuferidaReais final : public TMOSecao<TRendAuferidaReais>
{
public:
    TRendAuferidaReais();
    const TDescricaoElemento& Descricao() const override;

    // All three parts live inside the operation, so they exist as soon as it is constructed, even
    // when nothing has been filled in.
    TIdentificacao FIdentificacao;
    TDadosReais FDadosReais;
    TParcelasReais FParcelasReais;

    TIdentificacao& Identificacao() { return FIdentificacao; }
    const TIdentificacao& Identificacao() const { return FIdentificacao; }
    TDadosReais& DadosReais() { return FDadosReais; }
    const TDadosReais& DadosReais() const { return FDadosReais; }
    TParcelasReais& ParcelasReais() { return FParcelasReais; }
    const TParcelasReais& ParcelasReais() const { return FParcelasReais; }

protected:
    // Gives a pointer to a member, which the caller must not delete; an index above 2 gives
    // nullptr.
    TMOBase* SubElemento(int indice) override;
};
