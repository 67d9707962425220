// The texts of the cash tab, computed from worked analyses.

#include "BaseAnalise.h"

#include <analysis/TAnaliseCaixa.h>
#include <analysis/TValoresAnaliseCaixa.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/fundos/TFundoInvestimento.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesEleitorais.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendTribExclusiva.h>
#include <declaration/resumo/TResumo.h>

namespace {

// Takes dot-decimal text and dereferences the result unchecked, so a literal that does not parse
// must not be passed.
Valor Vp(const char* ponto)
{
    return *Valor::DeTextoPonto(QString::fromLatin1(ponto));
}

// Label values are padded on the left. This drops the padding where only the number matters;
// checks on width use the raw text instead.
QString Aparado(const QString& s)
{
    return s.trimmed();
}

}   // namespace

// The tests share one path: set the option, save a declaration, give the saved copy to
// TAnaliseCaixa, calculate, then build TValoresAnaliseCaixa from the result and read its labels by
// name. Some skip the declaration and set analysis fields directly. In both cases the analysis is
// filled before the label object is built.
class TValoresAnaliseCaixaTest : public BaseAnalise
{};

TEST_F(TValoresAnaliseCaixaTest, ExemploA)
{
    Opcoes(QStringLiteral("N"));
    const qint64 id = Cadastrar(CPF_A);
    // One entry of each kind: the 250.50 of kind 0 is the amount expected in lblOutros below, on
    // the spending side.
    Outro(id, 1, QStringLiteral("1000.00"));
    Outro(id, 0, QStringLiteral("250.50"));
    // The analysis receives a raw pointer to this declaration, so d stays in scope for the whole
    // test.
    auto d = Gravar(*DeclaracaoExemploA());
    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.SetDeclaracao(d.get()).Ok());
    ASSERT_TRUE(a.CalcularAnalise(false).Ok());
    // Kept so that the last check can tell whether building and reading the labels changed the
    // analysis.
    const Valor saldo = a.FSaldoCaixa;
    TValoresAnaliseCaixa v(a);
    // Compared untrimmed on purpose: nine characters of number after six spaces give a width of
    // 15.
    EXPECT_EQ(v.Texto(QStringLiteral("lblSaldoCaixa")), QStringLiteral("      13.534,31"));
    EXPECT_EQ(v.Sinal(QStringLiteral("lblSaldoCaixa")), QString());
    EXPECT_FALSE(v.Rotulo(QStringLiteral("lblSaldoCaixa")).Vermelho);
    // A twelfth of the balance: 13.534,31 / 12 = 1.127,859..., shown as 1.127,86.
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblMediaMensal"))), QStringLiteral("1.127,86"));
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblTotalRendimentosGeral"))),
              QStringLiteral("68.484,82"));
    // The sum of the two lines checked below, 40.000,00 + 14.950,50. Deductions are printed
    // without a minus; it comes separately from Sinal.
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblGeralDeducoes"))), QStringLiteral("54.950,50"));
    EXPECT_EQ(v.Sinal(QStringLiteral("lblGeralDeducoes")), QStringLiteral("-"));
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblVarPatrimonial"))), QStringLiteral("40.000,00"));
    EXPECT_EQ(v.Sinal(QStringLiteral("lblVarPatrimonial")), QStringLiteral("-"));
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblTotalPagamentos"))), QStringLiteral("14.950,50"));
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblOutros"))), QStringLiteral("250,50"));
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblRendTributacaoExclusiva"))),
              QStringLiteral("5.750,25"));
    EXPECT_EQ(v.Texto(QStringLiteral("lblDescrPagamentos")),
              QStringLiteral("Pagamentos / Doações / Outros"));
    EXPECT_TRUE(v.Rotulo(QStringLiteral("setaPagamentos")).Visivel);
    // Amounts with nothing to show must print 0,00 and not stay blank, unlike the spouse's name
    // below, which is empty.
    for (const char* n :
         {"lblRConjuge1", "lblRAtividadeRuralTotal", "lblRVariacaoPatrimonialConjuge",
          "lblRConjuge2", "lblRConjuge4", "lblRConjuge5"})
        EXPECT_EQ(Aparado(v.Texto(QString::fromLatin1(n))), QStringLiteral("0,00")) << n;
    EXPECT_EQ(v.Texto(QStringLiteral("lblRNomeConjuge")), QString());
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblSubTotal1"))), QStringLiteral("0,00"));
    // The values never write into the analysis.
    EXPECT_EQ(a.FSaldoCaixa, saldo);
}

