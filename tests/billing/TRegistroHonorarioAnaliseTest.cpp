// The fee record of a base year as the analysis screen keeps it.

#include "BaseFaturamento.h"

#include <billing/honorarios/TRegistroHonorarioAnalise.h>

namespace {

const QString CPF = QStringLiteral("11144477735");
using EAcao = TRegistroHonorarioAnalise::EAcao;

// The taxpayer is registered under price table 3, which is the number closing each text from
// Linha. Tests call Gerar, then look at the action returned, the stored row and the questions
// asked on the way.
class TRegistroHonorarioAnaliseTest : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        CriarTabelaA(3, QStringLiteral("ValorDeclaracaoBens, ValorMinimo, ValorHora"),
                     QStringLiteral("8, 150, 50"));
        Contribuinte(CPF, QStringLiteral("Ana"), 3);
    }
    Resultado<EAcao> Gerar(const QString& total, const QString& honorario)
    {
        // The last argument takes the place of the confirmation dialog: it keeps the text of each
        // question and answers with resposta, so a test can tell a silent decision from one that
        // was asked.
        return TRegistroHonorarioAnalise::Gerar(ex, CPF, QStringLiteral("Ana Souza"),
                                                QStringLiteral("2025"), total, honorario,
                                                [this](const QString& p) {
                                                    perguntas << p;
                                                    return resposta;
                                                });
    }
    QString Linha()
    {
        // In SQL, joining with a NULL makes the whole text NULL, so the two payment columns are
        // replaced by '-' when empty.
        return Ler(QStringLiteral("SELECT Valor || '|' || IFNULL(DataPagamento, '-') || '|' || "
                                  "IFNULL(ValorPagamento, '-') || '|' || Nome || '|' || "
                                  "PrecoGrupoContribId FROM Honorario"))
            .toString();
    }
    void Pagar()
    {
        // There is no WHERE, so every fee in the table is marked as paid; the tests keep a single
        // one. The payment is stored in cents: 30000 is the R$ 300,00 shown in the question.
        Executar(QStringLiteral("UPDATE Honorario SET DataPagamento = '2025-05-02 00:00:00', "
                                "ValorPagamento = 30000"));
    }
    QStringList perguntas;
    // The default answer is no.
    bool resposta = false;
};

TEST_F(TRegistroHonorarioAnaliseTest, SemRegistroIncluiComOTotal)
{
    const auto r = Gerar(QStringLiteral("339,00"), QStringLiteral("0"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), EAcao::Inserido);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Honorario")), 1);
    // A new record takes the total as its value, has no payment date and starts with a paid amount
    // of zero.
    EXPECT_EQ(Linha(), QStringLiteral("339.0|-|0.0|Ana Souza|3"));
    EXPECT_TRUE(perguntas.isEmpty());
}

TEST_F(TRegistroHonorarioAnaliseTest, TotalNegativoRecusadoNadaMuda)
{
    ASSERT_TRUE(Gerar(QStringLiteral("339,00"), QStringLiteral("0")).Ok());
    const QString antes = Linha();
    // The padding is part of the case: the total arrives as right-aligned text and its sign must
    // still be noticed.
    const auto r = Gerar(QStringLiteral("     -100,00"), QStringLiteral("339,00"));
    ASSERT_FALSE(r.Ok());
    EXPECT_FALSE(r.Erro().isEmpty());
    EXPECT_EQ(Linha(), antes);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Honorario")), 1);
}

TEST_F(TRegistroHonorarioAnaliseTest, NaoPagoReescreveSemPerguntar)
{
    ASSERT_TRUE(Gerar(QStringLiteral("339,00"), QStringLiteral("0")).Ok());
    // The clock is moved so that the Data checked below can come from nothing but the second call.
    servicos.FixarRelogio(QDateTime(QDate(2025, 7, 1), QTime(8, 0)));
    const auto r = Gerar(QStringLiteral("1.250,50"), QStringLiteral("339,00"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), EAcao::Reescrito);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Honorario")), 1);
    EXPECT_EQ(Linha(), QStringLiteral("1250.5|-|0.0|Ana Souza|3"));
    EXPECT_TRUE(Ler(QStringLiteral("SELECT Data FROM Honorario"))
                    .toString()
                    .startsWith(QStringLiteral("2025-07-01")));
    EXPECT_TRUE(perguntas.isEmpty());
}

TEST_F(TRegistroHonorarioAnaliseTest, PagoPerguntaENaoMantem)
{
    ASSERT_TRUE(Gerar(QStringLiteral("339,00"), QStringLiteral("0")).Ok());
    Pagar();
    const QString antes = Linha();
    resposta = false;
    // The fee passed in, 400,00, differs from the 339,00 stored, so a paid record leads to the
    // question. With the answer no, the row and its payment stay as they were.
    const auto r = Gerar(QStringLiteral("400,00"), QStringLiteral("400,00"));
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Valor(), EAcao::Mantido);
    EXPECT_EQ(perguntas,
              QStringList{QStringLiteral("Honorário já pago em 02/05/2025 com valor de R$ 300,00. "
                                         "Deseja atualizar os dados do recibo e cancelar a baixa "
                                         "de pagamento?")});
    EXPECT_EQ(Linha(), antes);

    resposta = true;
    const auto sim = Gerar(QStringLiteral("400,00"), QStringLiteral("400,00"));
    ASSERT_TRUE(sim.Ok());
    EXPECT_EQ(sim.Valor(), EAcao::Reescrito);
    // A yes rewrites the value and cancels the payment: the date is empty again and the paid
    // amount returns to zero.
    EXPECT_EQ(Linha(), QStringLiteral("400.0|-|0.0|Ana Souza|3"));
}

TEST_F(TRegistroHonorarioAnaliseTest, PagoComOMesmoValorNemPergunta)
{
    ASSERT_TRUE(Gerar(QStringLiteral("339,00"), QStringLiteral("0")).Ok());
    Pagar();
    const QString antes = Linha();
    // The fee passed in equals the stored 339,00, and that decides: neither the new total of
    // 500,00 nor the 300,00 paid leads to a question or a change.
    const auto r = Gerar(QStringLiteral("500,00"), QStringLiteral("339,00"));
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Valor(), EAcao::Mantido);
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(Linha(), antes);
}

}   // namespace
