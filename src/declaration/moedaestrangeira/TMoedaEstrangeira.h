/*
 * Holds the whole foreign-currency statement as one object tree. The three operation lists, the
 * cash currencies and the consolidated data are direct members, so they are created and destroyed
 * with the statement. Callers reach them through the accessors, while the base class works through
 * Descricao and SubElemento.
 */
#pragma once
// The statement of capital gains in foreign currency of a declaration ("moedaEstrangeira").

#include "TDadosConsolidadoGeral.h"
#include "TDinheiros.h"
#include "TRendAuferidasME.h"
#include "TRendAuferidasReais.h"
#include "TRendAuferidasReaisME.h"
#include <declaration/TMOBase.h>

class TMoedaEstrangeira final : public TMOSecao<TMoedaEstrangeira>
{
public:
    TMoedaEstrangeira();
    const TDescricaoElemento& Descricao() const override;

    // Both totals are stored fields; nothing in this class adds them up from the operations, so a
    // change in a child does not update them here.
    MO_TEXTO(totalImpostoDevidoSobreGanhosCapital)
    MO_TEXTO(totalImpostoPagoSobreGanhosCapital)

    TRendAuferidasReais FRendAuferidasReais;
    TRendAuferidasME FRendAuferidasME;
    TRendAuferidasReaisME FRendAuferidasReaisME;
    TEspecies FEspecies;
    TDadosConsolidadoGeral FDadosConsolidadoGeral;

    // The accessors return references into this object, not copies: a change made through one
    // alters the statement, and the reference must not outlive it. The const overload gives read
    // access on a const statement.
    TRendAuferidasReais& RendAuferidasReais() { return FRendAuferidasReais; }
    const TRendAuferidasReais& RendAuferidasReais() const { return FRendAuferidasReais; }
    TRendAuferidasME& RendAuferidasME() { return FRendAuferidasME; }
    const TRendAuferidasME& RendAuferidasME() const { return FRendAuferidasME; }
    TRendAuferidasReaisME& RendAuferidasReaisME() { return FRendAuferidasReaisME; }
    const TRendAuferidasReaisME& RendAuferidasReaisME() const { return FRendAuferidasReaisME; }
    TEspecies& Especies() { return FEspecies; }
    const TEspecies& Especies() const { return FEspecies; }
    TDadosConsolidadoGeral& DadosConsolidadoGeral() { return FDadosConsolidadoGeral; }
    const TDadosConsolidadoGeral& DadosConsolidadoGeral() const { return FDadosConsolidadoGeral; }

protected:
    TMOBase* SubElemento(int indice) override;
};
