// The data module: where each connection points, WAL and busy timeout on every connection,
// one connection per thread, no file created by an open, a clear error on a busy database.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <common/ModeloAno.h>
#include <common/Valor.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Tests Tdm, which gives each connection in EConexao a database path and opens it, together with
// TTransacao, the check in ValidarOutros and the conversion of money columns. Paths follow an
// exercise year that is global to the program, so the fixture sets it to 2025 before and after
// each test. Abrir refuses a missing file, so tests that expect an open to work first place a
// small database with a table t at the path. Other threads reach the same module through dm() and
// get connections of their own. TODAS is the list that the opening test walks.
const EConexao TODAS[] = {
    EConexao::cn,           EConexao::cn_aux,        EConexao::cnAnoAnterior,
    EConexao::cnDinamica,   EConexao::cnTabelaPreco, EConexao::cnTabelaPreco1,
    EConexao::fdcFiscorCfg, EConexao::fdcGeral};

// A small SQLite file standing for a database made elsewhere.
void CriarArquivoSqlite(const QString& caminho)
{
    // Two connections may share a path, as the two administration ones do; a second pass would
    // fail on CREATE TABLE.
    if (QFileInfo::exists(caminho))
        return;
    // SQLite can create a file but not the folders above it.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    {
        // The inner block makes the query and the handle go away before removeDatabase, which
        // needs the connection to be out of use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("preparo"));
        db.setDatabaseName(caminho);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, x TEXT)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("preparo"));
}

// Returns the first column of the first row. A failed query and an empty result both give
// "<erro>", so the comparison in the test fails with a visible text.
QString Valor1(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<erro>");
    return q.value(0).toString();
}

class TdmTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok()); }
    // Some tests choose 2023, and the year would otherwise carry over into the next test.
    void TearDown() override { AtualizaPlataformaRefs(QStringLiteral("2025")); }
    // Path of a year's database when no machine setting moves that year's folder.
    QString Anual(const QString& ano) const
    {
        return raiz.Em(ano + QStringLiteral("/Dados/Fiscor.adb"));
    }

    // Declared before tdm so that the module, with its connections, is destroyed first.
    TRaizTemporaria raiz;
    Tdm tdm{EsperasSemPausa()};
};

TEST_F(TdmTest, UmaInstanciaNoPrograma)
{
    // Building a Tdm makes it the program's instance, which is how code without a reference to it
    // finds it.
    EXPECT_EQ(Tdm::Instancia(), &tdm);
    EXPECT_EQ(&dm(), &tdm);
}

