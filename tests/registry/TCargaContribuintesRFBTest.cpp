// The registry refresh from the tax programs' indexes: first load, nothing changed, touched,
// rewritten, deleted and receipt-named files, statuses of the office, a lost pass.

#include "BaseCarga.h"

#include <common/IProgresso.h>

#include <data/TExercicio.h>

#include <registry/TContribuinte.h>
#include <registry/TSituacaoRfb.h>

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Exercises the refresh that brings declarations listed in the tax programs' indexes into the
// registry tables. The fixture builds files and indexes for two exercises, a run is started, and
// then the rows, the stamps and the number of declarations read are compared. That number belongs
// to the last run, so it has to be checked before the next one starts. File times and the stamp of
// an earlier run decide what is read again, which is why scenarios date files and move the clock
// between runs. Small substitutes for the status service and the progress display record what the
// run sends them.
class TConsultaUmaResposta final : public IConsultaSituacaoRfb
{
public:
    Resultado<std::vector<TRegistroSit_RFB>> SitucaoRFBCpfs(const QStringList& cpfs,
                                                            const QString&) override
    {
        // Each call replaces the list, so a test sees the CPFs of the last query only.
        perguntados = cpfs;
        std::vector<TRegistroSit_RFB> r;
        for (const QString& c : cpfs)
            r.push_back({QString(), c, QString(), QStringLiteral("Em análise"), {}, {}});
        return r;
    }
    QStringList perguntados;
};

class TProgressoAnotado final : public IProgresso
{
public:
    void DefinirTotal(int t) override { total = t; }
    void DefinirPasso(int) override {}
    void DefinirTexto(const QString& t) override
    {
        // Empty texts are dropped, so the list holds only messages that say something.
        if (!t.isEmpty())
            textos << t;
    }
    bool Cancelado() const override { return false; }
    QStringList textos;
    int total = 0;
};

}   // namespace

class CargaContribuintes : public BaseCarga
{
protected:
    // Three taxpayers of 2025 and a hostile entry; the same three in 2024.
    void Montar()
    {
        arquivoA = Declaracao(programa, cpfA);
        arquivoB = Declaracao(programa, cpfB);
        arquivoC = Declaracao(programa, cpfC);
        // The entry "../x" is no CPF and would point outside its folder if used in a path. It must
        // add neither a row nor a read.
        Indice(programa, {{cpfA, QStringLiteral("ANA")},
                          {QStringLiteral("../x"), QStringLiteral("X")},
                          {cpfB, QStringLiteral("BETO")},
                          {cpfC, QStringLiteral("CAIO")}});
        for (const QString& c : {cpfA, cpfB, cpfC})
            Declaracao(programa24, c);
        Indice(programa24, {{cpfA, QStringLiteral("ANA")},
                            {cpfB, QStringLiteral("BETO")},
                            {cpfC, QStringLiteral("CAIO")}});
    }
    // HistLog's stamp set to a value no write of the registry leaves.
    void MarcarHistLog()
    {
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("UPDATE HistLog SET data_atualizacao = '2000-01-01 00:00:00' "
                                "WHERE id = 1"));
    }
    QString HistLog()
    {
        // Reads the same row that MarcarHistLog writes, so finding the year 2000 again means that
        // no run has stamped it since.
        return Um(EConexao::fdcFiscorCfg,
                  QStringLiteral("SELECT data_atualizacao FROM HistLog WHERE id = 1"));
    }
    // Paths are kept for the 2025 files only, since these are the ones that scenarios date, delete
    // or compare.
    QString arquivoA, arquivoB, arquivoC;
};

// The run works on the exercise it is given: with the process model on another year the rows,
// summaries and both programs' passes are still the given exercise's.
TEST_F(CargaContribuintes, CargaSegueOExercicioDadoNaoOAnoDoProcesso)
{
    Montar();
    // Copied before the process model moves, so the run receives the exercise as it was at this
    // point.
    const TExercicio exercicio = ex;
    // The process is on 2023 during the run and on 2019 during the checks. Neither is 2025 or
    // 2024, so summaries of those two years can only follow from the exercise passed in.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2023")).Ok());
    const ResultadoSimples r = TCargaContribuintesRFB::CarregaContribuintesRFB(
        exercicio, exercicio.Exercicio(), false, nullptr);
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();

    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoDeclaracao"),
                     QStringLiteral("Ano = '2025'")),
              3);
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoDeclaracao"),
                     QStringLiteral("Ano = '2024'")),
              3);
    // Three declarations of 2025 plus three of 2024 make six.
    EXPECT_EQ(TCargaContribuintesRFB::CargasUltimaExecucao(), 6);
    EXPECT_EQ(Coluna(QStringLiteral("AnoDeclaracao"), cpfB), QStringLiteral("2025"));
    EXPECT_EQ(Coluna(QStringLiteral("NomeArquivoXML"), cpfB), arquivoB);
}

