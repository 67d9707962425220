// The script runner: statements split whole, named items, host commands and error handling.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <data/TExecutorScript.h>
#include <data/TScriptSql.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Follows an SQL script from its text to its effect on a database. DividirPassosSql cuts the text
// into typed steps, TScriptSql::DeTexto groups those steps under named items and reads the
// options, Validar checks the calls between items, and TExecutorScript runs the result. The
// parsing tests need no database. The execution tests share a fixture that opens a SQLite file,
// and its Rodar helper parses and runs a script while callbacks append to lists. Those lists keep
// growing across runs within a test, so a test that counts errors after a second run clears them
// first.
struct CasoDivisao
{
    const char* nome;
    const char* texto;
    // Expected statement texts, without the closing semicolon and without comments that stand
    // between statements.
    QStringList esperados;
};

TEST(DividirPassosSql, MantemCadaComandoInteiro)
{
    // A semicolon ends a statement only outside strings, quoted names, comments and trigger
    // bodies. The first trigger row has two semicolons inside its body and still comes out as one
    // text that ends at END. In the CASE row, the first "end;" closes the CASE expression, so a
    // splitter that stopped there would lose the trigger's own "end".
    const CasoDivisao casos[] = {
        {"dois comandos",
         "CREATE TABLE a (x);\nINSERT INTO a VALUES (1);",
         {"CREATE TABLE a (x)", "INSERT INTO a VALUES (1)"}},
        {"ponto e vírgula em texto",
         "INSERT INTO a VALUES ('x;y');",
         {"INSERT INTO a VALUES ('x;y')"}},
        {"aspas dobradas",
         "INSERT INTO a VALUES ('d''a;b');",
         {"INSERT INTO a VALUES ('d''a;b')"}},
        {"nome entre aspas",
         "CREATE TABLE \"t;1\" ([c;2] TEXT, `c;3` INT);",
         {"CREATE TABLE \"t;1\" ([c;2] TEXT, `c;3` INT)"}},
        {"comentários", "-- a; b\nSELECT 1; /* c; d */ SELECT 2;", {"SELECT 1", "SELECT 2"}},
        {"vazios descartados", ";;\n  ; -- nada\n", {}},
        {"sem ponto e vírgula final", "SELECT 1", {"SELECT 1"}},
        {"gatilho com corpo",
         "CREATE TRIGGER tg AFTER INSERT ON a BEGIN UPDATE b SET n = n + 1; "
         "DELETE FROM c; END;\nSELECT 3;",
         {"CREATE TRIGGER tg AFTER INSERT ON a BEGIN UPDATE b SET n = n + 1; DELETE FROM c; END",
          "SELECT 3"}},
        {"gatilho temporário com CASE",
         "create temp trigger t2 after update on a begin "
         "update b set v = case when new.x > 0 then 1 else 0 end; end;",
         {"create temp trigger t2 after update on a begin "
          "update b set v = case when new.x > 0 then 1 else 0 end; end"}},
        {"coluna chamada trigger não é gatilho",
         "CREATE TABLE trigger_log (x); SELECT 1;",
         {"CREATE TABLE trigger_log (x)", "SELECT 1"}},
    };
    for (const CasoDivisao& c : casos) {
        // Puts the row's name in the failure message, since the rows share the same assertions.
        SCOPED_TRACE(c.nome);
        QStringList obtidos;
        for (const TPassoScript& p : DividirPassosSql(QString::fromUtf8(c.texto))) {
            // No row has a line that starts with @ or !, so a step of another type would mean a
            // misread statement.
            EXPECT_EQ(p.FTipo, TPassoScript::Tipo::Comando);
            obtidos.append(p.FTexto);
        }
        // Comparing whole lists catches extra and missing steps alike; the row made of bare
        // semicolons and a comment expects an empty list.
        EXPECT_EQ(obtidos, c.esperados);
    }
}

