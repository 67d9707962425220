// The donations to electoral campaigns.

#include "TDoacoesEleitorais.h"

#include <cstring>

TDoacoesEleitorais::TDoacoesEleitorais()
{
    LimparDados();
}

// Read from "doacoesEleitorais" or from an electoral "doacoes" (the document decides by its
// "tipoItens"); always written as "doacoesEleitorais" with this class name.
const TDescricaoElemento& TDoacoesEleitorais::Descricao() const
{
    using T = TDoacoesEleitorais;
    static const TDescricaoElemento d{{
        Fixo("tipoItens", "serpro.ppgd.irpf.eleicoes.DoacaoEleitoral"),
        Dinheiro("totalDoacoes", &T::FTotalDoacoes),
    }};
    return d;
}

void TDoacoesEleitorais::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    TColecao::CarregarDados(elemento, contexto);
    // Read from an older "doacoes": written under the new name, with the new name's class.
    if (std::strcmp(elemento.name(), "doacoes") == 0)
        DescartarFixosLidos();
}
