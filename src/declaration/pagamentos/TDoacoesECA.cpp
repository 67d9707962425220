// The donations to the funds for children and adolescents.

#include "TDoacoesECA.h"

TDoacoesECA::TDoacoesECA()
{
    LimparDados();
}

// The two totals are cleared to "0,00" but read as empty when the file lacks them.
const TDescricaoElemento& TDoacoesECA::Descricao() const
{
    using T = TDoacoesECA;
    static const TDescricaoElemento d{{
        Fixo("tipoItens", "serpro.ppgd.irpf.eca.EstatutoCriancaAdolescente"),
        Campo("totalDeducaoIncentivoBruto", &T::FTotalDeducaoIncentivoBruto, "0,00", ""),
        Campo("totalDeducaoIncentivoLiquido", &T::FTotalDeducaoIncentivoLiquido, "0,00", ""),
    }};
    return d;
}
