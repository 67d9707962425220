// Known answers of the cash balance, worked by hand from the rules, and its stored result.

#include "BaseAnalise.h"

#include <analysis/TAnaliseCaixa.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/cadastro/TDadosConjuge.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/fundos/TFundoInvestimento.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesEleitorais.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/rendavariavel/TRendaVariavel.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJES.h>
#include <declaration/rendimentos/TRendTribExclusiva.h>
#include <declaration/resumo/TResumo.h>

namespace {

// Reads an exact expected value from text with a decimal point, unlike the declaration's own
// texts, which use a comma. The result is dereferenced without a check, so the text must be a
// readable number.
Valor Vp(const char* ponto)
{
    return *Valor::DeTextoPonto(QString::fromLatin1(ponto));
}

void PJ(TDeclaracao& d, const QString& rend, const QString& irrf = "0,00",
        const QString& prev = "0,00", const QString& decimo = "0,00",
        const QString& irrf13 = "0,00")
{
    // Adds one paying source for the holder and sets the collection's totals as well. The totals
    // are assigned, not summed, so a second call on the same declaration would leave two sources
    // but only the last one's totals.
    auto& c = d.RendimentosPJ().ColecaoRendPJTitular();
    auto& i = c.Add();
    i.FNIFontePagadora = QStringLiteral("11222333000181");
    i.FNomeFontePagadora = QStringLiteral("Empresa");
    i.FRendRecebidoPJ = rend;
    i.FImpostoRetidoFonte = irrf;
    i.FContribuicaoPrevOficial = prev;
    i.FDecimoTerceiro = decimo;
    i.FIRRFDecimoTerceiro = irrf13;
    c.FTotaisRendRecebidoPJ = rend;
    c.FTotaisDecimoTerceiro = decimo;
}

void Pagamento(TDeclaracao& d, const QString& codigo, const QString& valor,
               const QString& naoDedutivel = "0,00")
{
    // The non-deductible part is what the analysis may count back as a medical refund, depending
    // on the code: in example A, code 10 with 500,00 gives FReembolsosMedicos of 500.
    auto& p = d.Pagamentos().Add();
    p.FCodigo = codigo;
    p.FValorPago = valor;
    p.FParcelaNaoDedutivel = naoDedutivel;
    p.FNomeBeneficiario = QStringLiteral("Beneficiário");
}

// Example A: complete declaration, every option "N".
std::unique_ptr<TDeclaracao> DeclaracaoA(const QString& cpf)
{
    // The third decimal in the savings income is deliberate. 1.234,567 enters the balance as
    // 1234.56 but stays whole in FTotalRendimentos, so the two results show where the cut is made.
    auto d = BaseAnalise::Nova(cpf);
    PJ(*d, "60.000,00", "4.500,00", "6.600,00", "5.000,00", "300,00");
    d->RendIsentos().FPoupanca = QStringLiteral("1.234,567");
    d->RendTribExclusiva().FRendAplicacoes = QStringLiteral("750,25");
    Pagamento(*d, "10", "2.000,00", "500,00");
    Pagamento(*d, "01", "1.000,00");
    auto& doacao = d->Doacoes().Add();
    doacao.FCodigo = QStringLiteral("40");
    doacao.FValorPago = QStringLiteral("200,00");
    d->DoacoesEleitorais().FTotalDoacoes = QStringLiteral("100,00");
    d->Bens().FTotalExercicioAnterior = QStringLiteral("100.000,00");
    d->Bens().FTotalExercicioAtual = QStringLiteral("130.000,00");
    d->Dividas().FTotalExercicioAnterior = QStringLiteral("20.000,00");
    d->Dividas().FTotalExercicioAtual = QStringLiteral("10.000,00");
    return d;
}

}   // namespace

class TAnaliseCaixaTest : public BaseAnalise
{
protected:
    // Taxpayer A registered with its extra values of 2024 and its declaration written.
    std::unique_ptr<TDeclaracao> PrepararA()
    {
        // Options, registration and extra values are written before the declaration is handed to
        // an analysis, as the calculation takes them from the database. In Outro, 1 adds an income
        // and 0 a payment.
        Opcoes(QStringLiteral("N"));
        idA = Cadastrar(CPF_A);
        Outro(idA, 1, QStringLiteral("1000.00"));
        Outro(idA, 0, QStringLiteral("250.50"));
        return Gravar(*DeclaracaoA(CPF_A));
    }
    qint64 idA = 0;
};

