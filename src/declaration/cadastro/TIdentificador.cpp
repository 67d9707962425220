// The tax program's identification copy of a declaration.

#include "TIdentificador.h"

TIdentificador::TIdentificador()
{
    // Gives the fields their cleared values before any load, so a new object already holds ten
    // zeros in FNumReciboTransmitido.
    LimparDados();
}

const TDescricaoElemento& TIdentificador::Descricao() const
{
    using T = TIdentificador;
    // The order of the entries is the order of writing, so a new attribute has to be put at its
    // place in the element and not just at the end. The last two arguments of Campo are the
    // cleared value and the value for an attribute missing from the file. Both are ten zeros here,
    // so a test for empty text does not tell whether a transmitted receipt number is present.
    static const TDescricaoElemento d{{
        Texto("cpf", &T::Fcpf),
        Texto("dataUltimoAcesso", &T::FdataUltimoAcesso),
        Texto("declaracaoRetificadora", &T::FdeclaracaoRetificadora),
        Texto("enderecoDiferente", &T::FenderecoDiferente),
        Texto("exercicio", &T::Fexercicio),
        Texto("inUtilizouAPP", &T::FinUtilizouAPP),
        Texto("inUtilizouAssistidaFontePagadora", &T::FinUtilizouAssistidaFontePagadora),
        Texto("inUtilizouAssistidaPlanoSaude", &T::FinUtilizouAssistidaPlanoSaude),
        Texto("inUtilizouOnLine", &T::FinUtilizouOnLine),
        Texto("inUtilizouPGD", &T::FinUtilizouPGD),
        Texto("inUtilizouRascunho", &T::FinUtilizouRascunho),
        Texto("inUtilizouSalvarRecuperarOnLine", &T::FinUtilizouSalvarRecuperarOnLine),
        Texto("nome", &T::Fnome),
        Texto("numReciboDecRetif", &T::FnumReciboDecRetif),
        Texto("numeroReciboDecAnterior", &T::FnumeroReciboDecAnterior),
        Texto("prepreenchida", &T::Fprepreenchida),
        Texto("resultadoDeclaracao", &T::FresultadoDeclaracao),
        Texto("tipoDeclaracao", &T::FtipoDeclaracao),
        Texto("tipoDeclaracaoAES", &T::FtipoDeclaracaoAES),
        Texto("tpIniciada", &T::FtpIniciada),
        Texto("transmitida", &T::Ftransmitida),
        Texto("versaoBeta", &T::FversaoBeta),
        // Written last, out of alphabetical order, as the tax program does.
        Campo("numReciboTransmitido", &T::FNumReciboTransmitido, "0000000000", "0000000000"),
    }};
    return d;
}
