// Consolidated tax values of a capital-gains sale ("consolidacao").

#include "TConsolidacao.h"

TConsolidacao::TConsolidacao()
{
    // Puts the nine amounts in their cleared state, so a sale without this element still has
    // defined values.
    LimparDados();
}

const TDescricaoElemento& TConsolidacao::Descricao() const
{
    using S = TConsolidacao;
    // Every row is an amount. The similar names differ in meaning and must be bound with care:
    // "impPagarTotal" is tied to FimpPagarTotal and "impPagoTotal" to FimpPagoTotal.
    static const TDescricaoElemento d{
        {
            Dinheiro("impPagarDevidoRefExercicio", &S::FimpPagarDevidoRefExercicio),
            Dinheiro("impPagarDifAnosAnteriores", &S::FimpPagarDifAnosAnteriores),
            Dinheiro("impPagarDifAnosPosteriores", &S::FimpPagarDifAnosPosteriores),
            Dinheiro("impPagarRefExercicio", &S::FimpPagarRefExercicio),
            Dinheiro("impPagarTotal", &S::FimpPagarTotal),
            Dinheiro("impPagoTotal", &S::FimpPagoTotal),
            Dinheiro("impRetidoFonte", &S::FimpRetidoFonte),
            Dinheiro("rendIsentosTotal", &S::FrendIsentosTotal),
            Dinheiro("rendTribExclusivaTotal", &S::FrendTribExclusivaTotal),
        },
        {},
    };
    return d;
}
