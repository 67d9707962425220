// The quota rule and a declaration's DARF figures: interest cut to whole cents from exact
// values, strict rates, quotas chosen, declaration amounts read strictly.

#include "ImpressaoQt.h"

#include <common/ModeloAno.h>
#include <darf/TConteudoDarf.h>
#include <darf/TDarf.h>
#include <darf/TEmissorDarf.h>
#include <darf/TQuotaDarf.h>
#include <darf/TSituacaoDarf.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/resumo/TResumo.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Text that can't be read marks the running test as failed but still returns a zero Valor, so the
// caller goes on with a usable amount and the trace shows which text was wrong.
Valor BR(const char* texto)
{
    const auto v = Valor::DeTextoBR(QString::fromUtf8(texto));
    EXPECT_TRUE(v.has_value()) << texto;
    return v.value_or(Valor());
}

// Parameters of exercise 2025 with the rates of quotas 3, 4, ... as given.
TDarf Parametros(std::initializer_list<const char*> taxas)
{
    TDarf darf(TExercicio(2025));
    darf.DefinirPadroes(2025);
    // The first rate given belongs to quota 3: quota 1 bears no interest and quota 2 takes a flat
    // 1 %, so neither has a rate of its own in the list.
    int k = 3;
    for (const char* t : taxas)
        darf.DefinirSelic(k++, QString::fromUtf8(t));
    return darf;
}

class TQuotaDarfTest : public ::testing::Test
{
protected:
    // The process-wide year model on another exercise: the quotas take the parameters' one.
    void SetUp() override { ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok()); }
};

