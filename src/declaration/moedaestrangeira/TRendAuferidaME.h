/*
 * Groups the three parts of one foreign-currency operation: its identification, its calculation
 * data and its instalments.
 */
#pragma once
// One foreign-currency operation tied to income earned in foreign currency (an item of
// "rendAuferidosMoedaEstrangeira").

#include "TDadosME.h"
#include "TIdentificacao.h"
#include "TParcelasME.h"
#include <declaration/TMOBase.h>

class TRendAuferidaME final : public TMOSecao<TRendAuferidaME>
{
public:
    TRendAuferidaME();
    const TDescricaoElemento& Descricao() const override;

    // The three parts are held by value and stand in the order in which SubElemento numbers them,
    // from 0 to 2.
    TIdentificacao FIdentificacao;
    TDadosME FDadosME;
    TParcelasME FParcelasME;

    // Each accessor gives a reference to the part inside this operation, so edits through it take
    // effect in place.
    TIdentificacao& Identificacao() { return FIdentificacao; }
    const TIdentificacao& Identificacao() const { return FIdentificacao; }
    TDadosME& DadosME() { return FDadosME; }
    const TDadosME& DadosME() const { return FDadosME; }
    TParcelasME& ParcelasME() { return FParcelasME; }
    const TParcelasME& ParcelasME() const { return FParcelasME; }

protected:
    TMOBase* SubElemento(int indice) override;
};