TEST_F(CargaContribuintes, PrimeiraCargaCriaLinhasResumosECarimbo)
{
    Montar();
    TProgressoAnotado progresso;
    // False asks for the full run, which also covers the previous exercise; true asks for a single
    // year.
    ASSERT_TRUE(Carregar(false, &progresso).Ok());

    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Contribuinte"), QStringLiteral("1")),
              3);
    // Catches a CPF stored with punctuation or without its leading zeros, which the plain row
    // count would let through.
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Contribuinte"),
                     QStringLiteral("length(Cpf) = 11")),
              3);
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoDeclaracao"),
                     QStringLiteral("Ano = '2025'")),
              3);
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoDeclaracao"),
                     QStringLiteral("Ano = '2024'")),
              3);
    EXPECT_EQ(UltimaAtualizacaoGeral(), QStringLiteral("10/03/2026 14:25:00"));
    // An empty mark shows that the run closed the update it had opened.
    EXPECT_EQ(AtualizacaoEmAndamento(), QString());
    // Each declaration read once: three of each exercise.
    EXPECT_EQ(TCargaContribuintesRFB::CargasUltimaExecucao(), 6);
    EXPECT_EQ(Coluna(QStringLiteral("Nome"), cpfB), QStringLiteral("BETO"));
    EXPECT_EQ(Coluna(QStringLiteral("AnoDeclaracao"), cpfB), QStringLiteral("2025"));
    // The 2024 file of the same CPF was read too, but the taxpayer's row must keep the path of the
    // current exercise.
    EXPECT_EQ(Coluna(QStringLiteral("NomeArquivoXML"), cpfB), arquivoB);
    EXPECT_EQ(Coluna(QStringLiteral("StatusReceita"), cpfB), QStringLiteral("Não transmitida"));
    EXPECT_EQ(Coluna(QStringLiteral("StatusDeclaracao"), cpfB), QStringLiteral("Em Andamento"));
    EXPECT_EQ(Coluna(QStringLiteral("ModeloDeclaracao"), cpfB), QStringLiteral("1"));
    EXPECT_EQ(Coluna(QStringLiteral("NumDependentes"), cpfB), QStringLiteral("3"));
    EXPECT_EQ(Coluna(QStringLiteral("Email"), cpfB), QStringLiteral("titular@exemplo.com.br"));
    EXPECT_EQ(Coluna(QStringLiteral("Telefone"), cpfB), QStringLiteral("(61) 33334444"));
    // The total given to the display and the counter inside the text are separate numbers: 4 here,
    // while the last taxpayer's text says 3 of 3.
    EXPECT_EQ(progresso.total, 4);
    EXPECT_TRUE(progresso.textos.contains(QStringLiteral("Atualizando CPF:") + cpfC
                                          + QStringLiteral("  (3 de 3)")));
}

TEST_F(CargaContribuintes, NadaMudouNadaCarrega)
{
    Montar();
    ASSERT_TRUE(Carregar().Ok());
    // Set after the first run, so a stamp written by either of the next two runs would replace the
    // marker.
    MarcarHistLog();
    // A later clock alone must not cause a reload, because only the files' own times matter here.
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(16, 0)));
    ASSERT_TRUE(Carregar().Ok());
    EXPECT_EQ(TCargaContribuintesRFB::CargasUltimaExecucao(), 0);
    EXPECT_EQ(HistLog(), QStringLiteral("2000-01-01 00:00:00"));
    ASSERT_TRUE(Carregar(true).Ok());
    EXPECT_EQ(TCargaContribuintesRFB::CargasUltimaExecucao(), 0);
    EXPECT_EQ(HistLog(), QStringLiteral("2000-01-01 00:00:00"));
}