TEST_F(TAnaliseCaixaTest, ExemploACompletoOpcoesN)
{
    auto d = PrepararA();
    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.SetDeclaracao(d.get()).Ok());
    const ResultadoSimples r = a.CalcularAnalise(true);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // Income is 60000 + 1234.567 + 750.25 + 5000 + 1000 + 500 = 68484.817. Deductions are
    // 54950.50. The balance is 13534.31 and not 13534.317, because the savings term is cut to
    // cents before it is added.
    EXPECT_EQ(a.FSaldoCaixa, Vp("13534.31"));
    // The balance divided by 12 months, rounded to six decimals: 13534.31 / 12 = 1127.859167.
    EXPECT_EQ(a.FMediaSaldoCaixa, Vp("1127.859167"));
    EXPECT_EQ(a.FTotalRendimentos, Vp("68484.817"));
    // 9800 of payments, 4800 of taxes, 250.50 of extra payments and 100 of electoral donations.
    EXPECT_EQ(a.FPagamentosDoacoes, Vp("14950.50"));
    // The 14950.50 above, plus 30000 by which the assets grew and 10000 by which the debts fell.
    EXPECT_EQ(a.FGeralDeducoes, Vp("54950.50"));
    EXPECT_EQ(a.FReembolsosMedicos, Vp("500"));
    // The payments count in full, 2000 + 1000, with 6600 of social security and the donation of
    // 200. The 500 not deductible is not taken off here but returns as income through
    // FReembolsosMedicos.
    EXPECT_EQ(a.FPagamentos.FTotalPagamentos, Vp("9800"));
    EXPECT_EQ(a.FImpostosPagos.FTotalImpostosPagos, Vp("4800"));
    EXPECT_EQ(a.FOutrosRendimentos, Vp("1000"));
    EXPECT_EQ(a.FOutrosPagamentos, Vp("250.50"));
    EXPECT_TRUE(a.FPermiteDigitacaoPerdas);
    EXPECT_EQ(a.FSaldoNegativo, QStringLiteral("N"));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM AnaliseCaixa"), QStringLiteral("1"));
    // The row is keyed by the base year, one less than the exercise: exercise 2025 stores 2024.
    EXPECT_EQ(Um("SELECT AnoBase FROM AnaliseCaixa WHERE ContribuinteId = ?", {idA}),
              QStringLiteral("2024"));
    EXPECT_EQ(Um("SELECT ResultSaldoCaixa FROM AnaliseCaixa"), QStringLiteral("13534.31"));
    // The "S" and "N" of the fields are stored as 1 and 0. "00" means neither negative nor closed.
    EXPECT_EQ(Um("SELECT ResultSaldoNegativo || ResultDeclaracaoFechada FROM AnaliseCaixa"),
              QStringLiteral("00"));
    EXPECT_EQ(Um("SELECT SaldoNegativo FROM Contribuinte WHERE ContribuinteId = ?", {idA}),
              QStringLiteral("0"));
}

TEST_F(TAnaliseCaixaTest, ExemploBSimplificadaOpcoesS)
{
    Opcoes(QStringLiteral("S"));
    Cadastrar(CPF_B);
    auto d = Nova(CPF_B);
    // The "1" makes the declaration simplified. The discount of 8.000,00 then takes the place of
    // the payments, so the 4.400,00 of social security is not counted and FPagosPrevidencia stays
    // zero.
    d->Identificador().FtipoDeclaracao = QStringLiteral("1");
    PJ(*d, "40.000,00", "1.000,00", "4.400,00");
    d->Resumo().CalculoImposto().FDescontoSimplificado = QStringLiteral("8.000,00");
    auto& es = d->RendimentosPJES().ColecaoRendPJESTitular();
    es.FTotaisRendPJExigSuspensa = QStringLiteral("1.500,25");
    auto& br = d->AtividadeRural().Brasil();
    br.Apuracao().FResultadoI = QStringLiteral("-2.000,00");
    br.Apuracao().FReceitaBrutaTotal = QStringLiteral("10.000,00");
    br.Apuracao().FDespesaCusteio = QStringLiteral("12.000,00");
    auto& divida = br.Dividas().Add();
    divida.FContraidasAteExercicioAnterior = QStringLiteral("3.000,00");
    divida.FContraidasAteExercicioAtual = QStringLiteral("5.000,00");
    auto& bem1 = d->AtividadeRural().Bens().Add();
    bem1.FValorExercicioAnterior = QStringLiteral("1.000,00");
    bem1.FValorExercicioAtual = QStringLiteral("1.500,00");
    auto& bem2 = d->AtividadeRural().Bens().Add();
    bem2.FValorExercicioAnterior = QStringLiteral("0,00");
    bem2.FValorExercicioAtual = QStringLiteral("0,00");
    // With both year values at zero, the asset's own FValor of 800,00 is what counts.
    bem2.FValor = QStringLiteral("800,00");
    d->RendaVariavel().Dezembro().OperacoesComuns().FPrejuizoCompensar = QStringLiteral("300,00");
    d->FundoInvestimento().Mes(12).FResultNegativoAnterior = QStringLiteral("200,00");
    d->Bens().FTotalExercicioAnterior = QStringLiteral("50.000,00");
    d->Bens().FTotalExercicioAtual = QStringLiteral("52.000,00");
    auto lida = Gravar(*d);

    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
    const ResultadoSimples r = a.CalcularAnalise(false);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(a.FPagamentos.FTotalPagamentos, Vp("8000"));
    EXPECT_EQ(a.FPagamentos.FPagosPrevidencia, Valor());
    // December's loss of 300 and the fund's 200. With this option the user may not type the loss,
    // hence the false below.
    EXPECT_EQ(a.FGanhoCapital, Vp("500"));
    EXPECT_FALSE(a.FPermiteDigitacaoPerdas);
    // Rural debts grew by 2000 and rural assets by 500 + 800, which leaves 700. The loss of 2000
    // is not in this figure; it is deducted separately through FOutrosValoresPrejAtivRural.
    EXPECT_EQ(a.FResAtivRural.FResultadoAtividadeRural, Vp("700"));
    EXPECT_EQ(a.FResAtivRural.FResultado, Vp("-2000"));
    EXPECT_EQ(a.FResAtivRural.FPrejuizoACompensar, Vp("2000"));
    EXPECT_EQ(a.FOutrosValoresPrejAtivRural, Vp("2000"));
    EXPECT_EQ(a.FOutrosValoresTotal, Vp("2000"));
    // Income is 40000 + 1500.25 + 700 = 42200.25. Deductions are 8000 + 1000 of tax + 500 + 2000 =
    // 11500, and with 2000 of asset growth 13500.
    EXPECT_EQ(a.FSaldoCaixa, Vp("28700.25"));
    EXPECT_EQ(a.FMediaSaldoCaixa, Vp("2391.6875"));
    EXPECT_EQ(a.FPagamentosDoacoes, Vp("11500"));
    EXPECT_EQ(a.FGeralDeducoes, Vp("13500"));
    EXPECT_EQ(a.FResAtivRural.FOpcaoFormaApuracao, QStringLiteral("Resultado"));
    // Grava false: nothing stored.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM AnaliseCaixa"), QStringLiteral("0"));
}

