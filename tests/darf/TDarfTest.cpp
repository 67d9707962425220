// The DARF parameters in the yearly database: defaults written once, values read back as the
// screens show them, dates checked, failed writes rolled back, several rows of one base year.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <common/ModeloAno.h>
#include <darf/TDarf.h>
#include <data/TExercicio.h>
#include <data/Tdm.h>

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Runs the DARF parameters against a real yearly database built in a temporary folder and checks
// each result twice, through the getters and through SQL of its own on the Darf table. A test
// calls Preparar first, because the exercise and its connection do not exist before that; then a
// TDarf reads its row with Ler, is changed by its Definir methods and written back with Salvar. A
// second TDarf on the same exercise shows what really reached the disk. Rows are found by AnoBase,
// the year before the exercise: exercise 2025 works on the row of 2024.
class TDarfTest : public ::testing::Test
{
protected:
    // The process-wide year model is left on another exercise: the parameters come from the
    // exercise they are given.
    void SetUp() override { ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2022")).Ok()); }
    // Gives the test its exercise and an empty yearly database at the path that exercise names. It
    // may be called again with another year: emplace drops the former exercise, while FTdm goes on
    // serving both.
    void Preparar(const QString& ano)
    {
        FExercicio.emplace(ano.toInt(), &FTdm);
        FRaiz.CriarPasta(ano + QStringLiteral("/Dados"));
        ASSERT_TRUE(FTdm.CriarBancoAnual(FExercicio->CaminhoBanco()).Ok());
    }
    void TearDown() override
    {
        // Connections are closed while the temporary folder still exists; the members are
        // destroyed after TearDown returns.
        FTdm.FecharTodas();
        // The year model outlives the fixture, so it is put on 2025 for whatever test runs next in
        // the same process.
        AtualizaPlataformaRefs(QStringLiteral("2025"));
    }
    const TExercicio& Exercicio() const { return *FExercicio; }
    QSqlDatabase Banco() { return FExercicio->AbrirBanco().Valor(); }
    // Runs a statement that returns no rows. A failure marks the test as failed with the SQL
    // error's text, but ASSERT leaves just this helper and the test goes on.
    void Executar(const QString& sql)
    {
        QSqlQuery q(Banco());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    // Takes the first column of the first row. A failed query or an empty result gives "<erro>",
    // which differs from every text expected here, so it cannot pass for an empty or NULL column.
    QVariant Consultar(const QString& sql)
    {
        QSqlQuery q(Banco());
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<erro>");
        return q.value(0);
    }
    // A NULL column comes out as empty text, the same as a stored empty string; tests that must
    // tell them apart ask SQL for IS NULL.
    QString Texto(const QString& sql) { return Consultar(sql).toString(); }

    // The order of these three matters: members die in reverse, so the exercise, which holds a
    // pointer to FTdm, goes first and the folder last.
    TRaizTemporaria FRaiz;
    Tdm FTdm{EsperasSemPausa()};
    std::optional<TExercicio> FExercicio;
};

// Since exercise 2021 the quotas fall due from May to December.
const char* const DATAS_2025[] = {"2025-05-30", "2025-06-30", "2025-07-31", "2025-08-29",
                                  "2025-09-30", "2025-10-31", "2025-11-28", "2025-12-30"};
// Written as the getters show dates, unlike DATAS_2025, which has the stored yyyy-MM-dd form. In
// both tables quota k is at index k - 1.
const char* const DATAS_2017[] = {"28/04/2017", "31/05/2017", "30/06/2017", "31/07/2017",
                                  "31/08/2017", "29/09/2017", "31/10/2017", "30/11/2017"};

// A first Ler finds no row for base year 2024 and inserts one with the defaults; the second must
// read that row instead of adding another.
TEST_F(TDarfTest, AnoSemLinhaRecebeOsPadroesUmaVez)
{
    Preparar(QStringLiteral("2025"));
    TDarf darf(Exercicio());
    ASSERT_TRUE(darf.Ler().Ok());
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Darf WHERE AnoBase = '2024'")),
              QStringLiteral("1"));
    EXPECT_EQ(Texto(QStringLiteral("SELECT Exercicio FROM Darf WHERE AnoBase = '2024'")),
              QStringLiteral("2025"));
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(
            Texto(
                QStringLiteral("SELECT DarfVctoQuota%1 FROM Darf WHERE AnoBase = '2024'").arg(k)),
            QString::fromLatin1(DATAS_2025[k - 1]));
    }
    // Rates are checked from quota 3 on, the first one this table is asked for.
    for (int k = 3; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Consultar(QStringLiteral("SELECT DarfSelicQuota%1 FROM Darf "
                                           "WHERE AnoBase = '2024'")
                                .arg(k))
                      .toDouble(),
                  0.0);
    }
    // One sum covers the four options: a NULL in any of them would make the whole sum NULL, which
    // reads as empty text and not as 0.
    EXPECT_EQ(Texto(QStringLiteral("SELECT DarfImprJuros + DarfImprTotal + DarfImprFolhaSolta "
                                   "+ DarfImprHp FROM Darf WHERE AnoBase = '2024'")),
              QStringLiteral("0"));
    // The type is checked along with the value because a code stored as a number loses its leading
    // zero and would come out as 211|integer.
    EXPECT_EQ(Texto(QStringLiteral("SELECT DarfCodigoReceita || '|' || typeof(DarfCodigoReceita)"
                                   " FROM Darf WHERE AnoBase = '2024'")),
              QStringLiteral("0211|text"));
    EXPECT_EQ(darf.Vencimento(1), QStringLiteral("30/05/2025"));
    EXPECT_EQ(darf.Vencimento(8), QStringLiteral("30/12/2025"));
    EXPECT_TRUE(darf.VencimentosCompletos());

    // A new object starts without the values of the first one, so what it shows comes from the
    // database.
    TDarf outra(Exercicio());
    ASSERT_TRUE(outra.Ler().Ok());
    // Two rows in all: the one the new database already brings, for base year 2016, and the one
    // inserted for 2024. A third would mean the defaults were written again.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Darf")), QStringLiteral("2"));
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(outra.Vencimento(k), darf.Vencimento(k));
    for (int k = 3; k <= 8; ++k)
        EXPECT_EQ(outra.Selic(k), QStringLiteral("0"));
    EXPECT_EQ(outra.ImprimeJuros(), QStringLiteral("N"));
    EXPECT_EQ(outra.ImprimeValorTotal(), QStringLiteral("N"));
    EXPECT_EQ(outra.ImprimeFolhaSolta(), QStringLiteral("N"));
    EXPECT_EQ(outra.ImprimeHP(), QStringLiteral("N"));
    EXPECT_EQ(outra.CodigoReceita(), QStringLiteral("0211"));
}

