// The instalments of a share sale with their totals ("colecaoParcelaAlienacao").

#include "TColecaoParcelaAlienacao.h"

TColecaoParcelaAlienacao::TColecaoParcelaAlienacao()
{
    // Runs after the total fields are constructed, so a new collection starts with them cleared.
    LimparDados();
}

const TDescricaoElemento& TColecaoParcelaAlienacao::Descricao() const
{
    using S = TColecaoParcelaAlienacao;
    // Nine rows bind the totals to fields, while "tipoItens" is a constant with no field behind
    // it. The totals are attributes of the collection element itself. In byte order
    // "impostoDevido2Total" precedes "impostoDevidoTotal", since a digit sorts before a letter.
    static const TDescricaoElemento d{
        {
            Dinheiro("custoAquisicaoProporcionalTotal", &S::FCustoAquisicaoProporcionalTotal),
            Dinheiro("custoCorretagemTotal", &S::FCustoCorretagemTotal),
            Dinheiro("ganhoProporcionalTotal", &S::FGanhoProporcionalTotal),
            Dinheiro("impostoDevido2Total", &S::FImpostoDevido2Total),
            Dinheiro("impostoDevidoTotal", &S::FImpostoDevidoTotal),
            Dinheiro("impostoPagoTotal", &S::FImpostoPagoTotal),
            Dinheiro("irrfLei110332004Total", &S::FIrrfLei110332004Total),
            Fixo("tipoItens", "serpro.ppgd.irpf.gcap.alienacao.ParcelaAlienacao"),
            Dinheiro("valorLiquidoAlienacaoTotal", &S::FValorLiquidoAlienacaoTotal),
            Dinheiro("valorRecebidoTotal", &S::FValorRecebidoTotal),
        },
        {},
    };
    return d;
}
