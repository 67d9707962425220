// The parts of the acquisition cost of a property sold ("colCustoAquisicao").

#include "TCustoAquisicao.h"

TCustoAquisicao::TCustoAquisicao()
{
    LimparDados();
}

const TDescricaoElemento& TCustoAquisicao::Descricao() const
{
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.ganhosdecapital.ItemDadosReforma"),
        },
        {},
    };
    return d;
}
