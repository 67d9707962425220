// Tax computation of a declaration: the annual table, the summary rebuilt from the sections, the
// simplified model's balance and the totals that the separation of a dependant recomputes.

#include "TDeclaracao.h"

#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/fundos/TFundoInvestimento.h>
#include <declaration/fundos/TFundoInvestimentoDependente.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesECA.h>
#include <declaration/pagamentos/TDoacoesEleitorais.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/rendavariavel/TRendaVariavel.h>
#include <declaration/rendavariavel/TRendaVariavelDependentes.h>
#include <declaration/rendimentos/TColecaoRendAcm.h>
#include <declaration/rendimentos/TColecaoRendPJ.h>
#include <declaration/rendimentos/TColecaoRendPJES.h>
#include <declaration/rendimentos/TImpostoPago.h>
#include <declaration/rendimentos/TPensaoQA.h>
#include <declaration/rendimentos/TRendAcm.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDependentes.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJES.h>
#include <declaration/rendimentos/TRendTribExclusiva.h>
#include <declaration/resumo/TResumo.h>

#include <common/Constantes.h>
#include <common/Conversoes.h>

#include <initializer_list>

namespace {

// Shorthand for turning a text field into an amount. The sections and the summary keep their money
// as text, so each sum or comparison here goes through this conversion first and back through
// ConverteValor when the result is stored.
Valor V(const QString& texto)
{
    return ConverteString(texto);
}

// Takes pointers so that the fields themselves are read and no string is copied into the list. The
// pointers are dereferenced unchecked: pass addresses of existing fields, never null. An empty
// list gives a default Valor, the same value that the code here compares with as zero.
Valor Soma(std::initializer_list<const QString*> textos)
{
    Valor s;
    for (const QString* t : textos)
        s += V(*t);
    return s;
}

// The text that a cleared money field holds, with the decimal comma. It is assigned where a field
// must read as an amount; fields that are not amounts are emptied or given "0" instead.
const QString ZERO = QStringLiteral("0,00");

// The deductible part of a payment: the amount less the non-deductible part when that part lies
// strictly between zero and the amount, the whole amount otherwise.
Valor Dedutivel(const TPagamento& p)
{
    // With 1.000,00 paid and 200,00 non-deductible the result is 800,00. With 0,00 non-deductible
    // the test below fails and the whole 1.000,00 comes back.
    const Valor pago = V(p.FValorPago);
    const Valor naoDedutivel = V(p.FParcelaNaoDedutivel);
    if (naoDedutivel > Valor() && naoDedutivel < pago)
        return pago - naoDedutivel;
    return pago;
}

// Received from individuals and abroad: person, rent, other and abroad totals of a block.
template <class T>
Valor RecebidoPFExterior(const T& r)
{
    // A template because the holder's section and the dependants' section are different classes
    // that merely share these four field names. Renaming one of the fields in either class stops
    // this from compiling.
    return Soma({&r.FTotalPessoaFisica, &r.FTotalAlugueis, &r.FTotalOutros, &r.FTotalExterior});
}

}   // namespace

// Gets the year from the identification copy first and from FAnoBase only when that one is
// unusable. The two are on different scales: an exercise of "2024" gives 2023, while a base year
// of "2023" is returned as it stands.
int TDeclaracao::AnoBaseCalculo() const
{
    // Reads a year out of free text: blanks around it are dropped, then it must be a number of
    // exactly four characters above 1900. " 2024 " gives 2024; "24", "1900", "20x4" and an empty
    // text give 0, which stands for no year.
    const auto ano = [](const QString& texto) {
        const QString t = texto.trimmed();
        bool numero = false;
        const int n = t.toInt(&numero);
        return numero && t.size() == 4 && n > 1900 ? n : 0;
    };
    // Zero counts as false here, so an absent or malformed exercise falls through to the base year
    // below instead of producing -1.
    if (const int exercicio = ano(Identificador().Fexercicio))
        return exercicio - 1;
    return ano(FAnoBase);
}

Resultado<TRegrasIrpf> TDeclaracao::RegrasIrpf() const
{
    // Zero has to be caught before the table is asked for, so that a declaration without a year
    // gets its own message and not one about a missing table.
    const int ano = AnoBaseCalculo();
    if (ano == 0)
        return Resultado<TRegrasIrpf>::Falha(
            QStringLiteral("A declaração não informa o exercício: o imposto não pode ser "
                           "calculado."));
    // A failure from the table lookup is handed on unchanged, so callers have one result to test
    // for both causes.
    return TTabelaIrpf::RegrasDoAnoBase(PastaTabelasIrpf(), ano);
}

