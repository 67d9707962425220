/*
 * Extends the common instalment with three amounts of the foreign-currency calculation.
 */
#pragma once
// One instalment of the foreign-currency calculation of a foreign-currency operation.

#include "TParcelaBase.h"

class TParcelaME final : public TParcelaBase<TParcelaME>
{
public:
    TParcelaME() { LimparDados(); }

    // TParcelaBase calls this while building its table. Names already listed there must not be
    // repeated here, or the joined lists would hold them twice.
    static std::vector<TAtributo> AtributosProprios()
    {
        using S = TParcelaME;
        return {
            Dinheiro("cotacaoDolar", &S::FcotacaoDolar),
            Dinheiro("ganhoCapital1Real", &S::FganhoCapital1Real),
            Dinheiro("totalReducaoParcela", &S::FtotalReducaoParcela),
        };
    }

    MO_TEXTO(cotacaoDolar)
    MO_TEXTO(ganhoCapital1Real)
    MO_TEXTO(totalReducaoParcela)
};
