// The tax program's digest of a declaration.

#include "TResumo.h"

// Puts the four parts of the digest together as child elements. The section has no attributes of
// its own, so its content lies in the parts that SubElemento returns.
TResumo::TResumo()
{
    LimparDados();
}

const TDescricaoElemento& TResumo::Descricao() const
{
    static const TDescricaoElemento d{{},
                                      {"outrasInformacoes", "calculoImposto",
                                       "rendimentosTributaveisDeducoes",
                                       "identificadorDeclaracao"}};
    return d;
}

// The cases follow the order of the names in Descricao; both must change together.
TMOBase* TResumo::SubElemento(int indice)
{
    switch (indice) {
    case 0: return &FOutrasInformacoes;
    case 1: return &FCalculoImposto;
    case 2: return &FRendimentosTributaveisDeducoes;
    case 3: return &FIdentificadorDeclaracao;
    default: return nullptr;
    }
}
