// The spouse summary of a declaration.

#include "TDadosConjuge.h"

TDadosConjuge::TDadosConjuge()
{
    LimparDados();
}

const TDescricaoElemento& TDadosConjuge::Descricao() const
{
    using T = TDadosConjuge;
    // Built on the first call and shared by all objects of the class, which works because the
    // entries hold pointers to members, not values. The kind differs by entry: amounts use
    // Dinheiro, the CPF uses Texto and "decEntregou" uses Flag.
    static const TDescricaoElemento d{{
        Dinheiro("baseCalculoImposto", &T::FBaseCalculoImposto),
        Dinheiro("carneComImpComplementar", &T::FCarneComImpComplementar),
        Texto("cpfConjuge", &T::FCpfConjuge),
        Flag("decEntregou", &T::FDecEntregou),
        Dinheiro("impRetidoFonte", &T::FImpRetidoFonte),
        Dinheiro("rendIsentoNaoTributaveis", &T::FRendIsentoNaoTributaveis),
        Dinheiro("rendPJExigibilidadeSuspensa", &T::FRendPJExigibilidadeSuspensa),
        Dinheiro("rendSujeitosTribExcl", &T::FRendSujeitosTribExcl),
        Dinheiro("resultado", &T::FResultado),
    }};
    return d;
}