// Interest is the flat 1 % plus the rates from quota 3 up to the quota asked, applied to the
// principal. Quota 4 with 1,00 and 0,80 gives 1 + 1,00 + 0,80 = 2,80 %, so 1.000,00 yields 28,00.
TEST_F(TQuotaDarfTest, TabelaDeJurosETotais)
{
    struct TCaso
    {
        const char* nome;
        const char* principal;
        // Percentages as typed, starting at quota 3. An empty list leaves the defaults in place,
        // which is enough for quotas 1 and 2.
        std::vector<const char*> taxas;
        int quota;
        // Decides whether the interest enters the total. When false, FJuros is still worked out
        // (28,00 for quota 4) while FTotal stays at the principal, 1.000,00.
        bool juros;
        const char* juro;
        const char* total;
    };
    // Several cases tell cutting from rounding. 1 % of 1.234,90 is 12,349 and must give 12,34, not
    // 12,35; 1,1234 % of 1.000,00 is 11,234 and gives 11,23. For 100,009 the interest 1,00009 is
    // cut to 1,00 and the sum 101,009 is cut to 101,00.
    const std::vector<TCaso> casos = {
        {"q1", "1.000,00", {"1,00", "0,80"}, 1, true, "0,00", "1.000,00"},
        {"q2", "1.000,00", {"1,00", "0,80"}, 2, true, "10,00", "1.010,00"},
        {"q3", "1.000,00", {"1,00", "0,80"}, 3, true, "20,00", "1.020,00"},
        {"q4", "1.000,00", {"1,00", "0,80"}, 4, true, "28,00", "1.028,00"},
        {"q4 sem juros impressos", "1.000,00", {"1,00", "0,80"}, 4, false, "28,00", "1.000,00"},
        {"q2 sem juros impressos", "1.000,00", {"1,00", "0,80"}, 2, false, "10,00", "1.000,00"},
        {"q1 sem juros impressos", "1.000,00", {"1,00", "0,80"}, 1, false, "0,00", "1.000,00"},
        {"q4 de 1,10 e 0,90", "1.000,00", {"1,10", "0,90"}, 4, true, "30,00", "1.030,00"},
        {"q2 de 1.234,57 cortada", "1.234,57", {}, 2, true, "12,34", "1.246,91"},
        {"q2 de 1.234,90", "1.234,90", {}, 2, true, "12,34", "1.247,24"},
        {"q2 de 58,00", "58,00", {}, 2, true, "0,58", "58,58"},
        {"taxas de quatro casas", "1.000,00", {"0,1234"}, 3, true, "11,23", "1.011,23"},
        {"total cortado em centavos", "100,009", {}, 2, true, "1,00", "101,00"},
        {"total cortado sem juros", "100,009", {}, 1, false, "0,00", "100,00"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDarf darf(TExercicio(2025));
        darf.DefinirPadroes(2025);
        int k = 3;
        for (const char* t : c.taxas)
            darf.DefinirSelic(k++, QString::fromUtf8(t));
        const auto q = TQuotaDarf::Calcular(c.quota, BR(c.principal), darf, c.juros);
        // The value of a failed result must not be read, so the case stops here with the error
        // text instead of going on to the fields.
        ASSERT_TRUE(q.Ok()) << q.Erro().toStdString();
        // The principal is kept exactly as passed in, third decimal included: 100,009 comes back
        // as 100,009 even though the total is cut to whole cents.
        EXPECT_EQ(q.Valor().FPrincipal, BR(c.principal));
        EXPECT_EQ(q.Valor().FJuros, BR(c.juro));
        EXPECT_EQ(q.Valor().FTotal, BR(c.total));
        EXPECT_EQ(q.Valor().FQuota, c.quota);
    }
}

TEST_F(TQuotaDarfTest, SeisTaxasSomadasNaoPerdemCentavo)
{
    // With 1 % in front, these rates add up to 1,79, 2,70, 3,57, 4,41, 5,34 and 6,13 % for quotas
    // 3 to 8. Each gives whole cents on 1.000,00, so a sum that fell a hair short, as binary
    // fractions can, would be cut to one cent less, for example 26,99 instead of 27,00.
    const TDarf darf = Parametros({"0,79", "0,91", "0,87", "0,84", "0,93", "0,79"});
    // Indexed by quota minus 2: the first entry is quota 2, which takes the flat 1 % alone, and
    // the last is quota 8.
    const char* esperados[] = {"10,00", "17,90", "27,00", "35,70", "44,10", "53,40", "61,30"};
    for (int k = 2; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const auto q = TQuotaDarf::Calcular(k, BR("1.000,00"), darf, true);
        ASSERT_TRUE(q.Ok()) << q.Erro().toStdString();
        EXPECT_EQ(q.Valor().FJuros, BR(esperados[k - 2]));
        EXPECT_EQ(q.Valor().FTotal, BR("1.000,00") + BR(esperados[k - 2]));
    }
}

TEST_F(TQuotaDarfTest, VencimentoEDescricaoDaQuota)
{
    // No rates are given, so due dates and rates come from the defaults of 2025.
    const TDarf darf = Parametros({});
    const auto q = TQuotaDarf::Calcular(2, BR("100,00"), darf, true);
    ASSERT_TRUE(q.Ok());
    EXPECT_EQ(q.Valor().FVencimento, QStringLiteral("30/06/2025"));
    EXPECT_EQ(q.Valor().FDescricao, QStringLiteral("2a quota do IRPF/2025"));
    // The result is read without checking Ok first, so the defaults must hold a readable rate for
    // quota 3 as well as its due date.
    EXPECT_EQ(TQuotaDarf::Calcular(3, BR("100,00"), darf, true).Valor().FVencimento,
              QStringLiteral("31/07/2025"));
}

// A quota needs the rates from 3 up to its own number. One bad rate therefore fails its own quota
// and the later ones, while the earlier quotas still come out.
TEST_F(TQuotaDarfTest, TaxaIlegivelSoFalhaAsQuotasQueAUsam)
{
    struct TCaso
    {
        const char* nome;
        std::vector<const char*> taxas;
        // Number of the quota whose rate is the bad one. Quotas below it must succeed, and from it
        // up to 8 they must fail.
        int primeiraFalha;
    };
    // A rate is accepted with a decimal comma, without a sign, with at most four decimals and up
    // to 100 % inclusive: "100" passes for quota 3 in the last case, and "100,0001" is refused for
    // quota 4.
    const std::vector<TCaso> casos = {
        {"S3 vazia", {""}, 3},
        {"S3 texto", {"abc"}, 3},
        {"S3 com ponto decimal", {"0.79"}, 3},
        {"S3 negativa", {"-0,10"}, 3},
        {"S3 com cinco casas", {"0,12345"}, 3},
        {"S5 texto", {"1,00", "0,80", "x"}, 5},
        {"S3 de 250 %", {"250"}, 3},
        {"S4 acima de 100 %", {"100", "100,0001"}, 4},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDarf darf = Parametros({});
        int k = 3;
        for (const char* t : c.taxas)
            darf.DefinirSelic(k++, QString::fromUtf8(t));
        for (int q = 1; q <= 8; ++q) {
            SCOPED_TRACE(q);
            const auto r = TQuotaDarf::Calcular(q, BR("1.000,00"), darf, true);
            if (q < c.primeiraFalha) {
                EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
            } else {
                ASSERT_FALSE(r.Ok());
                // The message names two quotas: the one asked for, and the one whose rate is
                // unreadable, followed by its text in quotes. With a bad rate in quota 3, asking
                // for quota 5 must mention both 5 and 3, so the user knows which field to correct.
                EXPECT_TRUE(r.Erro().contains(QStringLiteral("quota %1").arg(q)))
                    << r.Erro().toStdString();
                EXPECT_TRUE(r.Erro().contains(QStringLiteral("quota %1 (\"").arg(c.primeiraFalha)))
                    << r.Erro().toStdString();
            }
        }
    }
}

// Interest that would leave the range of the money type is refused, naming the quota; an amount
// at the end of that range is never a principal either.
TEST_F(TQuotaDarfTest, ValorForaDoAlcanceFalha)
{
    // 100 % is the highest rate accepted, so six of them bring quota 8 to the largest percentage
    // the rules allow, 601 %.
    const TDarf darf = Parametros({"100", "100", "100", "100", "100", "100"});
    // 1.000.000.000,00 x (6 x 100 % + 1 %) still fits.
    const auto cabe = TQuotaDarf::Calcular(8, BR("1.000.000.000,00"), darf, true);
    ASSERT_TRUE(cabe.Ok()) << cabe.Erro().toStdString();
    EXPECT_EQ(cabe.Valor().FJuros, BR("6.010.000.000,00"));
    struct TCaso
    {
        int quota;
        // Held as an amount rather than as text, so that the end of the type's range can be given
        // directly.
        Valor principal;
    };
    const TCaso casos[] = {
        {4, BR("9.000.000.000.000,00")}, {8, BR("100.000.000.000,00")}, {1, Valor::Maximo()}};
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.quota);
        const auto r = TQuotaDarf::Calcular(c.quota, c.principal, darf, true);
        ASSERT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().startsWith(
            QStringLiteral("Não foi possível calcular a quota %1:").arg(c.quota)))
            << r.Erro().toStdString();
    }
}

