// The alimony detail of a cumulatively received income.

#include "TPensaoAlimenticia.h"

// Keeps a list of alimony entries with their total text, and notes in FLido whether the detail was
// loaded. Clearing resets the mark and loading sets it.
TPensaoAlimenticia::TPensaoAlimenticia()
{
    LimparDados();
}

const TDescricaoElemento& TPensaoAlimenticia::Descricao() const
{
    using T = TPensaoAlimenticia;
    static const TDescricaoElemento d{
        {
            Fixo("tipoItens", "serpro.ppgd.irpf.ItemQuadroPensaoAlimenticia"),
            Campo("totais", &T::FTotais, "", "0,00"),
        },
        {},
        true};
    return d;
}

void TPensaoAlimenticia::LimparDados()
{
    TColecao::LimparDados();
    FLido = false;
}

void TPensaoAlimenticia::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    TColecao::CarregarDados(elemento, contexto);
    // Set even when the element holds no entries, which tells an empty detail from an absent one.
    FLido = true;
}
