// The start-up work: stale markers, the election of the first copy, the upgrades, the ending
// after a failed upgrade, the output folders and the copy of the previous year's fees.

#include "BaseShell.h"

#include <common/IProgresso.h>
#include <common/Log.h>
#include <shell/ExercicioInicial.h>
#include <shell/TTrabalhoInicial.h>

#include <data/TBaseDados.h>
#include <platform/RaizInstalacao.h>

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <barrier>
#include <thread>

namespace {

// The fixed "now" of the run. Marker ages are built from it, so the limits can be tested to the
// second without depending on the real clock.
const QDateTime AGORA(QDate(2026, 3, 10), QTime(14, 25, 0));

// Fixture for the start-up work: a fixed clock, waits that are noted instead of slept, and no tax
// program found unless a test replaces the hook.
class TTrabalhoInicialTest : public BaseShell
{
protected:
    void SetUp() override
    {
        BaseShell::SetUp();
        DefinirAgora(AGORA);
        // A copy that loses the election would wait here for seconds. Noting the milliseconds
        // keeps the tests fast and lets them check how long the wait would have been.
        ganchos.Esperar = [this](int ms) { esperas.append(ms); };
        // An empty path means that no tax program was found. A full start with this default
        // therefore ends with one message to the user about it, which some tests count.
        ganchos.LocalizarIrpf = [](const QString&) { return QString(); };
    }

    // Makes an empty marker file and gives it the wanted modification time, since the age of a
    // marker is judged by that time. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    void CriarMarcador(const QString& caminho, const QDateTime& quando)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        // setFileTime works on an open file, so the file is opened again once it exists. ReadWrite
        // keeps it as it is, and nothing is written afterwards that would renew the time.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
        f.close();
    }

    // The exercise of the run, on the test's data module.
    TExercicio Exercicio() const { return TExercicio(2025, tdm.get()); }

    TProgressoSilencioso progresso;
    TGanchosInicio ganchos;
    // Milliseconds of each wait asked for, in order. An empty list means that the copy did not
    // wait at all.
    QList<int> esperas;
};

// A start marker is stale when it is more than 60 seconds old: 61 seconds is removed, exactly 60
// stays. A marker slightly in the future, as another machine's clock may write it, stays too.
TEST_F(TTrabalhoInicialTest, MarcadorDeInicioVelhoEApagadoEORecenteFica)
{
    struct Caso
    {
        const char* nome;
        QDateTime escrita;
        bool fica;
    };
    // The first case has the same time of day as "now". A comparison that ignored the date would
    // see an age of zero and keep a marker that is a whole day old.
    const Caso casos[] = {
        {"ontem no mesmo horário", AGORA.addDays(-1), false},
        {"61 segundos atrás", AGORA.addSecs(-61), false},
        {"60 segundos atrás", AGORA.addSecs(-60), true},
        {"59 segundos atrás", AGORA.addSecs(-59), true},
        {"59 segundos à frente", AGORA.addSecs(59), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CriarMarcador(TTrabalhoInicial::CaminhoInc(), c.escrita);
        TTrabalhoInicial::ValidaArquivoProcessamentoRede();
        EXPECT_EQ(QFileInfo::exists(TTrabalhoInicial::CaminhoInc()), c.fica);
        // Takes away the markers that were rightly kept, so that each case starts without one.
        QFile::remove(TTrabalhoInicial::CaminhoInc());
    }
}

// The two markers depend on each other: a two-day-old Atu stays while there is no Inc, and is
// removed by the same call as soon as an Inc exists. That Inc is 5 seconds old, so it stays.
TEST_F(TTrabalhoInicialTest, AtuDeOutroDiaSoSaiQuandoHaInc)
{
    CriarMarcador(TTrabalhoInicial::CaminhoAtu(), AGORA.addDays(-2));
    TTrabalhoInicial::ValidaArquivoProcessamentoRede();
    EXPECT_TRUE(QFileInfo::exists(TTrabalhoInicial::CaminhoAtu()));

    CriarMarcador(TTrabalhoInicial::CaminhoInc(), AGORA.addSecs(-5));
    TTrabalhoInicial::ValidaArquivoProcessamentoRede();
    EXPECT_FALSE(QFileInfo::exists(TTrabalhoInicial::CaminhoAtu()));
    EXPECT_TRUE(QFileInfo::exists(TTrabalhoInicial::CaminhoInc()));
}

// The run starts on the program's own exercise, out of preparation mode, whatever a previous
// choice left in the year model; the value finds the exercise's tax program.
TEST_F(TTrabalhoInicialTest, ExercicioInicialEODaVersaoForaDaPreparacao)
{
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2023")).Ok());
    DefinirModoExibir(true);
    // Returns the exercise as a value and also brings the year model and the preparation mode back
    // in line with it, so the 2023 and the mode set above must both be gone afterwards.
    const TExercicio exercicio = EscolherExercicioInicial();
    EXPECT_EQ(exercicio.Exercicio(), QStringLiteral("2025"));
    EXPECT_FALSE(exercicio.Preparacao());
    EXPECT_EQ(exercicio.CaminhoBanco(), BancoAnual());
    EXPECT_EQ(ATUAL_EXERCICIO(), QStringLiteral("2025"));
    EXPECT_FALSE(ConsultarVersaoPreparacao());
    // The run's exercise is the log's.
    const auto log = ServicosPrograma().Obter<TExercicioDoLog>();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->Exercicio, QStringLiteral("2025"));
    // The program's file is made after the exercise value, so a non-empty folder shows that the
    // value looks for the program when asked, not when it was built.
    raiz.CriarArquivo(QStringLiteral("disco/IRPF2025/irpf.jar"), {});
    EXPECT_FALSE(exercicio.PastaIrpf().isEmpty());
}