TEST_F(TdmTest, CadaConexaoApontaParaOArquivoDoAnoEscolhido)
{
    EXPECT_EQ(tdm.CaminhoBanco(EConexao::cn), Anual(QStringLiteral("2025")));
    // This connection points to the year before the chosen exercise.
    EXPECT_EQ(tdm.CaminhoBanco(EConexao::cnDinamica), Anual(QStringLiteral("2024")));
    const QString adm = raiz.Em(QStringLiteral("Fiscor/FiscorAdm.adb"));
    // The two administration connections share one file, outside the year folders.
    EXPECT_EQ(tdm.CaminhoBanco(EConexao::fdcFiscorCfg), adm);
    EXPECT_EQ(tdm.CaminhoBanco(EConexao::fdcGeral), adm);

    // For 2 to 6 the price tables go back ano - 1 years from the exercise: 2 gives 2025 - 1 = 2024
    // and 6 gives 2025 - 5 = 2020. The values 0, 1 and 7 lie outside that range and give the
    // exercise year itself.
    const struct
    {
        int ano;
        const char* pasta;
    } precos[] = {{2, "2024"}, {3, "2023"}, {4, "2022"}, {5, "2021"},
                  {6, "2020"}, {1, "2025"}, {0, "2025"}, {7, "2025"}};
    for (const auto& c : precos) {
        SCOPED_TRACE(c.ano);
        tdm.DefinirAnoConexao(c.ano);
        EXPECT_EQ(tdm.AnoConexao(), c.ano);
        EXPECT_EQ(tdm.CaminhoBanco(EConexao::cnTabelaPreco), Anual(QString::fromUtf8(c.pasta)));
        EXPECT_EQ(tdm.CaminhoBanco(EConexao::cnTabelaPreco1), Anual(QString::fromUtf8(c.pasta)));
    }

    // Choosing another exercise year moves every year-bound connection with it.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2023")).Ok());
    // Counted from the new exercise: 2023 - (3 - 1) = 2021.
    tdm.DefinirAnoConexao(3);
    EXPECT_EQ(tdm.CaminhoBanco(EConexao::cn), Anual(QStringLiteral("2023")));
    EXPECT_EQ(tdm.CaminhoBanco(EConexao::cnDinamica), Anual(QStringLiteral("2022")));
    EXPECT_EQ(tdm.CaminhoBanco(EConexao::cnTabelaPreco), Anual(QStringLiteral("2021")));
    // The administration path does not depend on the year.
    EXPECT_EQ(tdm.CaminhoBanco(EConexao::fdcFiscorCfg), adm);

    // The data folder of a year follows the machine setting.
    ASSERT_TRUE(
        ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\2023\\DIR_P"),
                                      QString(), raiz.Em(QStringLiteral("outra"))));
    // The setting replaces the year's folder, and "Dados/Fiscor.adb" is still added below it.
    EXPECT_EQ(tdm.CaminhoBanco(EConexao::cn), raiz.Em(QStringLiteral("outra/Dados/Fiscor.adb")));

    // Paths set by their users, and back to the rule.
    EXPECT_EQ(tdm.CaminhoBanco(EConexao::cn_aux), Anual(QStringLiteral("2017")));
    // Still in the 2023 folder although the setting above has just moved cn for that same year, so
    // this connection's default does not follow the setting.
    EXPECT_EQ(tdm.CaminhoBanco(EConexao::cnAnoAnterior), Anual(QStringLiteral("2023")));
    tdm.DefinirCaminho(EConexao::cn_aux, Anual(QStringLiteral("2019")));
    EXPECT_EQ(tdm.CaminhoBanco(EConexao::cn_aux), Anual(QStringLiteral("2019")));
    // An empty path removes the one that was set and brings the default back.
    tdm.DefinirCaminho(EConexao::cn_aux, QString());
    EXPECT_EQ(tdm.CaminhoBanco(EConexao::cn_aux), Anual(QStringLiteral("2017")));
}

