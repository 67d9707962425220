#pragma once
// The dependants' income from individuals and abroad ("rendPFDependente"): one block per
// dependant and the totals over all of them.

#include "TRendPFDepCpfItem.h"
#include "TRendPFTotais.h"
#include <declaration/TMOBase.h>

#include <memory>
#include <vector>

class TRendPFDependentes final : public TRendPFTotais<TMOSecao<TRendPFDependentes>>
{
public:
    // A copy holds copies of every block.
    TRendPFDependentes();
    const TDescricaoElemento& Descricao() const override;

    // Totals to "0,00", every block freed.
    void LimparDados() override;
    // Empties itself, then one block per child element whatever its name.
    void CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto) override;
    void EscreverXml(TEscritorXml& saida, const char* nome) const override;

    // Each total is the sum of the blocks' totals as they stand (a changed block is recomputed
    // by its caller first).
    void CalcularTotais();

    int Count() const { return static_cast<int>(FRendPFDepCpfItem.V.size()); }
    TRendPFDepCpfItem& Item(int indice) { return *FRendPFDepCpfItem.V.at(Pos(indice)); }
    const TRendPFDepCpfItem& Item(int indice) const
    {
        return *FRendPFDepCpfItem.V.at(Pos(indice));
    }
    // Appends a new empty block.
    TRendPFDepCpfItem& Add();
    // Appends the block and takes it over.
    TRendPFDepCpfItem& Add(std::unique_ptr<TRendPFDepCpfItem> bloco);
    // Frees the block at the position; a position outside the list changes nothing.
    void Delete(int indice);

    MO_TEXTO(TipoItens)   // written back as read

private:
    static std::size_t Pos(int indice) { return static_cast<std::size_t>(indice); }

    struct TBlocos
    {
        TBlocos() = default;
        TBlocos(const TBlocos& o) { CopiarDe(o); }
        TBlocos& operator=(const TBlocos& o)
        {
            if (this != &o)
                CopiarDe(o);
            return *this;
        }
        void CopiarDe(const TBlocos& o)
        {
            V.clear();
            for (const auto& b : o.V)
                V.push_back(std::make_unique<TRendPFDepCpfItem>(*b));
        }
        std::vector<std::unique_ptr<TRendPFDepCpfItem>> V;
    };

    TBlocos FRendPFDepCpfItem;
};