// A day is far beyond the 60 seconds, so the check clears the marker and the election that follows
// is won at once. The check has to come first: the election on its own takes an existing marker
// for a running copy.
TEST_F(TTrabalhoInicialTest, IncDeOntemApagadoEstaCopiaEAPrimeira)
{
    CriarMarcador(TTrabalhoInicial::CaminhoInc(), AGORA.addDays(-1));
    TTrabalhoInicial::ValidaArquivoProcessamentoRede();
    TTrabalhoInicial t(Exercicio(), progresso, ganchos);
    EXPECT_TRUE(t.EleicaoPrimeiraCopia());
    EXPECT_TRUE(esperas.isEmpty());
}

// A marker of 59 seconds survives the check and counts as another running copy. This copy waits
// once, for 5000 ms, and then leaves out the work that only one copy may do: the yearly database
// stays at version 31 and no administration database is made.
TEST_F(TTrabalhoInicialTest, IncRecenteFazEsperarEPularOTrabalhoUnico)
{
    CriarAnual();
    Executar(BancoAnual(), QStringLiteral("UPDATE Parametro SET VersaoBanco = '31'"));
    CriarMarcador(TTrabalhoInicial::CaminhoInc(), AGORA.addSecs(-59));
    TTrabalhoInicial::ValidaArquivoProcessamentoRede();

    TTrabalhoInicial t(Exercicio(), progresso, ganchos);
    t.Executar();
    EXPECT_FALSE(t.Primeiro());
    EXPECT_EQ(esperas, QList<int>{5000});
    EXPECT_EQ(Um(BancoAnual(), QStringLiteral("SELECT VersaoBanco FROM Parametro")),
              QStringLiteral("31"));
    EXPECT_FALSE(QFileInfo::exists(BancoAdm()));
    // The marker belongs to the copy that made it.
    EXPECT_TRUE(QFileInfo::exists(TTrabalhoInicial::CaminhoInc()));
    // Every copy still makes the output folders.
    EXPECT_TRUE(QFileInfo(raiz.Em(QStringLiteral("2025/Exportacao"))).isDir());
}

