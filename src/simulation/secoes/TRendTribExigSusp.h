#pragma once
// Income of a simulation from legal entities with suspended enforceability: the cash analysis
// block with the typed total and the document form.

#include "TSecaoSimulacao.h"

#include <analysis/caixa/TRendTribExigSusp.h>
#include <common/Valor.h>

#include <span>

namespace simulacao {

class TRendTribExigSusp : public TSecaoSimulacao<TRendTribExigSusp, caixa::TRendTribExigSusp>
{
public:
    static constexpr const char* ELEMENTO = "rendTribExigSusp";
    // The stored attributes, in the element's order.
    static std::span<const TCampoSecao<TRendTribExigSusp>> Campos();
    // The total of both lines, or the typed total with both cleared.
    void Calcular();

    bool FTotalManual = false;
};

}   // namespace simulacao
