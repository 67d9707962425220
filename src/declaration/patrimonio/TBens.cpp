// The statement of assets and rights.

#include "TBens.h"

TBens::TBens()
{
    LimparDados();
}

// The totals are the tax program's, kept as read (trimmed; empty when missing).
const TDescricaoElemento& TBens::Descricao() const
{
    using T = TBens;
    static const TDescricaoElemento d{{
        Fixo("tipoItens", "serpro.ppgd.irpf.bens.Bem"),
        Campo("totalExercicioAnterior", &T::FTotalExercicioAnterior, "0,00", "").Aparado(),
        Campo("totalExercicioAtual", &T::FTotalExercicioAtual, "0,00", "").Aparado(),
        Texto("ultimoIndiceGerado", &T::FUltimoIndiceGerado),
    }};
    return d;
}
