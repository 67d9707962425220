// The buyers of a capital-gains sale ("adquirentes").

#include "TAdquirentes.h"

TAdquirentes::TAdquirentes()
{
    LimparDados();
}

const TDescricaoElemento& TAdquirentes::Descricao() const
{
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.gcap.adquirente.Adquirente"),
        },
        {},
    };
    return d;
}