TEST_F(TQuotaDarfTest, VencimentoInvalidoFalha)
{
    TDarf darf = Parametros({});
    // A well-formed date on a day that doesn't exist must be refused and quoted in the error, not
    // carried over into March.
    darf.DefinirVencimento(1, QStringLiteral("31/02/2025"));
    const auto r = TQuotaDarf::Calcular(1, BR("100,00"), darf, true);
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("31/02/2025")));
    // Quotas run from 1 to 8, so 9 has to come back as a failed result rather than as a slip.
    EXPECT_FALSE(TQuotaDarf::Calcular(9, BR("100,00"), darf, true).Ok());
}

// A declaration with the summary values that the DARFs read.
void Preencher(TDeclaracao& d, const char* pagar, const char* quotas, const char* valorQuota,
               const char* restituir, const char* agencia, const char* conta)
{
    // Taken by reference, so the assignments below land in the declaration itself and not in a
    // copy.
    TResumoCalculoImposto& c = d.Resumo().CalculoImposto();
    c.FSaldoImpostoPagar = QString::fromUtf8(pagar);
    c.FImpostoRestituir = QString::fromUtf8(restituir);
    c.FAgencia = QString::fromUtf8(agencia);
    c.FContaCredito = QString::fromUtf8(conta);
    // The number and value of the quotas are read from the instalment part of the computation. The
    // conflicting 7 and 1,00 set below would show up in the tests if the other pair were used.
    c.Parcelamento().FNumQuotas = QString::fromUtf8(quotas);
    c.Parcelamento().FValorQuota = QString::fromUtf8(valorQuota);
    // The computation's own copies must not be the ones read.
    c.FnumQuotas = QStringLiteral("7");
    c.FvalorQuota = QStringLiteral("1,00");
}

// Reduces a result to its quota numbers, so one comparison covers which quotas were chosen and
// their order.
std::vector<int> Numeros(const std::vector<TQuotaDarf>& quotas)
{
    std::vector<int> n;
    for (const TQuotaDarf& q : quotas)
        n.push_back(q.FQuota);
    return n;
}

