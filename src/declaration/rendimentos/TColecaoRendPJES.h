#pragma once
// Paying legal entities with suspended taxation of the holder
// ("colecaoRendPJComExigibilidadeTitular") or of the dependants
// ("colecaoRendPJComExigibilidadeDependente"), with their totals.

#include "TRendPJESItem.h"
#include <declaration/TColecao.h>

class TColecaoRendPJES final : public TColecao<TColecaoRendPJES, TRendPJESItem>
{
public:
    explicit TColecaoRendPJES(bool v_bTitular = true);
    const TDescricaoElemento& Descricao() const override;

    bool Titular() const { return FTitular; }
    // Appends an item with every field empty.
    TRendPJESItem& Add();
    TRendPJESItem& Item(int indice) { return Items(indice); }
    const TRendPJESItem& Item(int indice) const { return Items(indice); }

    void CalcularTotais();
    // The first item whose payer number is exactly the text given; nullptr when none.
    TRendPJESItem* getRendPJESItem(const QString& v_sCnpj);

    MO_TEXTO(TotaisRendPJExigSuspensa)
    MO_TEXTO(TotaisDepositoJudicial)
    MO_TEXTO(TipoItens)   // the dependants' collection writes back the item class it was read with

protected:
    TMOBase& NovoItemBase() override { return Add(); }

private:
    bool FTitular;
};
