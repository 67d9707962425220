#pragma once
// One dependant's variable-income statement (an item of "rendaVariavelDependente"), keyed by
// the dependant's CPF.

#include "TRendaVariavel.h"
#include <declaration/TMOBase.h>

class TRendaDep final : public TMOSecao<TRendaDep>
{
public:
    TRendaDep();
    const TDescricaoElemento& Descricao() const override;

    void Assign(const TRendaDep& origem);
    void AssignBase(const TMOBase& origem) override;
    // The item's first child element is its statement, whatever its name.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    MO_TEXTO(Cpf)
    TRendaVariavel FRendaVariavel;

    TRendaVariavel& RendaVariavel() { return FRendaVariavel; }
    const TRendaVariavel& RendaVariavel() const { return FRendaVariavel; }

protected:
    TMOBase* SubElemento(int indice) override;
};