// Two threads play two copies started at the same moment. Exactly one may win; an election that
// first looked for the marker and then made it in a separate step could let both through. Twenty
// rounds give such a race a chance to show.
TEST_F(TTrabalhoInicialTest, DuasEleicoesAoMesmoTempoTemUmaPrimeira)
{
    for (int rodada = 0; rodada < 20; ++rodada) {
        SCOPED_TRACE(rodada);
        // Each round needs a free field: an existing marker would count as another copy's, and
        // neither thread would be the first.
        QFile::remove(TTrabalhoInicial::CaminhoInc());
        std::atomic<int> primeiros{0};
        // Holds both threads until the second has arrived, so the elections start as close
        // together as possible instead of one after the other.
        std::barrier largada(2);
        auto eleger = [&] {
            // Each thread gets its own progress and hooks. The fixture's waiting hook appends to a
            // shared list, which is not made for two threads at once.
            TProgressoSilencioso p;
            TGanchosInicio g;
            g.Esperar = [](int) {};
            TTrabalhoInicial t(Exercicio(), p, g);
            largada.arrive_and_wait();
            if (t.EleicaoPrimeiraCopia())
                ++primeiros;
        };
        std::thread a(eleger);
        std::thread b(eleger);
        // Both joins must come before the count is read, and before the counter and the barrier,
        // which the threads use by reference, go out of scope.
        a.join();
        b.join();
        EXPECT_EQ(primeiros.load(), 1);
    }
}

// Follows two starts in a row. The first takes the yearly database from 31 to 46 and creates the
// administration database with its parameter row; the second finds that row and brings the
// administration database to release 6.
TEST_F(TTrabalhoInicialTest, BancoNaVersao31ChegaA46EOCadastroVaiParaAAdministracao)
{
    CriarAnual();
    // Brings the new database to version 31 first, the point from which the start-up work is
    // expected to carry on.
    ASSERT_TRUE(AtualizaEstrutura(*tdm).Ok());
    ASSERT_EQ(Um(BancoAnual(), QStringLiteral("SELECT VersaoBanco FROM Parametro")),
              QStringLiteral("31"));
    TTrabalhoInicial t(Exercicio(), progresso, ganchos);
    t.Executar();
    EXPECT_TRUE(t.Primeiro());
    EXPECT_FALSE(t.EncerrarPedido());
    EXPECT_EQ(Um(BancoAnual(), QStringLiteral("SELECT VersaoBanco FROM Parametro")),
              QStringLiteral("46"));
    // The administration chain acts once the parameter row exists: from the next start on.
    EXPECT_EQ(Um(BancoAdm(), QStringLiteral("SELECT count(*) FROM ParametrosSistema")),
              QStringLiteral("1"));
    // The fee copy is marked as done even though this test makes no database for 2024 to copy
    // from.
    EXPECT_EQ(Um(BancoAnual(), QStringLiteral("SELECT ImportacaoHonorario2016 FROM Parametro")),
              QStringLiteral("1"));
    // The first copy removes its own marker at the end; if it stayed, the next start would wait
    // for a copy that is no longer running.
    EXPECT_FALSE(QFileInfo::exists(TTrabalhoInicial::CaminhoInc()));
    for (const char* pasta : {"2025/Exportacao", "2025/Simulacao", "Modelos", "RelatoriosCartas"})
        EXPECT_TRUE(QFileInfo(raiz.Em(QString::fromUtf8(pasta))).isDir()) << pasta;
    // No tax program: the user is told, with the exercise year in the text.
    ASSERT_EQ(t.Mensagens().size(), 1) << t.CaminhoIrpfAtual().toStdString();
    EXPECT_EQ(t.Mensagens().constFirst().FTexto,
              TTrabalhoInicial::MensagemIrpfNaoEncontrado(QStringLiteral("2025")));
    // The lines of this text are parted by a lone carriage return, and the comparison includes it.
    EXPECT_TRUE(t.Mensagens().constFirst().FTexto.startsWith(QStringLiteral(
        "Não foi possível encontrar a instalação do IRPF 2025\rneste computador.")));

    // What a stopped program left half done is settled at every start, and the user is told.
    ganchos.RetomarOperacoes = [](const TExercicio&) {
        return QStringList{QStringLiteral("A unificação … foi desfeita.")};
    };
    TTrabalhoInicial segunda(Exercicio(), progresso, ganchos);
    segunda.Executar();
    // Two messages now: the notice of the settled operation comes first, then the one about the
    // tax program, which is still not found.
    ASSERT_EQ(segunda.Mensagens().size(), 2);
    EXPECT_EQ(segunda.Mensagens().constFirst().FTipo, TipoDialogo::Aviso);
    EXPECT_EQ(segunda.Mensagens().constFirst().FTexto,
              QStringLiteral("A unificação … foi desfeita."));
    ganchos.RetomarOperacoes = {};
    EXPECT_TRUE(segunda.Primeiro());
    EXPECT_EQ(Um(BancoAdm(), QStringLiteral("SELECT Release FROM ParametrosSistema")),
              QStringLiteral("6"));
    // The yearly database stays at 46: running the upgrades again on a finished database changes
    // nothing.
    EXPECT_EQ(Um(BancoAnual(), QStringLiteral("SELECT VersaoBanco FROM Parametro")),
              QStringLiteral("46"));
}

