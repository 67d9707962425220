/*
 * Combines in one operation the reais parts and the foreign-currency parts that the simple
 * operations hold separately, and adds consolidated data. The identification is held once and
 * serves both sides. Each part is a member of the operation and shares its lifetime.
 */
#pragma once
// One mixed foreign-currency operation, income earned partly in reais and partly in foreign
// currency (an item of "rendAuferidosReaisMoedaEstrangeira").

#include "TColecaoDadosConsolidados.h"
#include "TDadosConsolidados.h"
#include "TDadosME.h"
#include "TDadosReais.h"
#include "TIdentificacao.h"
#include "TParcelasME.h"
#include "TParcelasReais.h"
#include <declaration/TMOBase.h>

class TRendAuferidaReaisME final : public TMOSecao<TRendAuferidaReaisME>
{
public:
    TRendAuferidaReaisME();
    const TDescricaoElemento& Descricao() const override;

    TIdentificacao FIdentificacao;
    TDadosReais FDadosReais;
    TDadosME FDadosME;
    // This is the single section "dadoConsolidadoReaisME", at index 3. It is easy to confuse with
    // FColecaoDadosConsolidados, the list "colecaoDadoConsolidadoReaisME" at index 6.
    TDadosConsolidados FDadosConsolidados;
    TParcelasReais FParcelasReais;
    TParcelasME FParcelasME;
    TColecaoDadosConsolidados FColecaoDadosConsolidados;

    // The reais and foreign-currency parts are reached separately, and changing one side through
    // its accessor does not touch the other or the consolidated data.
    TIdentificacao& Identificacao() { return FIdentificacao; }
    const TIdentificacao& Identificacao() const { return FIdentificacao; }
    TDadosReais& DadosReais() { return FDadosReais; }
    const TDadosReais& DadosReais() const { return FDadosReais; }
    TDadosME& DadosME() { return FDadosME; }
    const TDadosME& DadosME() const { return FDadosME; }
    TDadosConsolidados& DadosConsolidados() { return FDadosConsolidados; }
    const TDadosConsolidados& DadosConsolidados() const { return FDadosConsolidados; }
    TParcelasReais& ParcelasReais() { return FParcelasReais; }
    const TParcelasReais& ParcelasReais() const { return FParcelasReais; }
    TParcelasME& ParcelasME() { return FParcelasME; }
    const TParcelasME& ParcelasME() const { return FParcelasME; }
    TColecaoDadosConsolidados& ColecaoDadosConsolidados() { return FColecaoDadosConsolidados; }
    const TColecaoDadosConsolidados& ColecaoDadosConsolidados() const
    {
        return FColecaoDadosConsolidados;
    }

protected:
    TMOBase* SubElemento(int indice) override;
};
