// The donations made by the taxpayer.

#include "TDoacoes.h"

TDoacoes::TDoacoes()
{
    LimparDados();
}

// "ultimoIndiceGerado" is cleared to the empty text but read as "0,00" when the file lacks it.
const TDescricaoElemento& TDoacoes::Descricao() const
{
    using T = TDoacoes;
    static const TDescricaoElemento d{{
        Fixo("tipoItens", "serpro.ppgd.irpf.doacoes.Doacao"),
        Campo("totalDeducaoIncentivo", &T::FTotalDeducaoIncentivo, "0,0000", "0,0000"),
        Campo("ultimoIndiceGerado", &T::FUltimoIndiceGerado, "", "0,00"),
    }};
    return d;
}
