// One dependant's block of income from individuals and abroad.

#include "TRendPFDepCpfItem.h"

#include <declaration/TEscritorXml.h>

// Wraps one dependant's attributes around a single income block, which does its own loading,
// clearing, writing and summing. Loading gives the first child element to that block and keeps
// everything else as extras, split into those before and those after it, so writing can restore
// both sides.
TRendPFDepCpfItem::TRendPFDepCpfItem()
{
    LimparDados();
}

const TDescricaoElemento& TRendPFDepCpfItem::Descricao() const
{
    using T = TRendPFDepCpfItem;
    static const TDescricaoElemento d{{
        Texto("cpf", &T::FCpf),
        Texto("fooValoresPreenchidos", &T::FFooValoresPreenchidos),
    }};
    return d;
}

void TRendPFDepCpfItem::LimparDados()
{
    TMOBase::LimparDados();
    // The income block is a member object with its own state, so it is cleared separately from the
    // attributes.
    FRendPFDep.LimparDados();
}

void TRendPFDepCpfItem::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    LerAtributos(elemento, contexto);
    bool comBloco = false;
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        // Only one element can be the income block; a second would overwrite the first, so it goes
        // to the extras. With no child element the block stays as it was.
        if (!comBloco && f.type() == pugi::node_element) {
            FRendPFDep.CarregarDados(f, contexto);
            comBloco = true;
        } else {
            GuardarFilhoExtra(comBloco ? 0 : -1, f, contexto);
        }
    }
}

void TRendPFDepCpfItem::EscreverXml(TEscritorXml& saida, const char* nome) const
{
    saida.Abrir(nome);
    EscreverAtributos(saida);
    saida.FecharAbertura();
    EscreverFilhosExtras(saida, -1);
    // Written even when the file had no such child, and under this name whatever name was read.
    FRendPFDep.EscreverXml(saida, "rendimentos");
    EscreverFilhosExtras(saida, 0);
    saida.Fechar(nome);
}
