// The statement of debts and encumbrances.

#include "TDividas.h"

TDividas::TDividas()
{
    LimparDados();
}

// The totals are the tax program's, kept as read (trimmed; "0,00" when missing).
const TDescricaoElemento& TDividas::Descricao() const
{
    using T = TDividas;
    static const TDescricaoElemento d{{
        Fixo("tipoItens", "serpro.ppgd.irpf.dividas.Divida"),
        Dinheiro("totalExercicioAnterior", &T::FTotalExercicioAnterior).Aparado(),
        Dinheiro("totalExercicioAtual", &T::FTotalExercicioAtual).Aparado(),
        Dinheiro("totalPgtoAnual", &T::FTotalPgtoAnual).Aparado(),
        Texto("ultimoIndiceGerado", &T::FUltimoIndiceGerado),
    }};
    return d;
}