TEST_F(TValoresAnaliseCaixaTest, SaldoNegativoPequenoVermelhoEMediaPreta)
{
    Opcoes(QStringLiteral("N"));
    TAnaliseCaixa a(ex);
    // No declaration is loaded and CalcularAnalise is not called, as it is not needed to test the
    // formatting; the two fields are set by hand.
    a.FSaldoCaixa = Vp("-0.04");
    // A twelfth of -0.04. It rounds to 0,00 at two decimals, so it gets neither the red colour nor
    // the minus: both follow the amount as shown, not the raw sign. The balance of -0.04 is still
    // visible as 0,04 and gets both.
    a.FMediaSaldoCaixa = Vp("-0.003333");
    TValoresAnaliseCaixa v(a);
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblSaldoCaixa"))), QStringLiteral("0,04"));
    EXPECT_TRUE(v.Rotulo(QStringLiteral("lblSaldoCaixa")).Vermelho);
    EXPECT_EQ(v.Sinal(QStringLiteral("lblSaldoCaixa")), QStringLiteral("-"));
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblMediaMensal"))), QStringLiteral("0,00"));
    EXPECT_FALSE(v.Rotulo(QStringLiteral("lblMediaMensal")).Vermelho);
    EXPECT_EQ(v.Sinal(QStringLiteral("lblMediaMensal")), QString());
}

TEST_F(TValoresAnaliseCaixaTest, DescontoSimplificadoEsconde)
{
    Opcoes(QStringLiteral("S"));
    auto d = Nova(CPF_B);
    // The declaration type is set together with the discount amount, and both must be in place
    // before Gravar, because the analysis reads the saved copy.
    d->Identificador().FtipoDeclaracao = QStringLiteral("1");
    d->Resumo().CalculoImposto().FDescontoSimplificado = QStringLiteral("8.000,00");
    auto lida = Gravar(*d);
    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
    ASSERT_TRUE(a.CalcularAnalise(false).Ok());
    TValoresAnaliseCaixa v(a);
    // The same label reads "Pagamentos / Doações / Outros" in ExemploA. Here the caption changes,
    // the arrow is hidden and the discount takes the first payments line.
    EXPECT_EQ(v.Texto(QStringLiteral("lblDescrPagamentos")),
              QStringLiteral("Desconto simplificado"));
    EXPECT_FALSE(v.Rotulo(QStringLiteral("setaPagamentos")).Visivel);
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblPagamentos1"))), QStringLiteral("8.000,00"));
}

TEST_F(TValoresAnaliseCaixaTest, RendaVariavelMenorQueFundos)
{
    Opcoes(QStringLiteral("N"));
    auto d = Nova(CPF_B);
    // The gains are deliberately lower than the fund result of month 1: 1.000,00 - 1.500,00 would
    // be -500,00.
    d->RendTribExclusiva().FGanhosRendaVariavel = QStringLiteral("1.000,00");
    d->FundoInvestimento().Mes(1).FResultLiquidoMes = QStringLiteral("1.500,00");
    auto lida = Gravar(*d);
    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
    ASSERT_TRUE(a.CalcularAnalise(false).Ok());
    TValoresAnaliseCaixa v(a);
    // The line stops at 0,00 instead of showing the negative difference. The total in
    // lblRendTribExclusiva5 is then 0,00 + 1.500,00, so the funds are neither lost nor counted
    // twice.
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblRendTribExclusiva5a"))), QStringLiteral("0,00"));
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblRendTribExclusiva5b"))),
              QStringLiteral("1.500,00"));
    EXPECT_EQ(v.Texto(QStringLiteral("lblRendTribExclusiva5")), QStringLiteral("1.500,00"));
    // This label is padded to 15 characters even for 0,00, while the total above is compared raw
    // and has no padding.
    EXPECT_EQ(v.Texto(QStringLiteral("lblRendTribExclusiva5a")).size(), 15);
}

TEST_F(TValoresAnaliseCaixaTest, ValorDoEscritorioNegativoVaiParaOutrosGastos)
{
    Opcoes(QStringLiteral("N"));
    // The negative office amount sits in the taxpayer's record, and the declaration below uses the
    // same CPF so that the analysis can find it. No Outro entry is added, so the 150,00 can have
    // no other source.
    Cadastrar(CPF_A, QStringLiteral("Fulano"), QStringLiteral("-150"));
    auto lida = Gravar(*Nova(CPF_A));
    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
    ASSERT_TRUE(a.CalcularAnalise(false).Ok());
    TValoresAnaliseCaixa v(a);
    // The amount changes side: it is shown as a positive expense, and the other-income total stays
    // at 0,00 instead of being reduced.
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblOutros"))), QStringLiteral("150,00"));
    // The width here is 14, not the 15 of the balance label, so the padding cannot be treated as
    // one constant for all labels.
    EXPECT_EQ(v.Texto(QStringLiteral("lblOutros")).size(), 14);
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblTotalOutrosRendimentos"))),
              QStringLiteral("0,00"));
}

