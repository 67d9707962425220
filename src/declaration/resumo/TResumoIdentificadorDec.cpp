// The summary's identification of the declaration: written as "identificadorDeclaracao" in the
// summary and as "identificadorDec" inside "calculoImposto" (two independent objects).

#include "TResumoIdentificadorDec.h"

// Clears each new object and publishes one table that ties external names to members of this
// class. The table stores member pointers rather than values, so a single copy serves both
// independent objects that the summary holds. A field takes part in whatever walks the table only
// through its entry there, so a new MO_TEXTO member needs a matching line.
TResumoIdentificadorDec::TResumoIdentificadorDec()
{
    LimparDados();
}

// Returns a reference to a table that is built on the first call and lives until the program ends,
// so callers may keep it.
const TDescricaoElemento& TResumoIdentificadorDec::Descricao() const
{
    using T = TResumoIdentificadorDec;
    // Entry order is part of the format: "numReciboTransmitido" has to stay at the end. Renaming a
    // quoted name changes the written file, while renaming a member does not.
    static const TDescricaoElemento d{{
        Texto("cpf", &T::FCpf).Aparado(),
        Texto("dataUltimoAcesso", &T::FDataUltimoAcesso).Aparado(),
        Texto("declaracaoRetificadora", &T::FDeclaracaoRetificadora).Aparado(),
        Texto("enderecoDiferente", &T::FEnderecoDiferente).Aparado(),
        Texto("exercicio", &T::FExercicio).Aparado(),
        Texto("inUtilizouAPP", &T::FInUtilizouAPP).Aparado(),
        Texto("inUtilizouAssistidaFontePagadora", &T::FInUtilizouAssistidaFontePagadora).Aparado(),
        Texto("inUtilizouAssistidaPlanoSaude", &T::FInUtilizouAssistidaPlanoSaude).Aparado(),
        Texto("inUtilizouOnLine", &T::FInUtilizouOnLine).Aparado(),
        Texto("inUtilizouPGD", &T::FInUtilizouPGD).Aparado(),
        Texto("inUtilizouRascunho", &T::FInUtilizouRascunho).Aparado(),
        Texto("inUtilizouSalvarRecuperarOnLine", &T::FInUtilizouSalvarRecuperarOnLine).Aparado(),
        Texto("nome", &T::FNome).Aparado(),
        Texto("numReciboDecRetif", &T::FNumReciboDecRetif).Aparado(),
        Texto("numeroReciboDecAnterior", &T::FNumeroReciboDecAnterior).Aparado(),
        Campo("prepreenchida", &T::FPrepreenchida, "", "N").Aparado(),
        Texto("resultadoDeclaracao", &T::FResultadoDeclaracao).Aparado(),
        Texto("tipoDeclaracao", &T::FTipoDeclaracao).Aparado(),
        Texto("tipoDeclaracaoAES", &T::FTipoDeclaracaoAES).Aparado(),
        Texto("tpIniciada", &T::FTpIniciada).Aparado(),
        Texto("transmitida", &T::FTransmitida).Aparado(),
        Texto("versaoBeta", &T::FVersaoBeta).Aparado(),
        // Written last, after "versaoBeta", as the tax program does.
        Campo("numReciboTransmitido", &T::FNumReciboTransmitido, "0000000000", "0000000000")
            .Aparado(),
    }};
    return d;
}
