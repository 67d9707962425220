// The persons for whom the capital-gains statement is made ("declarantes").

#include "TDeclarantes.h"

TDeclarantes::TDeclarantes()
{
    LimparDados();
}

const TDescricaoElemento& TDeclarantes::Descricao() const
{
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.ganhosdecapital.IdentificacaoDeclaranteGCAP"),
        },
        {},
    };
    return d;
}
