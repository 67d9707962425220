// The price migration: a new install, the old price files, the earlier yearly databases copied
// into table 1, the maintenance of the table kinds, the robot service, a failed import undone
// and finished at the next start, and a second start that changes nothing.

#include "BaseFaturamento.h"

#include <billing/precos/TPrecosXML.h>
#include <common/IProgresso.h>

#include <QSqlRecord>

namespace {

// Each test prepares rows or files, calls Migrar and judges the outcome by reading the databases
// back. Two equal Dump results around a run show that the run changed nothing. The yearly
// connections opened by Anual stay registered in nomes until TearDown.
class TPrecosXMLTest : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because AbrirBanco needs the exercise it prepares. A failed
        // ASSERT in SetUp makes GoogleTest skip the test body, so no test runs without the marker
        // column.
        BaseFaturamento::SetUp();
        // The marker column comes with an upgrade of the yearly database.
        QSqlQuery q(ex.AbrirBanco().Valor());
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE Parametro ADD COLUMN "
                                          "ImportacaoTabelaPreco INT DEFAULT 0")));
    }
    // Every row of the price tables and of the yearly marker, in a stable order.
    QString Dump()
    {
        // Cells are joined with '|' and a null cell adds an empty field. The PrecoId column is
        // part of the text, so a price row replaced under a new id shows as a difference even when
        // its values are equal.
        QString s;
        QSqlQuery q(Adm());
        q.exec(QStringLiteral("SELECT * FROM PrecoGrupoContrib ORDER BY 1"));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                s += q.value(i).toString() + QLatin1Char('|');
        s += QLatin1Char('\n');
        q.exec(QStringLiteral("SELECT * FROM Preco ORDER BY PrecoId"));
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                s += q.value(i).toString() + QLatin1Char('|');
            s += QLatin1Char('\n');
        }
        return s + Marcador().toString();
    }
    // Gives the first Parametro row's marker, or "<nada>" when the table has no row. That text
    // converts to 0, so a comparison with 1 fails instead of passing by accident.
    QVariant Marcador()
    {
        QSqlQuery q(ex.AbrirBanco().Valor());
        q.exec(QStringLiteral("SELECT ImportacaoTabelaPreco FROM Parametro"));
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<nada>"));
    }
    // The caller's elements go into the root element exactly as given, so precos must be
    // well-formed XML in UTF-8. The folder is named after the exercise, which is one year ahead of
    // the base year of the prices.
    QString PrecoXml(const QString& exercicio, const QByteArray& precos)
    {
        return raiz.CriarArquivo(exercicio + QStringLiteral("/Dados/Preco.xml"),
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<Fiscor xmlns=\"http://fiscor/precos\">"
                                     + precos + "</Fiscor>");
    }
    void Migrar(bool servico = false)
    {
        // A new TPrecosXML for each call plays the part of a new program start, so nothing kept in
        // memory can carry over between two runs.
        TPrecosXML m(ex);
        // The check for the robot service is replaced, which keeps the result independent of what
        // runs on the machine.
        m.ServicoAtivo = [servico] { return servico; };
        TProgressoSilencioso p;
        m.Migrar(p);
    }
    // An earlier exercise's yearly database with its own Preco rows.
    QSqlDatabase Anual(const QString& exercicio)
    {
        raiz.CriarPasta(exercicio + QStringLiteral("/Dados"));
        const QString arq = raiz.Em(exercicio + QStringLiteral("/Dados/Fiscor.adb"));
        EXPECT_TRUE(tdm.CriarBancoAnual(arq).Ok());
        // The exercise doubles as the connection name, so a test calls this once per exercise:
        // adding the same name again would replace the earlier connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), exercicio);
        db.setDatabaseName(arq);
        EXPECT_TRUE(db.open());
        // Yearly databases of later versions carry the table and base year of a price row.
        QSqlQuery(db).exec(QStringLiteral("ALTER TABLE Preco ADD COLUMN ValorHora REAL NOT NULL "
                                          "DEFAULT 0"));
        QSqlQuery(db).exec(QStringLiteral("ALTER TABLE Preco ADD COLUMN PrecoGrupoContribId "
                                          "INTEGER"));
        QSqlQuery(db).exec(QStringLiteral("ALTER TABLE Preco ADD COLUMN ANOBASE INT"));
        // Recorded for TearDown, which closes and unregisters the connection.
        nomes.append(exercicio);
        return db;
    }
    void TearDown() override
    {
        for (const QString& n : std::as_const(nomes)) {
            // The handle returned here is a temporary that dies at the end of the statement. Qt
            // warns when removeDatabase is called while a handle to the connection still exists,
            // so it must not be kept in a variable of the loop.
            QSqlDatabase::database(n).close();
            QSqlDatabase::removeDatabase(n);
        }
        BaseFaturamento::TearDown();
    }
    QStringList nomes;
};

