// The sales of movable assets of the capital-gains statement ("bensMoveis").

#include "TBensMoveis.h"

TBensMoveis::TBensMoveis()
{
    LimparDados();
}

const TDescricaoElemento& TBensMoveis::Descricao() const
{
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.gcap.alienacao.AlienacaoBemMovel"),
        },
        {},
    };
    return d;
}

void TBensMoveis::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    LerAlienacoes(elemento, contexto, "Alienação de bem móvel");
}