Valor TDeclaracao::getCalculaImpostoDevido(const Valor& base, const TRegrasIrpf& regras)
{
    // The work is done by the rules object. The method is static, so a caller that holds the rules
    // can work out a tax without a declaration, and nothing of a declaration influences the
    // result.
    return regras.ImpostoDevido(base);
}

ResultadoSimples TDeclaracao::AtualizarResumo()
{
    // The rules are obtained before the first field is touched. This is what keeps the summary
    // intact on failure, because the overload that does the work begins by clearing fields and has
    // no way to report an error.
    const Resultado<TRegrasIrpf> regras = RegrasIrpf();
    if (!regras)
        return ResultadoSimples::Falha(regras.Erro());
    AtualizarResumo(regras.Valor());
    return {};
}

// Works in numbered steps whose order matters: later steps read back, as text, the summary fields
// that earlier steps stored. Section totals such as FTotaisRendRecebidoPJ are used as they stand
// and are not recomputed here, so they must be up to date before the call. Besides the summary it
// writes one field of the tax-paid section, near the end.
void TDeclaracao::AtualizarResumo(const TRegrasIrpf& regras)
{
    TResumo& resumo = Resumo();
    TResumoOutrasInformacoes& oi = resumo.FOutrasInformacoes;
    TResumoCalculoImposto& ci = resumo.FCalculoImposto;
    TResumoRendimentosTributaveisDeducoes& rt = resumo.FRendimentosTributaveisDeducoes;
    const TRendPJ& pj = RendimentosPJ();
    const TRendPJES& pjes = RendimentosPJES();
    const TRendAcm& acm = RendAcm();
    const TRendPF& pf = RendimentosPF();
    const TRendPFDependentes& pfDep = RendPFDep();
    // Read-only view of the same section object that is written near the end through
    // ImpostoPago(). The values copied from it in steps 3 to 5 are therefore those from before
    // that write.
    const TImpostoPago& pago = ImpostoPago();

    // 1. Other information.
    for (QString* c :
         {&oi.FTotalImpostoRetidoNaFonte, &oi.FTotalDoacoesCampanhasEleitorais,
          &oi.FRendTributaveisExigibilidadeSuspensa, &oi.FRendIsentosTributacaoExclusiva,
          &oi.FRendIsentosNaoTributaveis, &oi.FInformacoesConjuge,
          &oi.FImpostoPagoSobreRendaVariavel, &oi.FImpostoPagoME, &oi.FImpostoPagoGCAP,
          &oi.FImpostoDiferidoGCAP, &oi.FImpostoDevidoRendaVariavel, &oi.FImpostoDevidoGCME,
          &oi.FImpostoDevidoGCAP, &oi.FDividasOnusReaisExercicioAtual,
          &oi.FDividasOnusReaisExercicioAnterior, &oi.FDepositosJudiciais,
          &oi.FBensDireitosExercicioAtual, &oi.FBensDireitosExercicioAnterior})
        *c = ZERO;
    // Totals taken from one section are copied as text, without conversion. Those made from
    // several sections are summed as amounts and converted back with truncation.
    oi.FRendIsentosTributacaoExclusiva = RendTribExclusiva().FTotal;
    oi.FRendIsentosNaoTributaveis = RendIsentos().FTotal;
    oi.FTotalDoacoesCampanhasEleitorais = DoacoesEleitorais().FTotalDoacoes;
    // The holder's and the dependants' collections keep separate totals, and the summary has a
    // single field for both, hence the sum. The judicial deposits below are joined in the same
    // way.
    oi.FRendTributaveisExigibilidadeSuspensa =
        ConverteValor(Soma({&pjes.FColecaoRendPJESTitular.FTotaisRendPJExigSuspensa,
                            &pjes.FColecaoRendPJESDependentes.FTotaisRendPJExigSuspensa}),
                      Arredonda::Truncar);
    const TFundoInvestimento& fundo = FundoInvestimento();
    const TFundoInvestimentoDependente& fundoDep = FundoInvestimentoDependente();
    oi.FImpostoDevidoRendaVariavel = ConverteValor(
        V(RendaVariavel().FTotalImpostoAPagar) + V(RendaVariavelDependentes().FTotalImpostoAPagar)
            + (V(fundo.FTotalBaseCalcImposto) - V(fundo.FTotalImpostoPago)
               - V(fundo.FTotalImpostoRetidoFonteLei11033))
            + (V(fundoDep.FTotalBaseCalculo) - V(fundoDep.FTotalImpostoPago)
               - V(fundoDep.FTotalImpostoRetidoFonteLei11033)),
        Arredonda::Truncar);
    oi.FDepositosJudiciais =
        ConverteValor(Soma({&pjes.FColecaoRendPJESTitular.FTotaisDepositoJudicial,
                            &pjes.FColecaoRendPJESDependentes.FTotaisDepositoJudicial}),
                      Arredonda::Truncar);
    oi.FTotalImpostoRetidoNaFonte =
        ConverteValor(Soma({&RendaVariavel().FTotalImpostoRetidoFonteLei11033,
                            &RendaVariavelDependentes().FTotalImpostoRetidoFonteLei11033}),
                      Arredonda::Truncar);
    oi.FDividasOnusReaisExercicioAtual = Dividas().FTotalExercicioAtual;
    oi.FDividasOnusReaisExercicioAnterior = Dividas().FTotalExercicioAnterior;
    oi.FBensDireitosExercicioAtual = Bens().FTotalExercicioAtual;
    oi.FBensDireitosExercicioAnterior = Bens().FTotalExercicioAnterior;

    // 2. Tax computation cleared, except the law-14754 tax; the refund account emptied.
    for (QString* c : {&ci.FImpostoRetidoFonteTitular,
                       &ci.FImpostoRetidoFonteDependentes,
                       &ci.FImpostoPagoExterior,
                       &ci.FImpostoComplementar,
                       &ci.FCarneLeaoTitular,
                       &ci.FCarneLeaoDependentes,
                       &ci.FTotalContribEmpregadoDomestico,
                       &ci.FTotalResultadosTributaveis,
                       &ci.FTotalImpostoPago,
                       &ci.FSaldoImpostoPagar,
                       &ci.FResultadoTributavelAR,
                       &ci.FRendPJRecebidoTitular,
                       &ci.FRendPJRecebidoDependentes,
                       &ci.FRendPFEXTRecebidoTitular,
                       &ci.FRendPFEXTRecebidoDependentes,
                       &ci.FRendAcmTitular,
                       &ci.FRendAcmDependentes,
                       &ci.FImpostoRetidoRRA,
                       &ci.FImpostoRetidoFonteLei11033,
                       &ci.FImpostoRestituir,
                       &ci.FImpostoEspecie,
                       &ci.FImpostoDevidoRRA,
                       &ci.FImpostoDevidoII,
                       &ci.FImpostoDevidoI,
                       &ci.FImpostoDevido,
                       &ci.FImposto,
                       &ci.FDescontoSimplificado,
                       &ci.FDeducaoIncentivo,
                       &ci.FBaseCalculo})
        *c = ZERO;
    // Bank details are identifiers and not amounts, so they are emptied: a "0,00" here would read
    // as an account or branch number. Any refund account entered earlier is lost on each rebuild.
    for (QString* c :
         {&ci.FDvContaCredito, &ci.FDvAgencia, &ci.FContaCredito, &ci.FBanco, &ci.FAgencia})
        c->clear();
    // The instalment plan depends on the balance, which is about to change, so the old one is
    // dropped: no value, no quotas, no first-quota mark and no automatic debit. Nothing further
    // down fills it in again.
    ci.FParcelamento.FValorQuota = ZERO;
    ci.FParcelamento.FNumQuotas = QStringLiteral("0");
    ci.FParcelamento.FIndicadorPrimeiraQuota = QStringLiteral("0");
    ci.FParcelamento.FDebitoAutomatico.clear();

    // 3 to 5. Tax paid.
    ci.FImpostoRetidoFonteTitular = pago.FImpostoRetidoFonteTitular;
    ci.FImpostoRetidoFonteDependentes = pago.FImpostoRetidoFonteDependentes;
    ci.FCarneLeaoTitular = pago.FCarneLeaoTitular;
    ci.FCarneLeaoDependentes = pago.FCarneLeaoDependentes;
    ci.FImpostoComplementar = pago.FImpostoComplementar;
    // Comes from the limit field of the tax-paid section, not from its FImpostoPagoExterior. A
    // change to the latter alone does not alter the summary.
    ci.FImpostoPagoExterior = pago.FLimiteImpPagoExterior;
    ci.FImpostoRetidoFonteLei11033 = pago.FImpostoRetidoFonte;
    // This withheld tax is not held in the tax-paid section; it comes from the cumulative-income
    // collections, holder and dependants together.
    ci.FImpostoRetidoRRA =
        ConverteValor(Soma({&acm.FColecaoRendAcmTitular.FTotaisImpostoRetidoFonteExclusiva,
                            &acm.FColecaoRendAcmDependentes.FTotaisImpostoRetidoFonteExclusiva}),
                      Arredonda::Truncar);
    // Adds up the eight summary fields just filled, so it must stay after all of them: moved
    // higher, it would count the cleared "0,00" values. The balance in steps 21 and 22 relies on
    // this total.
    ci.FTotalImpostoPago = ConverteValor(
        Soma({&ci.FImpostoRetidoFonteTitular, &ci.FImpostoRetidoFonteDependentes,
              &ci.FCarneLeaoTitular, &ci.FCarneLeaoDependentes, &ci.FImpostoComplementar,
              &ci.FImpostoPagoExterior, &ci.FImpostoRetidoFonteLei11033, &ci.FImpostoRetidoRRA}),
        Arredonda::Truncar);

    // 6. Taxable income and deductions cleared.
    for (QString* c :
         {&rt.FLivroCaixa, &rt.FDependentes, &rt.FTotalRendimentos, &rt.FTotalDeducoes,
          &rt.FRendTributavelAR, &rt.FRendRecebidoPJTitular, &rt.FRendRecebidoPJDependentes,
          &rt.FRendRecebidoPFEXTTitular, &rt.FRendRecebidoPFEXTDependentes,
          &rt.FRendRecebidoAcmTitular, &rt.FRendRecebidoAcmDependentes, &rt.FPrevidenciaOficialRRA,
          &rt.FPrevidenciaOficial, &rt.FPrevidenciaFAPI, &rt.FPensaoCartoral,
          &rt.FPensaoAlimenticiaRRA, &rt.FPensaoAlimenticia, &rt.FDespesasMedicas,
          &rt.FDespesasInstrucao})
        *c = ZERO;

    // 7. Cumulative income under the annual adjustment.
    Valor prevAcm, pensaoAcm;
    // Holder and dependants go through the same loop and into the same two sums, since the summary
    // has one line for both.
    for (const TColecaoRendAcm* col :
         {&acm.FColecaoRendAcmTitular, &acm.FColecaoRendAcmDependentes}) {
        for (int i = 0; i < col->Count(); ++i) {
            const TRendAcmItem& it = col->Item(i);
            // Only items with option "A" add to these deductions. With one "A" item contributing
            // 100,00 and another item of a different option contributing 50,00, prevAcm ends at
            // 100,00.
            if (it.FOpcaoTributacao == QLatin1String("A")) {
                prevAcm += V(it.FContribuicaoPrevOficial);
                pensaoAcm += V(it.FPensaoAlimenticia);
            }
        }
    }

    // 8. Payments by code.
    Valor previdenciaPrivada, instrucao, medicas, pensaoJudicial, pensaoCartorio, domestico;
    const TPagamentos& pagamentos = Pagamentos();
    // Sorts each payment into at most one sum by its code; a code outside the tests below adds
    // nothing. The sums are only stored in step 11, after the deductions have been cleared in step
    // 6.
    for (int i = 0; i < pagamentos.Count(); ++i) {
        const TPagamento& p = pagamentos.Items(i);
        const QString& c = p.FCodigo;
        // Codes are compared as text, which matters most for the range "09" to "26" below: it
        // follows numeric order only because the codes have two characters with a leading zero.
        // The education branch caps each payment before adding it: with a limit of 3.000,00,
        // payments of 5.000,00 and 1.000,00 give 4.000,00. Private pension takes the amount paid
        // whole, without looking at the non-deductible part.
        if (c == QLatin1String("36") || c == QLatin1String("37") || c == QLatin1String("38"))
            previdenciaPrivada += V(p.FValorPago);
        else if (c == QLatin1String("01") || c == QLatin1String("02"))
            instrucao += qMin(Dedutivel(p), regras.LimiteInstrucao);
        else if (c >= QLatin1String("09") && c <= QLatin1String("26"))
            medicas += Dedutivel(p);
        else if (c == QLatin1String("30") || c == QLatin1String("31"))
            pensaoJudicial += Dedutivel(p);
        else if (c == QLatin1String("33") || c == QLatin1String("34"))
            pensaoCartorio += Dedutivel(p);
        else if (c == QLatin1String("50"))
            domestico += V(p.FValorPago) - V(p.FParcelaNaoDedutivel);
    }
    // The domestic worker's contribution counts only in the years that still deduct it.
    domestico = regras.DeducaoEmpregadoDomestico
                    ? qMin(domestico, IRPF_LIMITE_DEDUCAO_EMP_DOMESTICO)
                    : Valor();

    // 9 and 10. Taxable income. Income from individuals and abroad comes from their own
    // sections (person, rent, other and abroad totals).
    rt.FRendRecebidoPJTitular = pj.FColecaoRendPJTitular.FTotaisRendRecebidoPJ;
    rt.FRendRecebidoPJDependentes = pj.FColecaoRendPJDependentes.FTotaisRendRecebidoPJ;
    // These sections have no single total to copy, unlike the legal-entity ones, so their four
    // partial totals are added first.
    rt.FRendRecebidoPFEXTTitular = ConverteValor(RecebidoPFExterior(pf), Arredonda::Truncar);
    rt.FRendRecebidoPFEXTDependentes =
        ConverteValor(RecebidoPFExterior(pfDep), Arredonda::Truncar);
    // Takes the total under the annual adjustment, in line with step 7, where only the items of
    // option "A" give deductions.
    rt.FRendRecebidoAcmTitular = acm.FColecaoRendAcmTitular.FTotaisRendRecebidosAjuste;
    rt.FRendRecebidoAcmDependentes = acm.FColecaoRendAcmDependentes.FTotaisRendRecebidosAjuste;
    rt.FRendTributavelAR = AtividadeRural().FBrasil.FApuracao.FResultadoTributavel;
    rt.FTotalRendimentos =
        ConverteValor(Soma({&rt.FRendRecebidoPJTitular, &rt.FRendRecebidoPJDependentes,
                            &rt.FRendRecebidoPFEXTTitular, &rt.FRendRecebidoPFEXTDependentes,
                            &rt.FRendRecebidoAcmTitular, &rt.FRendRecebidoAcmDependentes}),
                      Arredonda::Truncar);

    // 11 and 12. Deductions.
    rt.FLivroCaixa =
        ConverteValor(Soma({&pf.FTotalLivroCaixa, &pfDep.FTotalLivroCaixa}), Arredonda::Truncar);
    // The year's fixed amount times the number of dependants in the list, whatever their data; an
    // empty list gives zero.
    rt.FDependentes =
        ConverteValor(regras.DeducaoPorDependente * Dependentes().Count(), Arredonda::Truncar);
    const TPensaoQA& pensaoQA = RendIsentos().FPensaoQuadroAuxiliar;
    // Official pension contributions come from three places: legal-entity income, income from
    // individuals, and the pension block inside the exempt-income section, each with a part for
    // the holder and one for the dependants.
    rt.FPrevidenciaOficial = ConverteValor(
        Soma({&pj.FColecaoRendPJTitular.FTotaisContribuicaoPrevOficial,
              &pj.FColecaoRendPJDependentes.FTotaisContribuicaoPrevOficial, &pf.FTotalPrevidencia,
              &pfDep.FTotalPrevidencia, &pensaoQA.FTotalPrevOficialTitular,
              &pensaoQA.FTotalPrevOficialDependentes}),
        Arredonda::Truncar);
    // Kept apart from the ordinary official pension above because the summary shows the
    // cumulative-income contributions on a line of their own; both enter the total of deductions.
    rt.FPrevidenciaOficialRRA = ConverteValor(prevAcm, Arredonda::Truncar);
    rt.FPrevidenciaFAPI = ConverteValor(previdenciaPrivada, Arredonda::Truncar);
    rt.FDespesasInstrucao = ConverteValor(instrucao, Arredonda::Truncar);
    rt.FDespesasMedicas = ConverteValor(medicas, Arredonda::Truncar);
    rt.FPensaoCartoral = ConverteValor(pensaoJudicial, Arredonda::Truncar);
    rt.FPensaoAlimenticiaRRA = ConverteValor(pensaoAcm, Arredonda::Truncar);
    rt.FPensaoAlimenticia = ConverteValor(pensaoCartorio, Arredonda::Truncar);
    // Reads back the ten fields stored just above, so the total agrees with the lines it sums. A
    // new deduction line must be stored before this point and added to this list, or it will not
    // lower the base.
    rt.FTotalDeducoes =
        ConverteValor(Soma({&rt.FLivroCaixa, &rt.FDependentes, &rt.FPrevidenciaOficial,
                            &rt.FPrevidenciaOficialRRA, &rt.FPrevidenciaFAPI,
                            &rt.FDespesasInstrucao, &rt.FDespesasMedicas, &rt.FPensaoCartoral,
                            &rt.FPensaoAlimenticiaRRA, &rt.FPensaoAlimenticia}),
                      Arredonda::Truncar);

    // 13 to 20. Base and tax due; the base is not limited below by zero. A deduction from the
    // tax (the incentives, the domestic worker) goes no further than the tax it reduces: the tax
    // never turns negative and no refund of tax never paid comes out of it.
    ci.FBaseCalculo =
        ConverteValor(V(rt.FTotalRendimentos) - V(rt.FTotalDeducoes), Arredonda::Truncar);
    // The base may be negative when deductions exceed income. The table then gives a tax of 0, so
    // the negative base is kept in its field without leading to a negative tax.
    ci.FImpostoDevido =
        ConverteValor(regras.ImpostoDevido(V(ci.FBaseCalculo)), Arredonda::Truncar);
    // Read back from the stored text, so that the caps below compare with the tax as the summary
    // shows it, after truncation.
    const Valor imposto = V(ci.FImpostoDevido);
    // Capped by the tax: with incentives of 1.300,00 and a tax of 1.000,00 the deduction stored is
    // 1.000,00, and FImpostoDevidoI below becomes zero, not -300,00.
    ci.FDeducaoIncentivo = ConverteValor(
        qMin(V(Doacoes().FTotalDeducaoIncentivo) + V(DoacoesECA().FTotalDeducaoIncentivoBruto),
             imposto),
        Arredonda::Truncar);
    ci.FImpostoDevidoI = ConverteValor(imposto - V(ci.FDeducaoIncentivo), Arredonda::Truncar);
    ci.FTotalContribEmpregadoDomestico =
        ConverteValor(qMin(domestico, imposto), Arredonda::Truncar);
    ci.FImpostoDevidoII = ConverteValor(
        V(ci.FImpostoDevido) - V(ci.FTotalContribEmpregadoDomestico), Arredonda::Truncar);
    // Tax on cumulative income arrives already computed in the collections' totals. It does not
    // pass through the annual table and joins the other tax only in the balance.
    ci.FImpostoDevidoRRA =
        ConverteValor(Soma({&acm.FColecaoRendAcmTitular.FTotaisImpostoDevidoRRA,
                            &acm.FColecaoRendAcmDependentes.FTotaisImpostoDevidoRRA}),
                      Arredonda::Truncar);
    ci.FImposto = ci.FImpostoDevido;

    // 21 and 22. Balance.
    const Valor devido = V(ci.FImpostoDevidoII) + V(ci.FImpostoDevidoRRA);
    // The one write outside the summary: the tax-paid section receives the tax due without the
    // part on cumulative income. It can be done only now, once FImpostoDevidoII is known.
    ImpostoPago().FImpostoDevidoSemRendExterior = ci.FImpostoDevidoII;
    const Valor totalPago = V(ci.FTotalImpostoPago);
    // Only one of the two fields is written; the other keeps the "0,00" from step 2. Paid 1.500,00
    // against 1.200,00 due gives a refund of 300,00 and nothing to pay. When both are equal the
    // second branch runs and both fields show zero.
    if (totalPago > devido)
        ci.FImpostoRestituir = ConverteValor(totalPago - devido, Arredonda::Truncar);
    else
        ci.FSaldoImpostoPagar = ConverteValor(devido - totalPago, Arredonda::Truncar);
}

