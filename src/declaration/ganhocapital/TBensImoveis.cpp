// The sales of real estate of the capital-gains statement ("bensImoveis").

#include "TBensImoveis.h"

TBensImoveis::TBensImoveis()
{
    LimparDados();
}

const TDescricaoElemento& TBensImoveis::Descricao() const
{
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.gcap.alienacao.AlienacaoBemImovel"),
        },
        {},
    };
    return d;
}

void TBensImoveis::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    LerAlienacoes(elemento, contexto, "Alienação de imóvel");
}
