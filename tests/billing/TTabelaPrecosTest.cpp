// The price tables: the five-year records, the readjustment, saving by editing state in one
// transaction each, the default mark and the screens' checks.

#include "BaseFaturamento.h"

#include <billing/InstalarFaturamento.h>
#include <billing/precos/TServicosTabelaPrecos.h>
#include <billing/precos/TTabelaPrecos.h>

namespace {

// Base year given to TTabelaPrecos in these tests. The year literals in the SQL and in the checks
// are counted from it: with 2024 the listed years are 2024 down to 2020, so changing it means
// changing them too.
const QString B = QStringLiteral("2024");

// Fixture that puts rows in with plain SQL, so that what TTabelaPrecos loads is checked against
// data it did not write itself.
class TTabelaPrecosTest : public BaseFaturamento
{
protected:
    // Inserts a table and returns its id by reading the highest one afterwards. This holds because
    // a new row gets a higher id than the rows before it and nothing else inserts in between.
    int Tabela(const QString& titulo, const QString& tipo)
    {
        Executar(QStringLiteral("INSERT INTO PrecoGrupoContrib (Titulo, Tipo, TipoId) "
                                "VALUES (?, ?, 0)"),
                 {titulo, tipo});
        return Ler(QStringLiteral("SELECT MAX(PrecoGrupoContribId) FROM PrecoGrupoContrib"))
            .toInt();
    }
    // Writes a price row for whatever year is given, inside the five listed years or not; the
    // tests use 2018 and 2019 to get rows that the object does not list.
    void Preco(int tabela, int ano, double minimo, double hora = 0)
    {
        Executar(QStringLiteral("INSERT INTO Preco (ValorDeclaracaoBens, ValorMinimo, ValorHora, "
                                "PrecoGrupoContribId, ANOBASE) VALUES (0, ?, ?, ?, ?)"),
                 {minimo, hora, tabela, ano});
    }
    // Flattens both tables into one string, so that a test can compare the state before and after
    // a refused operation in one check. Both queries are ordered by their first column, because
    // without an order equal contents could give different strings.
    QString Dump()
    {
        QString s;
        QSqlQuery q(Adm());
        q.exec(QStringLiteral("SELECT * FROM PrecoGrupoContrib ORDER BY 1"));
        while (q.next())
            for (int i = 0; i < 4; ++i)
                s += q.value(i).toString() + QLatin1Char('|');
        q.exec(QStringLiteral("SELECT PrecoId, ValorMinimo, PrecoGrupoContribId, ANOBASE "
                              "FROM Preco ORDER BY 1"));
        while (q.next())
            for (int i = 0; i < 4; ++i)
                s += q.value(i).toString() + QLatin1Char('|');
        return s;
    }
};

TEST_F(TTabelaPrecosTest, CincoAnosComZerosOndeNaoHaLinha)
{
    const int id = Tabela(QStringLiteral("Tabela A"), QStringLiteral("0"));
    Preco(id, 2022, 200.5);
    Preco(id, 2019, 999);   // B-5: never listed
    TTabelaPrecos t(ex, B);
    ASSERT_TRUE(t.Carregar()) << t.ErroCarga().toStdString();
    ASSERT_EQ(t.QtdItems(), 1);
    const TPrecoGrupoContribuinte* g = t.ItemSelecionado();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Tipo, TTipoPreco::Nao);
    EXPECT_EQ(g->TipoReferencia(), QStringLiteral("Não"));
    ASSERT_EQ(g->ListaPrecos().size(), 5u);
    // The records run from the newest year to the oldest, so index 2 is 2022, the one listed year
    // that has a row.
    const char* anos[] = {"2024", "2023", "2022", "2021", "2020"};
    for (size_t i = 0; i < 5; ++i) {
        const TPrecos& p = *g->ListaPrecos()[i];
        SCOPED_TRACE(anos[i]);
        EXPECT_EQ(p.AnoBase, QString::fromLatin1(anos[i]));
        EXPECT_EQ(p.PrecoGrupoContribId, id);
        EXPECT_EQ(p[TPrecos::Minimo], i == 2 ? Valor::Fixo("200.5") : Valor());
        // A PrecoId of 0 marks a year that has no row in the database; its record exists in memory
        // with zero values.
        EXPECT_EQ(p.PrecoId != 0, i == 2);
    }
    EXPECT_FALSE(t.HaValoresPreenchidos());
    t.SelecionarItem(0);
    EXPECT_TRUE(t.HaValoresPreenchidos(QStringLiteral("2022")));
    // The 2019 row holds 999 in the database, yet the answer is false: the check covers the listed
    // years and not the stored rows.
    EXPECT_FALSE(t.HaValoresPreenchidos(QStringLiteral("2019")));
}

