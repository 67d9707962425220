// One dependant of the taxpayer.

#include "TDependente.h"

TDependente::TDependente()
{
    LimparDados();
}

const TDescricaoElemento& TDependente::Descricao() const
{
    using T = TDependente;
    // Two attributes differ from their members: "cpfDependente" fills FCpf and
    // "indSaidaPaisMesmaData" fills FSaidaPaisMesmaData. The pairing here is what links them.
    static const TDescricaoElemento d{{
        Texto("codigo", &T::FCodigo),
        Texto("cpfDependente", &T::FCpf),
        Texto("dataNascimento", &T::FDataNascimento),
        Texto("indSaidaPaisMesmaData", &T::FSaidaPaisMesmaData),
        Texto("nome", &T::FNome),
    }};
    return d;
}
