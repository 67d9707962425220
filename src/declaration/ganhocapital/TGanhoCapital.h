/*
 * Gathers the tax totals and the four sections of the statement in one object that owns them by
 * value. Loading goes through CarregarDados, which logs a failure and throws it on, so the caller
 * must expect exceptions. The sections are reached by name through the accessors and by index
 * through SubElemento.
 */
#pragma once
// The capital-gains statement of a declaration ("gcap"): its tax totals and the sales of real
// estate, movables and shares, with the declarants.

#include "TBensImoveis.h"
#include "TBensMoveis.h"
#include "TDeclarantes.h"
#include "TParticipacoesSocietarias.h"
#include <declaration/TMOBase.h>

class TGanhoCapital final : public TMOSecao<TGanhoCapital>
{
public:
    TGanhoCapital();
    const TDescricaoElemento& Descricao() const override;
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    MO_TEXTO(totalImpostoDevidoSobreGanhosCapital)
    MO_TEXTO(totalImpostoDiferidoAnosPosteriores)
    MO_TEXTO(totalImpostoPagoSobreGanhosCapital)
    MO_TEXTO(totalImpostoRetidoFonteSobreGanhosCapital)

    TBensImoveis FBensImoveis;
    TBensMoveis FBensMoveis;
    TParticipacoesSocietarias FParticipacoesSocietarias;
    TDeclarantes FDeclarantes;

    // The accessors return references into this object, so they must not outlive it.
    TBensImoveis& BensImoveis() { return FBensImoveis; }
    const TBensImoveis& BensImoveis() const { return FBensImoveis; }
    TBensMoveis& BensMoveis() { return FBensMoveis; }
    const TBensMoveis& BensMoveis() const { return FBensMoveis; }
    TParticipacoesSocietarias& ParticipacoesSocietarias() { return FParticipacoesSocietarias; }
    const TParticipacoesSocietarias& ParticipacoesSocietarias() const
    {
        return FParticipacoesSocietarias;
    }
    TDeclarantes& Declarantes() { return FDeclarantes; }
    const TDeclarantes& Declarantes() const { return FDeclarantes; }

protected:
    // Indexes 0 to 3 follow the child names listed in Descricao; any other index gives nullptr.
    TMOBase* SubElemento(int indice) override;
};
