// The public deed of an out-of-court inventory.

#include "TEscrituracaoPublica.h"

TEscrituracaoPublica::TEscrituracaoPublica()
{
    LimparDados();
}

// The values are kept as read; cleared (and missing from the file) the deed is written as the
// tax program writes a blank one, with the date mask " / / ".
const TDescricaoElemento& TEscrituracaoPublica::Descricao() const
{
    using T = TEscrituracaoPublica;
    static const TDescricaoElemento d{{
        Texto("cnpjCartorio", &T::FCnpjCartorio),
        Campo("dataLavratura", &T::FDataLavratura, " / / ", " / / "),
        Texto("folhas", &T::FFolhas),
        Texto("livro", &T::FLivro),
        Texto("municipio", &T::FMunicipio),
        Texto("nome", &T::FNome),
        Texto("uf", &T::FUf),
    }};
    return d;
}
