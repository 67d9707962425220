// The foreign-currency operations tied to income earned in reais ("rendAuferidosReais").

#include "TRendAuferidasReais.h"

TRendAuferidasReais::TRendAuferidasReais()
{
    LimparDados();
}

const TDescricaoElemento& TRendAuferidasReais::Descricao() const
{
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.moedaestrangeira.rendreais.ItemDadosRendReais"),
        },
        {},
        true,
    };
    return d;
}

void TRendAuferidasReais::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // A failure fails the load: the operations read so far, saved alone, would lose the rest.
    TColecao::CarregarDados(elemento, contexto);
}