// With no file and no earlier database, the migration creates table 1 with one zero price row for
// each base year from 2020 to 2024 and sets the marker to 1.
TEST_F(TPrecosXMLTest, InstalacaoNova)
{
    Migrar();
    EXPECT_EQ(Ler(QStringLiteral("SELECT PrecoGrupoContribId || '|' || Titulo || '|' || Tipo || "
                                 "'|' || TipoId FROM PrecoGrupoContrib"))
                  .toString(),
              QStringLiteral("1|Tabela Inicial|1|0"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM PrecoGrupoContrib")), 1);
    // The inner SELECT sorts the years before group_concat joins them, so the expected text does
    // not depend on the order of insertion.
    EXPECT_EQ(Ler(QStringLiteral("SELECT group_concat(ANOBASE, ',') FROM (SELECT ANOBASE FROM "
                                 "Preco WHERE PrecoGrupoContribId = 1 ORDER BY ANOBASE)"))
                  .toString(),
              QStringLiteral("2020,2021,2022,2023,2024"));
    EXPECT_EQ(Ler(QStringLiteral("SELECT SUM(ValorMinimo + ValorHora + ValorDeclaracaoBens) "
                                 "FROM Preco"))
                  .toDouble(),
              0.0);
    EXPECT_EQ(Marcador().toInt(), 1);
    // The migration reads the old price files and must not create one for a new install.
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("2024/Dados/Preco.xml"))));
    const QString primeiro = Dump();
    Migrar();
    EXPECT_EQ(Dump(), primeiro);
}