TEST_F(TAnaliseCaixaTest, ExemploCNegativoAtualizaAMesmaLinhaERegistro)
{
    auto d = PrepararA();
    {
        TAnaliseCaixa a(ex);
        ASSERT_TRUE(a.SetDeclaracao(d.get()).Ok());
        ASSERT_TRUE(a.CalcularAnalise(true).Ok());
    }
    // The new payment is added to the 250.50 already there: 13534.31 - 20000 = -6465.69.
    Outro(idA, 0, QStringLiteral("20000.00"));
    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.SetDeclaracao(d.get()).Ok());
    ASSERT_TRUE(a.CalcularAnalise(true).Ok());
    EXPECT_EQ(a.FSaldoCaixa, Vp("-6465.69"));
    EXPECT_EQ(a.FSaldoNegativo, QStringLiteral("S"));
    // The second calculation runs on a new object, so the row to update is found through the
    // database and not remembered from the first run.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM AnaliseCaixa"), QStringLiteral("1"));
    EXPECT_EQ(Um("SELECT ResultSaldoCaixa || '/' || ResultSaldoNegativo FROM AnaliseCaixa"),
              QStringLiteral("-6465.69/1"));
    EXPECT_EQ(Um("SELECT SaldoNegativo FROM Contribuinte WHERE ContribuinteId = ?", {idA}),
              QStringLiteral("1"));
}

TEST_F(TAnaliseCaixaTest, AnoAnteriorNaoGravaNada)
{
    auto d = PrepararA();
    TAnaliseCaixa a(ex);
    // The year is set before SetDeclaracao, which already reads stored data for it. Exercise 2024
    // means base year 2023, earlier than the current one, so even a calculation asked to store
    // writes neither the result nor the registry flag.
    a.FAno = QStringLiteral("2024");
    ASSERT_TRUE(a.SetDeclaracao(d.get()).Ok());
    ASSERT_TRUE(a.CalcularAnalise(true).Ok());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM AnaliseCaixa"), QStringLiteral("0"));
    EXPECT_EQ(Um("SELECT SaldoNegativo FROM Contribuinte WHERE ContribuinteId = ?", {idA}),
              QStringLiteral("0"));
    // The extra values of base year 2023 (none) count, not those of 2024.
    EXPECT_EQ(a.FOutrosRendimentos, Valor());
    // Example A without its extra values: 13534.31 - 1000 + 250.50 = 12784.81.
    EXPECT_EQ(a.FSaldoCaixa, Vp("12784.81"));
}