TEST_F(TdmTest, TodaConexaoAbreComWalEsperaEChavesEstrangeiras)
{
    // An unusual figure, so that reading it back below cannot be confused with a default.
    tdm.DefinirTempoEspera(1234);
    // Moves the price connections to 2022, so the loop also opens a file that cn does not use.
    tdm.DefinirAnoConexao(4);
    for (const EConexao c : TODAS) {
        SCOPED_TRACE(Tdm::NomeConexao(c).toStdString());
        CriarArquivoSqlite(tdm.CaminhoBanco(c));
        const auto db = tdm.Abrir(c);
        ASSERT_TRUE(db.Ok()) << db.Erro().toStdString();
        EXPECT_TRUE(tdm.Aberta(c));
        EXPECT_EQ(Tdm::CaminhoDe(db.Valor()), tdm.CaminhoBanco(c));
        const QSqlDatabase& b = db.Valor();
        // WAL mode is stored in the database file, but the busy timeout and foreign-key checks
        // belong to the connection. They have to be set again on each open, which is why they are
        // read from each connection here.
        EXPECT_EQ(Valor1(b, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
        EXPECT_EQ(Valor1(b, QStringLiteral("PRAGMA busy_timeout")), QStringLiteral("1234"));
        EXPECT_EQ(Valor1(b, QStringLiteral("PRAGMA foreign_keys")), QStringLiteral("1"));
    }
    tdm.FecharTodas();
    for (const EConexao c : TODAS)
        EXPECT_FALSE(tdm.Aberta(c));
}

TEST_F(TdmTest, AbrirArquivoAusenteFalhaSemCriarNada)
{
    // The folder exists, so the missing file is the sole reason for cn to fail, and the folder can
    // be checked for leftovers at the end.
    raiz.CriarPasta(QStringLiteral("2025/Dados"));
    for (const EConexao c : {EConexao::cn, EConexao::fdcFiscorCfg, EConexao::cn_aux}) {
        SCOPED_TRACE(Tdm::NomeConexao(c).toStdString());
        const QString caminho = tdm.CaminhoBanco(c);
        const auto db = tdm.Abrir(c);
        ASSERT_FALSE(db.Ok());
        // The message shows the path with the platform's own separators, so the expected text is
        // converted too.
        EXPECT_TRUE(db.Erro().contains(QDir::toNativeSeparators(caminho)));
        EXPECT_TRUE(db.Erro().contains(QStringLiteral("não foi encontrado")));
        // SQLite by default creates a missing file when it opens one; the check on the file and
        // its "-wal" companion makes sure that an open leaves no empty database behind.
        EXPECT_FALSE(QFileInfo::exists(caminho));
        EXPECT_FALSE(QFileInfo::exists(caminho + QStringLiteral("-wal")));
        EXPECT_FALSE(tdm.Aberta(c));
    }
    EXPECT_TRUE(QDir(raiz.Em(QStringLiteral("2025/Dados"))).isEmpty());
    // The administration folder was not there before, and the failed open must not have made it.
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("Fiscor"))));
}

// A write-protected database is refused at open, naming the file, instead of failing at the
// first write.
TEST_F(TdmTest, BancoSomenteLeituraERelatadoNaAbertura)
{
    const EConexao casos[] = {EConexao::cn, EConexao::fdcFiscorCfg, EConexao::cn_aux,
                              EConexao::cnAnoAnterior};
    // One file serves the four connections: DefinirCaminho points each of them at it in turn.
    const QString caminho = raiz.Em(QStringLiteral("2024/Dados/Fiscor.adb"));
    CriarArquivoSqlite(caminho);
    QFile f(caminho);
    // Kept so that the file can be made writable again at the end of the test.
    const QFileDevice::Permissions antes = f.permissions();
    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                 | QFileDevice::ReadOther));
    for (const EConexao c : casos) {
        SCOPED_TRACE(Tdm::NomeConexao(c).toStdString());
        tdm.DefinirCaminho(c, caminho);
        const auto db = tdm.Abrir(c);
        EXPECT_FALSE(db.Ok());
        EXPECT_TRUE(db.Erro().contains(QDir::toNativeSeparators(caminho)));
        EXPECT_TRUE(db.Erro().contains(QStringLiteral("somente leitura")));
        EXPECT_FALSE(tdm.Aberta(c));
        // Takes the path away again, so the connection returns to its default before the next one
        // is tried.
        tdm.DefinirCaminho(c, QString());
    }
    ASSERT_TRUE(f.setPermissions(antes));
}