// A failed upgrade must stop the start cleanly: one error message, the version left where it was,
// none of the later steps done and the marker removed.
TEST_F(TTrabalhoInicialTest, ScriptQueFalhaEncerraSemMexerNoRestoEApagaOMarcador)
{
    CriarAnual();
    Executar(BancoAnual(), QStringLiteral("UPDATE Parametro SET VersaoBanco = '43'"));
    // A leftover of an interrupted rebuild makes the step "43" -> "44" fail.
    Executar(BancoAnual(), QStringLiteral("CREATE TABLE UnificacaoOld (x)"));
    bool carregou = false;
    // Notes whether the start went as far as loading the taxpayers, which it must not do after the
    // failure.
    ganchos.CarregarContribuintes = [&](const TExercicio&, IProgresso&) { carregou = true; };
    // With a program folder reported, a skipped load can be put down to the failed upgrade, and no
    // message about the tax program is added to the count below.
    ganchos.LocalizarIrpf = [this](const QString&) { return raiz.Em(QStringLiteral("IRPF")); };

    TTrabalhoInicial t(Exercicio(), progresso, ganchos);
    t.Executar();
    EXPECT_TRUE(t.EncerrarPedido());
    // Still 43, not 44: the version moves on only with a step that succeeded, so the next start
    // tries the same step again.
    EXPECT_EQ(Um(BancoAnual(), QStringLiteral("SELECT VersaoBanco FROM Parametro")),
              QStringLiteral("43"));
    ASSERT_EQ(t.Mensagens().size(), 1);
    EXPECT_EQ(t.Mensagens().constFirst().FTipo, TipoDialogo::Erro);
    EXPECT_TRUE(t.Mensagens().constFirst().FTexto.startsWith(
        QString::fromUtf8(MENSAGEM_ERRO_ATUALIZACAO)));
    // The work itself shows nothing: the splash does.
    EXPECT_TRUE(Textos().isEmpty());
    // The administration folder, the taxpayers and the output folders all come after the yearly
    // upgrade, so none of them may have been touched.
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("Fiscor"))));
    EXPECT_FALSE(carregou);
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("2025/Exportacao"))));
    // The marker goes even after a failure; otherwise a quick second start would take the failed
    // copy for a running one and wait.
    EXPECT_FALSE(QFileInfo::exists(TTrabalhoInicial::CaminhoInc()));
}

