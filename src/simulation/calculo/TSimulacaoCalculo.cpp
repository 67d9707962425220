// A simulation's computation: the income, deductions and tax paid rebuilt from its lists, the
// cash balance of the year and the annual tax under the chosen model.
#include "../documento/TSimulacaoAnaliseCaixa.h"

#include "../fontes/TFontesPagadoras.h"
#include "../imoveis/TListaImoveis.h"

#include <common/Constantes.h>
#include <common/Conversoes.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <declaration/TDeclaracao.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/resumo/TResumo.h>

#include <QDir>

#include <algorithm>

namespace simulacao {

namespace {

// Rebuilds the figures of a simulation from its lists and works out the annual tax and the year's
// cash balance. Simular loads the year's tax rules, adds up the income sources into the income,
// withholding and contribution blocks, and then derives deductions, donations and the balance from
// those blocks. The blocks are members shared by the steps, so the order matters: each total is
// taken after the fields it sums. CalcularImpostos turns the current income and deductions into
// the tax due and the amount payable or refundable. Simular runs it three times, changing the
// income or the foreign tax credit between runs.
const QString ORIGEM = QStringLiteral("uTSimulacaoAnaliseCaixa");

Valor V(const QString& texto)
{
    return ConverteString(texto);
}

// Floor at zero for differences that have no meaning below it: 100.00 less 150.00 gives 0.00, not
// -50.00.
Valor NaoNegativo(Valor v)
{
    return v.EhNegativo() ? Valor() : v;
}

// The simplified discount: 20 % of the income truncated to the cent, as the tax program
// computes it, at most the year's cap.
Valor Desconto(Valor rendimentos, const TRegrasIrpf& regras)
{
    // Income of 50,000.00 gives 10,000.00, or the cap when that is lower. The percentage is
    // truncated, so a fraction of a cent is dropped and not rounded up.
    return std::min(rendimentos.PorCentoTruncado(IRPF_DESC_SIMPL_PERC),
                    regras.DescontoSimplificadoLimite);
}

}   // namespace

// Finds the tax rules for the simulated year. FAnoBase holds the exercise, the year of filing,
// while the rules are looked up by the year before it: "2024" asks for the rules of 2023.
Resultado<TRegrasIrpf> TSimulacaoAnaliseCaixa::RegrasIrpf() const
{
    const QString exercicio = FParametrosSimulacao.FAnoBase.trimmed();
    bool ano = false;
    const int n = exercicio.toInt(&ano);
    // Both tests are needed: toInt alone would accept "24" or "12024", and the length alone would
    // accept four letters. The message quotes the trimmed text.
    if (!ano || exercicio.size() != 4)
        return Resultado<TRegrasIrpf>::Falha(
            QStringLiteral("O exercício da simulação (\"%1\") não é um ano.").arg(exercicio));
    // The rules are looked for in the Dados folder below the exercise's own folder. A failure
    // there passes unchanged to the caller.
    return TTabelaIrpf::RegrasDoAnoBase(QDir(FExercicio.Pasta()).filePath(QStringLiteral("Dados")),
                                        n - 1);
}

// Entry for callers that have no rules at hand. The rules are loaded before any field is written,
// so a failure leaves the previous results as they were.
ResultadoSimples TSimulacaoAnaliseCaixa::CalcularImpostos()
{
    const Resultado<TRegrasIrpf> regras = RegrasIrpf();
    if (!regras)
        return ResultadoSimples::Falha(regras.Erro());
    CalcularImpostos(regras.Valor());
    return {};
}

// Works on the income and deduction totals as they stand in FRendimentos and FDeducoes, without
// summing the lists again. That lets Simular change only FTotalRendimentos between passes and call
// it again. Results go to both FResultadoSimulacao and FCalculoImposto.
void TSimulacaoAnaliseCaixa::CalcularImpostos(const TRegrasIrpf& regras)
{
    TResultadoSimulacao& r = FResultadoSimulacao;
    TCalculoImposto& c = FCalculoImposto;
    const bool completa = FParametrosSimulacao.FTipoCompleta;
    const Valor rendimentos = FRendimentos.FTotalRendimentos;
    Valor deducao = FDeducoes.FTotalDeducoes;
    // The simplified model replaces the itemised deductions with the discount. It is worked out
    // from this pass's income, so a pass with less income also gets a smaller discount until the
    // cap is reached.
    if (!completa) {
        r.FDescontoSimplificado = Desconto(rendimentos, regras);
        deducao = r.FDescontoSimplificado;
    }
    // Deductions above the income leave a base of zero: 30,000.00 of income with 35,000.00 of
    // deductions is taxed on 0.00.
    const Valor base = NaoNegativo(rendimentos - deducao);
    // The annual table's tax, to the cent as the tax program truncates it.
    const Valor tabela = regras.ImpostoDevido(base);
    if (tabela.EhZero())
        c.FImpDevContrPrevEmpDomest = Valor();
    r.FImposto = tabela;
    // The two reductions apply one after the other, each stopping at zero. A tax of 1,000.00 with
    // an incentive of 60.00 leaves 940.00, and a domestic contribution of 1,200.00 then leaves
    // 0.00. The simplified model allows neither, so both stages repeat the table's tax.
    if (completa) {
        r.FImpostoDevidoI = NaoNegativo(r.FImposto - c.FImpDevDeducaoIncentivo);
        r.FImpostoDevidoII = NaoNegativo(r.FImpostoDevidoI - c.FImpDevContrPrevEmpDomest);
    } else {
        r.FImpostoDevidoI = r.FImposto;
        r.FImpostoDevidoII = r.FImposto;
    }
    // The RRA tax is added after both reductions, so neither can lower it.
    r.FImpostoDevido = NaoNegativo(r.FImpostoDevidoII + c.FImpostoDevidoRRA);
    // Summed anew in each pass. The foreign tax credit that Simular stores before its last pass
    // reaches the result through this sum.
    r.FTotalImpostoPago = c.SomaRetido();
    const Valor saldo = r.FImpostoDevido - r.FTotalImpostoPago;
    // Exactly one side can be non-zero. With 5,000.00 due and 6,200.00 paid the balance is
    // -1,200.00, stored as a refund of 1,200.00 with nothing payable. A balance of zero takes this
    // branch and clears both.
    if (saldo <= Valor()) {
        r.FImpostoAPagar = Valor();
        r.FValorARestituir = -saldo;
    } else {
        r.FImpostoAPagar = saldo;
        r.FValorARestituir = Valor();
    }
    // The calculation block repeats the stages of the result, so these copies must follow any
    // change to the steps above.
    c.FImpDevBaseCalculo = base;
    c.FImpDevImpostoDevido = r.FImposto;
    c.FImpostoDevidoI = r.FImpostoDevidoI;
    c.FImpostoDevidoII = r.FImpostoDevidoII;
    c.FTotalImpostoDevido = r.FImpostoDevido;
    // This is the income shown with the result, not the taxed income: it also takes in exempt
    // income, exclusively taxed income, the spouse's result and reimbursements. It does not read
    // FRendimentos, so it stays the same across the three passes.
    r.FTotalRendimentos = FRendTributavel.FRendimentoTributavel
                          + FResAtivRural.FResultadoAtividadeRural
                          + FRendIsentos.FRendimentoIsentos
                          + FRendTributacaoExclusiva.FRendimentosTributacaoExclusiva
                          + FRendTribExigSusp.FRendTribComExigibilidadeSuspensa
                          + FResultadoConjuge.FResultadoConjuge + FReembolsosMedicos;
    // Keeps the itemised total even under the simplified model, whose discount stands in its own
    // field.
    r.FTotalDeducoes = FDeducoes.FTotalDeducoes;
}

// Runs the whole simulation. The step numbers are labels and not the order of execution: step 8
// runs after step 18 because the donation limit needs the finished deductions.
ResultadoSimples TSimulacaoAnaliseCaixa::Simular()
{
    // Logs the error and returns it in one call, so an early exit that uses it also leaves a line
    // in the log.
    const auto falhar = [](const QString& erro) {
        RegistrarLog(ORIGEM, QStringLiteral("Simular"), erro);
        return ResultadoSimples::Falha(erro);
    };
    // The rules of the simulation's year first: without them nothing is touched.
    const Resultado<TRegrasIrpf> regrasAno = RegrasIrpf();
    if (!regrasAno)
        return falhar(regrasAno.Erro());
    // References into regrasAno and *FDeclaracao: the first stays valid while regrasAno lives, and
    // the second needs a declaration to have been set before the call.
    const TRegrasIrpf& regras = regrasAno.Valor();
    TDeclaracao& dec = *FDeclaracao;
    const bool zerada = FParametrosSimulacao.fInicializarZerada;
    const QString& cpf = FParametrosSimulacao.FCPF;
    // Without a taxpayer id neither register is opened, and the year's property purchases and
    // sales remain zero unless the net-asset total is manual.
    const bool cadastrado = !FIdContribuinte.isEmpty();

    // 1. The taxpayer's income-source register, filled from the declaration on first use.
    if (cadastrado) {
        // Called for its effect on the register. The returned object is checked for failure and
        // then dropped, since step 4 reads FListaFontesPagadoras.
        const auto fontes = TFontesPagadoras::Criar(FExercicio, cpf, dec, FListaDependentes);
        if (!fontes)
            return falhar(fontes.Erro());
    }

    // 2. What the income sources rebuild.
    for (Valor* v : {&FRendTributavel.FRTPessoaJuridicaTitular,
                     &FRendTributavel.FRTPessoaJuridicaDependente,
                     &FRendTributavel.FRTPessoaFisicaExtTitular,
                     &FRendTributavel.FRTPessoaFisicaExtDependente,
                     &FRendTributavel.FRTPessoaJuridicaAcmTitular,
                     &FRendTributavel.FRTPessoaJuridicaAcmDependente,
                     &FImpostosPagos.FImpRetFonteTitular,
                     &FImpostosPagos.FImpRetFontDependentes,
                     &FImpostosPagos.FCarneLeaoTitular,
                     &FImpostosPagos.FCarneLeaoDependentes,
                     &FImpostosPagos.FImpostoRetidoRRA,
                     &FCalculoImposto.FImpostoRetidoFonteTit,
                     &FCalculoImposto.FImpostoRetidoFonteDep,
                     &FCalculoImposto.FCarneLeaoTitular,
                     &FCalculoImposto.FCarneLeaoDependentes,
                     &FCalculoImposto.FImpostoRetidoRRA,
                     &FCalculoImposto.FImpostoDevidoRRA,
                     &FPagamentos.FPagosPrevidencia,
                     &FPagamentos.FLivroCaixa,
                     &FDeducoes.FContrPrevOficFUNRESP,
                     &FDeducoes.FContrPrevOficAcum,
                     &FDeducoes.FPensaoAlimentJudicialAcum,
                     &FRendTributacaoExclusiva.FRTEDecimoTerceiroSalario,
                     &FRendIsentos.FRIPensaoProventosAposentadoria})
        *v = Valor();
    // Income from individuals without the part earned abroad, gathered beside the full amounts in
    // step 4. They feed the first tax pass.
    Valor pfTitularSemExterior;
    Valor pfDependentesSemExterior;

    // 3. Carnê-leão and cash book come from the declaration's summary.
    if (!zerada) {
        // In a zeroed simulation this is skipped and the zeros of step 2 stand. The monthly tax
        // goes to the taxes-paid block and to the calculation block, which must agree.
        const auto& resumo = dec.Resumo();
        FPagamentos.FLivroCaixa = V(resumo.RendimentosTributaveisDeducoes().FLivroCaixa);
        FImpostosPagos.FCarneLeaoTitular = V(resumo.CalculoImposto().FCarneLeaoTitular);
        FCalculoImposto.FCarneLeaoTitular = FImpostosPagos.FCarneLeaoTitular;
        FImpostosPagos.FCarneLeaoDependentes = V(resumo.CalculoImposto().FCarneLeaoDependentes);
        FCalculoImposto.FCarneLeaoDependentes = FImpostosPagos.FCarneLeaoDependentes;
    }

    // 4. Income sources.
    for (int k = 0; k < FListaFontesPagadoras.Count(); ++k) {
        const TRegistroFontePagadora& f = FListaFontesPagadoras.Item(k);
        const bool titular = f.ReferenteAoTitular;
        // The references pick the holder's or the dependants' fields once, so the cases below need
        // no test for these four. retidoBloco goes to the taxes paid of the cash balance,
        // retidoCalculo to the annual tax.
        Valor& retidoBloco =
            titular ? FImpostosPagos.FImpRetFonteTitular : FImpostosPagos.FImpRetFontDependentes;
        Valor& retidoCalculo = titular ? FCalculoImposto.FImpostoRetidoFonteTit
                                       : FCalculoImposto.FImpostoRetidoFonteDep;
        Valor& pfExt = titular ? FRendTributavel.FRTPessoaFisicaExtTitular
                               : FRendTributavel.FRTPessoaFisicaExtDependente;
        Valor& semExterior = titular ? pfTitularSemExterior : pfDependentesSemExterior;
        switch (f.TipoDoRendimento) {
        case RENDIMENTO_PJ:
            (titular ? FRendTributavel.FRTPessoaJuridicaTitular
                     : FRendTributavel.FRTPessoaJuridicaDependente) += f.RecPJ_ValorRecebidoPJ;
            // The tax on the thirteenth salary left the taxpayer's cash but is not credited
            // against the annual tax. With 3,000.00 withheld and 250.00 on the thirteenth, the
            // block gets 3,250.00 and the calculation 3,000.00.
            retidoBloco += f.RecPJ_ValorImpRetidoFonte + f.RecPJ_IRPFSobre13Salario;
            retidoCalculo += f.RecPJ_ValorImpRetidoFonte;
            // The field summed here is the holder's. Dependants have another field for their
            // thirteenth salary, which this loop does not write.
            if (titular)
                FRendTributacaoExclusiva.FRTEDecimoTerceiroSalario += f.RecPJ_Valor13Salario;
            FPagamentos.FPagosPrevidencia += f.RecPJ_ContrPrevidenciaSocial;
            break;
        // Wages paid by an individual count as income earned in Brazil, so they enter both the
        // full and the reduced sums.
        case RENDIMENTO_PF_TRABALHO:
            pfExt += f.RecPFEx_RendTrabAssalariado;
            semExterior += f.RecPFEx_RendTrabAssalariado;
            break;
        case RENDIMENTO_PF_EXTERIOR:
            // Only the amount from abroad separates the two sums: rents of 1,000.00, other income
            // of 500.00 and 2,000.00 from abroad give 3,500.00 here and 1,500.00 in semExterior.
            pfExt += f.RecPFEx_RendAlugueis + f.RecPFEx_RendOutros + f.RecPFEx_RendExterior;
            semExterior += f.RecPFEx_RendAlugueis + f.RecPFEx_RendOutros;
            FPagamentos.FPagosPrevidencia += f.RecPFEx_DedPrevidenciaOficial;
            break;
        case RENDIMENTO_RRA:
            // The two RRA flags are tested separately. The annual-adjustment option sends the
            // income, tax and deductions into the yearly calculation; the exclusive option records
            // only the tax withheld and the tax due.
            if (f.RRA_AjusteAnual) {
                (titular ? FRendTributavel.FRTPessoaJuridicaAcmTitular
                         : FRendTributavel.FRTPessoaJuridicaAcmDependente) +=
                    f.RRA_RendimentosRecebidos;
                retidoBloco += f.RRA_ImpostoRetidoFonte;
                retidoCalculo += f.RRA_ImpostoRetidoFonte;
                FPagamentos.FPagosPrevidencia += f.RRA_ContrPrevidenciariaOficial;
                // The contribution is also part of FPagosPrevidencia. Step 14 subtracts it there,
                // so it is not deducted twice.
                FDeducoes.FContrPrevOficAcum += f.RRA_ContrPrevidenciariaOficial;
                FDeducoes.FPensaoAlimentJudicialAcum += f.RRA_PensaoAlimenticia;
            }
            if (f.RRA_ExclusivaNaFonte) {
                FImpostosPagos.FImpostoRetidoRRA += f.RRA_ImpostoRetidoFonte;
                FCalculoImposto.FImpostoRetidoRRA += f.RRA_ImpostoRetidoFonte;
                FCalculoImposto.FImpostoDevidoRRA += f.RRA_ImpostoDevido;
            }
            break;
        case RENDIMENTO_ISENTO_PENSAO:
            retidoBloco += f.RIPPA_ImpostoRetidoFonte + f.RIPPA_IRPFSobre13Salario;
            // Unlike the company case, the tax on the thirteenth payment counts in the annual
            // calculation as well. The pension and its thirteenth go to exempt income, not to the
            // taxable fields.
            retidoCalculo += f.RIPPA_ImpostoRetidoFonte + f.RIPPA_IRPFSobre13Salario;
            FRendIsentos.FRIPensaoProventosAposentadoria +=
                f.RIPPA_RendRecebidoPJ + f.RIPPA_Valor13Salario;
            FPagamentos.FPagosPrevidencia += f.RIPPA_ContrPrevidenciariaOficial;
            break;
        default: break;
        }
    }

    // 5. The taxpayer's property register, filled from the assets on first use.
    std::unique_ptr<TListaImoveis> imoveis;
    // imoveis stays null for a taxpayer without an id, and step 10 tests it before comparing
    // properties.
    if (cadastrado) {
        auto registro = TListaImoveis::Criar(FExercicio, cpf, FListaBens);
        if (!registro)
            return falhar(registro.Erro());
        // Kept until step 10, unlike the register of income sources, because the simulated
        // properties are compared with it.
        imoveis = std::move(registro.Valor());
    }

    // 6. and 7.
    int dependentes = 0;
    // Alimony beneficiaries share the list but earn no deduction per dependant: three entries, one
    // of them a beneficiary, count as two.
    for (int k = 0; k < FListaDependentes.Count(); ++k)
        dependentes += FListaDependentes.Item(k).Alimentado ? 0 : 1;
    FDeducoes.FDependentes = regras.DeducaoPorDependente * dependentes;
    FDeducoes.FLivroCaixa = FPagamentos.FLivroCaixa;

    // 9. Payments.
    FListaPagamentos.Calcular();
    // These totals are valid only after Calcular has run on the list. Steps 13, 14, 15 and 17 read
    // further totals from the same run.
    FPagamentos.FTotalSalarioMinimoDomestico = FListaPagamentos.TotalSalarioMinimoDomestico;
    FPagamentos.FTotalPagos = FListaPagamentos.TotalPago;
    FReembolsosMedicos = FListaPagamentos.ReembolsosMedicos;
    FDeducoes.FDespesasMedicas = FListaPagamentos.TotalDespesasMedicas;
    FDeducoes.FPensaoAlimenticiaJudicial = FListaPagamentos.TotalPensao;
    FDeducoes.FPensaoAlimentEscrtPublica = FListaPagamentos.TotalPensaoCartoral;

    // 10. Block totals (payments and taxes paid after the donations below).
    FRendTributavel.Calcular();
    {
        // The rural block receives the declared taxable result, Brazil plus abroad, or zero when
        // the simulation starts zeroed.
        const TAtividadeRural& ar = dec.AtividadeRural();
        const Valor declarado = zerada ? Valor()
                                       : V(ar.Brasil().Apuracao().FResultadoTributavel)
                                             + V(ar.Exterior().Apuracao().FResultadoTributavel);
        FResAtivRural.Calcular(declarado);
    }
    // A manually entered total keeps its sales and purchases. Otherwise both are cleared first, so
    // a run without a register does not inherit the amounts of an earlier one.
    if (!FVarPatrimonial.FTotalManual) {
        FVarPatrimonial.FVendasImoveisNoAno = Valor();
        FVarPatrimonial.FComprasImoveisNoAno = Valor();
        if (imoveis) {
            const TComprasVendasImoveis cv = FListaImoveisSimulados.ComprasVendasDoAno(*imoveis);
            FVarPatrimonial.FVendasImoveisNoAno = cv.Vendas;
            FVarPatrimonial.FComprasImoveisNoAno = cv.Compras;
        }
    }
    FVarPatrimonial.Calcular();
    // The exempt rural share applies only under the 20 % option, and a negative declared amount
    // counts as zero. It must be set before FRendIsentos is totalled.
    if (!FRendIsentos.FTotalManual)
        FRendIsentos.FRIParcelaIsentaAtividadeRural =
            FResAtivRural.FOpcao20Porcento ? NaoNegativo(V(dec.RendIsentos().FParcIsentaAtivRural))
                                           : Valor();
    FRendIsentos.Calcular();
    FRendTributacaoExclusiva.Calcular();
    FRendTribExigSusp.Calcular();
    FResultadoConjuge.Calcular();

    // 11. Other values.
    if (FParametrosCaixa.FAtividadeRuralPrejuizo == QStringLiteral("S"))
        FOutrosValoresPrejAtivRural =
            FResAtivRural.FResultado + FResAtivRural.FPrejExercicioAnterior;
    FOutrosValoresTotal = FOutrosValoresPrejAtivRural + FOutrosValores;

    // 12. Taxable income of the tax sections.
    FRendimentos.FRecPesFisJurPeloTitular = FRendTributavel.FRTPessoaJuridicaTitular;
    FRendimentos.FRecPesFisJurPeloDepend = FRendTributavel.FRTPessoaJuridicaDependente;
    FRendimentos.FRecPesFisExtPeloTitular = FRendTributavel.FRTPessoaFisicaExtTitular;
    FRendimentos.FRecPesFisExtPeloDepend = FRendTributavel.FRTPessoaFisicaExtDependente;
    FRendimentos.FRecAcumPeloTitular = FRendTributavel.FRTPessoaJuridicaAcmTitular;
    FRendimentos.FRecAcumPeloDepend = FRendTributavel.FRTPessoaJuridicaAcmDependente;
    // The tax uses the taxable rural result, while the cash balance below uses
    // FResultadoAtividadeRural.
    FRendimentos.FResTribAtivRural = FResAtivRural.FResultadoTributavel;
    // A typed taxable total is the income of every pass, with the rural taxable result.
    const bool tributavelDigitado = FRendTributavel.FTotalManual;
    // A typed total has no breakdown, so the rural result is added on top: 80,000.00 typed and
    // 5,000.00 rural give 85,000.00.
    const Valor rendimentoCompleto =
        tributavelDigitado ? FRendTributavel.FRendimentoTributavel + FRendimentos.FResTribAtivRural
                           : FRendimentos.SomaDetalhes();
    // A typed total does not tell what came from abroad, so both incomes are equal. The first two
    // passes then yield the same tax and the foreign credit is limited to zero.
    const Valor rendimentoSemExterior =
        tributavelDigitado
            ? rendimentoCompleto
            : FRendimentos.FRecPesFisJurPeloTitular + FRendimentos.FRecPesFisJurPeloDepend
                  + FRendimentos.FRecAcumPeloTitular + FRendimentos.FRecAcumPeloDepend
                  + FRendimentos.FResTribAtivRural + pfTitularSemExterior
                  + pfDependentesSemExterior;
    FRendimentos.FTotalRendimentos = rendimentoCompleto;

    // 13. Private pension within 12 % of the taxable income.
    FParametrosSimulacao.fAdvertencia = false;
    Valor previdencia =
        FListaPagamentos.TotalPrevComplementar + FListaPagamentos.TotalContribuicaoFAPI;
    // The base leaves out the rural result. Taxable income of 100,000.00 allows 12,000.00, so
    // contributions of 15,000.00 are cut to 12,000.00 and the warning is raised.
    const Valor limitePrevidencia =
        FRendTributavel.FRendimentoTributavel.PorCentoTruncado(Valor::DeInteiro(12));
    if (previdencia > Valor() && previdencia > limitePrevidencia) {
        previdencia = limitePrevidencia;
        FParametrosSimulacao.fAdvertencia = true;
    }
    FDeducoes.FContrPrevComplFAPI = previdencia;

    // 14. Official contributions.
    FDeducoes.FContrPrevOficFUNRESP = FPagamentos.FPagosPrevidencia - FDeducoes.FContrPrevOficAcum;
    // Contributions of 6,000.00 with 1,000.00 from accumulated income leave 5,000.00 here, and a
    // Funpresp contribution of 500.00 raises it to 5,500.00.
    if (FListaPagamentos.TotalContribuicaoFunpresp > Valor())
        FDeducoes.FContrPrevOficFUNRESP += FListaPagamentos.TotalContribuicaoFunpresp;

    // 15. Education, each person up to the limit.
    FDeducoes.FDespesasInstrucao = Valor();
    // The limit applies person by person and an unused part does not pass to another. With a limit
    // of 3,000.00, expenses of 5,000.00 and 1,000.00 deduct 4,000.00.
    const TConsolidadoDependentes& educacao = FListaPagamentos.ConsolidadoDependentes;
    for (int k = 0; k < educacao.Count(); ++k)
        FDeducoes.FDespesasInstrucao +=
            std::min(educacao.Item(k).ValorInstrucao, regras.LimiteInstrucao);

    // 16.
    FDeducoes.FTotalDeducoes = FDeducoes.FContrPrevOficFUNRESP + FDeducoes.FContrPrevOficAcum
                               + FDeducoes.FContrPrevComplFAPI + FDeducoes.FDependentes
                               + FDeducoes.FDespesasInstrucao + FDeducoes.FDespesasMedicas
                               + FDeducoes.FPensaoAlimenticiaJudicial
                               + FDeducoes.FPensaoAlimentEscrtPublica
                               + FDeducoes.FPensaoAlimentJudicialAcum + FDeducoes.FLivroCaixa;

    // 17. Domestic worker, in the years that still deduct the contribution.
    FCalculoImposto.FImpDevContrPrevEmpDomest =
        regras.DeducaoEmpregadoDomestico ? NaoNegativo(std::min(
            FListaPagamentos.TotalContribEmpregadoDomestico, TListaPagamentos::LIMITE_DOMESTICO))
                                         : Valor();

    // 18. Tax paid.
    FCalculoImposto.FCarneLeaoTitular = FImpostosPagos.FCarneLeaoTitular;
    // Brings the calculation block in line with the taxes-paid block before the withheld total is
    // summed.
    FCalculoImposto.FCarneLeaoDependentes = FImpostosPagos.FCarneLeaoDependentes;
    FCalculoImposto.FImpostoComplementar = FImpostosPagos.FImpostoComplementar;
    FCalculoImposto.FImpRetFonteLei11033 = FImpostosPagos.FImpostoRetFonteLei11033;
    FCalculoImposto.FTotalImpostoRetido = FCalculoImposto.SomaRetido();

    // 8. Donations within the limits of this run's tax of the table.
    const bool completa = FParametrosSimulacao.FTipoCompleta;
    const Valor descontoDesteCalculo = Desconto(rendimentoCompleto, regras);
    const Valor deducaoDesteCalculo = completa ? FDeducoes.FTotalDeducoes : descontoDesteCalculo;
    // The donation list needs this tax before CalcularTotalDoacao, as the limits depend on it. It
    // is the table's tax before any incentive, on the full income and under the chosen model.
    FListaDoacao.TotalImpostoDevido =
        regras.ImpostoDevido(NaoNegativo(rendimentoCompleto - deducaoDesteCalculo));
    FListaDoacao.CalcularTotalDoacao();
    // The accepted incentive is what CalcularImpostos subtracts under the complete model.
    FCalculoImposto.FImpDevDeducaoIncentivo = FListaDoacao.TotalDoacaoIncentivo;
    FPagamentos.FTotalDoacoes = FListaDoacao.TotalDoacao;
    // Has to wait for the donation total, which is set just above.
    FPagamentos.Calcular();
    FImpostosPagos.Calcular();

    // 19. Other information.
    FOutrasInformacoes.FRendIsentNaoTribut = FRendIsentos.FRendimentoIsentos;
    FOutrasInformacoes.FRendSujTribExclusiva =
        FRendTributacaoExclusiva.FRendimentosTributacaoExclusiva;
    FOutrasInformacoes.FRendTribExigibSusp = FRendTribExigSusp.FRendTribComExigibilidadeSuspensa;
    FOutrasInformacoes.FBensDireitosAnoAnt = FVarPatrimonial.FBensAnoAnterior;
    FOutrasInformacoes.FBensDireitosAnoAtual = FVarPatrimonial.FBensAnoAtual;
    FOutrasInformacoes.FDividasOnusAnoAnt = FVarPatrimonial.FDividasAnoAnterior;
    FOutrasInformacoes.FDividasOnusAnoAtual = FVarPatrimonial.FDividasAnoAtual;
    FOutrasInformacoes.FInformacoesConjuge = FResultadoConjuge.FResultadoConjuge;
    // No list of the simulation supplies these two, so a run replaces the declared amounts with
    // zero.
    FOutrasInformacoes.FImpPagoSobreGanhCap = Valor();
    FOutrasInformacoes.FDepositoJudImposto = Valor();

    // 20. Outflows of the result.
    FResultadoSimulacao.FTotalPagamentosDoacoes =
        FVarPatrimonial.FVariacaoPatrimonial + FImpostosPagos.FTotalImpostosPagos
        + FPagamentos.FTotalPagamentos + FDoacoesPartidos + FPerdasCapital + FGanhoCapital;

    // 21. A simulation of another year takes that year's other values and options.
    const QString& ano = FParametrosSimulacao.FAnoBase;
    // Runs after step 11 and before the balance, so the total read from that year's file replaces
    // the sum made above and the options read there govern the lines below.
    if (ano != FExercicio.Exercicio()) {
        LeDadosAnaliseAnterior(ano);
        LerParametrosAnosAnterior(ano);
    }

    // 22. to 24. Cash balance.
    const bool descontoNoCaixa =
        !completa && FParametrosCaixa.FDescontoSimplificado == QStringLiteral("S");
    // With the simplified model and the option on, the discount stands in for the actual payments
    // as money spent. Otherwise the real payments are subtracted.
    const Valor aplicacoes = descontoNoCaixa ? descontoDesteCalculo : FPagamentos.FTotalPagamentos;
    // Money received less money spent, with the increase in net assets counted as spending.
    // Suspended income, rural result and other values are added afterwards, the first only when
    // its option is "S".
    FSaldoCaixa = FRendTributavel.FRendimentoTributavel + FRendIsentos.FRendimentoIsentos
                  + FRendTributacaoExclusiva.FRendimentosTributacaoExclusiva
                  + FResultadoConjuge.FResultadoConjuge + FReembolsosMedicos
                  - FVarPatrimonial.FVariacaoPatrimonial - FImpostosPagos.FTotalImpostosPagos
                  - aplicacoes - FDoacoesPartidos - FGanhoCapital;
    if (FParametrosCaixa.FRendTribPJExigSusp == QStringLiteral("S"))
        FSaldoCaixa += FRendTribExigSusp.FRendTribComExigibilidadeSuspensa;
    FSaldoCaixa += FResAtivRural.FResultadoAtividadeRural;
    FSaldoCaixa += FOutrosValoresTotal;
    // Monthly average rounded half up to the cent: 100.06 over twelve months is 8.338 and becomes
    // 8.34. A division that yields no value counts as zero.
    FMediaSaldoCaixa = FSaldoCaixa.Dividido(12, Arredonda::MeioParaCima).value_or(Valor());
    FSaldoNegativo = FSaldoCaixa.EhNegativo() ? QStringLiteral("S") : QStringLiteral("N");

    // 25. to 27. Three passes: without the income from abroad, with it, and with the credit of
    //     the tax paid abroad up to the Brazilian tax on that income (never below 0).
    FRendimentos.FTotalRendimentos = rendimentoSemExterior;
    CalcularImpostos(regras);
    // t1 and t2 are the table's tax, which does not depend on the tax already paid, so a credit
    // left from an earlier run cannot disturb them.
    const Valor t1 = FResultadoSimulacao.FImposto;
    FRendimentos.FTotalRendimentos = rendimentoCompleto;
    CalcularImpostos(regras);
    const Valor t2 = FResultadoSimulacao.FImposto;
    // With t1 of 4,000.00 and t2 of 6,500.00, the income from abroad costs 2,500.00 of Brazilian
    // tax. Of 3,000.00 paid abroad only 2,500.00 is credited.
    const Valor limiteExterior = NaoNegativo(t2 - t1);
    FCalculoImposto.FImpostoPagoExterior =
        std::min(FImpostosPagos.FImpostoPagoExterior, limiteExterior);
    // The total from step 18 was taken before the credit was known. The last pass then settles the
    // final balance with the credit included.
    FCalculoImposto.FTotalImpostoRetido = FCalculoImposto.SomaRetido();
    CalcularImpostos(regras);
    return {};
}

}   // namespace simulacao
