#pragma once
// One month of rural revenue and expenses in Brazil: an element named after its month.

#include <declaration/TMOBase.h>

class TRecDesp final : public TMOSecao<TRecDesp>
{
public:
    TRecDesp();
    const TDescricaoElemento& Descricao() const override;

    void LimparDados() override;
    // The element's name is kept in FMes.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    MO_TEXTO(Mes)
    MO_TEXTO(Receita)
    MO_TEXTO(Despesa)
};
