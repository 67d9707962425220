// One dependant's investment-fund statement.

#include "TFundoInvDep.h"

TFundoInvDep::TFundoInvDep()
{
    LimparDados();
}

const TDescricaoElemento& TFundoInvDep::Descricao() const
{
    static const TDescricaoElemento d{{Texto("cpf", &TFundoInvDep::FCpf)},
                                      {"fundosInvestimentos"}};
    return d;
}

TMOBase* TFundoInvDep::SubElemento(int indice)
{
    // Index 0 matches the single child name listed in Descricao().
    return indice == 0 ? &FFundoInvestimento : nullptr;
}

void TFundoInvDep::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    LerAtributos(elemento, contexto);
    bool lido = false;
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        // Only the first element fills the statement; a second one is kept as an extra child and
        // does not overwrite it.
        if (!lido && f.type() == pugi::node_element) {
            FFundoInvestimento.CarregarDados(f, contexto);
            lido = true;
        } else {
            // The index tells where the extra child stood: -1 before the statement, 0 after it,
            // the same index SubElemento gives the statement.
            GuardarFilhoExtra(lido ? 0 : -1, f, contexto);
        }
    }
}
