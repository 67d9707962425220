#pragma once
// Paying legal entities of the holder ("colecaoRendPJTitular") or of the dependants
// ("colecaoRendPJDependente"), with their totals.

#include "TRendPJItem.h"
#include <declaration/TColecao.h>

class TColecaoRendPJ final : public TColecao<TColecaoRendPJ, TRendPJItem>
{
public:
    explicit TColecaoRendPJ(bool v_bTitular = true);
    const TDescricaoElemento& Descricao() const override;

    bool Titular() const { return FTitular; }
    // Appends an item with every field empty.
    TRendPJItem& Add();
    TRendPJItem& Item(int indice) { return Items(indice); }
    const TRendPJItem& Item(int indice) const { return Items(indice); }

    // Totals of the items; the largest paying source is the payer number of the item with the
    // largest income (the first of those with equal income), empty without items.
    void CalcularTotais();
    // The first item whose payer number is exactly the text given; nullptr when none.
    TRendPJItem* getRendPJItem(const QString& v_sCnpj);

    MO_TEXTO(TotaisRendRecebidoPJ)
    MO_TEXTO(TotaisImpostoRetidoFonte)
    MO_TEXTO(TotaisIRRFDecimoTerceiro)
    MO_TEXTO(TotaisDecimoTerceiro)
    MO_TEXTO(TotaisContribuicaoPrevOficial)
    MO_TEXTO(MaiorFontePagadora)
    MO_TEXTO(TipoItens)   // the dependants' collection writes back the item class it was read with

protected:
    TMOBase& NovoItemBase() override { return Add(); }

private:
    bool FTitular;
};
