// One rural debt.

#include "TARDivida.h"

// Ties the three attributes of a rural debt to their fields, the two amounts as money and the
// description as text.
TARDivida::TARDivida()
{
    LimparDados();
}

const TDescricaoElemento& TARDivida::Descricao() const
{
    using T = TARDivida;
    static const TDescricaoElemento d{{
        Dinheiro("contraidasAteExercicioAnterior", &T::FContraidasAteExercicioAnterior),
        Dinheiro("contraidasAteExercicioAtual", &T::FContraidasAteExercicioAtual),
        Texto("discriminacao", &T::FDiscriminacao),
    }};
    return d;
}