// An install root that cannot be written is named to the user and the start-up ends before
// anything is made there.
TEST_F(TTrabalhoInicialTest, RaizSomenteLeituraENomeadaEEncerra)
{
    const QString pasta = raiz.Caminho();
    const QFileDevice::Permissions antes = QFileInfo(pasta).permissions();
    // Takes the write permission away from everybody. The test needs an ordinary account, because
    // root on Linux can write whatever these bits say.
    ASSERT_TRUE(QFile::setPermissions(
        pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                   | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
    TTrabalhoInicial t(Exercicio(), progresso, ganchos);
    t.Executar();
    // The folder is listed while it is still locked, and the permissions come back before the
    // first check. An ASSERT that failed earlier would leave the test without restoring them, and
    // the folder could not be cleaned up.
    const QStringList depois = QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QFile::setPermissions(pasta, antes);
    EXPECT_TRUE(t.EncerrarPedido());
    ASSERT_EQ(t.Mensagens().size(), 1);
    EXPECT_EQ(t.Mensagens().constFirst().FTipo, TipoDialogo::Erro);
    // The message names the root in the notation of the platform, hence the conversion of the
    // separators on the expected side.
    EXPECT_EQ(t.Mensagens().constFirst().FTexto,
              QStringLiteral("A pasta %1 não pode ser gravada.")
                  .arg(QDir::toNativeSeparators(RaizInstalacao())));
    EXPECT_FALSE(depois.contains(QStringLiteral("INC.TXT")));
    EXPECT_FALSE(QFileInfo::exists(BancoAdm()));
}

// A yearly or administration database of 0 bytes is kept aside under a stamped name, a new
// one is made, and the user is told of each.
TEST_F(TTrabalhoInicialTest, BancosDeZeroBytesGuardadosAParteEAvisados)
{
    raiz.CriarArquivo(QStringLiteral("2025/Dados/Fiscor.adb"), QByteArray());
    raiz.CriarArquivo(QStringLiteral("Fiscor/FiscorAdm.adb"), QByteArray());
    TTrabalhoInicial t(Exercicio(), progresso, ganchos);
    t.Executar();
    EXPECT_FALSE(t.EncerrarPedido());
    // Closes the connections first, so that the sizes and names below are those of files no longer
    // in use.
    tdm->FecharTodas();
    QStringList avisos;
    // Keeps the warnings alone, because the start may add messages of other kinds, which do not
    // matter here.
    for (const TMensagemInicio& m : t.Mensagens()) {
        if (m.FTipo == TipoDialogo::Aviso)
            avisos << m.FTexto;
    }
    for (const QString& banco : {BancoAnual(), BancoAdm()}) {
        SCOPED_TRACE(banco.toStdString());
        const QFileInfo info(banco);
        EXPECT_GT(info.size(), 0);
        // The stamp in the name is not known beforehand, so the file is found by its fixed part.
        // Exactly one must exist for each database: none would mean the old file was lost, two
        // that it was set aside twice.
        const QStringList deLado = info.absoluteDir().entryList(
            {info.fileName() + QStringLiteral(".vazio.*")}, QDir::Files);
        ASSERT_EQ(deLado.size(), 1);
        const QString guardado = info.absoluteDir().filePath(deLado.first());
        EXPECT_EQ(QFileInfo(guardado).size(), 0);
        // The expected notice is built by the program's own function from the path found on disk.
        // That alone would accept any wording, so the next two checks compare parts of the text
        // itself.
        const QString aviso = TBaseDados::AvisoBancoVazio(banco, guardado);
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("O banco de dados \"%1\" estava vazio (0 "
                                                    "bytes).")
                                         .arg(QDir::toNativeSeparators(banco))));
        EXPECT_TRUE(aviso.contains(QStringLiteral("um novo banco de dados foi criado")));
        // Each notice appears once, not once for each attempt to open the database.
        EXPECT_EQ(avisos.count(aviso), 1) << avisos.join(u'|').toStdString();
    }
    // The new database went through the whole chain of upgrades in the same start.
    EXPECT_EQ(Um(BancoAnual(), QStringLiteral("SELECT VersaoBanco FROM Parametro")),
              QStringLiteral("46"));
}

