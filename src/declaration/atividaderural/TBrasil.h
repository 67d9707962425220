#pragma once
// The rural activity in Brazil ("brasil"): properties, revenue and expenses, result assessment,
// herd movement and debts.

#include "TApuracaoResultado.h"
#include "TBlocoAtividadeRural.h"
#include "TReceitasDespesas.h"

class TBrasil final : public TBlocoAtividadeRural<TBrasil, TReceitasDespesas, TApuracaoResultado>
{
public:
    static constexpr const char* ELEMENTO = "brasil";
    static constexpr bool EXTERIOR = false;
};