TEST_F(CargaContribuintes, SoOArquivoTocadoDepoisDoCarimboRecarrega)
{
    Montar();
    ASSERT_TRUE(Carregar().Ok());
    // 15:00 lies after the first run's stamp of 14:25 and before the second run at 16:00, so this
    // file alone is read again.
    Datar(arquivoB, QDateTime(QDate(2026, 3, 10), QTime(15, 0)));
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(16, 0)));
    ASSERT_TRUE(Carregar().Ok());
    EXPECT_EQ(TCargaContribuintesRFB::CargasUltimaExecucao(), 1);
    // Single-year run after it: the general stamp of the full run counts.
    ASSERT_TRUE(Carregar(true).Ok());
    // The change of 15:00 was already taken in by the run at 16:00, so nothing is left to read.
    EXPECT_EQ(TCargaContribuintesRFB::CargasUltimaExecucao(), 0);
}

TEST_F(CargaContribuintes, ArquivoReescritoDuranteACargaVoltaNaSeguinte)
{
    Montar();
    TOpcoesCarga opcoes;
    // The hook runs before a declaration is read and dates the third file 14:25:30, as if it were
    // saved while the run was going on. The run's stamp must stay at 14:25:00: if it were later
    // than the save, the next run would take the file as already loaded and miss the change.
    opcoes.AntesDeLer = [&](const QString& arquivo) {
        if (arquivo == arquivoC)
            Datar(arquivoC, QDateTime(QDate(2026, 3, 10), QTime(14, 25, 30)));
    };
    ASSERT_TRUE(Carregar(false, nullptr, opcoes).Ok());
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(16, 0)));
    ASSERT_TRUE(Carregar().Ok());
    EXPECT_EQ(TCargaContribuintesRFB::CargasUltimaExecucao(), 1);
}

TEST_F(CargaContribuintes, DeclaracaoApagadaPerdeCaminhoESaldoEResumo)
{
    Montar();
    ASSERT_TRUE(Carregar().Ok());
    // Set by hand so that the 0 expected later proves that the run cleared the flag, not that it
    // was never set.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET SaldoNegativo = 1 WHERE Cpf = ?"), {cpfA});
    ASSERT_TRUE(QFile::remove(arquivoA));
    // Both the file and its index entry disappear here; the next scenario removes the file alone.
    Indice(programa, {{cpfB, QStringLiteral("BETO")}, {cpfC, QStringLiteral("CAIO")}});
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(16, 0)));
    ASSERT_TRUE(Carregar().Ok());
    // COALESCE lets a null path and an empty one pass alike. The taxpayer's row itself remains, as
    // the balance read next shows.
    EXPECT_EQ(Coluna(QStringLiteral("COALESCE(NomeArquivoXML, '')"), cpfA), QString());
    EXPECT_EQ(Coluna(QStringLiteral("SaldoNegativo"), cpfA), QStringLiteral("0"));
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoDeclaracao"),
                     QStringLiteral("Ano = '2025' AND CPF = ?"), {cpfA}),
              0);
    // The other two summaries must survive, so the clearing has to be limited to the deleted
    // declaration.
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoDeclaracao"),
                     QStringLiteral("Ano = '2025'")),
              2);
}

TEST_F(CargaContribuintes, DeclaracaoApagadaComEntradaNoIndicePerdeCaminho)
{
    Montar();
    ASSERT_TRUE(Carregar().Ok());
    // The index still lists this CPF, so the run has to notice the missing file itself and not
    // rely on a missing entry.
    ASSERT_TRUE(QFile::remove(arquivoA));
    DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(16, 0)));
    ASSERT_TRUE(Carregar().Ok());
    EXPECT_EQ(Coluna(QStringLiteral("COALESCE(NomeArquivoXML, '')"), cpfA), QString());
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoDeclaracao"),
                     QStringLiteral("Ano = '2025' AND CPF = ?"), {cpfA}),
              0);
}

