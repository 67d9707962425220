/*
 * Adds to the calculation fields inherited from TDadosCalculoME the two that exist only on the
 * foreign-currency side, and hands their descriptions over through a static function.
 */
#pragma once
// Calculation data in foreign currency of a foreign-currency operation ("dadoME").

#include "TDadosCalculoME.h"

class TDadosME final : public TDadosCalculoME<TDadosME>
{
public:
    TDadosME() { LimparDados(); }

    // The counterpart in TDadosReais is an empty string, so code shared by both classes must not
    // assume one value.
    static constexpr const char* ALIENACAO_AUSENTE = "0,00";
    static std::vector<TAtributo> AtributosProprios()
    {
        using S = TDadosME;
        return {
            Dinheiro("cotacaoVista", &S::FcotacaoVista),
            Dinheiro("ganhoCapital1Reais", &S::FganhoCapital1Reais),
        };
    }

    MO_TEXTO(cotacaoVista)
    MO_TEXTO(ganhoCapital1Reais)
};