TEST_F(TdmTest, CadaLinhaUsaSuaPropriaConexao)
{
    CriarArquivoSqlite(Anual(QStringLiteral("2025")));
    // The main thread holds its own connection throughout, so the workers' names can be compared
    // with it.
    const auto principal = tdm.Abrir(EConexao::cn);
    ASSERT_TRUE(principal.Ok()) << principal.Erro().toStdString();
    const QString nomePrincipal = principal.Valor().connectionName();

    std::atomic<int> prontas{0};
    QString nomes[2];
    // Each worker writes just its own slot and reports success here, leaving the checks to the
    // main thread after the joins.
    bool ok[2] = {false, false};
    auto trabalho = [&](int i) {
        // Asks the shared module for the same EConexao as the main thread does; the thread that
        // calls decides which connection comes back.
        const auto db = dm().Abrir(EConexao::cn);
        if (!db.Ok())
            return;
        nomes[i] = db.Valor().connectionName();
        ++prontas;
        while (prontas < 2)
            std::this_thread::yield();   // both threads hold their connections at once
        QSqlQuery q(db.Valor());
        // Prepared once and executed 50 times with new values. Both threads write to the same
        // file, so a statement may have to wait for the other's lock.
        q.prepare(QStringLiteral("INSERT INTO t (x) VALUES (?)"));
        for (int k = 0; k < 50; ++k) {
            q.bindValue(0, QStringLiteral("linha %1").arg(i));
            if (!q.exec())
                return;
        }
        ok[i] = true;
    };
    std::thread a(trabalho, 0);
    std::thread b(trabalho, 1);
    // The names and flags are plain variables; joining makes the workers' writes visible here
    // before they are read.
    a.join();
    b.join();
    EXPECT_TRUE(ok[0]);
    EXPECT_TRUE(ok[1]);
    EXPECT_NE(nomes[0], nomes[1]);
    EXPECT_NE(nomes[0], nomePrincipal);
    EXPECT_NE(nomes[1], nomePrincipal);
    // A thread's connections go away with the thread; the main thread's stays open.
    EXPECT_FALSE(QSqlDatabase::contains(nomes[0]));
    EXPECT_FALSE(QSqlDatabase::contains(nomes[1]));
    EXPECT_TRUE(tdm.Aberta(EConexao::cn));
    // Two workers with 50 rows each give 100, read through the connection that stayed open
    // meanwhile.
    EXPECT_EQ(Valor1(principal.Valor(), QStringLiteral("SELECT count(*) FROM t")),
              QStringLiteral("100"));
}

