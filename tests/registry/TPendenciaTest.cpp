// Pending items: open and overdue by the local date, empty date masks, unregistered CPFs,
// integration state, and the rows of the workspace grid.

#include "BaseRegistro.h"

#include <registry/TPendencia.h>

namespace {

// Each test seeds its own taxpayer, adds items through Nova and compares what the reading methods
// return with what the database row holds. Day and time matter, because the overdue count compares
// target dates with the current date the test has set.
class TPendenciaTest : public BaseRegistro
{
protected:
    // Returns the new id as text, or an empty string when the insert is refused, so callers must
    // seed the CPF first. Leaving out entrega creates an open item.
    QString Nova(const QString& alvo, const QString& entrega = QString())
    {
        TPendencia p(ex);
        p.FDescricao = QStringLiteral("Informe de rendimentos");
        p.FContribuinte = QStringLiteral("52998224725");
        p.FDataAlvo = alvo;
        p.FEntrega = entrega;
        return p.Incluir();
    }
};

TEST_F(TPendenciaTest, AbertasEAtrasadasPelaDataDeHoje)
{
    Semear(QStringLiteral("52998224725"));
    ASSERT_FALSE(Nova(QStringLiteral("10/03/2026")).isEmpty());   // today: open, not overdue
    ASSERT_FALSE(Nova(QStringLiteral("09/03/2026")).isEmpty());   // yesterday: overdue
    // Delivered after its target date, yet neither open nor overdue: a delivery date takes the
    // item out of both counts. That gives 3 in total, 2 open and 1 overdue.
    ASSERT_FALSE(Nova(QStringLiteral("01/03/2026"), QStringLiteral("05/03/2026")).isEmpty());
    TPendencia p(ex);
    const QString cpf = QStringLiteral("52998224725");
    EXPECT_EQ(p.TotalPendencias(cpf), 3);
    EXPECT_EQ(p.TotalPendenciasAbertas(cpf), 2);
    EXPECT_EQ(p.TotalPendenciasAtrasadas(cpf), 1);
    // Late evening of the same local day. In a zone three hours behind UTC it is already the 11th
    // in UTC, and a UTC comparison would count the item due on the 10th as overdue too, giving 2.
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(23, 30)));
    EXPECT_EQ(p.TotalPendenciasAtrasadas(cpf), 1);
    // A missing delivery must be stored as NULL, not as empty text, or this condition would miss
    // the two open items.
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Pendencia"),
                     QStringLiteral("Entrega IS NULL")),
              2);

    const QList<TLinhaPendencia> grade = p.CarregarAdvStringGrid(cpf);
    ASSERT_EQ(grade.size(), 3);
    EXPECT_EQ(grade.at(0).DataAlvo, QStringLiteral("10/03/2026"));
    EXPECT_EQ(grade.at(2).Entrega, QStringLiteral("05/03/2026"));
    EXPECT_EQ(p.CarregarListView(cpf).at(1).SubItens.at(0),
              QStringLiteral("Informe de rendimentos"));
    EXPECT_TRUE(p.CarregarAdvStringGrid(QStringLiteral("11144477735")).isEmpty());
    EXPECT_FALSE(TPendencia::UsaPortal());
}

TEST_F(TPendenciaTest, CpfNaoCadastradoNaoGuardaNada)
{
    // An empty id alone would not prove that nothing was written, so the table is counted as well;
    // the condition 1 holds for each row.
    EXPECT_EQ(Nova(QStringLiteral("10/03/2026")), QString());
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Pendencia"), QStringLiteral("1")), 0);
    Semear(QStringLiteral("52998224725"));
    const QString id = Nova(QStringLiteral("10/03/2026"));
    TPendencia p(ex);
    ASSERT_TRUE(p.Ler(id.toLongLong()));
    // Ler has filled the other fields with stored values, so the unregistered CPF is the only
    // reason for Alterar to refuse.
    p.FContribuinte = QStringLiteral("11144477735");
    EXPECT_FALSE(p.Alterar(id.toLongLong()));
}

TEST_F(TPendenciaTest, AlterarComMascaraVaziaGravaNuloEIntegracao)
{
    Semear(QStringLiteral("52998224725"));
    const QString id = Nova(QStringLiteral("10/03/2026"), QStringLiteral("11/03/2026"));
    TPendencia p(ex);
    ASSERT_TRUE(p.Ler(id.toLongLong()));
    EXPECT_EQ(p.FEntrega, QStringLiteral("11/03/2026"));
    EXPECT_EQ(p.FContribuinte, QStringLiteral("52998224725"));
    // What a date mask holds when nothing is typed: the slashes remain, so a plain test for
    // emptiness would not recognise it as no date.
    p.FEntrega = QStringLiteral("  /  /    ");
    p.FIntegrado = true;
    p.FIntegracaoPendenciaFinalizada = false;
    p.FIntegracaoData = QDateTime(QDate(2026, 3, 1), QTime(8, 9, 10));
    ASSERT_TRUE(p.Alterar(id.toLongLong()));
    // Joining NULL with || makes the whole result NULL in SQLite, hence the ifnull around Entrega.
    // The booleans are kept as S and N.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT ifnull(Entrega, 'nulo') || '|' || INTEGRADO || '|' || "
                                "Integracao_Pendencia_Finalizada || '|' || INTEGRACAO_DATA FROM "
                                "Pendencia")),
              QStringLiteral("nulo|S|N|2026-03-01 08:09:10"));
    ASSERT_TRUE(p.Ler(id.toLongLong()));
    EXPECT_EQ(p.FIntegracaoData, QDateTime(QDate(2026, 3, 1), QTime(8, 9, 10)));
    EXPECT_EQ(p.Pesquisar(QStringLiteral("52998224725")), id);
    EXPECT_TRUE(p.Excluir(id.toLongLong()));
    EXPECT_EQ(p.Pesquisar(QStringLiteral("52998224725")), QString());
}

TEST_F(TPendenciaTest, ErroDeIntegracao)
{
    struct Caso
    {
        bool integrado;
        const char* retorno;
        bool erro;
    };
    // It is an error only when the item is not integrated and a return text exists. Text with a
    // finished integration is no error, and neither is an unintegrated item with no text.
    const Caso casos[] = {{false, "Falha ao enviar", true},
                          {true, "ok", false},
                          {false, "", false},
                          {true, "", false}};
    for (const Caso& c : casos) {
        TPendencia p(ex);
        p.FIntegrado = c.integrado;
        p.FIntegracaoRetorno = QString::fromUtf8(c.retorno);
        EXPECT_EQ(p.OcorreuErroIntegracao(), c.erro) << c.integrado << " " << c.retorno;
    }
}

}   // namespace
