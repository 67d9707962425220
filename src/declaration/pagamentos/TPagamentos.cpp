// The payments made by the taxpayer.

#include "TPagamentos.h"

// Describes the payments element: the fixed item class, seven money totals and the last index
// generated. The constructor clears the fields through this description's section.
TPagamentos::TPagamentos()
{
    LimparDados();
}

const TDescricaoElemento& TPagamentos::Descricao() const
{
    using T = TPagamentos;
    // Built on the first call and shared by every instance, so it holds member pointers, not
    // values.
    static const TDescricaoElemento d{{
        Fixo("tipoItens", "serpro.ppgd.irpf.pagamentos.Pagamento"),
        Dinheiro("totalContribEmpregadoDomestico", &T::FTotalContribEmpregadoDomestico),
        Dinheiro("totalContribuicaoFAPI", &T::FTotalContribuicaoFAPI),
        Dinheiro("totalContribuicaoFunpresp", &T::FTotalContribuicaoFunpresp),
        Dinheiro("totalDeducoesInstrucao", &T::FTotalDeducoesInstrucao),
        Dinheiro("totalDespesasMedicas", &T::FTotalDespesasMedicas),
        Dinheiro("totalPensao", &T::FTotalPensao),
        Dinheiro("totalPensaoCartoral", &T::FTotalPensaoCartoral),
        Texto("ultimoIndiceGerado", &T::FUltimoIndiceGerado),
    }};
    return d;
}