// One term of the balance at a time: each loses its own fraction of a cent.
TEST_F(TAnaliseCaixaTest, UmTermoTruncadoEmCentavos)
{
    Opcoes(QStringLiteral("N"));
    // 8,20 and 0,29 guard the way the cut is done. In binary floating point 0.29 x 100 is
    // 28.999999999999996, and dropping the fraction would give 0.28. Unreadable text counts as
    // zero and is not an error.
    struct Caso
    {
        const char* nome;
        void (*preencher)(TDeclaracao&);
        const char* saldo;
    } casos[] = {
        {"tributavel 1.234,567", [](TDeclaracao& d) { PJ(d, "1.234,567"); }, "1234.56"},
        {"pagamento 0,019", [](TDeclaracao& d) { Pagamento(d, "01", "0,019"); }, "-0.01"},
        {"tributavel 8,20", [](TDeclaracao& d) { PJ(d, "8,20"); }, "8.20"},
        {"tributavel 0,29", [](TDeclaracao& d) { PJ(d, "0,29"); }, "0.29"},
        {"tributavel 1.234,00", [](TDeclaracao& d) { PJ(d, "1.234,00"); }, "1234"},
        {"texto ilegivel", [](TDeclaracao& d) { PJ(d, "abc"); }, "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // This taxpayer has no registration, so no extra values mix with the one term under test.
        auto d = Nova(CPF_SEM_CADASTRO);
        c.preencher(*d);
        auto lida = Gravar(*d);
        TAnaliseCaixa a(ex);
        ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
        ASSERT_TRUE(a.CalcularAnalise(false).Ok());
        EXPECT_EQ(a.FSaldoCaixa, Vp(c.saldo));
    }
}

TEST_F(TAnaliseCaixaTest, SuspensaSomadaSemTruncarSoComOpcaoS)
{
    // The same 0,019 that is cut to 0.01 as a payment enters whole as suspended income when the
    // option is "S". With "N" it is left out, and its own field stays at zero as well.
    for (const char* opcao : {"S", "N"}) {
        SCOPED_TRACE(opcao);
        Opcoes(QString::fromLatin1(opcao));
        auto d = Nova(CPF_SEM_CADASTRO);
        d->RendimentosPJES().ColecaoRendPJESTitular().FTotaisRendPJExigSuspensa =
            QStringLiteral("0,019");
        auto lida = Gravar(*d);
        TAnaliseCaixa a(ex);
        ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
        ASSERT_TRUE(a.CalcularAnalise(false).Ok());
        if (std::string(opcao) == "S") {
            EXPECT_EQ(a.FSaldoCaixa, Vp("0.019"));
        } else {
            EXPECT_EQ(a.FSaldoCaixa, Valor());
            EXPECT_EQ(a.FRendTribExigSusp.FRTESRendimentosTitular, Valor());
        }
    }
}

TEST_F(TAnaliseCaixaTest, Regras)
{
    Opcoes(QStringLiteral("N"));
    auto d = Nova(CPF_SEM_CADASTRO);
    // Only the code decides whether the non-deductible part counts as a refund: the 40 of code 26
    // does, the 30 of code 23 does not. Both payments still count in full, hence the total of 200.
    Pagamento(*d, "26", "100,00", "40,00");
    Pagamento(*d, "23", "100,00", "30,00");
    d->Dependentes().AddDependente(QStringLiteral("21"), CPF_B, QStringLiteral("Filho"),
                                   QStringLiteral("01/01/2010"), QStringLiteral("N"));
    d->Dependentes().AddDependente(QStringLiteral("21"), CPF_CONJUGE, QStringLiteral("Filha"),
                                   QStringLiteral("01/01/2012"), QStringLiteral("N"));
    d->AtividadeRural().Exterior().Apuracao().FOpcaoFormaApuracao = QStringLiteral("1");
    auto& bem = d->AtividadeRural().Bens().Add();
    bem.FValorExercicioAtual = QStringLiteral("1.000,00");
    auto lida = Gravar(*d);
    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
    ASSERT_TRUE(a.CalcularAnalise(false).Ok());
    EXPECT_EQ(a.FReembolsosMedicos, Vp("40"));
    // Two dependants at 2275.08 each. The amount is kept in its own field and is not part of the
    // 200 below.
    EXPECT_EQ(a.FPagamentos.FDependentes, Vp("4550.16"));
    EXPECT_EQ(a.FPagamentos.FTotalPagamentos, Vp("200"));
    // The "1" was set only on the activity abroad, and that is enough to change the text from
    // "Resultado", which example B gets with no choice made.
    EXPECT_EQ(a.FResAtivRural.FOpcaoFormaApuracao, QStringLiteral("Limite de 20%"));
    EXPECT_EQ(a.FResAtivRural.FBens, Valor());   // AtividadeRuralBens "N"
    EXPECT_EQ(a.FGanhoCapital, Valor());
    EXPECT_TRUE(a.FPermiteDigitacaoPerdas);
}

TEST_F(TAnaliseCaixaTest, PerdaComOpcaoForaDeSNGuardaOValorLido)
{
    // Neither "S" nor "N": the capital loss is then neither worked out from the declaration nor
    // reset, but kept as it was read from the stored row.
    Opcoes(QStringLiteral("X"));
    const qint64 id = Cadastrar(CPF_A);
    Executar(QStringLiteral("INSERT INTO AnaliseCaixa (ContribuinteId, AnoBase, ResultSaldoCaixa, "
                            "ResultMediaMensal, ResultValorOutros, ResultValorPerdaCapital, "
                            "ResultValorOutrosPrejAtivRural, ResultValorOutrosTotal) "
                            "VALUES (?, '2024', 0, 0, 0, 123.45, 2000, 2000)"),
             {id});
    auto lida = Gravar(*Nova(CPF_A));
    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
    // Checked before the calculation to show that SetDeclaracao alone has already loaded the
    // stored row, which is why that row is inserted first.
    EXPECT_EQ(a.FOutrosValoresPrejAtivRural, Vp("2000"));
    ASSERT_TRUE(a.CalcularAnalise(false).Ok());
    EXPECT_EQ(a.FGanhoCapital, Vp("123.45"));
    // The stored rural loss is no longer counted: this calculation has none.
    EXPECT_EQ(a.FOutrosValoresPrejAtivRural, Valor());
    EXPECT_EQ(a.FPagamentosDoacoes, Vp("123.45"));
    // The declaration is empty, so the loss kept from the row is the whole balance.
    EXPECT_EQ(a.FSaldoCaixa, Vp("-123.45"));
}

class TAnaliseCaixaConjugeTest : public BaseAnalise
{
protected:
    void SetUp() override
    {
        // The base class prepares the database and folders that the lines below write to, so it
        // must run first. The spouse's declaration is worth 10000 - 500 = 9500 in the tests that
        // follow.
        BaseAnalise::SetUp();
        Opcoes(QStringLiteral("N"));
        auto c = Nova(CPF_CONJUGE);
        PJ(*c, "10.000,00", "500,00");
        Gravar(*c);
    }
    std::unique_ptr<TDeclaracao> Titular(const QString& cpfConjuge,
                                         const QString& exercicio = "2025")
    {
        // Writes the holder's declaration with 30000 of income and gives back the one read from
        // disk. The spouse is linked only by the CPF stored here.
        auto d = Nova(CPF_A, exercicio);
        PJ(*d, "30.000,00");
        d->DadosContribuinte().FCPFConjuge = cpfConjuge;
        return Gravar(*d);
    }
};

TEST_F(TAnaliseCaixaConjugeTest, OpcaoDoCadastro)
{
    struct Caso
    {
        const char* opcao;
        const char* cpf;
        bool considerado;
        const char* saldo;
    } casos[] = {
        {"S", "12345678909", true, "39500"},  {"-", "12345678909", true, "39500"},
        {"N", "12345678909", false, "30000"}, {"S", "12A", false, "30000"},
        {"S", "31415926590", false, "30000"},   // no file for that spouse
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.opcao) + "/" + c.cpf);
        // CPF_A is registered again with another option in the next case, so the old record has to
        // go first.
        Executar(QStringLiteral("DELETE FROM Contribuinte"));
        // "-": the holder is not registered (a record without option counts the spouse).
        if (std::string(c.opcao) != "-")
            Cadastrar(CPF_A, QStringLiteral("Fulano"), QStringLiteral("0"),
                      QString::fromLatin1(c.opcao));
        auto d = Titular(QString::fromLatin1(c.cpf));
        TAnaliseCaixa a(ex);
        ASSERT_TRUE(a.SetDeclaracao(d.get()).Ok());
        ASSERT_TRUE(a.CalcularAnalise(false).Ok());
        EXPECT_EQ(a.ConjugeConsiderado(), c.considerado);
        EXPECT_EQ(a.FSaldoCaixa, Vp(c.saldo));
        if (c.considerado) {
            EXPECT_EQ(a.FResultadoConjuge.FResultadoConjuge, Vp("9500"));
            EXPECT_EQ(a.FResultadoConjuge.FRCBaseCalculo, Vp("10000"));
            EXPECT_EQ(a.FResultadoConjuge.FRCTotalImpostoPago, Vp("500"));
            EXPECT_EQ(a.FResultadoConjuge.FCpf, CPF_CONJUGE);
        }
    }
}

