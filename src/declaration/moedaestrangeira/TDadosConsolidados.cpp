// Consolidated data of a mixed foreign-currency operation ("dadoConsolidadoReaisME", or an item of
// its collection).

#include "TDadosConsolidados.h"

TDadosConsolidados::TDadosConsolidados()
{
    LimparDados();
}

const TDescricaoElemento& TDadosConsolidados::Descricao() const
{
    using S = TDadosConsolidados;
    static const TDescricaoElemento d{
        {
            Texto("cpf", &S::Fcpf),
            Texto("data", &S::Fdata),
            Dinheiro("imposto1", &S::Fimposto1),
            Dinheiro("imposto2", &S::Fimposto2),
            Dinheiro("impostoConsolidado", &S::FimpostoConsolidado),
            Texto("numeroItem", &S::FnumeroItem),
        },
        {},
    };
    return d;
}
