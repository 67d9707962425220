// The summary's taxable income and deductions ("rendimentosTributaveisDeducoes"). An absent
// value reads "0.00", with a full stop, as the tax program's files have it.

#include "TResumoRendimentosTributaveisDeducoes.h"

// Clears each new object and maps its income and deduction fields to their external names. Every
// entry has the same shape, with "0.00" as its default; only the FAPI deduction also answers to a
// second name. The table is static and holds member pointers, so all objects share it while each
// keeps its own values.
TResumoRendimentosTributaveisDeducoes::TResumoRendimentosTributaveisDeducoes()
{
    LimparDados();
}

// Built on the first call and never changed afterwards; the returned reference stays valid until
// the program ends.
const TDescricaoElemento& TResumoRendimentosTributaveisDeducoes::Descricao() const
{
    using T = TResumoRendimentosTributaveisDeducoes;
    // Keep the full stop in these defaults even though neighbouring sections use "0,00".
    // LidoTambemComo concerns reading only: "previdenciaFAPI" remains the entry's own name, and
    // dropping the alias would lose the deduction from files that carry "previdencia".
    static const TDescricaoElemento d{{
        Campo("dependentes", &T::FDependentes, "", "0.00").Aparado(),
        Campo("despesasInstrucao", &T::FDespesasInstrucao, "", "0.00").Aparado(),
        Campo("despesasMedicas", &T::FDespesasMedicas, "", "0.00").Aparado(),
        Campo("livroCaixa", &T::FLivroCaixa, "", "0.00").Aparado(),
        Campo("pensaoAlimenticia", &T::FPensaoAlimenticia, "", "0.00").Aparado(),
        Campo("pensaoAlimenticiaRRA", &T::FPensaoAlimenticiaRRA, "", "0.00").Aparado(),
        Campo("pensaoCartoral", &T::FPensaoCartoral, "", "0.00").Aparado(),
        // Older files carry the FAPI deduction as "previdencia".
        Campo("previdenciaFAPI", &T::FPrevidenciaFAPI, "", "0.00")
            .Aparado()
            .LidoTambemComo("previdencia"),
        Campo("previdenciaOficial", &T::FPrevidenciaOficial, "", "0.00").Aparado(),
        Campo("previdenciaOficialRRA", &T::FPrevidenciaOficialRRA, "", "0.00").Aparado(),
        Campo("rendRecebidoAcmDependentes", &T::FRendRecebidoAcmDependentes, "", "0.00").Aparado(),
        Campo("rendRecebidoAcmTitular", &T::FRendRecebidoAcmTitular, "", "0.00").Aparado(),
        Campo("rendRecebidoPFEXTDependentes", &T::FRendRecebidoPFEXTDependentes, "", "0.00")
            .Aparado(),
        Campo("rendRecebidoPFEXTTitular", &T::FRendRecebidoPFEXTTitular, "", "0.00").Aparado(),
        Campo("rendRecebidoPJDependentes", &T::FRendRecebidoPJDependentes, "", "0.00").Aparado(),
        Campo("rendRecebidoPJTitular", &T::FRendRecebidoPJTitular, "", "0.00").Aparado(),
        Campo("rendTributavelAR", &T::FRendTributavelAR, "", "0.00").Aparado(),
        Campo("totalDeducoes", &T::FTotalDeducoes, "", "0.00").Aparado(),
        Campo("totalRendimentos", &T::FTotalRendimentos, "", "0.00").Aparado(),
    }};
    return d;
}