TEST(DividirPassosSql, ChamadasEComandosSoNoInicioDeUmComando)
{
    // The "@nao" opens a physical line but lies inside a string that is still open, so it must
    // stay part of the SELECT. The "!carregar" line is indented, and it must still be recognised.
    const QString texto = QStringLiteral("@Primeiro\n"
                                         "SELECT 1;\n"
                                         "  !carregar T x.csv A=b\n"
                                         "SELECT 'a\n@nao';\n"
                                         "@Segundo\n");
    // The second argument is the number of the text's first line, so a step on the nth line
    // reports 10 + n - 1.
    const QList<TPassoScript> p = DividirPassosSql(texto, 10);
    // Stops the test here if a step is missing, because the lines below index up to p[4].
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p[0].FTipo, TPassoScript::Tipo::Chamada);
    EXPECT_EQ(p[0].FTexto, QStringLiteral("Primeiro"));
    EXPECT_EQ(p[0].FLinha, 10);
    EXPECT_EQ(p[1].FTexto, QStringLiteral("SELECT 1"));
    EXPECT_EQ(p[1].FLinha, 11);
    EXPECT_EQ(p[2].FTipo, TPassoScript::Tipo::ComandoHost);
    EXPECT_EQ(p[2].FTexto, QStringLiteral("carregar T x.csv A=b"));
    EXPECT_EQ(p[3].FTexto, QStringLiteral("SELECT 'a\n@nao'"));
    // The SELECT starts on the fourth line, hence 10 + 3 = 13: a statement carries the line where
    // it begins.
    EXPECT_EQ(p[3].FLinha, 13);
    EXPECT_EQ(p[4].FTipo, TPassoScript::Tipo::Chamada);
    EXPECT_EQ(p[4].FLinha, 15);
}

TEST(TScriptSql, ItensOpcoesEErrosDeFormato)
{
    // A header comment may come before the first item, and one options line may hold several
    // options parted by blanks.
    const auto s = TScriptSql::DeTexto(QStringLiteral("teste"),
                                       QStringLiteral("-- cabeçalho\n"
                                                      "--! opcoes: PararNoPrimeiroErro Eventos\n"
                                                      "--! item: Principal\n@B\n"
                                                      "--! item: B\nSELECT 1;\n"));
    ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();
    EXPECT_EQ(s.Valor().Itens(), (QStringList{"Principal", "B"}));
    EXPECT_TRUE(s.Valor().PararNoPrimeiroErro());
    EXPECT_TRUE(s.Valor().ComEventos());
    EXPECT_EQ(s.Valor().Passos(QStringLiteral("B")).size(), 1);
    // Lines are counted from the top of the script, not from the item's heading: SELECT 1 is the
    // sixth line of the text.
    EXPECT_EQ(s.Valor().Passos(QStringLiteral("B")).at(0).FLinha, 6);
    // Passes because the call @B names an item that exists and leads back to nothing.
    EXPECT_TRUE(s.Valor().Validar().Ok());

    // Each row breaks one rule of the format: a statement before the first item, a repeated item
    // name, an unknown option, a script with no item. These are refused while the text is read,
    // before Validar or a database comes into play.
    const struct
    {
        const char* nome;
        const char* texto;
    } ruins[] = {
        {"texto fora de item", "SELECT 1;\n--! item: A\n"},
        {"item repetido", "--! item: A\n--! item: A\n"},
        {"opção desconhecida", "--! opcoes: Talvez\n--! item: A\n"},
        {"sem itens", "-- nada\n"},
    };
    for (const auto& r : ruins) {
        SCOPED_TRACE(r.nome);
        const auto x = TScriptSql::DeTexto(QStringLiteral("x"), QString::fromUtf8(r.texto));
        EXPECT_FALSE(x.Ok());
        EXPECT_FALSE(x.Erro().isEmpty());
    }
}

TEST(TScriptSql, ValidarRecusaItemInexistenteERecursao)
{
    // Reading the text accepts a call to an absent item, as the item could still come further
    // down. Validar is the step that looks across items, and its message names the missing one.
    const auto falta =
        TScriptSql::DeTexto(QStringLiteral("x"), QStringLiteral("--! item: A\n@Sumido\n"));
    ASSERT_TRUE(falta.Ok());
    EXPECT_TRUE(falta.Valor().Validar().Erro().contains(QStringLiteral("Sumido")));
    // A calls B and B calls A, so running either would not end. The text itself is well formed and
    // DeTexto takes it; Validar finds the circle.
    const auto ciclo = TScriptSql::DeTexto(QStringLiteral("x"),
                                           QStringLiteral("--! item: A\n@B\n--! item: B\n@A\n"));
    ASSERT_TRUE(ciclo.Ok());
    EXPECT_FALSE(ciclo.Valor().Validar().Ok());
}

