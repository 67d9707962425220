// The sales of real estate of the capital-gains statement ("bensImoveis").

#include "TBensImoveis.h"

#include <exception>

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
    // A sale whose children fail to read is kept with what was read; a failure of the list's
    // own walk ends it quietly, keeping the sales read so far.
    try {
        LerAlienacoes(elemento, contexto, false, "Alienação de imóvel");
    } catch (const std::exception&) {
    }
}
