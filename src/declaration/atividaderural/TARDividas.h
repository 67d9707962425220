#pragma once
// The rural debts of a country block ("dividas"), with their totals (derived, not written).

#include "TARDivida.h"
#include <declaration/TColecao.h>

class TARDividas final : public TColecao<TARDividas, TARDivida>
{
public:
    TARDividas();
    const TDescricaoElemento& Descricao() const override;

    void LimparDados() override;
    // Appends the debts read and derives the two totals from the debts held.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
    // The element's text.
    QString RetornarXml() const;

    TARDivida& GetItem(int indice) { return Items(indice); }
    const TARDivida& GetItem(int indice) const { return Items(indice); }

    // Derived on load; the file does not carry them.
    MO_TEXTO(TotalContraidaAteExercicioAtual)
    MO_TEXTO(TotalContraidaAteExercicioAnterior)
};
