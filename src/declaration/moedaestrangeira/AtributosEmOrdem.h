#pragma once
// The attributes of the foreign-currency calculation blocks in the order the tax program writes
// them, which is the order of their names: a block's own attributes fall among the shared ones.

#include <declaration/TMOBase.h>

#include <algorithm>
#include <cstring>
#include <vector>

inline std::vector<TAtributo> AtributosEmOrdem(std::vector<TAtributo> comuns,
                                               const std::vector<TAtributo>& proprios)
{
    comuns.insert(comuns.end(), proprios.begin(), proprios.end());
    std::sort(comuns.begin(), comuns.end(), [](const TAtributo& a, const TAtributo& b) {
        return std::strcmp(a.Nome, b.Nome) < 0;
    });
    return comuns;
}