Resultado<Valor> TDeclaracao::CalculaIRSimplificado() const
{
    // A missing year or table is passed on as the failure. Without this test the caller could not
    // tell an unknown balance from a balance of zero.
    const Resultado<TRegrasIrpf> regras = RegrasIrpf();
    if (!regras)
        return Resultado<Valor>::Falha(regras.Erro());
    return CalculaIRSimplificado(regras.Valor());
}

// Reads the summary and changes nothing, so the summary must have been rebuilt beforehand; stale
// fields there give a stale balance without any warning.
Valor TDeclaracao::CalculaIRSimplificado(const TRegrasIrpf& regras) const
{
    const TResumoRendimentosTributaveisDeducoes& rt = Resumo().FRendimentosTributaveisDeducoes;
    const TResumoCalculoImposto& ci = Resumo().FCalculoImposto;
    // Starts from the separate income lines, since the legal deductions have no place in this
    // model: the discount below stands in for all of them.
    const Valor rendimentos = Soma({&rt.FRendRecebidoPJTitular, &rt.FRendRecebidoPJDependentes,
                                    &rt.FRendRecebidoPFEXTTitular,
                                    &rt.FRendRecebidoPFEXTDependentes, &rt.FRendRecebidoAcmTitular,
                                    &rt.FRendRecebidoAcmDependentes, &rt.FRendTributavelAR});
    // The same eight payments that make up FTotalImpostoPago. A kind of tax paid that is added to
    // one list must be added to the other, or the two models stop being comparable.
    const Valor pago =
        Soma({&ci.FImpostoRetidoFonteTitular, &ci.FImpostoRetidoFonteDependentes,
              &ci.FCarneLeaoTitular, &ci.FCarneLeaoDependentes, &ci.FImpostoComplementar,
              &ci.FImpostoPagoExterior, &ci.FImpostoRetidoFonteLei11033, &ci.FImpostoRetidoRRA});
    // The percentage applies to the whole income and the year's limit caps it: if the percentage
    // gives 20.000,00 and the limit is 16.000,00, the discount is 16.000,00.
    const Valor desconto = qMin(rendimentos.PorCentoTruncado(IRPF_DESC_SIMPL_PERC),
                                regras.DescontoSimplificadoLimite);
    // The tax on cumulative income is added after the table has been applied, so the simplified
    // discount does not reduce it.
    const Valor devido = regras.ImpostoDevido(rendimentos - desconto) + V(ci.FImpostoDevidoRRA);
    // The sign is dropped here: 800,00 due with 500,00 paid and 500,00 due with 800,00 paid both
    // return 300,00.
    return (devido - pago).Abs();
}

