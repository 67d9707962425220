#pragma once
// One instalment of the reais calculation of a foreign-currency operation.

#include "TParcelaBase.h"

class TParcelaReal final : public TParcelaBase<TParcelaReal>
{
public:
    TParcelaReal() { LimparDados(); }

    static std::vector<TAtributo> AtributosProprios()
    {
        return {Texto("ultimaParcela", &TParcelaReal::FultimaParcela)};
    }

    MO_TEXTO(ultimaParcela)
};