// Of these texts just "0" reads as Nao. The letters and even the empty text read as Sim, so a row
// with an empty Tipo counts as a default table.
TEST_F(TTabelaPrecosTest, TipoLidoDoTexto)
{
    struct Caso
    {
        const char* texto;
        TTipoPreco tipo;
    };
    const Caso casos[] = {{"0", TTipoPreco::Nao},
                          {"1", TTipoPreco::Sim},
                          {"G", TTipoPreco::Sim},
                          {"P", TTipoPreco::Sim},
                          {"", TTipoPreco::Sim}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TPrecoGrupoContribuinte::StrToTipoPreco(QString::fromLatin1(c.texto)), c.tipo);
    }
}

// The readjustment takes the prices of the given year, raises them by the percentage and puts the
// result in the record of the base year, in memory until Gravar.
TEST_F(TTabelaPrecosTest, ReajusteEmMemoriaAoCentavo)
{
    const int id = Tabela(QStringLiteral("Tabela A"), QStringLiteral("1"));
    Executar(QStringLiteral("INSERT INTO Preco (ValorDeclaracaoBens, ValorMinimo, ValorHora, "
                            "ValorFontePagadoraTitular, PrecoGrupoContribId, ANOBASE) "
                            "VALUES (0, 200, 0, 33.33, ?, 2023)"),
             {id});
    struct Caso
    {
        const char* nome;
        Valor pct;
        Valor minimo;
        Valor fonte;
    };
    // Results are rounded to the nearest cent: 33.33 plus 10 % is 36.663 and gives 36.66, while
    // 33.33 plus 3.5 % is 34.49655 and gives 34.50, where cutting off would give 34.49. A negative
    // percentage does not lower prices: -5 % copies the values unchanged, as 0 % does.
    const Caso casos[] = {
        {"10 %", Valor::DeInteiro(10), Valor::Fixo("220"), Valor::Fixo("36.66")},
        {"3,5 %", Valor::Fixo("3.5"), Valor::Fixo("207"), Valor::Fixo("34.50")},
        {"0 %", Valor(), Valor::Fixo("200"), Valor::Fixo("33.33")},
        {"-5 %", Valor::DeInteiro(-5), Valor::Fixo("200"), Valor::Fixo("33.33")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh object for each case, because ReajustarPrecos changes the loaded records; with a
        // shared one a case would start from the 2024 values left by the one before.
        TTabelaPrecos t(ex, B);
        ASSERT_TRUE(t.Carregar());
        t.ReajustarPrecos(QStringLiteral("2023"), c.pct);
        const TPrecos& p = *t.ItemSelecionado()->Precos(B);
        EXPECT_EQ(p[TPrecos::Minimo], c.minimo);
        EXPECT_EQ(p[TPrecos::FontePagadoraTitular], c.fonte);
        EXPECT_EQ(p[TPrecos::Hora], Valor());
        // No 2024 row may exist yet: a readjustment that is not saved leaves the database as it
        // was.
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco WHERE ANOBASE = 2024")), 0);
    }
    TTabelaPrecos t(ex, B);
    ASSERT_TRUE(t.Carregar());
    t.ReajustarPrecos(QStringLiteral("2022"), Valor::DeInteiro(10));   // a zero record
    EXPECT_EQ(t.ItemSelecionado()->Precos(B)->Soma(), Valor());
    t.ReajustarPrecos(QStringLiteral("2023"), Valor::DeInteiro(10));
    // Gravar acts according to the editing state, so Alterar has to come before it. The values
    // readjusted before Alterar are kept and saved: 200 becomes 220.
    ASSERT_TRUE(t.Alterar());
    ASSERT_TRUE(t.Gravar()) << t.UltimoResultado().Erro().toStdString();
    EXPECT_EQ(Ler(QStringLiteral("SELECT ValorMinimo FROM Preco WHERE ANOBASE = 2024")).toDouble(),
              220.0);
    // The 2023 source row and the new 2024 row. The years that have no prices get no row.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco")), 2);
}

// Starts from an empty database, where loading succeeds but leaves nothing selected, so
// ItemSelecionado gives null.
TEST_F(TTabelaPrecosTest, NovaTabelaGravaSoOAnoAtual)
{
    TTabelaPrecos t(ex, B);
    ASSERT_TRUE(t.Carregar());
    EXPECT_EQ(t.ItemSelecionado(), nullptr);
    ASSERT_TRUE(t.Incluir());
    // The new table has id 0 until it is saved. A second Incluir is refused while the first is
    // still pending.
    EXPECT_EQ(t.IdSelecionado(), 0);
    EXPECT_FALSE(t.Incluir());
    // The pointer is used again after Gravar, which writes the new id into this same object.
    TPrecoGrupoContribuinte* g = t.ItemSelecionado();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ListaPrecos().size(), 5u);
    g->Titulo = QStringLiteral("Nova");
    (*g->Precos(B))[TPrecos::Minimo] = Valor::Fixo("150");
    (*g->Precos(QStringLiteral("2022")))[TPrecos::Minimo] = Valor::Fixo("99");
    ASSERT_TRUE(t.Gravar()) << t.UltimoResultado().Erro().toStdString();
    EXPECT_GT(g->PrecoGrupoContribId, 0);
    // The 99 typed for 2022 is not saved: for a new table Gravar writes the base year's record
    // alone.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco")), 1);
    EXPECT_EQ(Ler(QStringLiteral("SELECT ANOBASE FROM Preco")).toInt(), 2024);
    EXPECT_EQ(Ler(QStringLiteral("SELECT ValorMinimo FROM Preco")).toDouble(), 150.0);
    EXPECT_EQ(Ler(QStringLiteral("SELECT PrecoGrupoContribId FROM Preco")).toInt(),
              g->PrecoGrupoContribId);
    // The test never sets Tipo, yet the first table of an empty database is stored as the default
    // one.
    EXPECT_EQ(Ler(QStringLiteral("SELECT Tipo FROM PrecoGrupoContrib")).toString(),
              QStringLiteral("1"));
}

