// The spouse summary of a declaration.

#include "TDadosConjuge.h"

#include <declaration/TDeclaracao.h>

TDadosConjuge::TDadosConjuge()
{
    LimparDados();
}

const TDescricaoElemento& TDadosConjuge::Descricao() const
{
    using T = TDadosConjuge;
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

std::unique_ptr<TMOBase> CriarDadosConjuge()
{
    return std::make_unique<TDadosConjuge>();
}

TDadosConjuge& TDeclaracao::DadosConjuge()
{
    return Secao<TDadosConjuge>(ESecao::DadosConjuge);
}

const TDadosConjuge& TDeclaracao::DadosConjuge() const
{
    return Secao<TDadosConjuge>(ESecao::DadosConjuge);
}