TEST_F(TAnaliseCaixaConjugeTest, DeclaracaoDeConjugeNaoAnalisaOutroConjuge)
{
    auto d = Nova(CPF_A);
    PJ(*d, "30.000,00");
    d->DadosContribuinte().FCPFConjuge = CPF_CONJUGE;
    // The "S" marks this as a spouse's own declaration. CPF_A is not registered, which would
    // otherwise count the spouse as in the "-" case above, so the mark alone keeps the 9500 out.
    // It also stops two spouses from being analysed through each other in turn.
    auto lida = Gravar(*d, QStringLiteral("S"));
    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
    ASSERT_TRUE(a.CalcularAnalise(false).Ok());
    EXPECT_FALSE(a.ConjugeConsiderado());
    EXPECT_EQ(a.FSaldoCaixa, Vp("30000"));
}

TEST_F(TAnaliseCaixaConjugeTest, Exercicio2015UsaDadosConjugeSempre)
{
    DefinirExercicio(QStringLiteral("2016"));
    // Both years need their program folder and its registered path, since the declarations of 2015
    // are written while 2016 is the current exercise.
    for (const char* ano : {"2016", "2015"}) {
        const QString a = QString::fromLatin1(ano);
        const QString pasta = raiz.CriarPasta(QStringLiteral("IRPF") + a);
        raiz.CriarPasta(QStringLiteral("IRPF") + a + QStringLiteral("/aplicacao/dados"));
        GravarDiretorioIRPF(QStringLiteral("IRPF") + a, pasta);
    }
    // The option "N" would leave the spouse out in later years. Here it has no effect.
    Cadastrar(CPF_A, QStringLiteral("Fulano"), QStringLiteral("0"), QStringLiteral("N"));
    auto c = Nova(CPF_CONJUGE, QStringLiteral("2015"));
    PJ(*c, "10.000,00", "500,00");
    Gravar(*c);
    auto d = Nova(CPF_A, QStringLiteral("2015"));
    PJ(*d, "30.000,00");
    // For this exercise the CPF is taken from the spouse's own record, so
    // DadosContribuinte().FCPFConjuge is left unset on purpose.
    d->DadosConjuge().FCpfConjuge = CPF_CONJUGE;
    auto lida = Gravar(*d);
    TAnaliseCaixa a(ex);
    a.FAno = QStringLiteral("2015");
    ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
    ASSERT_TRUE(a.CalcularAnalise(false).Ok());
    EXPECT_TRUE(a.ConjugeConsiderado());
    EXPECT_EQ(a.FSaldoCaixa, Vp("39500"));
}