// Exercise 2017 has base year 2016, the row a new database comes with, so Ler has nothing to
// insert and the count stays at 1.
TEST_F(TDarfTest, Exercicio2017LeALinhaInicialEOsPadroesCoincidem)
{
    Preparar(QStringLiteral("2017"));
    TDarf darf(Exercicio());
    ASSERT_TRUE(darf.Ler().Ok());
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Darf")), QStringLiteral("1"));
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(darf.Vencimento(k), QString::fromLatin1(DATAS_2017[k - 1]));
    EXPECT_EQ(darf.Selic(3), QStringLiteral("0"));
    EXPECT_EQ(darf.CodigoReceita(), QStringLiteral("0211"));

    // With the row gone, the next Ler must work the dates out by itself. Comparing them with the
    // same table shows that the initial row and the computed defaults agree.
    Executar(QStringLiteral("DELETE FROM Darf"));
    TDarf padrao(Exercicio());
    ASSERT_TRUE(padrao.Ler().Ok());
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(padrao.Vencimento(k), QString::fromLatin1(DATAS_2017[k - 1]));
}

TEST_F(TDarfTest, LinhaDeOutroAnoBaseNaoELida)
{
    Preparar(QStringLiteral("2025"));
    TDarf darf(Exercicio());
    ASSERT_TRUE(darf.Ler().Ok());
    EXPECT_EQ(darf.Vencimento(1), QStringLiteral("30/05/2025"));
    // The row of 2016 sits in the same table with 2017-04-28 as its first date; reading 2024
    // neither returns that date nor changes it.
    EXPECT_EQ(Texto(QStringLiteral("SELECT DarfVctoQuota1 FROM Darf WHERE AnoBase = '2016'")),
              QStringLiteral("2017-04-28"));
}

