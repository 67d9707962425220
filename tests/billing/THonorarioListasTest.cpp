// The fee record's lists and look-ups: the list of every record, the count, the searches by
// CPF, and the take-over of an earlier exercise's record from its yearly database.

#include "BaseFaturamento.h"

#include <billing/honorarios/THonorario.h>
#include <common/ModeloAno.h>

#include <QFile>

namespace {

const QString ANA = QStringLiteral("11144477735");
const QString BIA = QStringLiteral("52998224725");

// Four records across two taxpayers and two base years, chosen so that each search has a wrong
// record it could pick.
class THonorarioListasTest : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        ana = Contribuinte(ANA, QStringLiteral("Ana"));
        bia = Contribuinte(BIA, QStringLiteral("Bia"));
        // One taxpayer is open and the other closed. The list's situation text and
        // AnaliseCaixaFechada are both checked against this difference.
        Executar(QStringLiteral("UPDATE Contribuinte SET Fechado = 0 WHERE Cpf = ?"), {ANA});
        Executar(QStringLiteral("UPDATE Contribuinte SET Fechado = 1 WHERE Cpf = ?"), {BIA});
        // Ana: a 2023 record, an open 2024 one and a later paid 2024 one; Bia: an open 2024 one
        // with a due date.
        primeiro =
            Registro(ana, "2023", "2024-05-02 00:00:00", "1899-12-30 10:00:00", 100, {}, {}, {});
        aberto =
            Registro(ana, "2024", "2025-06-10 00:00:00", "1899-12-30 09:30:00", 339, {}, {}, {});
        // The amount paid is stored in cents: 400 becomes 40000, while Valor stays in whole
        // currency units.
        pago = Registro(ana, "2024", "2025-06-11 00:00:00", "1899-12-30 08:00:00", 400,
                        QStringLiteral("2025-06-12 00:00:00"), 40000, {});
        daBia = Registro(bia, "2024", "2025-06-10 00:00:00", "1899-12-30 11:00:00", 1234.5, {}, {},
                         {}, QStringLiteral("2025-06-30 00:00:00"));
    }
    // Inserts straight into the table, past THonorario, so the reading code is tested against
    // known stored forms. An empty QVariant is bound as NULL, and the time sits on the fixed day
    // 1899-12-30.
    qint64 Registro(int contribuinte, const char* anoBase, const char* data, const char* hora,
                    double valor, const QVariant& pagamento, const QVariant& centavos,
                    const QVariant& tipo, const QVariant& vencimento = {})
    {
        // The bound values follow the column list and not the parameter order: the due date comes
        // before the base year, and the payment type is last.
        Executar(QStringLiteral("INSERT INTO Honorario (Data, Hora, _Situacao, ContribuinteId, "
                                "Nome, Valor, DataPagamento, ValorPagamento, DataVencimento, "
                                "AnoBase, TipoPagto) VALUES (?, ?, 0, ?, 'Nome Gravado', ?, ?, "
                                "?, ?, ?, ?)"),
                 {QString::fromLatin1(data), QString::fromLatin1(hora), contribuinte, valor,
                  pagamento, centavos, vencimento, QString::fromLatin1(anoBase), tipo});
        // The highest id belongs to the row just inserted, since these tests add rows one after
        // another and delete none.
        return Ler(QStringLiteral("SELECT max(HonorarioId) FROM Honorario")).toLongLong();
    }
    // The first two are taxpayer ids, the rest are fee record ids.
    int ana = 0, bia = 0;
    qint64 primeiro = 0, aberto = 0, pago = 0, daBia = 0;
};

TEST_F(THonorarioListasTest, ListaDeTodosOsRegistrosEContagem)
{
    const auto linhas = THonorario::CarregarListView(ex);
    ASSERT_TRUE(linhas.Ok());
    ASSERT_EQ(linhas.Valor().size(), 4);
    EXPECT_EQ(linhas.Valor().at(0).HonorarioId, primeiro);
    EXPECT_EQ(linhas.Valor().at(0).Data, QStringLiteral("02/05/2024"));
    // Every row was stored with _Situacao 0, so the two different texts in this list cannot come
    // from that column.
    EXPECT_EQ(linhas.Valor().at(0).Situacao, QStringLiteral("Em aberto"));
    EXPECT_EQ(linhas.Valor().at(2).PagoEm, QStringLiteral("12/06/2025"));
    EXPECT_EQ(linhas.Valor().at(3).Cpf, BIA);
    EXPECT_EQ(linhas.Valor().at(3).Situacao, QStringLiteral("Fechada"));
    // A failed count would give -1, which no real count can equal.
    EXPECT_EQ(THonorario::Count(ex).ValorOu(-1), 4);
}

