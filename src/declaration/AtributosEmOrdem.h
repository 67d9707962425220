#pragma once
// The attributes of a block in the order the tax program writes them where that order is the
// order of their names (the foreign-currency calculation, the capital-gains sales): the
// attributes that twin blocks share and each one's own attributes, merged.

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