// Follows one taxpayer from the declaration to the slips: DaDeclaracao reads the amounts and the
// number of quotas, then DoContribuinte turns them into the quotas chosen.
TEST_F(TQuotaDarfTest, SituacaoDeUmContribuinteComImpostoAPagar)
{
    TDeclaracao d;
    Preencher(d, "1.500,00", "3", "500,00", "0,00", "1234", "567890");
    const auto s = TSituacaoDarf::DaDeclaracao(d);
    ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();
    EXPECT_EQ(s.Valor().FImpostoPagar, QStringLiteral("1.500,00"));
    EXPECT_EQ(s.Valor().FNumQuotas, QStringLiteral("3"));
    EXPECT_EQ(s.Valor().FImpostoRestituir, QStringLiteral("0,00"));
    // Automatic debit follows from the branch and the account both being filled in; the cases with
    // one of them missing, in the next test, give "Não".
    EXPECT_EQ(s.Valor().FDebitoAutomatico, QStringLiteral("Sim"));
    EXPECT_EQ(s.Valor().FValorQuota, BR("500,00"));

    const TDarf darf = Parametros({"1,00", "0,80"});
    const auto todas = TQuotaDarf::DoContribuinte(s.Valor(), EEscolhaQuota::Todas, darf, true);
    ASSERT_TRUE(todas.Ok());
    EXPECT_EQ(Numeros(todas.Valor()), (std::vector<int>{1, 2, 3}));
    // Position 2 is quota 3: 500,00 at 1 % plus 1,00 % gives 10,00 of interest.
    EXPECT_EQ(todas.Valor()[2].FPrincipal, BR("500,00"));
    EXPECT_EQ(todas.Valor()[2].FJuros, BR("10,00"));
    const auto segunda = TQuotaDarf::DoContribuinte(s.Valor(), EEscolhaQuota::Segunda, darf, true);
    ASSERT_TRUE(segunda.Ok());
    EXPECT_EQ(Numeros(segunda.Valor()), (std::vector<int>{2}));
    // Choosing a quota beyond the three declared is not an error. The result is Ok with an empty
    // list, and callers must be ready for that.
    const auto quarta = TQuotaDarf::DoContribuinte(s.Valor(), EEscolhaQuota::Quarta, darf, true);
    ASSERT_TRUE(quarta.Ok());
    EXPECT_TRUE(quarta.Valor().empty());
}

TEST_F(TQuotaDarfTest, SituacoesDeOutrosContribuintes)
{
    struct TCaso
    {
        const char* nome;
        const char* pagar;
        const char* quotas;
        const char* agencia;
        const char* conta;
        // When false, the situation itself must fail and the fields after it are not looked at.
        bool ok;
        const char* numQuotas;
        const char* debito;
        // Slips expected when all quotas are chosen. It can be lower than the number declared: ten
        // quotas keep "10" in the text but yield 8.
        int quantidade;
    };
    // The number of quotas is judged just when there is tax to pay. "x" or "0" fails with 1.500,00
    // to pay, but with 0,00 both pass, the number comes out empty and no quota is made.
    const TCaso casos[] = {
        {"sem imposto a pagar", "0,00", "3", "1234", "567890", true, "", "Sim", 0},
        {"sem conta", "1.500,00", "3", "1234", "", true, "3", "Não", 3},
        {"sem agência", "1.500,00", "3", "", "567890", true, "3", "Não", 3},
        {"dez quotas", "1.500,00", "10", "", "", true, "10", "Não", 8},
        {"quotas ilegíveis", "1.500,00", "x", "", "", false, "", "", 0},
        {"imposto ilegível", "abc", "3", "", "", false, "", "", 0},
        {"quotas ilegíveis sem imposto", "0,00", "x", "", "", true, "", "Não", 0},
        {"zero quotas", "1.500,00", "0", "", "", false, "", "", 0},
        {"quotas negativas", "1.500,00", "-2", "", "", false, "", "", 0},
        {"zero quotas sem imposto", "0,00", "0", "", "", true, "", "Não", 0},
    };
    // Six rates cover quotas 3 to 8, so the case of ten quotas isn't stopped by a missing rate.
    const TDarf darf = Parametros({"1,00", "1,00", "1,00", "1,00", "1,00", "1,00"});
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDeclaracao d;
        Preencher(d, c.pagar, c.quotas, "100,00", "0,00", c.agencia, c.conta);
        const auto s = TSituacaoDarf::DaDeclaracao(d);
        ASSERT_EQ(s.Ok(), c.ok) << s.Erro().toStdString();
        if (!c.ok)
            continue;
        EXPECT_EQ(s.Valor().FNumQuotas, QString::fromUtf8(c.numQuotas));
        EXPECT_EQ(s.Valor().FDebitoAutomatico, QString::fromUtf8(c.debito));
        const auto q = TQuotaDarf::DoContribuinte(s.Valor(), EEscolhaQuota::Todas, darf, true);
        ASSERT_TRUE(q.Ok());
        EXPECT_EQ(static_cast<int>(q.Valor().size()), c.quantidade);
    }
}

