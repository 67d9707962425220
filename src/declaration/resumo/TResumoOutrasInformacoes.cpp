// The summary's other information ("outrasInformacoes"): patrimony totals, exempt and
// exclusively taxed income, capital-gains and variable-income tax.

#include "TResumoOutrasInformacoes.h"

// Clears each new object and describes the section as a table of external names, member pointers
// and default texts. The defaults are text, not numbers: amounts use "0,00" with a comma, whereas
// the taxable income section of the same summary uses "0.00", so the two must not be merged into
// one constant.
TResumoOutrasInformacoes::TResumoOutrasInformacoes()
{
    LimparDados();
}

// The table is a function-local static, so it is built once, shared by all objects of the class
// and valid until the program ends.
const TDescricaoElemento& TResumoOutrasInformacoes::Descricao() const
{
    using T = TResumoOutrasInformacoes;
    // "informacoesConjuge" is the one entry whose default is not an amount. The last two entries
    // are built without Aparado, unlike the sixteen before them, so a change to that option does
    // not reach them.
    static const TDescricaoElemento d{{
        Campo("bensDireitosExercicioAnterior", &T::FBensDireitosExercicioAnterior, "", "0,00")
            .Aparado(),
        Campo("bensDireitosExercicioAtual", &T::FBensDireitosExercicioAtual, "", "0,00").Aparado(),
        Campo("depositosJudiciais", &T::FDepositosJudiciais, "", "0,00").Aparado(),
        Campo("dividasOnusReaisExercicioAnterior", &T::FDividasOnusReaisExercicioAnterior, "",
              "0,00")
            .Aparado(),
        Campo("dividasOnusReaisExercicioAtual", &T::FDividasOnusReaisExercicioAtual, "", "0,00")
            .Aparado(),
        Campo("impostoDevidoGCAP", &T::FImpostoDevidoGCAP, "", "0,00").Aparado(),
        Campo("impostoDevidoGCME", &T::FImpostoDevidoGCME, "", "0,00").Aparado(),
        Campo("impostoDevidoRendaVariavel", &T::FImpostoDevidoRendaVariavel, "", "0,00").Aparado(),
        Campo("impostoDiferidoGCAP", &T::FImpostoDiferidoGCAP, "", "0,00").Aparado(),
        Campo("impostoPagoGCAP", &T::FImpostoPagoGCAP, "", "0,00").Aparado(),
        Campo("impostoPagoME", &T::FImpostoPagoME, "", "0,00").Aparado(),
        Campo("impostoPagoSobreRendaVariavel", &T::FImpostoPagoSobreRendaVariavel, "", "0,00")
            .Aparado(),
        Campo("informacoesConjuge", &T::FInformacoesConjuge, "", "").Aparado(),
        Campo("rendIsentosNaoTributaveis", &T::FRendIsentosNaoTributaveis, "", "0,00").Aparado(),
        Campo("rendIsentosTributacaoExclusiva", &T::FRendIsentosTributacaoExclusiva, "", "0,00")
            .Aparado(),
        Campo("rendTributaveisExigibilidadeSuspensa", &T::FRendTributaveisExigibilidadeSuspensa,
              "", "0,00")
            .Aparado(),
        Campo("totalDoacoesCampanhasEleitorais", &T::FTotalDoacoesCampanhasEleitorais, "", "0,00"),
        Campo("totalImpostoRetidoNaFonte", &T::FTotalImpostoRetidoNaFonte, "", "0,00"),
    }};
    return d;
}
