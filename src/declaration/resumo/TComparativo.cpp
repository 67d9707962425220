// The tax program's comparison of the complete and the simplified model.

#include "TComparativo.h"

TComparativo::TComparativo()
{
    LimparDados();
}

// An attribute missing from the file takes its cleared value and the load goes on: one missing
// figure of the comparison must not cost the whole declaration.
const TDescricaoElemento& TComparativo::Descricao() const
{
    using T = TComparativo;
    static const TDescricaoElemento d{{
        Dinheiro("baseCalcCompleta", &T::FBaseCalcCompleta),
        Dinheiro("baseCalcSimplificada", &T::FBaseCalcSimplificada),
        Dinheiro("impRestituirCompleta", &T::FImpRestituirCompleta),
        Dinheiro("impRestituirSimplificada", &T::FImpRestituirSimplificada),
        Dinheiro("saldoPagarCompleta", &T::FSaldoPagarCompleta),
        Dinheiro("saldoPagarSimplificada", &T::FSaldoPagarSimplificada),
        Dinheiro("totalRendTribCompleta", &T::FTotalRendTribCompleta),
        Dinheiro("totalRendTribSimplificada", &T::FTotalRendTribSimplificada),
    }};
    return d;
}
