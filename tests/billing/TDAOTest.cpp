// The data-access base: the where guard, failures with the database's text and one log line,
// bound values, the read cursor, shared transactions and the editing states of a list.

#include "BaseFaturamento.h"

#include <billing/acesso/TCRUD.h>
#include <billing/acesso/TDAO.h>
#include <common/Log.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class TDAOTest : public BaseFaturamento
{
protected:
    // Lines of every log file of the data folder.
    int LinhasLog()
    {
        // The folder comes from the path of today's log, but the count takes in each file found
        // there, so a line written to another log file of that folder still counts. A file that
        // cannot be opened adds nothing.
        int n = 0;
        const QDir pasta(QFileInfo(ArquivoLogDoDia(QDate::currentDate())).path());
        const QStringList arquivos = pasta.entryList(QDir::Files);
        for (const QString& a : arquivos) {
            QFile f(pasta.filePath(a));
            if (f.open(QIODevice::ReadOnly))
                n += static_cast<int>(f.readAll().count('\n'));
        }
        return n;
    }
};

// The row is inserted first so that a refused update or delete would show: Tipo must still be '1'
// and the count still 1 after both calls fail.
TEST_F(TDAOTest, SemWhereNadaRoda)
{
    Executar(QStringLiteral("INSERT INTO PrecoGrupoContrib (Titulo, Tipo) VALUES ('A', '1')"));
    TDAO dao(tdm);
    const ResultadoSimples u =
        dao.Update(QStringLiteral("UPDATE PrecoGrupoContrib SET Tipo = '0'"));
    EXPECT_FALSE(u.Ok());
    EXPECT_EQ(u.Erro(), QStringLiteral("Comando update não tem where."));
    const ResultadoSimples d = dao.Delete(QStringLiteral("DELETE FROM PrecoGrupoContrib"));
    EXPECT_EQ(d.Erro(), QStringLiteral("Comando delete não tem where."));
    EXPECT_EQ(Ler(QStringLiteral("SELECT Tipo FROM PrecoGrupoContrib")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM PrecoGrupoContrib")), 1);

    EXPECT_TRUE(dao.Update(QStringLiteral("UPDATE PrecoGrupoContrib SET Tipo = '0' "
                                          "WHERE Titulo = :t"),
                           {{QStringLiteral(":t"), QStringLiteral("A")}})
                    .Ok());
    // The guard asks for a where clause, not for a selective one: WHERE 1 = 1 passes and changes
    // the row to '2'.
    EXPECT_TRUE(
        dao.Update(QStringLiteral("UPDATE PrecoGrupoContrib SET Tipo = '2' WHERE 1 = 1")).Ok());
    EXPECT_EQ(Ler(QStringLiteral("SELECT Tipo FROM PrecoGrupoContrib")).toString(),
              QStringLiteral("2"));
}

// The folder may already hold lines from earlier work, so the test compares a count taken before
// the call with one taken after it.
TEST_F(TDAOTest, ErroDeSintaxeFalhaComUmaLinhaDeLog)
{
    TDAO dao(tdm);
    const int antes = LinhasLog();
    const ResultadoSimples r = dao.Select(QStringLiteral("SELEC * FROM Preco"));
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(r.Erro().isEmpty());
    EXPECT_EQ(LinhasLog(), antes + 1);
}

TEST_F(TDAOTest, RestricaoFalhaNoInsert)
{
    TDAO dao(tdm);
    // ValorDeclaracaoBens has no default.
    EXPECT_FALSE(dao.Insert(QStringLiteral("INSERT INTO Preco (ValorMinimo) VALUES (1)")).Ok());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco")), 0);
}

TEST_F(TDAOTest, ValoresVinculadosECursor)
{
    TDAO dao(tdm);
    // The quote would end an SQL literal if the text were pasted into the statement. Reading the
    // title back unchanged shows that it travelled as a bound value.
    const QString titulo = QStringLiteral("O'Brien; DROP TABLE Preco");
    ASSERT_TRUE(dao.Insert(QStringLiteral("INSERT INTO PrecoGrupoContrib (Titulo, Tipo) "
                                          "VALUES (:t, '0')"),
                           {{QStringLiteral(":t"), titulo}})
                    .Ok());
    // The id is read before the second insert, which would replace it as the last one. It is
    // compared later with the row that Locate finds.
    const qint64 id = dao.UltimoId();
    EXPECT_GT(id, 0);
    ASSERT_TRUE(dao.Insert(QStringLiteral("INSERT INTO PrecoGrupoContrib (Titulo, Tipo) "
                                          "VALUES ('B', '1')"))
                    .Ok());
    // The order by the first column fixes which row each Next reaches: the quoted title first,
    // then B.
    ASSERT_TRUE(dao.Select(QStringLiteral("SELECT * FROM PrecoGrupoContrib ORDER BY 1")).Ok());
    EXPECT_EQ(dao.Count(), 2);
    EXPECT_EQ(dao.FieldByName(QStringLiteral("Titulo")).toString(), titulo);
    dao.Next();
    EXPECT_EQ(dao.FieldByName(QStringLiteral("Titulo")).toString(), QStringLiteral("B"));
    // With two rows the second Next steps past the end. Eof turns true and a field read there
    // gives an invalid QVariant instead of the last row's value.
    dao.Next();
    EXPECT_TRUE(dao.Eof());
    EXPECT_FALSE(dao.FieldByName(QStringLiteral("Titulo")).isValid());
    // The search starts from the end position and still finds the first row, so Locate is not
    // limited to the rows after the cursor. It also leaves the cursor on the row found.
    EXPECT_TRUE(dao.Locate(QStringLiteral("Titulo"), titulo));
    EXPECT_EQ(dao.FieldByName(QStringLiteral("PrecoGrupoContribId")).toLongLong(), id);
    // The comparison is case-sensitive: the table holds B, not b.
    EXPECT_FALSE(dao.Locate(QStringLiteral("Titulo"), QStringLiteral("b")));
}

// Both objects are built on the same data module, so a transaction opened through one covers the
// statements of the other. The insert made through b disappears with the rollback of a.
TEST_F(TDAOTest, TransacaoCompartilhadaDesfeita)
{
    TDAO a(tdm);
    TDAO b(tdm);
    ASSERT_TRUE(a.BeginTran().Ok());
    ASSERT_TRUE(
        b.Insert(QStringLiteral("INSERT INTO PrecoGrupoContrib (Titulo) VALUES ('X')")).Ok());
    a.Rollback();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM PrecoGrupoContrib")), 0);
    // A rollback must leave the module able to begin again. The final count of 1 is this second
    // insert alone, since the first was undone.
    ASSERT_TRUE(a.BeginTran().Ok());
    ASSERT_TRUE(
        b.Insert(QStringLiteral("INSERT INTO PrecoGrupoContrib (Titulo) VALUES ('X')")).Ok());
    EXPECT_TRUE(a.Commit().Ok());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM PrecoGrupoContrib")), 1);
}

// The smallest concrete list: a fixed size of 3 with no loading or saving of its own, so the test
// sees the state rules of the base class.
class TListaTeste : public TCRUD
{
public:
    int QtdItems() const override { return n; }
    void Limpar() override { n = 0; }
    int n = 3;
};

// The calls form one sequence on a single object, so each expectation depends on the state left by
// the calls before it. Moving one line changes what the later ones test.
TEST(TCRUDTest, EstadosDaEdicao)
{
    TListaTeste l;
    EXPECT_EQ(l.Status(), TCRUDStatus::ctUnload);
    EXPECT_FALSE(l.Incluir());
    // The return value and the state are separate here: Carregar answers false for this list, yet
    // the status moves from ctUnload to ctLoad, which is what opens the way to editing.
    EXPECT_FALSE(l.Carregar());
    EXPECT_EQ(l.Status(), TCRUDStatus::ctLoad);
    EXPECT_TRUE(l.Alterar());
    // An edit in progress blocks another one. The refused Incluir must also leave the status at
    // ctUpdate.
    EXPECT_FALSE(l.Incluir());
    EXPECT_EQ(l.Status(), TCRUDStatus::ctUpdate);
    EXPECT_TRUE(l.Gravar());
    EXPECT_TRUE(l.Cancelar());
    EXPECT_TRUE(l.Incluir());
    EXPECT_EQ(l.Status(), TCRUDStatus::ctCreate);
    // A new item is selected at the index after the last one: items 0 to 2 exist, so the new one
    // is 3.
    EXPECT_EQ(l.IdSelecionado(), 3);
    EXPECT_TRUE(l.Gravar());
    l.Cancelar();
    EXPECT_TRUE(l.Ler());
    // Reading is a state without anything to save, so Gravar refuses until Cancelar leaves it and
    // a real edit starts.
    EXPECT_FALSE(l.Gravar());
    l.Cancelar();
    EXPECT_TRUE(l.Excluir());
    EXPECT_TRUE(l.Gravar());
    l.Selecionar(1);
    EXPECT_EQ(l.IdSelecionado(), 1);
}

}   // namespace
