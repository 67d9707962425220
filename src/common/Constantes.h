#pragma once
// The tax rules of the annual IRPF table and of the deductions, in reais and per cent.

#include "Valor.h"

inline constexpr Valor IRPF_FAIXA1_DE = Valor::Fixo("22847.77");
inline constexpr Valor IRPF_FAIXA1_ATE = Valor::Fixo("33919.80");
inline constexpr Valor IRPF_FAIXA1_PERC = Valor::Fixo("7.5");
inline constexpr Valor IRPF_FAIXA1_DEDUCAO = Valor::Fixo("1713.58");
inline constexpr Valor IRPF_FAIXA2_DE = Valor::Fixo("33919.81");
inline constexpr Valor IRPF_FAIXA2_ATE = Valor::Fixo("45012.60");
inline constexpr int IRPF_FAIXA2_PERC = 15;
inline constexpr Valor IRPF_FAIXA2_DEDUCAO = Valor::Fixo("4257.57");
inline constexpr Valor IRPF_FAIXA3_DE = Valor::Fixo("45012.61");
inline constexpr Valor IRPF_FAIXA3_ATE = Valor::Fixo("55976.16");
inline constexpr Valor IRPF_FAIXA3_PERC = Valor::Fixo("22.5");
inline constexpr Valor IRPF_FAIXA3_DEDUCAO = Valor::Fixo("7633.51");
inline constexpr Valor IRPF_FAIXA4_ACIMA_DE = Valor::Fixo("55976.16");
inline constexpr Valor IRPF_FAIXA4_PERC = Valor::Fixo("27.5");
inline constexpr Valor IRPF_FAIXA4_DEDUCAO = Valor::Fixo("10432.32");
inline constexpr Valor IRPF_DESC_SIMPL_LIMITE = Valor::Fixo("16754.34");
inline constexpr Valor IRPF_DEDUCAO_POR_DEPEND = Valor::Fixo("2275.08");
inline constexpr Valor IRPF_LIMITE_DEDUCAO_INSTRUCAO = Valor::Fixo("3561.50");
inline constexpr Valor IRPF_LIMITE_DEDUCAO_EMP_DOMESTICO = Valor::Fixo("1093.77");
