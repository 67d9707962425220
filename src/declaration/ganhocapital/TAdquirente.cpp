// One buyer of a capital-gains sale (an item of "adquirentes").

#include "TAdquirente.h"

TAdquirente::TAdquirente()
{
    LimparDados();
}

const TDescricaoElemento& TAdquirente::Descricao() const
{
    using S = TAdquirente;
    static const TDescricaoElemento d{
        {
            Texto("ni", &S::FNi),
            Texto("nome", &S::FNome),
        },
        {},
    };
    return d;
}
