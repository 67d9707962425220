#pragma once
// One sale of a movable asset of the capital-gains statement (an item of "bensMoveis").

#include "TBemAlienadoGcap.h"

class TBemMovel final : public TBemAlienadoGcap<TBemMovel>
{
public:
    static constexpr const char* VALOR_LIMPO = "";

    TBemMovel() { LimparDados(); }

    static std::vector<TAtributo> AtributosProprios()
    {
        using S = TBemMovel;
        return {
            Texto("flagSemRegistroPublico", &S::FflagSemRegistroPublico),
            Texto("indAlienacaoAnoAnterior", &S::FindAlienacaoAnoAnterior),
        };
    }
    static std::vector<const char*> FilhosProprios() { return {}; }
    TMOBase* FilhoProprio(int /*indice*/) { return nullptr; }

    MO_TEXTO(flagSemRegistroPublico)
    MO_TEXTO(indAlienacaoAnoAnterior)
};
