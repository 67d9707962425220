#pragma once
// One dependant's block of income from individuals and abroad ("item" of "rendPFDependente"):
// the dependant's CPF and income block.

#include "TRendPFDep.h"
#include <declaration/TMOBase.h>

class TRendPFDepCpfItem final : public TMOSecao<TRendPFDepCpfItem>
{
public:
    TRendPFDepCpfItem();
    const TDescricaoElemento& Descricao() const override;

    void LimparDados() override;
    // The attributes, then the income block from the first child element whatever its name.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
    // "item" holding "rendimentos".
    void EscreverXml(TEscritorXml& saida, const char* nome) const override;

    // Recomputes the income block.
    void CalcularTotais() { FRendPFDep.CalcularTotais(); }

    TRendPFDep& RendPFDependentes() { return FRendPFDep; }
    const TRendPFDep& RendPFDependentes() const { return FRendPFDep; }

    MO_TEXTO(Cpf)
    MO_TEXTO(FooValoresPreenchidos)

    TRendPFDep FRendPFDep;
};
