#pragma once
// Incomes received cumulatively by the holder ("colecaoRendAcmTitular") or by the dependants
// ("colecaoRendAcmDependente"), with their totals split by taxation option.

#include "TRendAcmItem.h"
#include <declaration/TColecao.h>

class TColecaoRendAcm final : public TColecao<TColecaoRendAcm, TRendAcmItem>
{
public:
    explicit TColecaoRendAcm(bool v_bTitular = true);
    const TDescricaoElemento& Descricao() const override;

    bool Titular() const { return FTitular; }
    // Appends an item with its cleared values and an empty detail.
    TRendAcmItem& Add();
    TRendAcmItem& Item(int indice) { return Items(indice); }
    const TRendAcmItem& Item(int indice) const { return Items(indice); }

    // The thirteen totals; items with option "A" go to the adjustment totals, the others to the
    // exclusive-taxation totals; the tax due is not split.
    void CalcularTotais();
    // The first item whose payer number is exactly the text given; nullptr when none.
    TRendAcmItem* getRendAcmItem(const QString& v_sCnpj);

    MO_TEXTO(TipoItens)   // the dependants' collection writes back the item class it was read with
    MO_TEXTO(TotaisContribuicaoPrevOficial)
    MO_TEXTO(TotaisContribuicaoPrevOficialAjuste)
    MO_TEXTO(TotaisContribuicaoPrevOficialExclusiva)
    MO_TEXTO(TotaisImpostoDevidoRRA)
    MO_TEXTO(TotaisImpostoRetidoFonte)
    MO_TEXTO(TotaisImpostoRetidoFonteAjuste)
    MO_TEXTO(TotaisImpostoRetidoFonteExclusiva)
    MO_TEXTO(TotaisPensaoAlimenticia)
    MO_TEXTO(TotaisPensaoAlimenticiaAjuste)
    MO_TEXTO(TotaisPensaoAlimenticiaExclusiva)
    MO_TEXTO(TotaisRendRecebidos)
    MO_TEXTO(TotaisRendRecebidosAjuste)
    MO_TEXTO(TotaisRendRecebidosExclusiva)

protected:
    TMOBase& NovoItemBase() override { return Add(); }

private:
    bool FTitular;
};
