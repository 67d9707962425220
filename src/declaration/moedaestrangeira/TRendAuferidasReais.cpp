// The foreign-currency operations tied to income earned in reais ("rendAuferidosReais").

#include "TRendAuferidasReais.h"

#include <exception>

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
    // The tax program guards this walk: a failure ends it and keeps the operations read so far.
    try {
        TColecao::CarregarDados(elemento, contexto);
    } catch (const std::exception&) {
    }
}