// One quota that can't be computed fails the whole choice, so no partial list comes back. The
// second quota alone doesn't depend on the bad rate and still succeeds.
TEST_F(TQuotaDarfTest, QuotaComTaxaIlegivelFalhaOContribuinte)
{
    TDeclaracao d;
    Preencher(d, "1.500,00", "3", "500,00", "0,00", "", "");
    const auto s = TSituacaoDarf::DaDeclaracao(d);
    ASSERT_TRUE(s.Ok());
    const TDarf darf = Parametros({"abc"});
    EXPECT_FALSE(TQuotaDarf::DoContribuinte(s.Valor(), EEscolhaQuota::Todas, darf, true).Ok());
    EXPECT_TRUE(TQuotaDarf::DoContribuinte(s.Valor(), EEscolhaQuota::Segunda, darf, true).Ok());
}

// The DARF centre's run over the ticked taxpayers: one with tax to pay and "0" quotas fails with
// its message, the others' slips are made; quota 3 of 2025 is due on 31/07/2025.
TEST_F(TQuotaDarfTest, LoteSegueDepoisDeUmContribuinteSemQuotas)
{
    struct TContribuinteLote
    {
        const char* nome;
        const char* pagar;
        const char* quotas;
        const char* valorQuota;
    };
    const TContribuinteLote lote[] = {{"ANA", "1.500,00", "3", "500,00"},
                                      {"BRUNO", "1.500,00", "0", "0,00"},
                                      {"CARLA", "800,00", "1", "800,00"}};
    const TDarf darf = Parametros({"1,00"});
    // Slips gather across taxpayers in the order of the batch, and errors go to a separate list,
    // so a failure leaves no gap among the slips.
    QList<TConteudoDarf> slips;
    QStringList erros;
    for (const TContribuinteLote& c : lote) {
        TDeclaracao d;
        d.Identificador().Fnome = QString::fromLatin1(c.nome);
        Preencher(d, c.pagar, c.quotas, c.valorQuota, "0,00", "", "");
        const auto s = TSituacaoDarf::DaDeclaracao(d);
        // The failed taxpayer is noted and skipped. Returning here instead would lose CARLA, who
        // comes after BRUNO.
        if (!s) {
            erros << s.Erro();
            continue;
        }
        const auto quotas =
            TQuotaDarf::DoContribuinte(s.Valor(), EEscolhaQuota::Todas, darf, true);
        ASSERT_TRUE(quotas.Ok()) << quotas.Erro().toStdString();
        for (const TQuotaDarf& q : quotas.Valor())
            slips << TConteudoDarf::DeQuota(d, q, darf, QStringLiteral("31/12/2024"), true, true);
    }
    EXPECT_EQ(erros, QStringList{QStringLiteral("Número de quotas inválido: 0.")});
    // ANA gives three slips and CARLA one. The positions 2 and 3 read below exist only if this
    // holds, hence the assertion that stops the test.
    ASSERT_EQ(slips.size(), 4);
    EXPECT_EQ(slips[2].FNome, QStringLiteral("ANA"));
    EXPECT_EQ(slips[2].FVencimento, QStringLiteral("31/07/2025"));
    EXPECT_EQ(slips[3].FNome, QStringLiteral("CARLA"));
    EXPECT_EQ(slips[3].FVencimento, QStringLiteral("30/05/2025"));
    const QStringList linhas = TEmissorDarf::LinhasContinuo(slips, 1);
    // Each slip takes one block of LINHAS_POR_COPIA lines, so the slip at position 2, ANA's third
    // quota, starts at twice that number, and its tenth line must end with the due date.
    ASSERT_EQ(linhas.size(), 4 * TEmissorDarf::LINHAS_POR_COPIA);
    EXPECT_TRUE(
        linhas[2 * TEmissorDarf::LINHAS_POR_COPIA + 9].endsWith(QStringLiteral("31/07/2025")));
}

}   // namespace