// The start looks for the program of its own year and of the four years before it, newest first.
// Only 2025 is found here, which is enough to load the taxpayers once and to show no message.
TEST_F(TTrabalhoInicialTest, ProgramaEncontradoCarregaOsContribuintes)
{
    CriarAnual();
    const QString programa = raiz.CriarPasta(QStringLiteral("IRPF2025"));
    QStringList anos;
    ganchos.LocalizarIrpf = [&](const QString& ano) {
        anos << ano;
        return ano == QStringLiteral("2025") ? programa : QString();
    };
    int cargas = 0;
    QString anoCarga;
    ganchos.CarregarContribuintes = [&](const TExercicio& exercicio, IProgresso&) {
        ++cargas;
        anoCarga = exercicio.Exercicio();
    };
    TTrabalhoInicial t(Exercicio(), progresso, ganchos);
    t.Executar();
    EXPECT_EQ(anos,
              (QStringList{QStringLiteral("2025"), QStringLiteral("2024"), QStringLiteral("2023"),
                           QStringLiteral("2022"), QStringLiteral("2021")}));
    EXPECT_EQ(t.CaminhoIrpfAtual(), programa);
    EXPECT_EQ(cargas, 1);
    EXPECT_EQ(anoCarga, QStringLiteral("2025"));
    // The four earlier years without a program are not reported; only the exercise's own year
    // would be.
    EXPECT_TRUE(t.Mensagens().isEmpty());
}

// A yearly database that cannot be made (its path taken by a folder) fails the check: the
// current program shows the check's own error (its upgrades then stop it), the 2019 program
// ends at once with the log notice alone, and neither loads the taxpayers.
TEST_F(TTrabalhoInicialTest, VerificacaoQueFalhaEncerraSoQuandoPedido)
{
    for (const bool encerrar : {false, true}) {
        SCOPED_TRACE(encerrar);
        // The connections must be closed before the folder is deleted, since one of them may still
        // hold the database from the setup or from the round before.
        tdm->FecharTodas();
        QDir(raiz.Em(QStringLiteral("2025/Dados"))).removeRecursively();
        // A folder that bears the name of the database file makes it impossible to create or open
        // the file, which is the failure wanted here.
        raiz.CriarPasta(QStringLiteral("2025/Dados/Fiscor.adb"));
        ganchos.EncerrarSeVerificacaoFalhar = encerrar;
        bool carregou = false;
        ganchos.CarregarContribuintes = [&](const TExercicio&, IProgresso&) { carregou = true; };
        // The program is found in both rounds, so its absence cannot be the reason why the
        // taxpayers are not loaded.
        const QString programa = raiz.CriarPasta(QStringLiteral("IRPF2025"));
        ganchos.LocalizarIrpf = [&](const QString&) { return programa; };

        TTrabalhoInicial t(Exercicio(), progresso, ganchos);
        t.Executar();
        EXPECT_TRUE(t.EncerrarPedido());
        ASSERT_FALSE(t.Mensagens().isEmpty());
        EXPECT_EQ(t.Mensagens().constFirst().FTipo, TipoDialogo::Erro);
        const QString fim = QStringLiteral("Ocorreu erro durante a verificação do banco de dados. "
                                           "Verifique o arquivo de LOG.");
        // With the hook's flag set, the general notice is the only message and nothing more is
        // done. Without it, the detailed error comes first and others may follow, so their number
        // is not checked.
        if (encerrar) {
            ASSERT_EQ(t.Mensagens().size(), 1);
            EXPECT_EQ(t.Mensagens().constFirst().FTexto, fim);
            EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("2025/Exportacao"))));
        } else {
            EXPECT_NE(t.Mensagens().constFirst().FTexto, fim);
            EXPECT_TRUE(t.Mensagens().constFirst().FTexto.startsWith(
                QStringLiteral("Não foi possível criar a base de dados devido ao erro ")))
                << t.Mensagens().constFirst().FTexto.toStdString();
        }
        EXPECT_FALSE(carregou);
        EXPECT_TRUE(Textos().isEmpty());
        // Whichever way the start ends, its marker must be gone, or the second round would meet
        // the marker of the first.
        EXPECT_FALSE(QFileInfo::exists(TTrabalhoInicial::CaminhoInc()));
    }
}

