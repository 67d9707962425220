// The dependants' income from individuals and abroad.

#include "TRendPFDependentes.h"

#include <declaration/TEscritorXml.h>

#include <common/Conversoes.h>

// Owns the list of dependants' blocks and adds their totals into its own. Loading empties the list
// and builds one block per child element; writing emits them in list order after any extras.
// Totals work from the inside out: each changed block is recomputed first, then this object, which
// reads only the blocks' stored totals and not their months.
TRendPFDependentes::TRendPFDependentes()
{
    LimparDados();
}

const TDescricaoElemento& TRendPFDependentes::Descricao() const
{
    using T = TRendPFDependentes;
    static const TDescricaoElemento d{AtributosTotais(
        {Campo("tipoItens", &T::FTipoItens, "serpro.ppgd.irpf.rendpf.ItemRendPFDependente",
               "serpro.ppgd.irpf.rendpf.ItemRendPFDependente")},
        "0,00", "0,00")};
    return d;
}

void TRendPFDependentes::LimparDados()
{
    TMOBase::LimparDados();
    // Frees the blocks, so references obtained from Item or Add are no longer valid afterwards.
    while (!FRendPFDepCpfItem.V.empty())
        FRendPFDepCpfItem.V.pop_back();
}

void TRendPFDependentes::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // Clearing comes before the attributes are read; the other way round it would wipe the values
    // just loaded.
    LimparDados();
    LerAtributos(elemento, contexto);
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        if (f.type() != pugi::node_element) {
            GuardarFilhoExtra(-1, f, contexto);
            continue;
        }
        auto bloco = std::make_unique<TRendPFDepCpfItem>();
        bloco->CarregarDados(f, contexto);
        FRendPFDepCpfItem.V.push_back(std::move(bloco));
    }
}

void TRendPFDependentes::EscreverXml(TEscritorXml& saida, const char* nome) const
{
    saida.Abrir(nome);
    EscreverAtributos(saida);
    saida.FecharAbertura();
    EscreverFilhosExtras(saida, -1);
    for (const auto& b : FRendPFDepCpfItem.V)
        b->EscreverXml(saida, "item");
    saida.Fechar(nome);
}

void TRendPFDependentes::CalcularTotais()
{
    // Two blocks whose stored totals for a column are 100,00 and 250,00 give 350,00, even if a
    // month was edited since.
    SomarTotais(Count(), [this](int i) { return Item(i).FRendPFDep.ValoresTotais(); });
}

TRendPFDepCpfItem& TRendPFDependentes::Add()
{
    return Add(std::make_unique<TRendPFDepCpfItem>());
}

TRendPFDepCpfItem& TRendPFDependentes::Add(std::unique_ptr<TRendPFDepCpfItem> bloco)
{
    // The pointer must not be null, since the block is dereferenced on return. Blocks are held by
    // pointer, so the reference returned survives later additions.
    FRendPFDepCpfItem.V.push_back(std::move(bloco));
    return *FRendPFDepCpfItem.V.back();
}

void TRendPFDependentes::Delete(int indice)
{
    // Later blocks move down one position: after Delete(1), the former block 2 is Item(1). The
    // totals keep the removed amounts until CalcularTotais runs.
    if (indice >= 0 && indice < Count())
        FRendPFDepCpfItem.V.erase(FRendPFDepCpfItem.V.begin() + indice);
}