TEST(TScriptSql, CarregarDosRecursos)
{
    // Loads a script by name instead of from a given text. Its first item has to be the entry
    // point, because execution starts at the first item and reaches others through calls.
    const auto s = TScriptSql::Carregar(QStringLiteral("script"));
    ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();
    EXPECT_EQ(s.Valor().Itens().constFirst(), QStringLiteral("Principal"));
    EXPECT_TRUE(s.Valor().Validar().Ok());
    EXPECT_FALSE(TScriptSql::Carregar(QStringLiteral("nao_existe")).Ok());
}

// Gives each test its own SQLite file and records what the executor reports through its events.
class TExecutorScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("exec"));
        db.setDatabaseName(raiz.Em(QStringLiteral("t.db")));
        ASSERT_TRUE(db.open());
    }
    void TearDown() override
    {
        db.close();
        // Qt counts a connection as in use while a copy of its handle exists, so the member is
        // emptied before removeDatabase is called.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("exec"));
    }
    // Parses the text, runs it on db and returns the executor's totals. Validar is not called
    // here, so a test passes its script straight from reading to execution.
    TResultadoScript Rodar(const QString& texto)
    {
        const auto s = TScriptSql::DeTexto(QStringLiteral("teste"), texto);
        // EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(s.Ok()) << s.Erro().toStdString();
        TEventosScript e;
        // Just the second argument, the message, is kept in the list.
        e.FErro = [this](const QString&, const QString& m) { erros.append(m); };
        e.FComandoHost = [this](const QString& c) { comandos.append(c); };
        e.FExecutando = [this](const QString& n) { executando.append(n); };
        return TExecutorScript(db, e).Executar(s.Valor());
    }
    // Returns the first column of the rows as text, in the order the query gives them.
    QStringList Valores(const QString& sql)
    {
        QStringList r;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql));
        while (q.next())
            r.append(q.value(0).toString());
        return r;
    }

    // Declared before db so that it is destroyed after the handle to the file inside it.
    TRaizTemporaria raiz;
    QSqlDatabase db;
    QStringList erros;
    QStringList comandos;
    QStringList executando;
};

TEST_F(TExecutorScriptTest, PrimeiroItemChamaOsOutrosEItemNaoChamadoNaoRoda)
{
    // Principal calls Tabela and then Linhas, so the order of the calls decides the order of work,
    // not the place of the items in the text. Esquecido stands between them and is not called.
    const auto r = Rodar(QStringLiteral("--! item: Principal\n@Tabela\n@Linhas\n"
                                        "--! item: Esquecido\nCREATE TABLE nunca (x);\n"
                                        "--! item: Tabela\nCREATE TABLE a (x TEXT);\n"
                                        "CREATE TABLE n (c INT);\nINSERT INTO n VALUES (0);\n"
                                        "CREATE TRIGGER tg AFTER INSERT ON a BEGIN\n"
                                        "  UPDATE n SET c = c + 1;\n  UPDATE n SET c = c + 10;\n"
                                        "END;\n"
                                        "--! item: Linhas\nINSERT INTO a VALUES ('1;2');\n"));
    EXPECT_TRUE(r.Ok()) << r.FPrimeiroErro.toStdString();
    // Two tables, one insert into n, one trigger and one insert into a make 5. The two calls in
    // Principal are not counted, nor are the statements inside the trigger.
    EXPECT_EQ(r.FExecutados, 5);
    EXPECT_EQ(executando, QStringList{QStringLiteral("teste")});
    // The counter starts at 0 and the insert into a fires the trigger once: 0 + 1 + 10 = 11, which
    // proves that both statements of its body were kept.
    EXPECT_EQ(Valores(QStringLiteral("SELECT c FROM n")), QStringList{QStringLiteral("11")});
    EXPECT_EQ(Valores(QStringLiteral("SELECT x FROM a")), QStringList{QStringLiteral("1;2")});
    EXPECT_TRUE(
        Valores(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'nunca'")).isEmpty());
}

TEST_F(TExecutorScriptTest, ParaNoPrimeiroErroSoQuandoOScriptPede)
{
    // The middle statement fails, and the last one shows whether execution went on past it.
    const QString corpo = QStringLiteral("--! item: A\nCREATE TABLE t (x);\n"
                                         "INSERT INTO inexistente VALUES (1);\n"
                                         "INSERT INTO t VALUES (1);\n");
    const auto segue = Rodar(corpo);
    EXPECT_FALSE(segue.Ok());
    EXPECT_FALSE(segue.FInterrompido);
    EXPECT_EQ(segue.FFalhas, 1);
    // The CREATE and the second INSERT count as executed; the failed statement is counted in
    // FFalhas instead.
    EXPECT_EQ(segue.FExecutados, 2);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("inexistente")));

    // The first run left t behind, and the CREATE TABLE in the same script would fail on it.
    QSqlQuery(db).exec(QStringLiteral("DROP TABLE t"));
    erros.clear();
    const auto para = Rodar(QStringLiteral("--! opcoes: PararNoPrimeiroErro\n") + corpo);
    EXPECT_TRUE(para.FInterrompido);
    // The CREATE alone ran. Table t exists but stays empty, since its INSERT comes after the
    // failure.
    EXPECT_EQ(para.FExecutados, 1);
    EXPECT_EQ(erros.size(), 1);
    EXPECT_TRUE(Valores(QStringLiteral("SELECT x FROM t")).isEmpty());
}

