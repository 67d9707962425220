// The instalments of the foreign-currency calculation of an operation
// ("colecaoParcelaApuracaoME").

#include "TParcelasME.h"

TParcelasME::TParcelasME()
{
    LimparDados();
}

const TDescricaoElemento& TParcelasME::Descricao() const
{
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.moedaestrangeira.rendme.ParcelaApuracaoME"),
        },
        {},
    };
    return d;
}