TEST_F(THonorarioListasTest, PesquisasPorCpf)
{
    THonorario h;
    // The current base year's first record.
    ASSERT_TRUE(h.Ler(ex, ANA));
    // Ana has three records. The 2023 one is outside the base year, and of the two from 2024 the
    // earlier, unpaid one is taken.
    EXPECT_EQ(h.HonorarioId, aberto);
    EXPECT_EQ(h.ValorHonorario, Valor::Fixo("339"));
    EXPECT_FALSE(h.AnaliseCaixaFechada(ex));
    THonorario b;
    ASSERT_TRUE(b.Ler(ex, BIA));
    EXPECT_TRUE(b.AnaliseCaixaFechada(ex));
    EXPECT_FALSE(THonorario().Ler(ex, QStringLiteral("00000000191")));

    // Any base year: the first record.
    THonorario p;
    // This search returns the id as text and fills the object too. When nothing is found the text
    // is empty, as the last check shows.
    EXPECT_EQ(p.PesquisaCpf(ex, ANA), QString::number(primeiro));
    EXPECT_EQ(p.ValorHonorario, Valor::Fixo("100"));
    EXPECT_EQ(p.Data, QDate(2024, 5, 2));
    EXPECT_EQ(p.Cpf, ANA);
    EXPECT_EQ(THonorario().PesquisaCpf(ex, QStringLiteral("00000000191")), QString());
}

// An earlier exercise's yearly database keeps its fee records with the taxpayers of that year.
class TDescontosAnterioresTest : public BaseFaturamento
{
protected:
    // The current database gets a 2023 record with zero amount and hours, the target of the
    // take-over. The old yearly database is made separately, and its path is kept for the
    // connection check.
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        id = Contribuinte(ANA, QStringLiteral("Ana"));
        Executar(QStringLiteral("INSERT INTO Honorario (Data, Hora, _Situacao, ContribuinteId, "
                                "Nome, Valor, AnoBase, QtdeHoras) VALUES ('2024-06-10 00:00:00', "
                                "'1899-12-30 09:00:00', 0, ?, 'Ana', 0, '2023', 0)"),
                 {id});
        antigo = CriarBancoAnualAntigo();
    }
    // Joins the copied columns into one text for a single comparison. In SQLite one NULL operand
    // makes the whole || result NULL, so the full text appears only when every column holds a
    // value.
    QString Linha()
    {
        return Ler(QStringLiteral(
                       "SELECT Valor || '|' || DataPagamento || '|' || ValorPagamento || '|' || "
                       "DataVencimento || '|' || QtdeHoras || '|' || ValorFatorSVM || '|' || "
                       "ValorFixo || '|' || PorcentagemDesconto || '|' || ValorDesconto "
                       "FROM Honorario WHERE AnoBase = '2023'"))
            .toString();
    }
    QString antigo;
    int id = 0;
};

TEST_F(TDescontosAnterioresTest, CopiaORegistroDoBancoDoExercicio)
{
    // The year model on the old exercise: 2024 is still earlier than the exercise given.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2024")).Ok());
    // Exercise 2024 holds base year 2023, which is the record that changes.
    const ResultadoSimples r = THonorario::PegaDescAnosAnteriores(ex, ANA, QStringLiteral("2024"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // The figures fit together: 500 fixed less 10 percent, which is 50, leaves 450, and the
    // payment of 450 is 45000 in cents.
    EXPECT_EQ(Linha(), QStringLiteral("450.0|2024-03-20 00:00:00|45000.0|2024-03-15 00:00:00|3|"
                                      "0.0|500.0|10.0|50.0"));
    // The auxiliary connection goes back to its own rule.
    EXPECT_NE(tdm.CaminhoBanco(EConexao::cn_aux), antigo);
}

// Three cases with nothing to take over. Each one returns Ok and leaves the record as it was, so
// callers need not treat them as errors.
TEST_F(TDescontosAnterioresTest, ExercicioAtualOuBancoAusenteNaoMudaNada)
{
    const QString antes = Linha();
    EXPECT_TRUE(THonorario::PegaDescAnosAnteriores(ex, ANA, ex.Exercicio()).Ok());
    EXPECT_EQ(Linha(), antes);
    // An exercise whose yearly database is not there: nothing is made.
    EXPECT_TRUE(THonorario::PegaDescAnosAnteriores(ex, ANA, QStringLiteral("2023")).Ok());
    // Opening a missing SQLite file normally creates it, so the absence of the file shows that the
    // look-up left no empty database behind.
    EXPECT_FALSE(QFile::exists(Tdm::CaminhoBancoAnual(DIR_Exercicio(QStringLiteral("2023")))));
    EXPECT_EQ(Linha(), antes);
    // A taxpayer the old database does not have.
    EXPECT_TRUE(THonorario::PegaDescAnosAnteriores(ex, BIA, QStringLiteral("2024")).Ok());
    EXPECT_EQ(Linha(), antes);
}

TEST_F(TDescontosAnterioresTest, BancoAntigoSemAsColunasFalhaComMensagem)
{
    // Only the old database loses the column, so the failure comes from reading the source and not
    // from writing the target.
    ExecutarNoAntigo(QStringLiteral("ALTER TABLE Honorario DROP COLUMN ValorFixo"));
    const QString antes = Linha();
    const ResultadoSimples r = THonorario::PegaDescAnosAnteriores(ex, ANA, QStringLiteral("2024"));
    EXPECT_FALSE(r.Ok());
    // The error text must name the missing column, so the user's message points to the cause.
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("ValorFixo"))) << r.Erro().toStdString();
    // A failed take-over leaves the current record whole, with no part of the old one in it.
    EXPECT_EQ(Linha(), antes);
}

}   // namespace
