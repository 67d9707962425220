#pragma once
// The IRPF rules that do not change with the base year, in reais and per cent. The rules of each
// year (the annual table, the caps and the deductions) are in TTabelaIrpf.

#include "Valor.h"

// The simplified discount: this share of the taxable income, up to the year's cap.
inline constexpr Valor IRPF_DESC_SIMPL_PERC = Valor::Fixo("20");
// Cap of the employer's contribution for a domestic worker in the declaration's summary, in the
// base years whose rules still deduct it.
inline constexpr Valor IRPF_LIMITE_DEDUCAO_EMP_DOMESTICO = Valor::Fixo("1093.77");