TEST_F(CargaContribuintes, SoOArquivoComNomeDoReciboApontaParaEleEOStatusEPerguntado)
{
    // The receipt number in the content, in the file name and in the index must agree. The model
    // carries ten zeros, which stand for a declaration not yet transmitted.
    QByteArray transmitida = modelo;
    transmitida.replace("numReciboTransmitido=\"0000000000\"",
                        "numReciboTransmitido=\"1234567890\"");
    const QString transmitido =
        Declaracao(programa, cpfA, transmitida, QStringLiteral("1234567890"));
    Indice(programa, {{cpfA, QStringLiteral("ANA"), QStringLiteral("1234567890")}});
    // The shared pointer keeps the object alive after the service is uninstalled, so the CPFs it
    // was asked about can still be read.
    auto consulta = std::make_shared<TConsultaUmaResposta>();
    servicos.Instalar<IConsultaSituacaoRfb>(consulta);
    const ResultadoSimples r = Carregar(true);
    // Removed before the result is asserted, because a failed ASSERT leaves the test at once and
    // the substitute would stay installed.
    servicos.Instalar<IConsultaSituacaoRfb>(nullptr);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(Coluna(QStringLiteral("NomeArquivoXML"), cpfA), transmitido);
    EXPECT_EQ(Coluna(QStringLiteral("ArquivoXmlValidado"), cpfA), QStringLiteral("S"));
    EXPECT_EQ(Coluna(QStringLiteral("NumRecibo"), cpfA), QStringLiteral("1234567890"));
    // The integration service is asked at the end of the run.
    EXPECT_EQ(consulta->perguntados, QStringList{cpfA});
    EXPECT_EQ(Coluna(QStringLiteral("StatusReceita"), cpfA), QStringLiteral("Em análise"));
    EXPECT_EQ(Coluna(QStringLiteral("StatusRfbOrigem"), cpfA), QStringLiteral("1"));
}

TEST_F(CargaContribuintes, SemValoresNemReciboNaoInicializadaOuFinalizada)
{
    Declaracao(programa, cpfA, SemValores());
    Declaracao(programa, cpfB, SemValores());
    Indice(programa, {{cpfA, QStringLiteral("ANA")}, {cpfB, QStringLiteral("BETO")}});
    // The row must exist before the run, since the closed flag lives in the registry and not in
    // the declaration. Both files have the same content, so the flag alone makes one status
    // "Finalizada" and the other "Não Inicializada".
    const qint64 id = Semear(cpfB, QStringLiteral("BETO"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Fechado = 1 WHERE ContribuinteId = ?"), {id});
    ASSERT_TRUE(Carregar(true).Ok());
    EXPECT_EQ(Coluna(QStringLiteral("StatusDeclaracao"), cpfA),
              QStringLiteral("Não Inicializada"));
    EXPECT_EQ(Coluna(QStringLiteral("StatusDeclaracao"), cpfB), QStringLiteral("Finalizada"));
}

TEST_F(CargaContribuintes, FalhaNoCommitDesfazOPasseENaoCarimba)
{
    Montar();
    // Opens an update mark beforehand, so the empty mark expected after the failure cannot be
    // explained by none having been set.
    ASSERT_TRUE(IniciarAtualizacao(QDateTime(QDate(2026, 3, 10), QTime(14, 24))));
    TOpcoesCarga opcoes;
    // The returned text makes the commit count as failed, and the same text is then looked for in
    // the log.
    opcoes.FalhaConfirmacao = [] { return QStringLiteral("disco cheio"); };
    EXPECT_FALSE(Carregar(false, nullptr, opcoes).Ok());
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Contribuinte"), QStringLiteral("1")),
              0);
    EXPECT_EQ(
        Contar(EConexao::fdcFiscorCfg, QStringLiteral("ResumoDeclaracao"), QStringLiteral("1")),
        0);
    EXPECT_EQ(UltimaAtualizacaoGeral(), QString());
    EXPECT_EQ(AtualizacaoEmAndamento(), QString());
    EXPECT_GE(LinhasDeLog(QStringLiteral("disco cheio")), 1);

    // The retry has no failing hook and reads all six declarations, which proves that the failed
    // run left no stamp hiding them.
    ASSERT_TRUE(Carregar().Ok());
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Contribuinte"), QStringLiteral("1")),
              3);
    EXPECT_EQ(TCargaContribuintesRFB::CargasUltimaExecucao(), 6);
}

