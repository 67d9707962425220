// The instalments of the reais calculation of an operation ("colecaoParcelaApuracaoReais").

#include "TParcelasReais.h"

TParcelasReais::TParcelasReais()
{
    LimparDados();
}

const TDescricaoElemento& TParcelasReais::Descricao() const
{
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.moedaestrangeira.rendreais.ParcelaApuracaoReais"),
        },
        {},
    };
    return d;
}
