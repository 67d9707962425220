// One rural asset.

#include "TARBem.h"

// Ties the attributes of one rural asset to its text fields and, on loading, lets the current
// year's value stand in for a missing "valor".
TARBem::TARBem()
{
    LimparDados();
}

const TDescricaoElemento& TARBem::Descricao() const
{
    using T = TARBem;
    static const TDescricaoElemento d{{
        Texto("codigo", &T::FCodigo),
        Texto("discriminacao", &T::FDiscriminacao),
        Texto("indice", &T::FIndice),
        Texto("nomePais", &T::FNomePais),
        Texto("pais", &T::FPais),
        Campo("valor", &T::FValor, "", "0,00"),
        Texto("valorExercicioAnterior", &T::FValorExercicioAnterior),
        Texto("valorExercicioAtual", &T::FValorExercicioAtual),
    }};
    return d;
}

void TARBem::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    TMOSecao::CarregarDados(elemento, contexto);
    // Runs after the base load, since it replaces the field that load handles:
    // valorExercicioAtual="10,00" without "valor" gives FValor "10,00". A "valor" that is present
    // but empty still counts as present.
    if (!elemento.attribute("valor")) {
        const pugi::xml_attribute atual = elemento.attribute("valorExercicioAtual");
        if (atual)
            FValor = QString::fromUtf8(atual.value());
    }
}
