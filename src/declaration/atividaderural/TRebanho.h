#pragma once
// The movement of one kind of herd in a year: an element named after the kind.

#include <declaration/TMOBase.h>

class TRebanho final : public TMOSecao<TRebanho>
{
public:
    TRebanho();
    const TDescricaoElemento& Descricao() const override;

    void LimparDados() override;
    // The element's name is kept in FTipo.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    MO_TEXTO(Tipo)
    MO_TEXTO(Vendas)
    MO_TEXTO(NascidosAno)
    MO_TEXTO(EstoqueInicial)
    MO_TEXTO(EstoqueFinal)
    MO_TEXTO(Consumo)
    MO_TEXTO(AquisicoesAno)
};
