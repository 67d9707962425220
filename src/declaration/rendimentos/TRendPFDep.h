#pragma once
// A dependant's income from individuals and abroad ("rendimentos"): yearly totals, twelve
// monthly slots and the dependant's yearly account block.

#include "TRendPFContribuinte.h"
#include "TRendPFDepItem.h"
#include <declaration/TMOBase.h>

#include <array>
#include <memory>

class TRendPFDep final : public TRendPFContribuinte<TMOSecao<TRendPFDep>>
{
public:
    static constexpr int MESES = 12;

    // A copy refers to the same account months (see TContasAno).
    TRendPFDep();
    const TDescricaoElemento& Descricao() const override;

    void LimparDados() override;
    // Month elements fill the slots in document order whatever their names; "contasAno" (or,
    // as the tax program places it, the child after the twelfth month) is the account block.
    // A file with fewer months leaves the other slots out of the written block.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
    void EscreverXml(TEscritorXml& saida, const char* nome) const override;

    // The ten totals of the twelve slots.
    void CalcularTotais();

    // The entry in the slot (0-11).
    TRendPFDepItem& Item(int indice)
    {
        return FRendPFDepItem.at(static_cast<std::size_t>(indice));
    }
    const TRendPFDepItem& Item(int indice) const
    {
        return FRendPFDepItem.at(static_cast<std::size_t>(indice));
    }
    // Puts a copy of the entry into the slot (ignored outside 0-11); the slot is then written.
    void Add(int indice, const TRendPFDepItem& item);
    // Number of slots written: 12, or the months a loaded file held.
    int QtdMeses() const { return FQtdMeses; }

private:
    std::array<TRendPFDepItem, MESES> FRendPFDepItem;
    int FQtdMeses = MESES;
};
