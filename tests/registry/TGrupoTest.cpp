// Taxpayer groups: reads, representative lookups, the import of the old group store and the
// list fillers.

#include "BaseRegistro.h"

#include <registry/TContribuinte.h>
#include <registry/TGrupo.h>

namespace {

using TGrupoTest = BaseRegistro;

// Exercises TGrupo from an empty table up to a filled one, then deletion and the import of the old
// XML store, checking results both through the class and with plain SQL. One TGrupo object serves
// many calls, and its public fields are input for Incluir and output for Ler and Pesquisar, so
// they are reset between steps. Representatives are taxpayer rows, which ties these tests to the
// Contribuinte table. The order inside a test matters, since later checks rely on ids and rows
// made earlier.
TEST_F(TGrupoTest, LeIncluiAlteraEProcura)
{
    const qint64 repr = Semear(QStringLiteral("52998224725"), QStringLiteral("Ana Souza"));
    TGrupo g(ex);
    // The "no group" entry is offered even when the table is empty, whereas the grid has no such
    // row.
    EXPECT_EQ(g.CarregarCombobox(), QStringList{QStringLiteral("0 - Sem grupo definido")});
    EXPECT_TRUE(g.CarregaGridGrupos().isEmpty());
    EXPECT_FALSE(g.Ler(0, QString()));

    g.FDescricao = QStringLiteral("Família Souza");
    g.FReprId = QString::number(repr);
    g.FIdAntigo = 7;
    const auto id = g.Incluir();
    ASSERT_TRUE(id.Ok()) << id.Erro().toStdString();
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg, QStringLiteral("SELECT IdAntigo FROM Grupo")),
              QStringLiteral("7"));
    g.FDescricao = QStringLiteral("  Sócios  ");
    // The object still holds the first group's values, so the representative and old number must
    // be reset or the second group would inherit them.
    g.FReprId.clear();
    g.FIdAntigo = 0;
    ASSERT_TRUE(g.Incluir().Ok());
    // An old number of 0 is stored as NULL. LIKE finds the row whether or not the spaces around
    // the name were stored.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT ifnull(IdAntigo, 'nulo') FROM Grupo WHERE Descricao LIKE "
                                "'%Sócios%'")),
              QStringLiteral("nulo"));

    ASSERT_TRUE(g.Ler(0, QString()));   // the first group of the table
    EXPECT_EQ(g.FCodigo, id.Valor());
    EXPECT_EQ(g.FRepresentante, QStringLiteral("Ana Souza"));
    // The name is found without the spaces it was entered with; the second group's id directly
    // follows the first's.
    EXPECT_EQ(g.RetornaCodigo(QStringLiteral("Sócios")), id.Valor().toLongLong() + 1);
    EXPECT_EQ(g.RetornaDescricao(id.Valor()), QStringLiteral("Família Souza"));
    // Cleared so that the 7 checked below can only come from Pesquisar, which searches by
    // representative and returns the group's id.
    g.FIdAntigo = 0;
    EXPECT_EQ(g.Pesquisar(QString::number(repr)), id.Valor());
    EXPECT_EQ(g.FIdAntigo, 7);   // the whole group, as a read loads it
    EXPECT_EQ(g.FEmail, QString());
    EXPECT_EQ(g.TotalGrupos(), 2);
    // Two groups plus the fixed "0" entry; the list box, in contrast, starts directly with a real
    // group.
    EXPECT_EQ(g.CarregarCombobox().size(), 3);
    EXPECT_EQ(g.CarregarListbox().constFirst(), id.Valor() + QStringLiteral(" - Família Souza"));

    // A representative deleted from the registry: id kept, name empty.
    Executar(EConexao::fdcFiscorCfg, QStringLiteral("DELETE FROM Contribuinte"));
    ASSERT_TRUE(g.Ler(id.Valor().toLongLong()));
    EXPECT_EQ(g.FReprId, QString::number(repr));
    EXPECT_EQ(g.FRepresentante, QString());
    const QList<TLinhaGrupo> grade = g.CarregaGridGrupos();
    // A missing representative must not drop its group from the grid.
    ASSERT_EQ(grade.size(), 2);
    EXPECT_EQ(grade.constFirst().Representante, QString());
}

TEST_F(TGrupoTest, ExcluirFalhaEnquantoHaMembros)
{
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (1, 'G')"));
    const qint64 membro = Semear(QStringLiteral("52998224725"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET GrupoId = 1 WHERE ContribuinteId = ?"),
             {membro});
    TGrupo g(ex);
    // Deletion is refused while a taxpayer still points to the group; once the link is NULL the
    // same call succeeds.
    EXPECT_FALSE(g.Excluir(1));
    Executar(EConexao::fdcFiscorCfg, QStringLiteral("UPDATE Contribuinte SET GrupoId = NULL"));
    EXPECT_TRUE(g.Excluir(1));
    EXPECT_EQ(g.TotalGrupos(), 0);
}

TEST_F(TGrupoTest, ImportaOArquivoAntigoTraduzindoOsNumerosAntigos)
{
    // This group has no old number, so entry 3 of the file can only be matched by GrupoId; the
    // import then records the 3 as its IdAntigo.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (3, 'Antigo')"));
    const qint64 repr = Semear(QStringLiteral("52998224725"), QStringLiteral("Ana"));
    // reprid in the file is an old taxpayer number: 5 has to be translated into this row's current
    // id.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET IdAntigo = 5 WHERE ContribuinteId = ?"),
             {repr});
    const QString arquivo = raiz.CriarArquivo(
        QStringLiteral("2025/Dados/Grupo.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Fiscor><Grupos>"
        "<Grupo id=\"3\" descricao=\"Atualizado\" representante=\"\" reprid=\"\" "
        "email=\"g3@ex.com.br\"/>"
        "<Grupo id=\"9\" descricao=\"Novo\" representante=\"Ana\" reprid=\"5\" email=\"\"/>"
        "<Grupo id=\"10\" descricao=\"Sem ninguém\" representante=\"X\" reprid=\"77\" "
        "email=\"\"/></Grupos></Fiscor>");
    TGrupo g(ex);
    const ResultadoSimples r = g.Importar(arquivo);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT Descricao || '|' || Email || '|' || IdAntigo FROM Grupo "
                                "WHERE GrupoId = 3")),
              QStringLiteral("Atualizado|g3@ex.com.br|3"));
    const QString novo =
        Um(EConexao::fdcFiscorCfg, QStringLiteral("SELECT GrupoId FROM Grupo WHERE IdAntigo = 9"));
    // A new group gets an id of its own, and 9 survives only as IdAntigo, which is how later links
    // find it.
    EXPECT_NE(novo, QStringLiteral("9"));
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT RepresentanteId FROM Grupo WHERE IdAntigo = 9")),
              QString::number(repr));
    // The representative also becomes a member of the imported group.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT GrupoId FROM Contribuinte WHERE ContribuinteId = ?"),
                 {repr}),
              novo);
    // No taxpayer has old number 77, so the group is imported without a representative instead of
    // being rejected.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT ifnull(RepresentanteId, 'nulo') FROM Grupo WHERE "
                                "IdAntigo = 10")),
              QStringLiteral("nulo"));

    // The tags are never closed, and such malformed XML must be reported as a failure rather than
    // as an empty import.
    const QString ruim =
        raiz.CriarArquivo(QStringLiteral("2025/Dados/Ruim.xml"), "<Fiscor><Grupos>");
    EXPECT_FALSE(g.Importar(ruim).Ok());
}

}   // namespace