TEST_F(TdmTest, AbrirOutraConexaoNaoMexeNaTransacaoDaPrimeira)
{
    // The files sit at the default paths of cn, cn_aux and the administration connections, so the
    // opens below succeed without DefinirCaminho.
    CriarArquivoSqlite(Anual(QStringLiteral("2025")));
    CriarArquivoSqlite(Anual(QStringLiteral("2017")));
    CriarArquivoSqlite(raiz.Em(QStringLiteral("Fiscor/FiscorAdm.adb")));
    const auto cn = tdm.Abrir(EConexao::cn);
    ASSERT_TRUE(cn.Ok());
    {
        TTransacao t(cn.Valor());
        // The constructor cannot return a result, so Inicio() is where a caller learns whether the
        // transaction began.
        ASSERT_TRUE(t.Inicio().Ok());
        QSqlQuery q(cn.Valor());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO t (x) VALUES ('a')")));
        // These opens happen while cn has an unconfirmed insert. If they reopened or reset cn, the
        // insert would be lost and Confirmar would have nothing to commit.
        ASSERT_TRUE(tdm.Abrir(EConexao::cn_aux).Ok());
        ASSERT_TRUE(tdm.Abrir(EConexao::fdcFiscorCfg).Ok());
        ASSERT_TRUE(tdm.Abrir(EConexao::fdcGeral).Ok());
        EXPECT_TRUE(tdm.Aberta(EConexao::cn));
        EXPECT_EQ(Tdm::CaminhoDe(cn.Valor()), Anual(QStringLiteral("2025")));
        EXPECT_TRUE(t.Confirmar().Ok());   // still the same open transaction
    }
    EXPECT_EQ(Valor1(cn.Valor(), QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("1"));
}

// A transaction opened inside another on the same connection joins it as a savepoint: its
// writes are undone alone when it is not confirmed, and only the outer one commits.
TEST_F(TdmTest, TransacaoDentroDeOutraEhUmPontoDeSalvamento)
{
    CriarArquivoSqlite(Anual(QStringLiteral("2025")));
    const auto cn = tdm.Abrir(EConexao::cn);
    ASSERT_TRUE(cn.Ok());
    // Returns whether the insert worked, so the caller can assert on it inside the nested blocks.
    const auto inserir = [&](const char* x) {
        QSqlQuery q(cn.Valor());
        q.prepare(QStringLiteral("INSERT INTO t (x) VALUES (?)"));
        q.addBindValue(QString::fromLatin1(x));
        return q.exec();
    };
    // Runs the same nesting twice, with the outer transaction confirmed and then abandoned.
    for (const bool confirmaFora : {true, false}) {
        SCOPED_TRACE(confirmaFora);
        // The first round commits rows, which would otherwise show up in the second.
        QSqlQuery(cn.Valor()).exec(QStringLiteral("DELETE FROM t"));
        {
            TTransacao fora(cn.Valor());
            ASSERT_TRUE(fora.Inicio().Ok());
            ASSERT_TRUE(inserir("a"));
            {
                // Leaves its block without Confirmar, so its destructor undoes "b" alone; "a",
                // written before it, must survive.
                TTransacao desfeita(cn.Valor());
                ASSERT_TRUE(desfeita.Inicio().Ok());
                ASSERT_TRUE(inserir("b"));
            }
            {
                TTransacao confirmada(cn.Valor());
                ASSERT_TRUE(confirmada.Inicio().Ok());
                ASSERT_TRUE(inserir("c"));
                {
                    // A third level: "d" is confirmed into the transaction around it, which is
                    // itself confirmed one level further out.
                    TTransacao dentro(cn.Valor());
                    ASSERT_TRUE(dentro.Inicio().Ok());
                    ASSERT_TRUE(inserir("d"));
                    EXPECT_TRUE(dentro.Confirmar().Ok());
                }
                EXPECT_TRUE(confirmada.Confirmar().Ok());
            }
            // In the second round the outer transaction ends without this call and takes "c" and
            // "d" with it, although both inner ones were confirmed.
            if (confirmaFora) {
                EXPECT_TRUE(fora.Confirmar().Ok());
            }
        }
        // The inner SELECT fixes the order of the joined letters. IFNULL is needed because
        // group_concat over no rows gives NULL.
        EXPECT_EQ(Valor1(cn.Valor(), QStringLiteral("SELECT IFNULL(group_concat(x), '') FROM "
                                                    "(SELECT x FROM t ORDER BY x)")),
                  confirmaFora ? QStringLiteral("a,c,d") : QString());
        // Nothing stays open: a new transaction begins afresh.
        TTransacao nova(cn.Valor());
        EXPECT_TRUE(nova.Inicio().Ok());
        EXPECT_TRUE(nova.Confirmar().Ok());
    }
}

TEST_F(TdmTest, DefinirCaminhoReabreNoNovoArquivo)
{
    CriarArquivoSqlite(Anual(QStringLiteral("2025")));
    CriarArquivoSqlite(Anual(QStringLiteral("2024")));
    ASSERT_TRUE(tdm.Abrir(EConexao::cn).Ok());
    tdm.DefinirCaminho(EConexao::cn, Anual(QStringLiteral("2024")));
    // Setting a path closes the open connection at once, so the next Abrir cannot hand back the
    // old file.
    EXPECT_FALSE(tdm.Aberta(EConexao::cn));
    const auto db = tdm.Abrir(EConexao::cn);
    ASSERT_TRUE(db.Ok());
    EXPECT_EQ(Tdm::CaminhoDe(db.Valor()), Anual(QStringLiteral("2024")));
    tdm.DefinirCaminho(EConexao::cn, QString());
    // An empty path leads back to the 2025 default, again through a fresh open.
    EXPECT_EQ(Tdm::CaminhoDe(tdm.Abrir(EConexao::cn).Valor()), Anual(QStringLiteral("2025")));
}

TEST_F(TdmTest, BancoOcupadoDaErroClaroDepoisDaEspera)
{
    CriarArquivoSqlite(Anual(QStringLiteral("2025")));
    // Kept short because the test waits for the full time when it meets the lock.
    tdm.DefinirTempoEspera(300);
    std::atomic<bool> travado{false};
    std::atomic<bool> soltar{false};
    // This thread plays the other writer: it inserts inside a transaction, signals travado and
    // holds the lock until soltar is set.
    std::thread outro([&] {
        const auto db = dm().Abrir(EConexao::cn);
        if (!db.Ok())
            return;
        TTransacao t(db.Valor());
        QSqlQuery(db.Valor()).exec(QStringLiteral("INSERT INTO t (x) VALUES ('trava')"));
        travado = true;
        while (!soltar)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        t.Confirmar();
    });
    // Without this wait the main thread could begin before the lock exists, and its begin would
    // succeed.
    while (!travado)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    const auto db = tdm.Abrir(EConexao::cn);
    ASSERT_TRUE(db.Ok()) << db.Erro().toStdString();
    // Started before the transaction object is built, so that waiting inside its constructor is
    // counted as well.
    QElapsedTimer relogio;
    relogio.start();
    {
        TTransacao t(db.Valor());
        // Starting fails before any write is tried, so the write lock is asked for at the
        // beginning. A plain deferred BEGIN would succeed here and fail later, at the first
        // INSERT.
        EXPECT_FALSE(t.Inicio().Ok());
        // Slightly below the 300 ms that were set, which leaves room for timer differences while
        // still proving that it waited.
        EXPECT_GE(relogio.elapsed(), 250);
        EXPECT_TRUE(t.Inicio().Erro().contains(QStringLiteral("está em uso")))
            << t.Inicio().Erro().toStdString();
        // The message names the busy file as well as the condition; Inicio() can be read
        // repeatedly to get it.
        EXPECT_TRUE(t.Inicio().Erro().contains(QDir::toNativeSeparators(Anual("2025"))));
    }
    soltar = true;
    // Joined before the next transaction starts, so that the other thread has confirmed and
    // released its lock.
    outro.join();
    // Once the other writer is done the same connection writes normally.
    TTransacao t(db.Valor());
    ASSERT_TRUE(t.Inicio().Ok()) << t.Inicio().Erro().toStdString();
    EXPECT_TRUE(QSqlQuery(db.Valor()).exec(QStringLiteral("INSERT INTO t (x) VALUES ('b')")));
    EXPECT_TRUE(t.Confirmar().Ok());
    // One row from the other thread and one from this connection, so the refused attempt left
    // nothing behind.
    EXPECT_EQ(Valor1(db.Valor(), QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("2"));
}

TEST_F(TdmTest, TransacaoDesfeitaSemConfirmar)
{
    CriarArquivoSqlite(Anual(QStringLiteral("2025")));
    const auto db = tdm.Abrir(EConexao::cn);
    ASSERT_TRUE(db.Ok());
    {
        TTransacao t(db.Valor());
        ASSERT_TRUE(t.Inicio().Ok());
        // Written inside the transaction and dropped when t goes out of scope unconfirmed.
        QSqlQuery(db.Valor()).exec(QStringLiteral("INSERT INTO t (x) VALUES ('perdida')"));
    }
    EXPECT_EQ(Valor1(db.Valor(), QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("0"));
    QSqlQuery q(db.Valor());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO t (x) VALUES ('a')")));
    // The id is asked of the connection that made the insert, as SQLite keeps the last row id per
    // connection.
    const auto id = Tdm::ObterID(db.Valor());
    ASSERT_TRUE(id.Ok());
    EXPECT_EQ(id.Valor(), q.lastInsertId().toLongLong());
}

TEST_F(TdmTest, RegistroPassaParaABaseDeAdministracao)
{
    // The registry starts in the yearly database and moves when the module is told to, without
    // anything being opened.
    EXPECT_EQ(tdm.ConexaoRegistro(), EConexao::cn);
    tdm.ApontarRegistroParaAdministracao();
    EXPECT_EQ(tdm.ConexaoRegistro(), EConexao::fdcFiscorCfg);
}

TEST(ValidarOutros, DescricaoEValorObrigatorios)
{
    const QString semDescricao = QStringLiteral("Campo descrição não pode ser deixado em branco.");
    const QString semValor = QStringLiteral(
        "Campo valor não pode ser deixado em branco e seu valor tem que ser maior que zero.");
    // QVariant lets a row hold a null, which is a separate case from an empty description or a
    // zero value. An empty erro stands for a row that must be accepted. The value has to be
    // greater than zero, so both 0.0 and -1.5 are refused with the same message as a null.
    const struct
    {
        const char* nome;
        QVariant descricao;
        QVariant valor;
        QString erro;
    } casos[] = {
        {"valor zero", QStringLiteral("Taxa"), 0.0, semValor},
        {"descrição vazia", QString(), 10.0, semDescricao},
        {"descrição nula", QVariant(), 10.0, semDescricao},
        {"valor nulo", QStringLiteral("Taxa"), QVariant(), semValor},
        {"valor negativo", QStringLiteral("Taxa"), -1.5, semValor},
        {"válido", QStringLiteral("Taxa"), 10.5, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const ResultadoSimples r = Tdm::ValidarOutros(c.descricao, c.valor);
        EXPECT_EQ(r.Ok(), c.erro.isEmpty());
        EXPECT_EQ(r.Erro(), c.erro);
    }
}

// The bridge between REAL money columns and Valor: what SQLite gives back (REAL, INTEGER,
// text, NULL) reads as the exact amount, and an amount written comes back the same.
TEST(ValorBanco, LerEGravarPelaColunaReal)
{
    // In binary floating point, 0.1 + 0.2 gives 0.30000000000000004, and it has to read back as
    // exactly 0.3. A null column and an empty text count as the default amount, while text that is
    // not a number is an error and not a silent zero.
    const struct
    {
        const char* nome;
        QVariant coluna;
        bool ok;
        Valor valor;
    } casos[] = {
        {"real", 8.2, true, Valor::Fixo("8.2")},
        {"soma de reais", 0.1 + 0.2, true, Valor::Fixo("0.3")},
        {"inteiro", QVariant(qlonglong(12)), true, Valor::Fixo("12")},
        {"texto com ponto", QStringLiteral("1234.56"), true, Valor::Fixo("1234.56")},
        {"nulo", QVariant(), true, Valor()},
        {"texto vazio", QString(), true, Valor()},
        {"texto que não é número", QStringLiteral("doze"), false, Valor()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Resultado<Valor> v = LerValor(c.coluna);
        // Fatal on a mismatch, because the lines below read the value or the message according to
        // this outcome.
        ASSERT_EQ(v.Ok(), c.ok);
        if (c.ok) {
            EXPECT_EQ(v.Valor(), c.valor);
        } else {
            // The error quotes the text that could not be read.
            EXPECT_TRUE(v.Erro().contains(QStringLiteral("doze")));
        }
    }

    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("valor-banco"));
    // An in-memory database lives as long as its connection, so there is no file to remove.
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    {
        // The block ends the query before the connection is closed and removed.
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (v REAL)")));
        // The largest amount has 12 significant digits, and a double keeps 15, so each of these
        // can pass through a REAL column and come back equal.
        for (const char* texto : {"0.01", "1234.56", "-0.5", "9999999999.99", "22847.77"}) {
            SCOPED_TRACE(texto);
            // The conversion is dereferenced without a check because these literals are all
            // well-formed numbers.
            const Valor v = *Valor::DeTextoPonto(QString::fromLatin1(texto));
            ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM t")));
            // Prepared anew on each round, since the same query object runs other statements in
            // between.
            ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO t VALUES (?)")));
            q.addBindValue(GravarValor(v));
            ASSERT_TRUE(q.exec());
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT v FROM t")) && q.next());
            EXPECT_EQ(LerValor(q.value(0)).Valor(), v);
        }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("valor-banco"));
}

}   // namespace
