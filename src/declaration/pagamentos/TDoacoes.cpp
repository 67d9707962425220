// The donations made by the taxpayer.

#include "TDoacoes.h"

#include <declaration/TDeclaracao.h>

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

std::unique_ptr<TMOBase> CriarDoacoes()
{
    return std::make_unique<TDoacoes>();
}

TDoacoes& TDeclaracao::Doacoes()
{
    return Secao<TDoacoes>(ESecao::Doacoes);
}

const TDoacoes& TDeclaracao::Doacoes() const
{
    return Secao<TDoacoes>(ESecao::Doacoes);
}
