// The general consolidation of the foreign-currency gains ("colecaoDadoConsolidadoGeral").

#include "TDadosConsolidadoGeral.h"

// Describes a collection whose sole attribute is a constant; the data is in its
// TDadoConsolidadoGeral items.
TDadosConsolidadoGeral::TDadosConsolidadoGeral()
{
    LimparDados();
}

const TDescricaoElemento& TDadosConsolidadoGeral::Descricao() const
{
    // No member pointers are needed, as Fixo carries its own value.
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.moedaestrangeira.DadoConsolidadoGeral"),
        },
        {},
    };
    return d;
}
