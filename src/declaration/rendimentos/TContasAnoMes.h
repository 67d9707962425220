#pragma once
// One month of the yearly account block: the payments received from individuals in that month.

#include "TContasAnoItem.h"
#include <declaration/TColecao.h>

class TContasAnoMes final : public TColecao<TContasAnoMes, TContasAnoItem>
{
public:
    TContasAnoMes();
    const TDescricaoElemento& Descricao() const override;

    // Reads the month element; its entries take the name of the month at that position (0-11).
    void CarregarMes(pugi::xml_node elemento, TContextoCarga& contexto, int posicao);

    int QtdItens() const { return Count(); }
    TContasAnoItem& Item(int indice) { return Items(indice); }
    const TContasAnoItem& Item(int indice) const { return Items(indice); }

    MO_TEXTO(NomeMes)
    MO_TEXTO(TipoItens)
    MO_TEXTO(TotalRendTrabNaoAssPF)
};
