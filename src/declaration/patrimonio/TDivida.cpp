// One debt or encumbrance of the taxpayer.

#include "TDivida.h"

// Maps one debt's texts and money amounts to their attributes, after clearing them on
// construction.
TDivida::TDivida()
{
    LimparDados();
}

const TDescricaoElemento& TDivida::Descricao() const
{
    using T = TDivida;
    // The three Dinheiro amounts read as "0,00" when missing from the file.
    static const TDescricaoElemento d{{
        Texto("codigo", &T::FCodigo),
        Texto("discriminacao", &T::FDiscriminacao),
        Texto("indice", &T::FIndice),
        Dinheiro("valorExercicioAnterior", &T::FValorExercicioAnterior),
        Dinheiro("valorExercicioAtual", &T::FValorExercicioAtual),
        Dinheiro("valorPgtoAnual", &T::FValorPgtoAnual),
    }};
    return d;
}
