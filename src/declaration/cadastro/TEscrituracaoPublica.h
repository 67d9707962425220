#pragma once
// The public deed of an out-of-court inventory ("escrituracaoPublica" inside "espolio").

#include <declaration/TMOBase.h>

class TEscrituracaoPublica final : public TMOSecao<TEscrituracaoPublica>
{
public:
    TEscrituracaoPublica();
    const TDescricaoElemento& Descricao() const override;

    MO_TEXTO(CnpjCartorio)
    MO_TEXTO(DataLavratura)
    MO_TEXTO(Folhas)
    MO_TEXTO(Livro)
    MO_TEXTO(Municipio)
    MO_TEXTO(Nome)
    MO_TEXTO(Uf)
};
