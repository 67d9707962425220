// One person who receives alimony from the taxpayer.

#include "TAlimentando.h"

TAlimentando::TAlimentando()
{
    LimparDados();
}

const TDescricaoElemento& TAlimentando::Descricao() const
{
    using T = TAlimentando;
    static const TDescricaoElemento d{{
        Texto("cpf", &T::FCpf),
        Texto("dtNascimento", &T::FDataNascimento),
        Texto("nome", &T::FNome),
        Texto("residente", &T::FResidente),
    }};
    return d;
}
