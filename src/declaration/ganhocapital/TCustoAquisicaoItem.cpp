// One part of the acquisition cost of a property sold (an item of "colCustoAquisicao").

#include "TCustoAquisicaoItem.h"

// Keeps one cost item as texts and ties each text to an XML attribute through the table that
// Descricao returns; the constructor clears the fields before first use. Amounts and percentages
// are texts too, so they need converting before arithmetic.
TCustoAquisicaoItem::TCustoAquisicaoItem()
{
    LimparDados();
}

const TDescricaoElemento& TCustoAquisicaoItem::Descricao() const
{
    using S = TCustoAquisicaoItem;
    // Built on the first call and shared by all items: it holds pointers to members, not values.
    static const TDescricaoElemento d{
        {
            Texto("ano", &S::FAno),
            Dinheiro("coeficienteCusto", &S::FCoeficienteCusto),
            Texto("mes", &S::FMes),
            Texto("numeroItem", &S::FNumeroItem),
            Dinheiro("percentualReducao7713", &S::FPercentualReducao7713),
            Dinheiro("percentualReducaoFR1", &S::FPercentualReducaoFR1),
            Dinheiro("percentualReducaoFR2", &S::FPercentualReducaoFR2),
            Dinheiro("valorGanhoBrutoParcela", &S::FValorGanhoBrutoParcela),
            Dinheiro("valorParcela", &S::FValorParcela),
            Dinheiro("valorReducao7713", &S::FValorReducao7713),
            Dinheiro("valorReducaoFR1", &S::FValorReducaoFR1),
            Dinheiro("valorReducaoFR2", &S::FValorReducaoFR2),
        },
        {},
    };
    return d;
}