class TAnaliseArmazenadaTest : public BaseAnalise
{};

TEST_F(TAnaliseArmazenadaTest, CpfSemCadastroNaoGrava)
{
    Opcoes(QStringLiteral("N"));
    auto lida = Gravar(*Nova(CPF_SEM_CADASTRO));
    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
    ASSERT_TRUE(a.CalcularAnalise(true).Ok());
    const auto s = a.Salvar();
    ASSERT_TRUE(s.Ok());
    // Having nobody to store for is a normal outcome: the call succeeds and returns false. An
    // error is kept for a write that fails, as in the locked database test. A CPF of "NULL" and an
    // empty one are treated the same way.
    EXPECT_FALSE(s.Valor());
    a.FCPF = QStringLiteral("NULL");
    EXPECT_FALSE(a.Salvar().Valor());
    a.FCPF.clear();
    EXPECT_FALSE(a.Salvar().Valor());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM AnaliseCaixa"), QStringLiteral("0"));
}

TEST_F(TAnaliseArmazenadaTest, LerDaSinalPeloSaldoLido)
{
    Opcoes(QStringLiteral("N"));
    const qint64 id = Cadastrar(CPF_A);
    auto inserir = [&](const char* saldo) {
        // ResultSaldoNegativo is left out of the insert, so the sign seen after Ler can only come
        // from the balance itself.
        Executar(QStringLiteral("INSERT INTO AnaliseCaixa (ContribuinteId, AnoBase, "
                                "ResultSaldoCaixa, ResultMediaMensal, ResultValorOutros, "
                                "ResultValorPerdaCapital, ResultValorOutrosPrejAtivRural, "
                                "ResultValorOutrosTotal, ResultDeclaracaoFechada) "
                                "VALUES (?, '2024', ?, 0, 0, 0, 0, 0, 1)"),
                 {id, QString::fromLatin1(saldo).toDouble()});
    };
    inserir("0");
    inserir("-10.5");   // the newer of two rows wins
    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.Ler(CPF_A).Ok());
    EXPECT_EQ(a.FSaldoCaixa, Vp("-10.5"));
    EXPECT_EQ(a.FSaldoNegativo, QStringLiteral("S"));
    EXPECT_EQ(a.FDeclaracaoFechada, QStringLiteral("S"));
    EXPECT_EQ(a.FContribuinteID, id);
    Executar(QStringLiteral("DELETE FROM AnaliseCaixa WHERE ResultSaldoCaixa < 0"));
    TAnaliseCaixa b(ex);
    ASSERT_TRUE(b.Ler(CPF_A).Ok());
    // The remaining row holds zero, and zero is not negative.
    EXPECT_EQ(b.FSaldoNegativo, QStringLiteral("N"));
}

