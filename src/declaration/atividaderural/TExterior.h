#pragma once
// The rural activity abroad ("exterior"): properties, revenue and expenses per country, result
// assessment, herd movement and debts.

#include "TApuracaoResultadoExt.h"
#include "TBlocoAtividadeRural.h"
#include "TReceitasDespesasExt.h"

class TExterior final
    : public TBlocoAtividadeRural<TExterior, TReceitasDespesasExt, TApuracaoResultadoExt>
{
public:
    static constexpr const char* ELEMENTO = "exterior";
    static constexpr bool EXTERIOR = true;
};