// Sends typed texts through Salvar and a fresh Ler, checking the columns in between, so that an
// error in writing cannot be hidden by a matching error in reading.
TEST_F(TDarfTest, TaxasDatasEOpcoesIdaEVolta)
{
    Preparar(QStringLiteral("2025"));
    TDarf darf(Exercicio());
    ASSERT_TRUE(darf.Ler().Ok());
    darf.DefinirSelic(3, QStringLiteral("1,25"));
    darf.DefinirSelic(4, QStringLiteral("0,80"));
    // The dot groups thousands and the comma marks decimals: this is 1000.5, and it is read back
    // as 1000,5 without the dot.
    darf.DefinirSelic(5, QStringLiteral("1.000,5"));
    // An emptied rate is saved as NULL, not as 0, though the getter shows 0 for both.
    darf.DefinirSelic(6, QString());
    // February has no day 31. Such a date does not stop the save: the column becomes NULL, as with
    // the empty text of quota 3.
    darf.DefinirVencimento(2, QStringLiteral("31/02/2025"));
    darf.DefinirVencimento(3, QString());
    // Outer blanks are dropped and single digits accepted: the column gets 2025-07-01 and the
    // getter shows 01/07/2025.
    darf.DefinirVencimento(4, QStringLiteral(" 1/7/2025 "));
    darf.DefinirImprimeHP(QStringLiteral("S"));
    // A text other than S or N is stored as 0 and comes back as N.
    darf.DefinirImprimeJuros(QStringLiteral("x"));
    darf.DefinirCodigoReceita(QStringLiteral("0210"));
    ASSERT_TRUE(darf.Salvar().Ok());

    const QString onde = QStringLiteral(" FROM Darf WHERE AnoBase = '2024'");
    EXPECT_EQ(Texto(QStringLiteral("SELECT typeof(DarfSelicQuota3)") + onde), "real");
    // 1.25 has an exact binary form, so the doubles can be compared without a tolerance.
    EXPECT_EQ(Consultar(QStringLiteral("SELECT DarfSelicQuota3") + onde).toDouble(), 1.25);
    EXPECT_EQ(Texto(QStringLiteral("SELECT DarfSelicQuota6 IS NULL") + onde), "1");
    EXPECT_EQ(Texto(QStringLiteral("SELECT DarfVctoQuota2 IS NULL") + onde), "1");
    EXPECT_EQ(Texto(QStringLiteral("SELECT DarfVctoQuota3 IS NULL") + onde), "1");
    EXPECT_EQ(Texto(QStringLiteral("SELECT DarfVctoQuota4") + onde), "2025-07-01");
    // The two flags joined as text: 1 for the HP option set to S, 0 for the interest option given
    // x.
    EXPECT_EQ(Texto(QStringLiteral("SELECT DarfImprHp || DarfImprJuros") + onde), "10");

    TDarf lida(Exercicio());
    ASSERT_TRUE(lida.Ler().Ok());
    EXPECT_EQ(lida.Selic(3), QStringLiteral("1,25"));
    EXPECT_EQ(lida.Selic(4), QStringLiteral("0,8"));
    EXPECT_EQ(lida.Selic(5), QStringLiteral("1000,5"));
    EXPECT_EQ(lida.Selic(6), QStringLiteral("0"));   // NULL reads 0
    EXPECT_EQ(lida.Selic(7), QStringLiteral("0"));
    EXPECT_EQ(lida.Vencimento(2), QString());
    EXPECT_EQ(lida.Vencimento(3), QString());
    EXPECT_EQ(lida.Vencimento(4), QStringLiteral("01/07/2025"));
    // Two dates missing, quotas 2 and 3, are enough to make the set incomplete.
    EXPECT_FALSE(lida.VencimentosCompletos());
    EXPECT_EQ(lida.ImprimeHP(), QStringLiteral("S"));
    EXPECT_EQ(lida.ImprimeJuros(), QStringLiteral("N"));
    EXPECT_EQ(lida.CodigoReceita(), QStringLiteral("0210"));

    // Puts a value in the column that the setters do not produce. 2 reads as N, so the option is
    // on for 1 and not for just any non-zero number. Reading into the same object also shows that
    // Ler replaces the S it held.
    Executar(QStringLiteral("UPDATE Darf SET DarfImprHp = 2, DarfImprTotal = 1 "
                            "WHERE AnoBase = '2024'"));
    ASSERT_TRUE(lida.Ler().Ok());
    EXPECT_EQ(lida.ImprimeHP(), QStringLiteral("N"));
    EXPECT_EQ(lida.ImprimeValorTotal(), QStringLiteral("S"));
}