// Refreshes the totals of these two sections alone. The dependants' income from individuals, the
// suspended and the cumulative income keep the totals they have, and the summary does not change
// until AtualizarResumo runs.
void TDeclaracao::Calcular()
{
    RendimentosPJ().CalcularTotais();
    RendimentosPF().CalcularTotais();
}

// Run it after the income totals are current and before AtualizarResumo, which copies these
// fields. Seven fields are cleared and four filled again; FImpostoRetidoFonte,
// FImpostoPagoExterior and FImpostoComplementar stay at "0,00", because the income sections read
// here supply nothing for them.
void TDeclaracao::AtualizarImpostoPagoSeparacao()
{
    TImpostoPago& pago = ImpostoPago();
    for (QString* c :
         {&pago.FImpostoRetidoFonte, &pago.FImpostoRetidoFonteTitular,
          &pago.FImpostoRetidoFonteDependentes, &pago.FImpostoPagoExterior,
          &pago.FImpostoComplementar, &pago.FCarneLeaoTitular, &pago.FCarneLeaoDependentes})
        *c = ZERO;
    const TRendPJ& pj = RendimentosPJ();
    // Even a single total goes through Valor and back, so that the stored text is truncated and
    // formatted like the other amounts written here.
    pago.FImpostoRetidoFonteTitular =
        ConverteValor(V(pj.FColecaoRendPJTitular.FTotaisImpostoRetidoFonte), Arredonda::Truncar);
    pago.FImpostoRetidoFonteDependentes = ConverteValor(
        V(pj.FColecaoRendPJDependentes.FTotaisImpostoRetidoFonte), Arredonda::Truncar);
    // The monthly tax is taken from the total of paid DARF slips in each section of income from
    // individuals, the holder's here and the dependants' in the next line.
    pago.FCarneLeaoTitular = ConverteValor(V(RendimentosPF().FTotalDarfPago), Arredonda::Truncar);
    pago.FCarneLeaoDependentes = ConverteValor(V(RendPFDep().FTotalDarfPago), Arredonda::Truncar);
}
