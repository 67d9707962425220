#pragma once
// The dependants' variable-income statements ("rendaVariavelDependente"): one block per
// dependant, in file order, with the totals over all of them.

#include "TRendaDep.h"
#include <declaration/TColecao.h>

class TRendaVariavelDependentes final : public TColecao<TRendaVariavelDependentes, TRendaDep>
{
public:
    TRendaVariavelDependentes();
    const TDescricaoElemento& Descricao() const override;

    // Totals to "0,00", blocks removed and the yearly net gain back to "0,00".
    void LimparDados() override;
    // Appends the blocks read; the yearly net gain becomes the sum of their Decembers' losses to
    // compensate of the common operations.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;

    // The element's text ("rendaVariavelDependente").
    QString RetornarXml() const;
    // The five totals as running sums of the blocks' yearly totals (each stored as money text
    // after every block); the yearly net gain becomes the total tax base.
    void CalcularTotais();

    TRendaDep& GetItem(int indice) { return Items(indice); }
    const TRendaDep& GetItem(int indice) const { return Items(indice); }

    MO_TEXTO(TotalImpostoPago)
    MO_TEXTO(TotalImpostoRetidoFonteLei11033)
    MO_TEXTO(TotalImpostoAPagar)
    MO_TEXTO(TotalIRFonteDayTrade)
    MO_TEXTO(TotalBaseCalculo)
    // The dependants' yearly net gain; not carried by the file.
    MO_TEXTO(GanhoLiqOpComumDayTrade)
};
