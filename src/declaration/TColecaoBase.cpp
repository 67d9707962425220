// A repeating group of the declaration file.

#include "TColecaoBase.h"

#include "TEscritorXml.h"

void TColecaoBase::LimparDados()
{
    LimparAtributos();
    RemoverTodos();
}

void TColecaoBase::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // Items are added to what the collection holds: the document clears before a load.
    LerAtributos(elemento, contexto);
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        if (f.type() == pugi::node_element)
            NovoItemBase().CarregarDados(f, contexto);
        else
            GuardarFilhoExtra(-1, f, contexto);
    }
}

void TColecaoBase::EscreverXml(TEscritorXml& saida, const char* nome) const
{
    saida.Abrir(nome);
    EscreverAtributos(saida);
    const int n = Count();
    if (n == 0 && !TemFilhosExtras() && Descricao().VazioAutoFechado) {
        saida.FecharVazio();
        return;
    }
    saida.FecharAbertura();
    EscreverFilhosExtras(saida, -1);
    for (int i = 0; i < n; ++i)
        ItemBase(i).EscreverXml(saida, "item");
    saida.Fechar(nome);
}
