// One record of the general consolidation of the foreign-currency gains.

#include "TDadoConsolidadoGeral.h"

// Keeps one consolidation record as texts, cleared on construction.
TDadoConsolidadoGeral::TDadoConsolidadoGeral()
{
    LimparDados();
}

const TDescricaoElemento& TDadoConsolidadoGeral::Descricao() const
{
    using S = TDadoConsolidadoGeral;
    // The tax number goes through Texto and the five amounts through Dinheiro; the empty second
    // list means no child elements.
    static const TDescricaoElemento d{
        {
            Texto("cpf", &S::Fcpf),
            Dinheiro("exclusivoBens", &S::FexclusivoBens),
            Dinheiro("exclusivoEspecie", &S::FexclusivoEspecie),
            Dinheiro("impostoBens", &S::FimpostoBens),
            Dinheiro("impostoEspecie", &S::FimpostoEspecie),
            Dinheiro("isentoBens", &S::FisentoBens),
        },
        {},
    };
    return d;
}
