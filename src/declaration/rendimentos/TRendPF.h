#pragma once
// The holder's income from individuals and abroad ("rendPFTitular"): monthly entries, yearly
// totals, NIT/PIS/PASEP and the holder's yearly account block.

#include "TRendPFContribuinte.h"
#include "TRendPFItem.h"
#include <declaration/TColecao.h>

#include <memory>

class TRendPF final : public TRendPFContribuinte<TColecao<TRendPF, TRendPFItem>>
{
public:
    // A copy refers to the same account months (see TContasAno).
    TRendPF();
    const TDescricaoElemento& Descricao() const override;

    // Header values back to those of a new declaration, entries removed, account block dropped.
    void LimparDados() override;
    // "contasAno" gives the account block; every other child element is a monthly entry.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
    // Entries in collection order, each named by its month, then the account block if any.
    void EscreverXml(TEscritorXml& saida, const char* nome) const override;

    // The ten totals of the entries ("carneLeao" has none; NIT/PIS/PASEP untouched).
    void CalcularTotais();
    // The first entry whose "mes" is exactly the text given; nullptr when none.
    TRendPFItem* getRendPFItem(const QString& v_sMes);
    TRendPFItem& Item(int indice) { return Items(indice); }
    const TRendPFItem& Item(int indice) const { return Items(indice); }
};
