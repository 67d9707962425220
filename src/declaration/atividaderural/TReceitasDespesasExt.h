#pragma once
// Rural revenue and expenses abroad ("receitasDespesas" of the block abroad): one item per
// country and their total.

#include "TRecDespExt.h"
#include <declaration/TColecao.h>

class TReceitasDespesasExt final : public TColecao<TReceitasDespesasExt, TRecDespExt>
{
public:
    TReceitasDespesasExt();
    const TDescricaoElemento& Descricao() const override;
    // An element without "totais" leaves the total as it was.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
    // The element's text.
    QString RetornarXml() const;

    TRecDespExt& GetItem(int indice) { return Items(indice); }
    const TRecDespExt& GetItem(int indice) const { return Items(indice); }

    MO_TEXTO(Totais)
};
