// The rural activity abroad.

#include "TExterior.h"

#include <cstring>

// Ties an element that has no known attributes to five child objects. Loading matches each child
// element's name against the table and hands it to the object at that index; unmatched nodes are
// kept with their place for writing back.
TExterior::TExterior()
{
    LimparDados();
}

const TDescricaoElemento& TExterior::Descricao() const
{
    // The order here is the order of writing, and each position must agree with the case in
    // SubElemento.
    static const TDescricaoElemento d{{},
                                      {"identificacaoImovel", "receitasDespesas",
                                       "apuracaoResultado", "movimentacaoRebanho", "dividas"}};
    return d;
}

TMOBase* TExterior::SubElemento(int indice)
{
    switch (indice) {
    case 0: return &FImoveis;
    case 1: return &FReceitasDespesas;
    case 2: return &FApuracao;
    case 3: return &FMovimentacaoRebanho;
    case 4: return &FDividas;
    default: return nullptr;
    }
}

void TExterior::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // With an empty attribute table, every attribute found is kept as an unknown one.
    LerAtributos(elemento, contexto);
    const auto& nomes = Descricao().SubElementos;
    const int n = static_cast<int>(nomes.size());
    // Last matched index, -1 before any: an unknown node after receitasDespesas is stored with 1
    // and written back right after it.
    int ultimo = -1;
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        if (f.type() == pugi::node_element && std::strcmp(f.name(), "bens") == 0)
            continue;   // read by the rural activity
        int i = n;
        if (f.type() == pugi::node_element) {
            for (int k = 0; k < n; ++k) {
                if (std::strcmp(nomes[static_cast<std::size_t>(k)], f.name()) == 0) {
                    i = k;
                    break;
                }
            }
        }
        if (i == n) {
            GuardarFilhoExtra(ultimo, f, contexto);
            continue;
        }
        SubElemento(i)->CarregarDados(f, contexto);
        ultimo = i;
    }
}

QString TExterior::RetornarXml() const
{
    return TMOBase::RetornarXml("exterior");
}