TEST_F(TTabelaPrecosTest, CancelarDescartaANovaTabela)
{
    Tabela(QStringLiteral("A"), QStringLiteral("1"));
    TTabelaPrecos t(ex, B);
    ASSERT_TRUE(t.Carregar());
    ASSERT_TRUE(t.Incluir());
    EXPECT_EQ(t.QtdItems(), 2);
    // Cancelling drops the pending table from the list, puts the selection back on a loaded table
    // and returns the state to ctLoad.
    EXPECT_TRUE(t.Cancelar());
    EXPECT_EQ(t.QtdItems(), 1);
    EXPECT_EQ(t.ItemSelecionado()->Titulo, QStringLiteral("A"));
    EXPECT_EQ(t.Status(), TCRUDStatus::ctLoad);
}

TEST_F(TTabelaPrecosTest, TituloRepetidoSemDistinguirMaiusculas)
{
    const int a = Tabela(QStringLiteral("Tabela A"), QStringLiteral("1"));
    TTabelaPrecos t(ex, B);
    // False means that the title is taken. The second argument is the id of the table being
    // edited, which is left out of the search, so a table can keep its own title; 0 stands for a
    // table not yet saved. Carregar is not called in this test, so none of these answers depends
    // on it.
    EXPECT_FALSE(t.VerificarDeuplicidadeTitulo(QStringLiteral("tabela a"), 0));
    EXPECT_FALSE(t.VerificarDeuplicidadeTitulo(QStringLiteral("TABELA A"), 0));
    EXPECT_TRUE(t.VerificarDeuplicidadeTitulo(QStringLiteral("Tabela A"), a));
    EXPECT_TRUE(t.VerificarDeuplicidadeTitulo(QStringLiteral("Tabela B"), 0));
    EXPECT_EQ(t.ConsultaIdTabelaPreco(QStringLiteral("Tabela A")), a);
    // Unlike the duplicate check, the search by title distinguishes upper and lower case, and
    // gives 0 when nothing matches.
    EXPECT_EQ(t.ConsultaIdTabelaPreco(QStringLiteral("tabela a")), 0);
    EXPECT_EQ(t.GetMomeTabelaPadrao(), QStringLiteral("Tabela A"));
    EXPECT_TRUE(t.ConsultaTabelaPadrao(a));
    EXPECT_FALSE(t.ConsultaTabelaPadrao(a + 1));
}

