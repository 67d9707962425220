// The consolidated data records of a mixed foreign-currency operation
// ("colecaoDadoConsolidadoReaisME").

#include "TColecaoDadosConsolidados.h"

TColecaoDadosConsolidados::TColecaoDadosConsolidados()
{
    LimparDados();
}

const TDescricaoElemento& TColecaoDadosConsolidados::Descricao() const
{
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens",
                 "serpro.ppgd.irpf.moedaestrangeira.rendreaisme.DadoConsolidadoReaisME"),
        },
        {},
    };
    return d;
}