TEST_F(TAnaliseArmazenadaTest, DoisAnosDuasLinhasEAtualizarDuasVezesUmaLinha)
{
    Opcoes(QStringLiteral("N"));
    const qint64 id = Cadastrar(CPF_A);
    // A row of another base year with a recognisable value: the two refreshes below must leave the
    // 77 as it is.
    Executar(QStringLiteral("INSERT INTO AnaliseCaixa (ContribuinteId, AnoBase, ResultSaldoCaixa, "
                            "ResultMediaMensal, ResultValorOutros, ResultValorPerdaCapital, "
                            "ResultValorOutrosPrejAtivRural, ResultValorOutrosTotal) "
                            "VALUES (?, '2023', 77, 0, 0, 0, 0, 0)"),
             {id});
    Gravar(*DeclaracaoA(CPF_A));
    TAnaliseCaixa a(ex);
    // Atualizar needs only the CPF: it finds the declaration, calculates and stores. The second
    // call must update the row of 2024 instead of adding another.
    ASSERT_TRUE(a.Atualizar(CPF_A).Ok());
    ASSERT_TRUE(a.Atualizar(CPF_A).Ok());
    EXPECT_EQ(a.FSaldoCaixa, Vp("12784.81"));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM AnaliseCaixa WHERE AnoBase = '2024'"), QStringLiteral("1"));
    EXPECT_EQ(Um("SELECT ResultSaldoCaixa FROM AnaliseCaixa WHERE AnoBase = '2023'"),
              QStringLiteral("77"));
}

TEST_F(TAnaliseArmazenadaTest, BancoTravadoDevolveMensagemELinhaFica)
{
    Opcoes(QStringLiteral("N"));
    Cadastrar(CPF_A);
    auto d = Gravar(*DeclaracaoA(CPF_A));
    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.SetDeclaracao(d.get()).Ok());
    ASSERT_TRUE(a.CalcularAnalise(true).Ok());
    // The open connections are closed and the wait is shortened, so that Salvar gives up quickly
    // on the locked database.
    tdm.FecharTodas();
    tdm.DefinirTempoEspera(100);
    QSqlDatabase trava = Semeador();
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so the
    // other connection cannot store anything until the rollback.
    ASSERT_TRUE(QSqlQuery(trava).exec(QStringLiteral("BEGIN IMMEDIATE")));
    // A value different from the stored one, so that a write slipping through would show in the
    // last check.
    a.FSaldoCaixa = Vp("1");
    const auto s = a.Salvar();
    EXPECT_FALSE(s.Ok());
    EXPECT_FALSE(s.Erro().isEmpty());
    QSqlQuery(trava).exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(Um("SELECT ResultSaldoCaixa FROM AnaliseCaixa"), QStringLiteral("12784.81"));
}

TEST_F(TAnaliseArmazenadaTest, AnoMalFormadoProcuraAnoBaseZero)
{
    Opcoes(QStringLiteral("N"));
    const qint64 id = Cadastrar(CPF_A);
    // One extra income under base year "0" and one under the default year. Only the 10 may count,
    // which shows that an unreadable year is looked up as zero and not replaced by the current
    // one.
    Outro(id, 1, QStringLiteral("10.00"), QStringLiteral("0"));
    Outro(id, 1, QStringLiteral("99.00"));
    auto d = Gravar(*Nova(CPF_A));
    TAnaliseCaixa a(ex);
    a.FAno = QStringLiteral("abcd");
    ASSERT_TRUE(a.SetDeclaracao(d.get()).Ok());
    ASSERT_TRUE(a.CalcularAnalise(true).Ok());
    EXPECT_EQ(a.FOutrosRendimentos, Vp("10"));
    // The calculation was asked to store and the taxpayer is registered, yet a year that cannot be
    // read writes nothing.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM AnaliseCaixa"), QStringLiteral("0"));
    const auto linhas = a.LerOutrosPagRend();
    ASSERT_TRUE(linhas.Ok());
    ASSERT_EQ(linhas.Valor().size(), 1);
    EXPECT_EQ(linhas.Valor().first().Valor_, Vp("10"));
}

TEST_F(TAnaliseCaixaTest, SimulacaoNaoTruncaEUsaPares)
{
    struct Caso
    {
        const char* p1;
        const char* p2;
        const char* dezembro;
        const char* ganho;
        const char* saldo;
    } casos[] = {
        // The registry's amount; the net gain of 300 enters the balance.
        {"N", "N", "300,00", "55", "1479.567"},
        // December's losses (300 + fund 200).
        {"S", "S", "300,00", "500", "1034.567"},
        // December loss not positive: that value.
        {"S", "S", "-40,00", "-40", "1274.567"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.p1) + c.p2 + c.dezembro);
        TParametros p(ex);
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        p.FParametrosCaixa.FRendaVariavelPrejuizo = QString::fromLatin1(c.p1);
        p.FParametrosCaixa.FRendaVariavelPrejuizoCompensar = QString::fromLatin1(c.p2);
        // The options go through the database, because the analysis created below loads its own
        // parameters.
        ASSERT_TRUE(p.Salvar().Ok());
        Executar(QStringLiteral("DELETE FROM Contribuinte"));
        Cadastrar(CPF_A);
        Executar(QStringLiteral("UPDATE Contribuinte SET ValorPerdasCapital = 55"));
        auto d = Nova(CPF_A);
        PJ(*d, "1.234,567");
        d->RendaVariavel().Dezembro().OperacoesComuns().FPrejuizoCompensar =
            QString::fromLatin1(c.dezembro);
        d->FundoInvestimento().Mes(12).FResultNegativoAnterior = QStringLiteral("200,00");
        // Set to zero so that the 300 in the balance can only come from December's figure.
        d->RendTribExclusiva().FGanhosRendaVariavel = QStringLiteral("0,00");
        auto lida = Gravar(*d);
        TAnaliseCaixa a(ex);
        ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
        ASSERT_TRUE(a.CalcularAnaliseSimulacao().Ok());
        EXPECT_EQ(a.FGanhoCapital, Vp(c.ganho));
        EXPECT_EQ(a.FSaldoCaixa, Vp(c.saldo));
        // The taxpayer is registered, so it is the simulation itself that never stores.
        EXPECT_EQ(Um("SELECT COUNT(*) FROM AnaliseCaixa"), QStringLiteral("0"));
    }
}

