// The rural-activity statement.

#include "TAtividadeRural.h"

#include <cstring>

namespace {

// Reads the rural activity by sending each known child element to its own object and keeping the
// others as extras with their place. Assets from the top level and from inside both blocks end in
// one list, whose total is set last.
bool Nome(pugi::xml_node no, const char* nome)
{
    return no.type() == pugi::node_element && std::strcmp(no.name(), nome) == 0;
}

}   // namespace

TAtividadeRural::TAtividadeRural()
{
    LimparDados();
}

const TDescricaoElemento& TAtividadeRural::Descricao() const
{
    static const TDescricaoElemento d{
        {Texto("ultimoIndiceGerado", &TAtividadeRural::FUltimoIndiceGerado)},
        {"brasil", "exterior", "bens"}};
    return d;
}

TMOBase* TAtividadeRural::SubElemento(int indice)
{
    // The cases follow the order of the names in Descricao, so a name moved there must move here
    // too.
    switch (indice) {
    case 0: return &FBrasil;
    case 1: return &FExterior;
    case 2: return &FBens;
    default: return nullptr;
    }
}

void TAtividadeRural::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    LerAtributos(elemento, contexto);
    // Position of the last known child met, -1 before the first; an unknown element between
    // "brasil" and "exterior" is stored with 0.
    int ultimo = -1;
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        int i = -1;
        if (Nome(f, "brasil")) {
            FBrasil.CarregarDados(f, contexto);
            i = 0;
        } else if (Nome(f, "exterior")) {
            FExterior.CarregarDados(f, contexto);
            i = 1;
        } else if (Nome(f, "bens")) {
            FBens.CarregarDados(f, contexto);
            i = 2;
        }
        if (i < 0) {
            GuardarFilhoExtra(ultimo, f, contexto);
            continue;
        }
        // The blocks leave their "bens" to this class, so without this loop those assets would not
        // reach the list.
        if (i < 2) {
            for (pugi::xml_node b = f.first_child(); b; b = b.next_sibling()) {
                if (Nome(b, "bens"))
                    FBens.CarregarDados(b, contexto);
            }
        }
        ultimo = i;
    }
    // A list's own load also sets the total, but none runs when the file has no "bens".
    FBens.FTotalBensRurais = FBens.SomaValores();
}

QString TAtividadeRural::RetornarXml() const
{
    return TMOBase::RetornarXml("atividadeRural");
}