TEST_F(TExecutorScriptTest, CarregarTabelaDeCodigosComFiltro)
{
    // The pairs read column=field, with the table's column on the left and the CSV's field on the
    // right; "quando" keeps just the lines whose field has the given value. Here one line passes,
    // the one for SP.
    const auto r = Rodar(QStringLiteral(
        "--! item: A\nCREATE TABLE uf (id INTEGER PRIMARY KEY, sigla TEXT, nome TEXT);\n"
        "!carregar uf unidadefederacao.csv id=key nome=nome sigla=sigla quando sigla=SP\n"));
    EXPECT_TRUE(r.Ok()) << r.FPrimeiroErro.toStdString();
    EXPECT_EQ(comandos.size(), 1);
    EXPECT_EQ(Valores(QStringLiteral("SELECT id || '|' || sigla || '|' || nome FROM uf")),
              QStringList{QStringLiteral("26|SP|São Paulo")});
}

TEST_F(TExecutorScriptTest, AtualizarTabelaDeCodigosPelaChave)
{
    // "onde id=key" picks the row to change and "quando key=26" picks the CSV line. Row 27 must
    // stay as inserted; its NULL name is shown as '-' because joining text with NULL would make
    // the whole result NULL.
    const auto r = Rodar(QStringLiteral(
        "--! item: A\nCREATE TABLE uf (id INTEGER PRIMARY KEY, sigla TEXT, nome TEXT);\n"
        "INSERT INTO uf (id, sigla) VALUES (26, 'x'), (27, 'y');\n"
        "!atualizar uf unidadefederacao.csv nome=nome sigla=sigla onde id=key quando key=26\n"));
    EXPECT_TRUE(r.Ok()) << r.FPrimeiroErro.toStdString();
    EXPECT_EQ(Valores(QStringLiteral("SELECT id || '|' || sigla || '|' || ifnull(nome, '-') "
                                     "FROM uf ORDER BY id")),
              (QStringList{"26|SP|São Paulo", "27|y|-"}));
    // A line whose key has no row is a failure, not a silent skip.
    const auto falta = Rodar(QStringLiteral(
        "--! item: A\n!atualizar uf unidadefederacao.csv nome=nome onde id=key quando key=1\n"));
    // The table from the first run still holds just the ids 26 and 27.
    EXPECT_EQ(falta.FFalhas, 1);
}

TEST_F(TExecutorScriptTest, ComandoDeCargaInvalidoERecusado)
{
    // Commands that depart from the two forms used above: a path that climbs out of the folder, a
    // semicolon in the table name, an unknown field, an unknown verb, an update without "onde" and
    // a load with one.
    const char* ruins[] = {
        "!carregar uf ../segredo.csv id=key",
        "!carregar uf; unidadefederacao.csv id=key",
        "!carregar uf unidadefederacao.csv id=campo_que_nao_existe",
        "!apagar tudo",
        "!atualizar uf unidadefederacao.csv nome=nome",
        "!carregar uf unidadefederacao.csv nome=nome onde id=key",
    };
    for (const char* c : ruins) {
        SCOPED_TRACE(c);
        // Cleared per command so that the count below belongs to this one alone.
        erros.clear();
        const auto r =
            Rodar(QStringLiteral("--! item: A\n") + QString::fromUtf8(c) + QStringLiteral("\n"));
        // Rodar expects the text to parse, so the refusal shows up when the command is run, as a
        // failure plus one error event.
        EXPECT_EQ(r.FFalhas, 1);
        EXPECT_EQ(erros.size(), 1);
    }
}

}   // namespace