TEST_F(TTabelaPrecosTest, ExcluirLevaTodosOsAnos)
{
    const int a = Tabela(QStringLiteral("A"), QStringLiteral("1"));
    const int b = Tabela(QStringLiteral("B"), QStringLiteral("0"));
    Preco(b, 2024, 10);
    // A year outside the five listed ones. Deleting just the loaded records would leave this row
    // behind without its table.
    Preco(b, 2018, 10);
    Preco(a, 2024, 20);
    TTabelaPrecos t(ex, B);
    ASSERT_TRUE(t.Carregar());
    ASSERT_TRUE(t.SelecionarItem(1));
    // An index past the end is refused and the selection stays where it was, on table B.
    EXPECT_FALSE(t.SelecionarItem(2));
    EXPECT_EQ(t.ItemSelecionado()->PrecoGrupoContribId, b);
    ASSERT_TRUE(t.Excluir());
    // Excluir sets the state and Gravar does the deletion. The rows left are table A and its one
    // price.
    ASSERT_TRUE(t.Gravar());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM PrecoGrupoContrib")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco")), 1);
}

TEST_F(TTabelaPrecosTest, FalhaNoMeioNaoMudaNada)
{
    const int a = Tabela(QStringLiteral("A"), QStringLiteral("1"));
    const int b = Tabela(QStringLiteral("B"), QStringLiteral("0"));
    Preco(b, 2024, 10);
    Preco(a, 2024, 20);
    // Taken before the triggers are created and before any operation; both failures below must
    // lead back to exactly this content.
    const QString antes = Dump();
    // The second statement of each operation is refused.
    Executar(QStringLiteral("CREATE TRIGGER falha_preco BEFORE DELETE ON Preco "
                            "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    // The WHEN lets a write of '0' pass and refuses the one that would mark the new default, so
    // the operation fails after part of its work is done and has to be rolled back.
    Executar(QStringLiteral("CREATE TRIGGER falha_tipo BEFORE UPDATE OF Tipo ON PrecoGrupoContrib "
                            "WHEN NEW.Tipo = '1' BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    TTabelaPrecos t(ex, B);
    ASSERT_TRUE(t.Carregar());
    ASSERT_TRUE(t.SelecionarItem(1));
    ASSERT_TRUE(t.Excluir());
    EXPECT_FALSE(t.Gravar());
    EXPECT_TRUE(t.UltimoResultado().Erro().contains(QStringLiteral("recusado")));
    EXPECT_EQ(Dump(), antes);
    // Leaves the deletion state after the failed save, so that TornarPadrao starts from a loaded
    // list.
    t.Cancelar();
    EXPECT_FALSE(t.TornarPadrao());
    EXPECT_EQ(Dump(), antes);
    // The object in memory must not run ahead of the database: after the refused change the table
    // still reads as not default.
    EXPECT_EQ(t.ItemSelecionado()->Tipo, TTipoPreco::Nao);
}

TEST_F(TTabelaPrecosTest, TornarPadraoDeixaUmSo)
{
    Tabela(QStringLiteral("A"), QStringLiteral("1"));
    Tabela(QStringLiteral("B"), QStringLiteral("0"));
    TTabelaPrecos t(ex, B);
    ASSERT_TRUE(t.Carregar());
    ASSERT_TRUE(t.SelecionarItem(1));
    ASSERT_TRUE(t.TornarPadrao()) << t.UltimoResultado().Erro().toStdString();
    // The inner query sorts by Tipo itself, so "01" proves that exactly one of the two tables is
    // the default, but not which one. The next check names it.
    EXPECT_EQ(Ler(QStringLiteral("SELECT group_concat(Tipo, '') FROM "
                                 "(SELECT Tipo FROM PrecoGrupoContrib ORDER BY 1)"))
                  .toString(),
              QStringLiteral("01"));
    EXPECT_EQ(t.GetMomeTabelaPadrao(), QStringLiteral("B"));
}

TEST_F(TTabelaPrecosTest, VerificacoesDasTelas)
{
    const int a = Tabela(QStringLiteral("A"), QStringLiteral("1"));
    const int b = Tabela(QStringLiteral("B"), QStringLiteral("0"));
    Preco(b, 2023, 10);
    Contribuinte(QStringLiteral("11144477735"), QStringLiteral("Ana"), a);
    TTabelaPrecos t(ex, B);
    ASSERT_TRUE(t.Carregar());
    EXPECT_TRUE(t.ChecarTabelaAtribuidaContr(a));
    EXPECT_FALSE(t.ChecarTabelaAtribuidaContr(b));
    // Table A is assigned to a taxpayer and is the default, yet PermiteExcluir accepts it because
    // it has no prices from earlier years. Assignment is a separate question, answered by
    // ChecarTabelaAtribuidaContr.
    EXPECT_TRUE(t.PermiteExcluir());
    EXPECT_FALSE(t.PermiteIncluir());   // a default table exists
    t.SelecionarItem(1);
    EXPECT_FALSE(t.PermiteExcluir());   // a record before 2024
    EXPECT_FALSE(t.PermiteIncluir());
}

// The registry screen reaches the tables through the service the fees area installs.
TEST_F(TTabelaPrecosTest, ServicoDoCadastroListaEAtribuiAsTabelas)
{
    const int a = Tabela(QStringLiteral("Comum"), QStringLiteral("0"));
    const int b = Tabela(QStringLiteral("Padrão"), QStringLiteral("1"));
    Contribuinte(QStringLiteral("11144477735"), QStringLiteral("Ana"));
    Contribuinte(QStringLiteral("52998224725"), QStringLiteral("Bia"), a);
    // The service gets a function that returns the exercise instead of the exercise itself.
    InstalarFaturamento(servicos, [this] { return ex; });
    IServicosTabelaPrecos& s = IServicosTabelaPrecos::Atual();
    const auto tabelas = s.Tabelas(B);
    ASSERT_TRUE(tabelas) << tabelas.Erro().toStdString();
    ASSERT_EQ(tabelas.Valor().size(), 2);
    EXPECT_EQ(tabelas.Valor().at(0).Id, a);
    EXPECT_EQ(tabelas.Valor().at(0).Tipo, QStringLiteral("0"));
    EXPECT_EQ(tabelas.Valor().at(1).Titulo, QStringLiteral("Padrão"));
    EXPECT_EQ(tabelas.Valor().at(1).Tipo, QStringLiteral("1"));
    // The documents come in one text separated by semicolons. Ana had no table and Bia had another
    // one, and both end up with table b. The third document belongs to no taxpayer, so it is
    // handed back in NaoAtribuidos without stopping the others.
    const TAtribuicaoTabela feita =
        s.Atribuir(QStringLiteral("11144477735;52998224725;00000000191"), b);
    EXPECT_EQ(feita.Atribuidos, 2);
    EXPECT_EQ(feita.NaoAtribuidos, QStringList{QStringLiteral("00000000191")});
    EXPECT_EQ(Ler(QStringLiteral("SELECT COUNT(*) FROM Contribuinte WHERE IdTABELAPRECO = ?"), {b})
                  .toInt(),
              2);
    // After the service is removed, Atual() still returns an object that can be called, and its
    // list is empty.
    servicos.Instalar<IServicosTabelaPrecos>(nullptr);
    EXPECT_TRUE(IServicosTabelaPrecos::Atual().Tabelas(B).Valor().isEmpty());
}

}   // namespace