// One unreadable rate refuses the whole save. The date changed beside it is valid, so finding the
// old 2025-05-30 afterwards proves that no part was written.
TEST_F(TDarfTest, TaxaQueNaoEUmNumeroNaoGravaNada)
{
    Preparar(QStringLiteral("2025"));
    TDarf darf(Exercicio());
    ASSERT_TRUE(darf.Ler().Ok());
    darf.DefinirSelic(3, QStringLiteral("abc"));
    darf.DefinirVencimento(1, QStringLiteral("02/05/2025"));
    const ResultadoSimples r = darf.Salvar();
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("quota 3"))) << r.Erro().toStdString();
    EXPECT_EQ(Texto(QStringLiteral("SELECT DarfVctoQuota1 FROM Darf WHERE AnoBase = '2024'")),
              QStringLiteral("2025-05-30"));
}

TEST_F(TDarfTest, TaxaGravadaQueNaoEUmNumeroFalhaALeitura)
{
    Preparar(QStringLiteral("2025"));
    TDarf darf(Exercicio());
    ASSERT_TRUE(darf.Ler().Ok());
    // SQLite keeps text it cannot convert even in a numeric column, so the bad rate really is
    // there for Ler to meet. Unlike NULL, it is an error and not 0.
    Executar(QStringLiteral("UPDATE Darf SET DarfSelicQuota5 = 'abc' WHERE AnoBase = '2024'"));
    const ResultadoSimples r = TDarf(Exercicio()).Ler();
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("quota 5"))) << r.Erro().toStdString();
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("abc"))) << r.Erro().toStdString();
}

// The trigger aborts every UPDATE on Darf, and its message has to reach the caller through Erro.
TEST_F(TDarfTest, AtualizacaoRecusadaEDesfeitaENaoInsereOutraLinha)
{
    Preparar(QStringLiteral("2025"));
    TDarf darf(Exercicio());
    ASSERT_TRUE(darf.Ler().Ok());
    Executar(QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON Darf "
                            "BEGIN SELECT RAISE(ABORT, 'alteração recusada'); END"));
    darf.DefinirCodigoReceita(QStringLiteral("9999"));
    const ResultadoSimples r = darf.Salvar();
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("alteração recusada"))) << r.Erro().toStdString();
    // Still one row: an update that failed is not taken for a missing row and followed by an
    // insert.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Darf WHERE AnoBase = '2024'")), "1");
    EXPECT_EQ(Texto(QStringLiteral("SELECT DarfCodigoReceita FROM Darf WHERE AnoBase = '2024'")),
              "0211");
}

TEST_F(TDarfTest, InsercaoRecusadaFalhaNoLer)
{
    Preparar(QStringLiteral("2025"));
    // Here the trigger is made before the first Ler, since that is the call that inserts the
    // defaults. Its failure must come out of Ler itself and leave no row for 2024.
    Executar(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON Darf "
                            "BEGIN SELECT RAISE(ABORT, 'inclusão recusada'); END"));
    TDarf darf(Exercicio());
    const ResultadoSimples r = darf.Ler();
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("inclusão recusada"))) << r.Erro().toStdString();
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Darf WHERE AnoBase = '2024'")), "0");
}