TEST_F(TValoresAnaliseCaixaTest, SuspensaSemOpcaoMostraZero)
{
    Opcoes(QStringLiteral("N"));
    TAnaliseCaixa a(ex);
    a.FRendTribExigSusp.FRTESRendimentosTitular = Vp("10");
    // Setting the field alone is not enough: the group's total has to be calculated before the
    // labels are built, since the overall total checked at the end uses it.
    a.FRendTribExigSusp.Calcular();
    TValoresAnaliseCaixa v(a);
    // With this option the suspended lines print 0,00 although the analysis holds 10, so the
    // visible lines need not add up to the overall total.
    EXPECT_EQ(v.Texto(QStringLiteral("lblRendTributacaoES")), QStringLiteral("0,00"));
    EXPECT_EQ(v.Texto(QStringLiteral("lblRendTributacaoES1")), QStringLiteral("0,00"));
    // The total of origins still adds the suspended total of the analysis.
    EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblTotalRendimentosGeral"))),
              QStringLiteral("10,00"));
}

TEST_F(TValoresAnaliseCaixaTest, LinhasIsentasDoAnoBaseAtual)
{
    // Neither an option nor a declaration is needed: the captions, positions and visibility
    // checked here follow from the year alone.
    TAnaliseCaixa a(ex);   // exercise 2025: base year 2024, the current one
    TValoresAnaliseCaixa v(a);
    EXPECT_FALSE(v.Rotulo(QStringLiteral("lblC16")).Visivel);
    EXPECT_FALSE(v.Rotulo(QStringLiteral("lblRendIsentos16")).Visivel);
    EXPECT_FALSE(v.Rotulo(QStringLiteral("lblC25")).Visivel);
    EXPECT_EQ(v.Texto(QStringLiteral("lblC15")),
              QStringLiteral("02) Bolsas rec. medicos residentes"));
    // Caption and value are separate labels, so both must move to the same top position to stay on
    // one row.
    EXPECT_EQ(v.Rotulo(QStringLiteral("lblC15")).Topo, 58);
    EXPECT_EQ(v.Rotulo(QStringLiteral("lblRendIsentos15")).Topo, 58);
    EXPECT_EQ(v.Texto(QStringLiteral("lblC24")), QStringLiteral("99) Outros"));
    EXPECT_EQ(v.Rotulo(QStringLiteral("lblC24")).Topo, 526);
    // The number in a caption does not follow the number in the label's name: lblC29 carries 28
    // and lblC30 carries 27. Look labels up by name, not by the number shown.
    EXPECT_EQ(v.Texto(QStringLiteral("lblC29")), QStringLiteral("28) Pensão Alimentícia"));
    EXPECT_EQ(v.Texto(QStringLiteral("lblC10")),
              QStringLiteral("14) Transferências Patrimoniais - doações e heranças"));
    // Only the leading number is compared, so the rest of this caption can change without failing
    // the test.
    EXPECT_EQ(v.Texto(QStringLiteral("lblC30")).left(3), QStringLiteral("27)"));
    EXPECT_EQ(v.Rotulo(QStringLiteral("lblC30")).Topo, 490);
    EXPECT_TRUE(v.Rotulo(QStringLiteral("lblC30")).Visivel);
    EXPECT_EQ(v.Texto(QStringLiteral("Label309")), QStringLiteral("99) Outros"));

    TAnaliseCaixa antigo(ex);
    // The year must be replaced before the label object is built. For this older year lblC16 is
    // visible again, lblC15 has its standard caption from LegendaIsento and lblC30 is hidden.
    antigo.FAno = QStringLiteral("2022");
    TValoresAnaliseCaixa w(antigo);
    EXPECT_TRUE(w.Rotulo(QStringLiteral("lblC16")).Visivel);
    EXPECT_EQ(w.Texto(QStringLiteral("lblC15")), TValoresAnaliseCaixa::LegendaIsento(15));
    EXPECT_FALSE(w.Rotulo(QStringLiteral("lblC30")).Visivel);
    EXPECT_EQ(w.Texto(QStringLiteral("Label209")), QStringLiteral("12) Outros"));
    EXPECT_FALSE(w.Rotulo(QStringLiteral("lblRendTribExclusiva13")).Visivel);
    // Hiding a label does not clear it: the text is still 0,00, so code that reads Texto must
    // check Visivel separately.
    EXPECT_EQ(w.Texto(QStringLiteral("lblRendTribExclusiva13")), QStringLiteral("0,00"));
}

