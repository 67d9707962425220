#pragma once
// One month of a dependant's income from individuals and abroad (a month element of
// "rendimentos").

#include "TRendPFMesBase.h"

class TRendPFDepItem final : public TRendPFMesBase<TRendPFDepItem>
{
public:
    static constexpr const char* MES_LIMPO = "0";   // a new month is January
};
