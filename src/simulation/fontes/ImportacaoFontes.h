#pragma once
// The income sources found in a declaration: legal-entity income, self-employed work by payer,
// other income from individuals and abroad, income received cumulatively and exempt pensions,
// for the holder and the simulation's dependants.

#include "TRegistroFontePagadora.h"

#include <platform/Resultado.h>

#include <vector>

class TDeclaracao;

namespace simulacao {

class TDependentes;

// The sources in the order they are added, without ids. A month of receipt or a number of
// months that does not read fails, naming the payer, and gives nothing.
Resultado<std::vector<TRegistroFontePagadora>> ImportarFontes(const TDeclaracao& declaracao,
                                                              const TDependentes& dependentes);

}   // namespace simulacao
