#pragma once
// One month of the holder's income from individuals and abroad (a month element of
// "rendPFTitular").

#include "TRendPFMesBase.h"

class TRendPFItem final : public TRendPFMesBase<TRendPFItem>
{
public:
    static constexpr const char* MES_LIMPO = "0,00";
};