TEST_F(TDarfTest, DuasLinhasDoAnoBaseLeAMenorEGravaAsDuas)
{
    Preparar(QStringLiteral("2025"));
    // The higher DarfId goes in first, so that the order of insertion and the order of ids point
    // to different rows.
    Executar(QStringLiteral("INSERT INTO Darf (DarfId, Exercicio, AnoBase, DarfVctoQuota1) "
                            "VALUES (20, '2025', '2024', '2025-04-01')"));
    // Without a code the column's default applies: the unquoted 0211 stores 211.
    Executar(QStringLiteral("INSERT INTO Darf (DarfId, Exercicio, AnoBase, DarfVctoQuota1) "
                            "VALUES (10, '2025', '2024', '2025-04-02')"));
    TDarf darf(Exercicio());
    ASSERT_TRUE(darf.Ler().Ok());
    // The date of row 10. Quota 2 was not given in the INSERT and stays empty: an existing row is
    // not completed with defaults.
    EXPECT_EQ(darf.Vencimento(1), QStringLiteral("02/04/2025"));
    EXPECT_EQ(darf.Vencimento(2), QString());
    EXPECT_EQ(darf.CodigoReceita(), QStringLiteral("211"));
    darf.DefinirVencimento(1, QStringLiteral("03/04/2025"));
    darf.DefinirCodigoReceita(QStringLiteral("0211"));
    ASSERT_TRUE(darf.Salvar().Ok());
    // Salvar writes by base year, so both rows end up with the new date and code. The inner SELECT
    // puts them in DarfId order before they are joined.
    EXPECT_EQ(Texto(QStringLiteral("SELECT group_concat(DarfVctoQuota1 || '/' || "
                                   "DarfCodigoReceita, ' ') FROM (SELECT * FROM Darf "
                                   "WHERE AnoBase = '2024' ORDER BY DarfId)")),
              QStringLiteral("2025-04-03/0211 2025-04-03/0211"));
}

// The last business day of the quota's month: April to November up to 2019, June to January
// in 2020, May to December from 2021, never on 31 December.
TEST(TDarfPadroes, UltimoDiaUtilDoMes)
{
    struct Caso
    {
        int exercicio;
        const char* datas[8];
    };
    // The years stand on both sides of each change of rule. Two examples: 31 May 2025 is a
    // Saturday, so quota 1 falls on Friday the 30th; the last quota of 2020 runs into the next
    // year, where 31 January is a Sunday, giving 29/01/2021.
    const Caso casos[] = {
        {2017,
         {"28/04/2017", "31/05/2017", "30/06/2017", "31/07/2017", "31/08/2017", "29/09/2017",
          "31/10/2017", "30/11/2017"}},
        {2019,
         {"30/04/2019", "31/05/2019", "28/06/2019", "31/07/2019", "30/08/2019", "30/09/2019",
          "31/10/2019", "29/11/2019"}},
        {2020,
         {"30/06/2020", "31/07/2020", "31/08/2020", "30/09/2020", "30/10/2020", "30/11/2020",
          "30/12/2020", "29/01/2021"}},
        {2021,
         {"31/05/2021", "30/06/2021", "30/07/2021", "31/08/2021", "30/09/2021", "29/10/2021",
          "30/11/2021", "30/12/2021"}},
        {2025,
         {"30/05/2025", "30/06/2025", "31/07/2025", "29/08/2025", "30/09/2025", "31/10/2025",
          "28/11/2025", "30/12/2025"}},
    };
    for (const Caso& c : casos) {
        for (int k = 1; k <= 8; ++k) {
            SCOPED_TRACE(std::to_string(c.exercicio) + " quota " + std::to_string(k));
            EXPECT_EQ(TDarf::VencimentoPadrao(k, c.exercicio),
                      QString::fromLatin1(c.datas[k - 1]));
        }
    }
    // Quotas are numbered 1 to 8; a number outside that range gives an empty text instead of a
    // date.
    EXPECT_EQ(TDarf::VencimentoPadrao(0, 2025), QString());
    EXPECT_EQ(TDarf::VencimentoPadrao(9, 2025), QString());
}