TEST_F(TAnaliseCaixaTest, SimulacaoSomaGanhoLiquidoDeRendaVariavel)
{
    Opcoes(QStringLiteral("N"));
    Cadastrar(CPF_A);
    auto d = Nova(CPF_A);
    d->RendaVariavel().Dezembro().OperacoesComuns().FPrejuizoCompensar = QStringLiteral("300,00");
    auto lida = Gravar(*d);
    TAnaliseCaixa a(ex);
    ASSERT_TRUE(a.SetDeclaracao(lida.get()).Ok());
    ASSERT_TRUE(a.CalcularAnaliseSimulacao().Ok());
    // The amount is read from December's FPrejuizoCompensar and enters as income. No loss is
    // registered to offset it, so it is the whole balance.
    EXPECT_EQ(a.FRendTributacaoExclusiva.FRTEGanhoLiquidoRendaVariavel, Vp("300"));
    EXPECT_EQ(a.FSaldoCaixa, Vp("300"));
}

// The refresh of a batch writes every taxpayer's result and registry flag in one transaction;
// a taxpayer whose write fails has its own rows rolled back alone (here a trigger refuses its
// result after its registry row was already changed), the others are written, in batches of
// one and of many alike.
TEST_F(TAnaliseArmazenadaTest, LoteDesfazSoOContribuinteQueFalha)
{
    // With 1, each taxpayer has a transaction of its own. With 250 all three share one, so the
    // refused taxpayer has to be undone inside it without losing the other two.
    for (const int porTransacao : {1, 250}) {
        SCOPED_TRACE(porTransacao);
        Executar(QStringLiteral("DELETE FROM AnaliseCaixa"));
        Executar(QStringLiteral("DELETE FROM Contribuinte"));
        Opcoes(QStringLiteral("N"));
        const QStringList cpfs = {CPF_A, CPF_B, CPF_CONJUGE};
        QList<qint64> ids;
        for (const QString& cpf : cpfs) {
            ids << Cadastrar(cpf);
            Gravar(*DeclaracaoA(cpf));
        }
        // Every record starts marked negative: a stored positive balance clears the mark.
        Executar(QStringLiteral("UPDATE Contribuinte SET SaldoNegativo = 1"));
        // The trigger fires on INSERT only, so it depends on the table having been emptied above:
        // an existing row would be updated and pass.
        Executar(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON AnaliseCaixa WHEN "
                                "NEW.ContribuinteId = %1 BEGIN SELECT RAISE(ABORT, 'recusado'); "
                                "END")
                     .arg(ids.at(1)));

        const auto r = TAnaliseCaixa::AtualizarLote(ex, cpfs, porTransacao);
        // Dropped before the first ASSERT can leave the test, and before the next round creates a
        // trigger of the same name.
        Executar(QStringLiteral("DROP TRIGGER recusa"));
        // The batch as a whole succeeds even when a taxpayer fails. The failure is listed in
        // Falhas, in a message that begins with the CPF.
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_EQ(r.Valor().Gravados, 2);
        ASSERT_EQ(r.Valor().Falhas.size(), 1);
        EXPECT_TRUE(r.Valor().Falhas.constFirst().startsWith(CPF_B));
        // The inner ORDER BY fixes the order in which group_concat joins the rows. 12784.81 is
        // example A without extra values, the same for both taxpayers written.
        EXPECT_EQ(Um("SELECT group_concat(ContribuinteId || ':' || ResultSaldoCaixa) FROM "
                     "(SELECT * FROM AnaliseCaixa ORDER BY ContribuinteId)"),
                  QStringLiteral("%1:12784.81,%2:12784.81").arg(ids.at(0)).arg(ids.at(2)));
        // The middle 1 is the mark set before the batch. It shows that the registry change of the
        // refused taxpayer was undone along with its result.
        EXPECT_EQ(Um("SELECT group_concat(CAST(SaldoNegativo AS INTEGER)) FROM (SELECT * FROM "
                     "Contribuinte ORDER BY ContribuinteId)"),
                  QStringLiteral("0,1,0"));
    }
}