TEST_F(TPrecosXMLTest, ArquivosAntigos)
{
    // Base year 2022 lives in the exercise 2023 folder; the last Precos counts.
    PrecoXml(QStringLiteral("2023"),
             "<Precos valorMinimo=\"1,00\"/><Outro/>"
             "<Precos valorMinimo=\"150,00\" valorDeclaracaoBens=\"1.500,00\" "
             "valorGanhoCapital=\"abc\"/>");
    // Base year 2023 (B-1) imported: no zero record beside it.
    PrecoXml(QStringLiteral("2024"), "<Precos valorMinimo=\"99,90\"/>");
    // A damaged file is skipped.
    raiz.CriarArquivo(QStringLiteral("2022/Dados/Preco.xml"), "<Fiscor><Precos valorMinimo=");
    Migrar();
    // 150 and not 1: the first Precos element of the file is overridden by the last one.
    EXPECT_EQ(Ler(QStringLiteral("SELECT ValorMinimo FROM Preco WHERE ANOBASE = 2022")).toDouble(),
              150.0);
    // The text "1.500,00" is Brazilian notation, with a dot for thousands and a comma for
    // decimals, hence 1500.
    EXPECT_EQ(Ler(QStringLiteral("SELECT ValorDeclaracaoBens FROM Preco WHERE ANOBASE = 2022"))
                  .toDouble(),
              1500.0);
    // "abc" is no number and counts as zero, and ValorHora is absent from the file, so both stay
    // at 0 without the rest of the record being lost.
    EXPECT_EQ(Ler(QStringLiteral("SELECT ValorGanhoCapital + ValorHora FROM Preco "
                                 "WHERE ANOBASE = 2022"))
                  .toDouble(),
              0.0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco WHERE ANOBASE = 2023")), 1);
    EXPECT_EQ(Ler(QStringLiteral("SELECT ValorMinimo FROM Preco WHERE ANOBASE = 2023")).toDouble(),
              99.9);
    // The damaged file lies in the 2022 folder, so it concerns base year 2021, which still gets
    // its single row.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco WHERE ANOBASE = 2021")), 1);
    // Two imported years, 2022 and 2023, plus the rows for 2020, 2021 and 2024 make five.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco")), 5);
}

TEST_F(TPrecosXMLTest, FalhaNaImportacaoNaoDeixaMetade)
{
    PrecoXml(QStringLiteral("2023"), "<Precos valorMinimo=\"150,00\"/>");
    PrecoXml(QStringLiteral("2024"), "<Precos valorMinimo=\"99,00\"/>");
    // RAISE(ABORT) undoes the refused INSERT and leaves earlier statements of the transaction in
    // place, so the migration itself has to roll back whatever it wrote before reaching 2022.
    Executar(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON Preco WHEN NEW.ANOBASE = 2022 "
                            "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    const QString antes = Dump();
    Migrar();
    // Tables, prices and marker are all as before. A marker left at 1 here could make the next
    // start take the import as done.
    EXPECT_EQ(Dump(), antes);
    Executar(QStringLiteral("DROP TRIGGER falha"));
    Migrar();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco")), 5);
    // One row for 2022 shows that the second attempt completes the import without doubling a year.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco WHERE ANOBASE = 2022")), 1);
    EXPECT_EQ(Marcador().toInt(), 1);
}

TEST_F(TPrecosXMLTest, BancoAnteriorPreencheATabelaUm)
{
    // The first run creates table 1 and its zero rows, so the second run below works on a database
    // that has already been migrated.
    Migrar();
    Executar(QStringLiteral("INSERT INTO PrecoGrupoContrib (PrecoGrupoContribId, Titulo, Tipo) "
                            "VALUES (5, 'Cinco', '0')"));
    // The migration already made a row for table 1 and 2022, so this adds a duplicate. The row of
    // table 5 for the same year is there to prove that other tables are left alone.
    Executar(QStringLiteral("INSERT INTO Preco (ValorDeclaracaoBens, PrecoGrupoContribId, "
                            "ANOBASE) VALUES (0, 1, 2022), (7, 5, 2022)"));
    // Exercise 2023 (base year 2022): the only positive row belongs to table 3.
    QSqlDatabase antigo = Anual(QStringLiteral("2023"));
    QSqlQuery q(antigo);
    // The zero row of table 1 must be passed over in favour of the row with prices, although that
    // one is filed under table 3.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Preco (ValorDeclaracaoBens, ValorMinimo, "
                                      "PrecoGrupoContribId, ANOBASE) VALUES (0, 0, 1, 2022), "
                                      "(4, 180, 3, 2022)")))
        << q.lastError().text().toStdString();
    Migrar();
    // The two zero rows of table 1 for 2022 end up as a single row, which holds the 180 from the
    // earlier database.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco WHERE PrecoGrupoContribId = 1 "
                                    "AND ANOBASE = 2022")),
              1);
    EXPECT_EQ(Ler(QStringLiteral("SELECT ValorMinimo FROM Preco WHERE PrecoGrupoContribId = 1 "
                                 "AND ANOBASE = 2022"))
                  .toDouble(),
              180.0);
    EXPECT_EQ(Ler(QStringLiteral("SELECT ValorDeclaracaoBens FROM Preco WHERE "
                                 "PrecoGrupoContribId = 5"))
                  .toDouble(),
              7.0);
    const QString depois = Dump();
    Migrar();
    // The earlier database is still there with its prices, yet a further run must not copy them
    // again.
    EXPECT_EQ(Dump(), depois);
}

TEST_F(TPrecosXMLTest, ManutencaoDosTiposEServico)
{
    // Kinds in the old letter form: 'P' becomes 1 and 'G' becomes 0 once the maintenance runs.
    Executar(QStringLiteral("INSERT INTO PrecoGrupoContrib (PrecoGrupoContribId, Titulo, Tipo, "
                            "TipoId) VALUES (1, 'PADRÃO', 'P', 0), (2, 'Grupo', 'G', 44)"));
    Migrar(true);   // the robot service runs: no maintenance
    EXPECT_EQ(Ler(QStringLiteral("SELECT Tipo FROM PrecoGrupoContrib WHERE "
                                 "PrecoGrupoContribId = 2"))
                  .toString(),
              QStringLiteral("G"));
    // While the service runs, the price rows are not created either.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco")), 0);
    Migrar(false);
    EXPECT_EQ(Ler(QStringLiteral("SELECT Titulo || '|' || Tipo FROM PrecoGrupoContrib WHERE "
                                 "PrecoGrupoContribId = 1"))
                  .toString(),
              QStringLiteral("Tabela Inicial|1"));
    // The kind is converted while TipoId keeps its 44, so the link of the group survives the
    // maintenance.
    EXPECT_EQ(Ler(QStringLiteral("SELECT Tipo || '|' || TipoId FROM PrecoGrupoContrib WHERE "
                                 "PrecoGrupoContribId = 2"))
                  .toString(),
              QStringLiteral("0|44"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Preco WHERE PrecoGrupoContribId = 1 "
                                    "AND ANOBASE = 2024")),
              1);
}

}   // namespace