// A row the first read of an older version wrote for an exercise from 2021 (April to November,
// by its rule or by the fixed days of the first yearly database) with every other value left
// as written takes the current defaults, once; a row with anything edited, or of an exercise
// whose old defaults were right, stays as it is.
TEST_F(TDarfTest, LinhaAntigaNuncaEditadaTomaOsPadroesNovos)
{
    // One stored row and what Ler should do with it: trocada says whether its dates give way to
    // DATAS_2025. The dates are in the stored form, and taxa3 is text because it is pasted into
    // the INSERT as it stands.
    struct Caso
    {
        const char* nome;
        const char* exercicio;
        std::vector<const char*> datas;
        const char* taxa3;
        int juros;
        const char* codigo;
        bool trocada;
    };
    const std::vector<const char*> calculadas2025 = {"2025-04-30", "2025-05-30", "2025-06-30",
                                                     "2025-07-31", "2025-08-29", "2025-09-30",
                                                     "2025-10-31", "2025-11-28"};
    // The days and months of DATAS_2017 moved to 2025 without regard to weekends: 31 May is a
    // Saturday here and yet part of the pattern.
    const std::vector<const char*> fixas2025 = {"2025-04-28", "2025-05-31", "2025-06-30",
                                                "2025-07-31", "2025-08-31", "2025-09-29",
                                                "2025-10-31", "2025-11-30"};
    // A single date apart from the computed set, 2 June in place of 30 May, must be enough to keep
    // the row.
    std::vector<const char*> editada = calculadas2025;
    editada[1] = "2025-06-02";
    // Each 2025 case that stays differs from the first one in a single value, so a failure points
    // to the value that was not looked at.
    const Caso casos[] = {
        {"padrão antigo calculado", "2025", calculadas2025, "0", 0, "0211", true},
        {"padrão antigo de dias fixos", "2025", fixas2025, "0", 0, "0211", true},
        {"uma data editada", "2025", editada, "0", 0, "0211", false},
        {"taxa editada", "2025", calculadas2025, "1.0", 0, "0211", false},
        {"opção editada", "2025", calculadas2025, "0", 1, "0211", false},
        {"código editado", "2025", calculadas2025, "0", 0, "0190", false},
        {"exercício 2019",
         "2019",
         {"2019-04-30", "2019-05-31", "2019-06-28", "2019-07-31", "2019-08-30", "2019-09-30",
          "2019-10-31", "2019-11-29"},
         "0",
         0,
         "0211",
         false},
    };
    QString preparado;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString exercicio = QString::fromLatin1(c.exercicio);
        const QString anoBase = QString::number(exercicio.toInt() - 1);
        // The cases of one exercise share a database, which is created when the year changes; with
        // the 2025 cases together, that happens twice.
        if (exercicio != preparado)
            Preparar(exercicio);
        preparado = exercicio;
        // Removes the initial row too, so the queries below can do without a WHERE.
        Executar(QStringLiteral("DELETE FROM Darf"));
        QString datas;
        // Each date brings its own leading comma, which is why %3 follows '%2' directly in the
        // VALUES list.
        for (const char* d : c.datas)
            datas += QStringLiteral(", '%1'").arg(QString::fromLatin1(d));
        Executar(QStringLiteral("INSERT INTO Darf (Exercicio, AnoBase, DarfVctoQuota1, "
                                "DarfVctoQuota2, DarfVctoQuota3, DarfVctoQuota4, DarfVctoQuota5, "
                                "DarfVctoQuota6, DarfVctoQuota7, DarfVctoQuota8, DarfSelicQuota3, "
                                "DarfSelicQuota4, DarfImprJuros, DarfCodigoReceita) "
                                "VALUES ('%1', '%2'%3, %4, 0, %5, '%6')")
                     .arg(exercicio, anoBase, datas, QString::fromLatin1(c.taxa3))
                     .arg(c.juros)
                     .arg(QString::fromLatin1(c.codigo)));
        // No Salvar follows: the exchange of old defaults for new ones has to be written by Ler.
        TDarf darf(Exercicio());
        ASSERT_TRUE(darf.Ler().Ok());
        for (int k = 1; k <= 8; ++k) {
            SCOPED_TRACE(k);
            const QString gravada =
                Texto(QStringLiteral("SELECT DarfVctoQuota%1 FROM Darf").arg(k));
            const QString esperada = c.trocada ? QString::fromLatin1(DATAS_2025[k - 1])
                                               : QString::fromLatin1(c.datas[k - 1]);
            EXPECT_EQ(gravada, esperada);
            EXPECT_EQ(darf.Vencimento(k), QDate::fromString(esperada, QStringLiteral("yyyy-MM-dd"))
                                              .toString(QStringLiteral("dd/MM/yyyy")));
        }
        // The old row is changed in place, not joined by a second one.
        EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Darf")), QStringLiteral("1"));
        // Closes this case's connections; the next use of Banco opens the database again.
        FTdm.FecharTodas();
    }
}

}   // namespace