// Another program saves into the same database while a long refresh runs (each declaration
// read slowly here): the refresh commits its slices and leaves the lock free between them, so
// the save waits for the slice in course, not for the whole refresh; and the refresh still loads
// every taxpayer.
TEST_F(CargaContribuintes, OutroProgramaGravaDuranteAAtualizacaoSemEsperarOFim)
{
    Montar();
    const QString banco = Tdm::CaminhoBancoAdm();
    // Stays at -1 unless the other program's save succeeds, so the check for zero or more tells a
    // failed save from a quick one.
    std::atomic<qint64> espera{-1};
    std::thread outro;
    QElapsedTimer total;
    TOpcoesCarga opcoes;
    // Each read sleeps 300 ms, longer than this slice of 100 ms, so the refresh has reason to
    // commit between declarations.
    opcoes.Fatia = std::chrono::milliseconds(100);
    opcoes.AntesDeLer = [&](const QString&) {
        // False until the thread has been started, so only the first read starts it and the later
        // ones just sleep.
        if (!outro.joinable()) {
            // Its own connection, as another program opens it: waits up to 10 s for the lock.
            outro = std::thread([&banco, &espera] {
                {
                    // Opened inside the thread because a Qt database connection may be used only
                    // by the thread that created it.
                    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                                QStringLiteral("outro"));
                    db.setDatabaseName(banco);
                    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
                    if (db.open()) {
                        QSqlQuery q(db);
                        QElapsedTimer t;
                        t.start();
                        // BEGIN IMMEDIATE asks SQLite for the write lock at once, so the wait for
                        // the refresh falls in this statement, after the timer has started. A
                        // failing statement stops the chain and leaves the wait at -1.
                        if (q.exec(QStringLiteral("BEGIN IMMEDIATE"))
                            && q.exec(QStringLiteral("UPDATE HistLog SET data_atualizacao = "
                                                     "'2001-01-01 00:00:00' WHERE id = 1"))
                            && q.exec(QStringLiteral("COMMIT")))
                            espera = t.elapsed();
                    }
                    db.close();
                }
                // Stands after the block that holds the connection and its query, because Qt
                // requires both to be gone before a connection is removed.
                QSqlDatabase::removeDatabase(QStringLiteral("outro"));
            });
        }
        QThread::msleep(300);
    };
    total.start();
    ASSERT_TRUE(Carregar(false, nullptr, opcoes).Ok());
    const qint64 duracao = total.elapsed();
    // Joining a thread that was never started would throw, so the test first makes sure that the
    // hook has run.
    ASSERT_TRUE(outro.joinable());
    // The wait may be read only after the thread has ended; before that it could still be -1.
    outro.join();
    ASSERT_GE(espera.load(), 0) << "a gravação do outro programa falhou";
    EXPECT_LT(espera.load(), 1000);
    // Six reads of 300 ms make the run last at least 1800 ms, and the save starts during the
    // first. Waiting for the end would take nearly the whole run, well over half. At 1800 ms this
    // limit is 900 ms, tighter than the fixed 1000 ms above.
    EXPECT_LT(espera.load(), duracao / 2);
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Contribuinte"), QStringLiteral("1")),
              3);
    // Releasing the lock between slices must not make the refresh skip a declaration or read one
    // twice.
    EXPECT_EQ(TCargaContribuintesRFB::CargasUltimaExecucao(), 6);
}

TEST_F(CargaContribuintes, FalhaDeInsercaoEncerraOPasseSemCarimbo)
{
    Montar();
    // A trigger of our own refuses one taxpayer's insert.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON Contribuinte WHEN NEW.Cpf = '")
                 + cpfB + QStringLiteral("' BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    // The trigger refuses one taxpayer only, yet no row may remain for the other two: the error
    // undoes the pass instead of skipping one entry.
    EXPECT_FALSE(Carregar().Ok());
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Contribuinte"), QStringLiteral("1")),
              0);
    // Without a general stamp, no later run can take the files of this failed one as already
    // loaded.
    EXPECT_EQ(UltimaAtualizacaoGeral(), QString());
    EXPECT_EQ(AtualizacaoEmAndamento(), QString());
}

TEST(ValidacoesCarga, TextosDeCarimboDeTipoDesconhecidoNaoGravam)
{
    // Type 3 is not a known kind of stamp and is refused through the return value. The case uses
    // no fixture, so it prepares no database of its own.
    EXPECT_FALSE(TCargaContribuintesRFB::GravaUltimaAtualizacao(QDateTime::currentDateTime(), 3));
}