// Prepares a copy of fees from 2024 to 2025: both yearly databases, an administration database
// with taxpayers 7 and 8, and three fees in 2024. One is paid, one is unpaid and one belongs to
// taxpayer 99, who is not registered.
class HonorarioTest : public TTrabalhoInicialTest
{
protected:
    void SetUp() override
    {
        TTrabalhoInicialTest::SetUp();
        CriarAnual();
        CriarAnual(QStringLiteral("2024"));
        raiz.CriarPasta(QStringLiteral("Fiscor"));
        ASSERT_TRUE(CriarBancoAdm(*tdm, BancoAdm()).Ok());
        tdm->ApontarRegistroParaAdministracao();
        ASSERT_TRUE(AtualizaEstrutura(*tdm).Ok());
        ASSERT_TRUE(AtualizaEstrutura2(*tdm).Ok());
        // Set back after the upgrades: a value of 0 means that the copy is still due, while 1
        // would make the migration leave the fees alone.
        Executar(BancoAnual(), QStringLiteral("UPDATE Parametro SET ImportacaoHonorario2016 = 0"));
        for (int id : {7, 8}) {
            Executar(BancoAdm(),
                     QStringLiteral("INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome) "
                                    "VALUES (?, ?, ?)"),
                     {id, id == 7 ? QStringLiteral("28461597346") : QStringLiteral("35719482628"),
                      QStringLiteral("CONTRIBUINTE %1").arg(id)});
        }
        const QString sql = QStringLiteral(
            "INSERT INTO Honorario (Data, Hora, _Situacao, ContribuinteId, Nome, Valor, "
            "DataPagamento, ValorPagamento) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        const QString data = QStringLiteral("2024-04-01 00:00:00");
        const QString hora = QStringLiteral("1899-12-30 10:30:00");
        // The paid fee stores its amounts as text with a decimal comma, while the unpaid one below
        // uses a number. The copy has to read both forms.
        Executar(BancoAnual(QStringLiteral("2024")), sql,
                 {data, hora, 1, 7, QStringLiteral("Declaração"), QStringLiteral("350,50"),
                  QStringLiteral("2024-04-10 00:00:00"), QStringLiteral("350,50")});
        Executar(BancoAnual(QStringLiteral("2024")), sql,
                 {data, hora, 0, 8, QStringLiteral("Declaração"), 420.25, QVariant(), QVariant()});
        // A fee of a taxpayer the registry no longer has is not copied.
        Executar(BancoAnual(QStringLiteral("2024")), sql,
                 {data, hora, 0, 99, QStringLiteral("Outro"), 10, QVariant(), QVariant()});
    }
};

// The source year comes from the exercise passed in: 2025 reads the database of 2024, even with
// the model on 2023. A second call must succeed and add nothing.
TEST_F(HonorarioTest, PagoENaoPagoSaoCopiadosUmaVezSo)
{
    // The exercise given and the one before it, whatever the year model says.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2023")).Ok());
    const ResultadoSimples r = TTrabalhoInicial::MigraHonorarioAnoBase2016(Exercicio());
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    QSqlQuery q(Banco(BancoAnual()));
    ASSERT_TRUE(q.exec(
        QStringLiteral("SELECT ContribuinteId, Valor, DataPagamento, ValorPagamento, AnoBase, "
                       "PrecoGrupoContribId, QtdeHoras, PorcentagemDesconto FROM Honorario "
                       "ORDER BY ContribuinteId")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    // The text "350,50" of the source arrives as the number 350.5.
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("350.5"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("2024-04-10 00:00:00"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("350.5"));
    // The copied rows carry the fixed base year 2016, not a year derived from 2024 or 2025.
    EXPECT_EQ(q.value(4).toInt(), 2016);
    EXPECT_EQ(q.value(5).toInt(), 1);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 8);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("420.25"));
    EXPECT_TRUE(q.value(2).isNull());
    // An unpaid fee keeps its empty payment date, but its empty payment amount becomes 0.
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("0"));
    // Ends after two rows, since the fee of taxpayer 99 was left out.
    EXPECT_FALSE(q.next());
    EXPECT_EQ(Um(BancoAnual(), QStringLiteral("SELECT ImportacaoHonorario2016 FROM Parametro")),
              QStringLiteral("1"));

    ASSERT_TRUE(TTrabalhoInicial::MigraHonorarioAnoBase2016(Exercicio()).Ok());
    // Two rows and not four: the flag set by the first call stops the second from copying again.
    EXPECT_EQ(Um(BancoAnual(), QStringLiteral("SELECT count(*) FROM Honorario")),
              QStringLiteral("2"));
}

}   // namespace