// Revenue and expenses abroad are in each country's currency (only the result is converted):
// the rural lines are Brazil's, in reais, beside Brazil's 20 % limit, and the taxable result
// adds the result abroad in reais.
TEST_F(TValoresAnaliseCaixaTest, RuralDoExteriorEntraSoPeloResultadoEmReais)
{
    Opcoes(QStringLiteral("N"));
    // The amounts are in typed form with a decimal comma, except prejuizo, which goes to Vp and
    // needs the dot form. In the first case the taxable result is 1.200,00 + 1.500,00 = 2.700,00.
    // In the second, Brazil's loss gives a taxable 0,00, so only the 500,00 from abroad is left,
    // and the loss to carry forward is 2.000 - 500 = 1500.
    struct Caso
    {
        const char* nome;
        const char* resultadoBrasil;
        const char* despesaBrasil;
        const char* tributavelBrasil;
        const char* resultadoExteriorReais;
        const char* tributavelExterior;
        const char* resultado;
        const char* tributavel;
        const char* prejuizo;
    } casos[] = {
        {"lucro nos dois", "1.200,00", "1.200,00", "1.200,00", "1.500,00", "1.500,00", "1.200,00",
         "2.700,00", "0"},
        {"prejuizo no Brasil", "-2.000,00", "4.400,00", "0,00", "500,00", "500,00", "-2.000,00",
         "500,00", "1500"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto d = Nova(CPF_SEM_CADASTRO);
        // A reference into the declaration: the assignments below change d itself, which Gravar
        // then saves.
        auto& ba = d->AtividadeRural().Brasil().Apuracao();
        ba.FReceitaBrutaTotal = QStringLiteral("2.400,00");
        ba.FDespesaCusteio = QString::fromUtf8(c.despesaBrasil);
        ba.FResultadoI = QString::fromUtf8(c.resultadoBrasil);
        ba.FResultadoTributavel = QString::fromUtf8(c.tributavelBrasil);
        // 20 % of the 2.400,00 of revenue. It is stored as an input here and must reach
        // lblAtivRural11 unchanged by the revenue abroad.
        ba.FLimiteVintePorCentoReceitaBruta = QStringLiteral("480,00");
        // Abroad: 1.000 of revenue and 700 of costs in the country's currency, a result of 300
        // in that currency that the declaration converts to reais.
        auto& item = d->AtividadeRural().Exterior().ReceitasDespesas().Add();
        item.FReceitaBruta = QStringLiteral("1.000,00");
        item.FDespesaCusteio = QStringLiteral("700,00");
        item.FResultadoIMoedaOriginal = QStringLiteral("300,00");
        item.FResultadoI_EmDolar = QStringLiteral("300,00");
        auto& ea = d->AtividadeRural().Exterior().Apuracao();
        ea.FResultadoI_EmDolar = QStringLiteral("300,00");
        // The amount in reais differs from the 300,00 in foreign currency, so a mix-up shows:
        // using 300,00 in the first case would give a taxable 1.500,00 instead of 2.700,00.
        ea.FResultadoI_EmReais = QString::fromUtf8(c.resultadoExteriorReais);
        ea.FResultadoTributavel = QString::fromUtf8(c.tributavelExterior);
        auto lida = Gravar(*d);
        TAnaliseCaixa a(ex);
        ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
        ASSERT_TRUE(a.CalcularAnalise(false).Ok());
        // The loss is checked on the analysis itself, before the labels are built, which separates
        // an error in the calculation from one in the texts.
        EXPECT_EQ(a.FResAtivRural.FPrejuizoACompensar, Vp(c.prejuizo));
        TValoresAnaliseCaixa v(a);
        // Adding the foreign figures would give 3.400,00 of revenue here and, in the first case,
        // 1.900,00 of expenses on the next line.
        EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblAtivRural1"))), QStringLiteral("2.400,00"));
        EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblAtivRural2"))),
                  QString::fromUtf8(c.despesaBrasil));
        // This is Brazil's result alone, and a loss keeps its minus inside the text (-2.000,00),
        // unlike the balance label, where the minus comes from Sinal.
        EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblAtivRural4"))),
                  QString::fromUtf8(c.resultado));
        EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblAtivRural11"))), QStringLiteral("480,00"));
        EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblAtivRural5"))),
                  QString::fromUtf8(c.tributavel));
        // The summary line must repeat the taxable result of lblAtivRural5, not Brazil's result
        // from lblAtivRural4.
        EXPECT_EQ(Aparado(v.Texto(QStringLiteral("lblResultAtividadeRural"))),
                  QString::fromUtf8(c.tributavel));
    }
}
