// One dependant's variable-income statement.

#include "TRendaDep.h"

// Wraps a whole variable-income statement with the dependant's CPF. Copying and loading treat the
// CPF and the nested statement as separate steps.
TRendaDep::TRendaDep()
{
    LimparDados();
}

const TDescricaoElemento& TRendaDep::Descricao() const
{
    static const TDescricaoElemento d{{Texto("cpf", &TRendaDep::FCpf)}, {"rendaVariavel"}};
    return d;
}

TMOBase* TRendaDep::SubElemento(int indice)
{
    return indice == 0 ? &FRendaVariavel : nullptr;
}

void TRendaDep::Assign(const TRendaDep& origem)
{
    TMOSecao::Assign(origem);
    FRendaVariavel.Assign(origem.FRendaVariavel);
}

void TRendaDep::AssignBase(const TMOBase& origem)
{
    // The cast is unchecked, so the source must really be a TRendaDep.
    Assign(static_cast<const TRendaDep&>(origem));
}

void TRendaDep::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    LerAtributos(elemento, contexto);
    bool lido = false;
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        // The first child element is loaded by position, whatever its name. Of a text, an element
        // and a second element, the text is kept with -1, the first element is loaded and the
        // second is kept with 0.
        if (!lido && f.type() == pugi::node_element) {
            FRendaVariavel.CarregarDados(f, contexto);
            lido = true;
        } else {
            GuardarFilhoExtra(lido ? 0 : -1, f, contexto);
        }
    }
}
