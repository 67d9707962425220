// Notes and alerts: one note per taxpayer keeping its year, and alerts stored and found by their
// origin whatever the accents.

#include "BaseRegistro.h"

#include <registry/TAlerta.h>
#include <registry/TAnotacao.h>

namespace {

using TAnotacaoTest = BaseRegistro;
using TAlertaTest = BaseRegistro;

// Writes notes and alerts through the registry's objects, then reads them back through other
// objects or by direct SQL, so a value held only in memory cannot pass. The note scenario goes
// from a refused insert, through seeding the taxpayer, to a save made from a later exercise. The
// alert scenario builds on its own rows: a dated alert, an undated one, then counts, listing and
// deletion, so its later expectations depend on the earlier steps.
TEST_F(TAnotacaoTest, UmaNotaPorContribuinteQueGuardaSeuAno)
{
    const QString cpf = QStringLiteral("52998224725");
    TAnotacao a(ex);
    a.FContribuinte = cpf;
    a.FAnotacao = QStringLiteral("sem CPF");
    EXPECT_FALSE(a.Incluir().Valor());   // not registered: nothing stored, no error
    EXPECT_FALSE(a.Ler(cpf).Valor());
    EXPECT_EQ(a.FAnotacao, QStringLiteral("sem CPF"));   // fields unchanged

    Semear(cpf);
    a.FAnotacao = QStringLiteral("Trazer recibos");
    ASSERT_TRUE(a.Incluir().Valor());
    EXPECT_FALSE(a.Incluir().Ok());   // a second note fails
    // The second object works in exercise 2026 and still finds the note stored under 2025, so the
    // lookup is not limited to the object's year.
    const TExercicio seguinte(2026, &tdm);
    TAnotacao b(seguinte);
    ASSERT_TRUE(b.Ler(cpf).Valor());
    EXPECT_EQ(b.FAnotacao, QStringLiteral("Trazer recibos"));
    b.FAnotacao = QStringLiteral("Recibos entregues");
    ASSERT_TRUE(b.Salvar(cpf).Valor());
    // The save from 2026 replaces the text but leaves the stored year at 2025; joining both
    // columns checks this in one value.
    EXPECT_EQ(
        Um(EConexao::fdcFiscorCfg, QStringLiteral("SELECT Anotacao || '|' || Ano FROM Anotacao")),
        QStringLiteral("Recibos entregues|2025"));
    TAnotacao c(seguinte);
    c.FContribuinte = QStringLiteral("11144477735");
    EXPECT_FALSE(c.Salvar(c.FContribuinte).Valor());
}

TEST_F(TAlertaTest, OrigemNosDoisSentidosEDataVazia)
{
    TAlerta a(ex);
    a.FTitulo = QStringLiteral("Pendências em Aberto");
    a.FResumo = QStringLiteral("Existem declarações com pendências.");
    a.FData = QStringLiteral("10/03/2026");
    a.FHora = QStringLiteral("23:59:59");
    a.FOrigem = QStringLiteral("Pendencias");
    a.FStatus = QStringLiteral("0");
    const auto id = a.Incluir();
    ASSERT_TRUE(id.Ok()) << id.Erro().toStdString();
    // Date and time are given apart and stored as one sortable text: 10/03/2026 and 23:59:59
    // become 2026-03-10 23:59:59. The origin is stored as the number 0, not as its name.
    EXPECT_EQ(
        Um(EConexao::cn, QStringLiteral("SELECT OrigemId || '|' || DataInclusao FROM Alerta")),
        QStringLiteral("0|2026-03-10 23:59:59"));

    // Spellings that differ in accents or case must lead to the same alert. A new object each time
    // proves that the fields come from the search, with the origin in its accented form.
    for (const QString& origem : {QStringLiteral("Pendencias"), QStringLiteral("Pendências"),
                                  QStringLiteral("PENDÊNCIAS")}) {
        SCOPED_TRACE(origem.toStdString());
        TAlerta b(ex);
        EXPECT_EQ(b.PesquisarAlerta(origem, QStringLiteral("10/03/2026")), id.Valor());
        EXPECT_EQ(b.FOrigem, QStringLiteral("Pendências"));
        EXPECT_EQ(b.FHora, QStringLiteral("23:59:59"));
    }
    // Origin and date must both match: another origin on the same day, or the same origin a day
    // later, gives an empty id.
    TAlerta b(ex);
    EXPECT_EQ(b.PesquisarAlerta(QStringLiteral("Agenda"), QStringLiteral("10/03/2026")),
              QString());
    EXPECT_EQ(b.PesquisarAlerta(QStringLiteral("Pendencias"), QStringLiteral("11/03/2026")),
              QString());

    TAlerta vazia(ex);
    vazia.FTitulo = QStringLiteral("Sem data");
    vazia.FOrigem = QStringLiteral("Agenda");
    const auto outro = vazia.Incluir();
    ASSERT_TRUE(outro.Ok());
    // An empty date is stored as 1899-12-30, and Ler turns that day back into an empty string.
    // Only the first ten characters are compared, which leaves the time out.
    EXPECT_EQ(Um(EConexao::cn,
                 QStringLiteral("SELECT substr(DataInclusao, 1, 10) FROM Alerta "
                                "WHERE AlertaId = ?"),
                 {outro.Valor()}),
              QStringLiteral("1899-12-30"));
    ASSERT_TRUE(vazia.Ler(outro.Valor().toLongLong()).Valor());
    EXPECT_EQ(vazia.FData, QString());
    EXPECT_EQ(vazia.FOrigem, QStringLiteral("Agenda"));

    EXPECT_EQ(a.TotalAlertas().Valor(), 2);
    EXPECT_EQ(a.TotalNovosAlertas().Valor(), 2);
    // Status 1 means read: the total stays at two while the new alerts drop from two to one.
    a.FStatus = QStringLiteral("1");
    ASSERT_TRUE(a.Alterar(id.Valor().toLongLong()).Ok());
    EXPECT_EQ(a.TotalNovosAlertas().Valor(), 1);
    const auto lista = a.CarregarListView();
    ASSERT_TRUE(lista.Ok());
    ASSERT_EQ(lista.Valor().size(), 2);
    EXPECT_EQ(
        lista.Valor().at(0).SubItens,
        (QStringList{QStringLiteral("10/03/2026 23:59:59"), QStringLiteral("Pendências em Aberto"),
                     QStringLiteral("Lido"), QStringLiteral("Pendências")}));
    EXPECT_EQ(lista.Valor().at(1).SubItens.at(2), QStringLiteral("Não lido"));
    ASSERT_TRUE(a.Excluir(id.Valor().toLongLong()).Ok());
    EXPECT_EQ(a.TotalAlertas().Valor(), 1);
}

}   // namespace
