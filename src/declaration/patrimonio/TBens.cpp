// The statement of assets and rights.

#include "TBens.h"

#include <declaration/TDeclaracao.h>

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

std::unique_ptr<TMOBase> CriarBens()
{
    return std::make_unique<TBens>();
}

TBens& TDeclaracao::Bens()
{
    return Secao<TBens>(ESecao::Bens);
}

const TBens& TDeclaracao::Bens() const
{
    return Secao<TBens>(ESecao::Bens);
}
