// The foreign-currency operations tied to income earned in foreign currency
// ("rendAuferidosMoedaEstrangeira").

#include "TRendAuferidasME.h"

TRendAuferidasME::TRendAuferidasME()
{
    LimparDados();
}

const TDescricaoElemento& TRendAuferidasME::Descricao() const
{
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.moedaestrangeira.rendme.ItemDadosRendME"),
        },
        {},
        true,
    };
    return d;
}
