// The integrity tool runner, starting programs and the process routines by name.

#include "ImpressaoQt.h"
#include "ProcessoFilho.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>
#include <common/RotinasProcesso.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Processos.h>

#include <QCoreApplication>
#include <QDate>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace {

// The line that must close the message of every ExecutarBAT failure tried below, after the line
// that gives the cause.
const QString LINHA_ERRO = QStringLiteral("Erro ao executar .BAT de geração arquivo .CONF.");

// A file that cannot be opened reads as empty, the same as an empty one. Tests that must tell the
// two apart check for existence separately.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Tells whether a process is still running, without disturbing it.
bool ProcessoVivo(qint64 pid)
{
    // PidDaFerramenta gives 0 when no tool has written its id. On Unix, kill with pid 0 would
    // address this test's own process group and report it as alive.
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    // SYNCHRONIZE is the only right the wait below needs. A process that cannot be opened counts
    // as ended.
    HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!h)
        return false;
    // A wait of zero returns at once, and the timeout means that the process has not ended yet.
    const bool vivo = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return vivo;
#else
    // Signal 0 delivers nothing and only checks that the process can be reached. An error other
    // than ESRCH, such as a lack of permission, still means that the process exists.
    if (::kill(static_cast<pid_t>(pid), 0) != 0)
        return errno != ESRCH;
    // A zombie has ended: only its entry is left for the parent.
    const QByteArray stat = Ler(QStringLiteral("/proc/%1/stat").arg(pid));
    // The state letter comes after the name in parentheses, and the name may itself hold spaces or
    // parentheses, so the last ')' is the one to look for. In "12 (a) b) Z 1" the state is two
    // characters after it. Where there is no such file, the process counts as alive.
    const qsizetype fecha = stat.lastIndexOf(')');
    return fecha < 0 || stat.mid(fecha + 2, 1) != "Z";
#endif
}

// Gives each test an installation root of its own, where the configured "Java" is a fake tool. The
// tool is steered through environment variables and leaves its arguments and process id in files
// for the tests to read.
class ExecutarBatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The jar only has to exist, as the fake tool runs in Java's place.
        jar = raiz.CriarArquivo(QStringLiteral("2025/Fiscorv10.jar"), "PK\x03\x04");
        ConfiguracoesMaquina().Gravar(ChaveFerramentaIntegridade(), QStringLiteral("Java"),
                                      QStringLiteral(FISCOR_FERRAMENTA_FALSA));
        registro = raiz.Em(QStringLiteral("argumentos.txt"));
        arquivoPid = raiz.Em(QStringLiteral("pid.txt"));
        // Programs started from here inherit the environment, which is how the fake tool learns
        // where to write.
        qputenv("FISCOR_FALSA_REGISTRO", registro.toUtf8());
        qputenv("FISCOR_FALSA_PID", arquivoPid.toUtf8());
        // The dialog recorder is shared within the process, so requests from an earlier test would
        // spoil the checks that nothing was asked.
        TDialogosRoteirizados::Padrao().Limpar();
    }

    void TearDown() override
    {
        // The environment outlives the fixture. A FISCOR_FALSA_GERAR of "0" left behind would keep
        // the tool from writing the integrity file in the next test of the same process.
        for (const char* v : {"FISCOR_FALSA_REGISTRO", "FISCOR_FALSA_PID", "FISCOR_FALSA_ESPERA",
                              "FISCOR_FALSA_GERAR", "FISCOR_FALSA_CODIGO"})
            qunsetenv(v);
    }

    QString Declaracao(const QString& relativo)
    {
        return raiz.CriarArquivo(relativo, "<?xml version=\"1.0\"?><DECLARACAO/>");
    }

    QString LogDeHoje() const
    {
        return QString::fromLatin1(
            Ler(raiz.Em(QStringLiteral("2025/Log/FSC")
                        + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                        + QStringLiteral(".log"))));
    }

    // Gives 0 while the tool has not written its id, since an absent or empty file does not
    // convert to a number. Callers therefore treat only values above 0 as a process.
    qint64 PidDaFerramenta() const { return Ler(arquivoPid).toLongLong(); }

    // Searches the whole root, hidden entries included, for batch files that a run may have left.
    // The tests expect none.
    QStringList BatsNaRaiz() const
    {
        QStringList r;
        QDirIterator it(raiz.Caminho(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (f.endsWith(QLatin1String(".bat"), Qt::CaseInsensitive))
                r << f;
        }
        return r;
    }

    TRaizTemporaria raiz;
    // Built from raiz, so it must stay declared after it: members are initialized in the order of
    // their declaration.
    const QString pastaAno = raiz.Em(QStringLiteral("2025"));   // the exercise's data folder
    QString jar;
    QString registro;
    QString arquivoPid;
};

TEST_F(ExecutarBatTest, CaminhosChegamByteAByteEOConfApareceAoLado)
{
    // Quotes, spaces, "&", "%PATH%" and accents are what a shell or a batch file would split,
    // expand or garble. The paths must reach the tool unchanged.
    const QString casos[] = {
        QStringLiteral("dados/D'Ávila/d.xml"),
        QStringLiteral("dados/a b/x & y.xml"),
        QStringLiteral("dados/%PATH%/z.xml"),
        QStringLiteral("dados/ação.xml"),
    };
    for (const QString& caso : casos) {
        SCOPED_TRACE(caso.toStdString());
        const QString xml = Declaracao(caso);
        // Without this, a run that never started the tool would be judged by the arguments of the
        // case before it.
        QFile::remove(registro);
        const ResultadoSimples r = ExecutarBAT(pastaAno, QStringLiteral("52998224725"), xml);
        EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
        // The tool works on a copy under the declaration's own name, in a working folder beside
        // it that is gone afterwards.
        const QStringList argumentos = QString::fromUtf8(Ler(registro)).split(QLatin1Char('\n'));
        // The tool writes one argument per line. The ASSERT protects the at(2) below from a
        // shorter list.
        ASSERT_EQ(argumentos.size(), 3);
        EXPECT_EQ(argumentos.mid(0, 2), (QStringList{QStringLiteral("-jar"), jar}));
        const QFileInfo copia(argumentos.at(2));
        EXPECT_EQ(copia.fileName(), QFileInfo(xml).fileName());
        EXPECT_TRUE(copia.dir().dirName().startsWith(QStringLiteral(".integridade-")));
        EXPECT_EQ(QFileInfo(copia.path()).path(), QFileInfo(xml).path());
        EXPECT_FALSE(QFileInfo::exists(copia.path()));
        // Cutting three letters leaves the dot in place, so "d.xml" becomes "d.CONF".
        const QString conf = xml.chopped(3) + QStringLiteral("CONF");
        EXPECT_EQ(Ler(conf), "CONF gerado para " + QFileInfo(xml).fileName().toUtf8() + "\r\n")
            << conf.toStdString();
    }
    // A successful run asks the user nothing and leaves no batch file behind.
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
    EXPECT_TRUE(BatsNaRaiz().isEmpty()) << BatsNaRaiz().join(QLatin1Char(' ')).toStdString();
}

TEST_F(ExecutarBatTest, NomeDoConfTrocaAsTresUltimasLetras)
{
    const QString xml = Declaracao(QStringLiteral("dados/52998224725-0000000000.xml"));
    ASSERT_TRUE(ExecutarBAT(pastaAno, QStringLiteral("52998224725"), xml).Ok());
    EXPECT_TRUE(QFileInfo::exists(raiz.Em(QStringLiteral("dados/52998224725-0000000000.CONF"))));
}

// One way for the tool to fail, and the state of the files before the run.
struct CasoFalha
{
    const char* nome;
    // With "0" the tool ends without writing its file.
    const char* gerar;    // FISCOR_FALSA_GERAR
    const char* espera;   // FISCOR_FALSA_ESPERA
    bool semJar;
    bool semJava;
    // Puts an integrity file beside the declaration first, to show that a failed run does not
    // touch it.
    bool confAntigo;
    const char* causa;   // part of the message's first line
};

TEST_F(ExecutarBatTest, CadaFalhaVoltaComMensagemELog)
{
    const CasoFalha casos[] = {
        {"ferramenta termina sem gravar", "0", "0", false, false, false, "sem gerar o arquivo"},
        {"ferramenta nunca termina", "1", "30000", false, false, false, "não terminou em 1"},
        {"sem a ferramenta", "1", "0", true, false, false, "não foi encontrada"},
        {"sem Java", "1", "0", false, true, false, "Não foi possível iniciar o Java"},
        {"CONF antigo e nada gravado", "0", "0", false, false, true, "sem gerar o arquivo"},
    };
    // A short limit lets the case of the tool that never ends finish quickly.
    ConfiguracoesMaquina().Gravar(ChaveFerramentaIntegridade(), QStringLiteral("TempoLimite"),
                                  QStringLiteral("1"));
    for (const CasoFalha& c : casos) {
        SCOPED_TRACE(c.nome);
        // The log and the process id of the previous case are removed, so the checks at the end of
        // the loop see only what this run wrote.
        QFile::remove(raiz.Em(QStringLiteral("2025/Log/FSC")
                              + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                              + QStringLiteral(".log")));
        QFile::remove(arquivoPid);
        qputenv("FISCOR_FALSA_GERAR", c.gerar);
        qputenv("FISCOR_FALSA_ESPERA", c.espera);
        // An earlier case may have deleted the jar or pointed to a Java that does not exist, so
        // both are set again in every round.
        if (c.semJar)
            QFile::remove(jar);
        else
            raiz.CriarArquivo(QStringLiteral("2025/Fiscorv10.jar"), "PK\x03\x04");
        ConfiguracoesMaquina().Gravar(ChaveFerramentaIntegridade(), QStringLiteral("Java"),
                                      c.semJava ? raiz.Em(QStringLiteral("nao/existe/java"))
                                                : QStringLiteral(FISCOR_FERRAMENTA_FALSA));
        const QString xml = Declaracao(QStringLiteral("dados/12345678909-0000000000.xml"));
        const QString conf = xml.chopped(3) + QStringLiteral("CONF");
        // Clears what the previous case may have left; the old file is then put back only for the
        // case that asks for it.
        QFile::remove(conf);
        if (c.confAntigo)
            raiz.CriarArquivo(QStringLiteral("dados/12345678909-0000000000.CONF"), "antigo");

        QElapsedTimer relogio;
        relogio.start();
        const ResultadoSimples r = ExecutarBAT(pastaAno, QStringLiteral("12345678909"), xml);
        // Shows that ExecutarBAT gives up at its own limit instead of waiting for the tool, whose
        // wait is far longer.
        EXPECT_LT(relogio.elapsed(), 8000);

        EXPECT_FALSE(r.Ok());
        // The cause is the first line; the traditional line of the error follows it.
        EXPECT_TRUE(r.Erro().section(QLatin1Char('\n'), 0, 0).contains(QString::fromUtf8(c.causa)))
            << r.Erro().toStdString();
        EXPECT_TRUE(r.Erro().endsWith(QLatin1Char('\n') + LINHA_ERRO)) << r.Erro().toStdString();
        // An integrity file from before stays as it was; none appears where there was none.
        if (c.confAntigo)
            EXPECT_EQ(Ler(conf), "antigo");
        else
            EXPECT_FALSE(QFileInfo::exists(conf));
        // The working folder must be gone after a failure too, not only after a successful run.
        EXPECT_EQ(QDir(QFileInfo(xml).path())
                      .entryList({QStringLiteral(".integridade-*")}, QDir::Dirs | QDir::Hidden),
                  QStringList());
        EXPECT_TRUE(LogDeHoje().contains(QStringLiteral("ExecutarBAT 12345678909")));
        // After the time limit the tool must have been ended, not merely abandoned. Where it never
        // started there is no id, and the check passes trivially.
        EXPECT_FALSE(ProcessoVivo(PidDaFerramenta()));
    }
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
    EXPECT_TRUE(BatsNaRaiz().isEmpty());
}

// The child of the test below: one ExecutarBAT in the parent's install root, as a program of
// its own. Outside that test it does nothing.
TEST(ExecutarBatFilho, Executar)
{
    // The parent test passes the declaration's path in this variable. In an ordinary run it is
    // empty and the test is skipped.
    const QString xml = qEnvironmentVariable("FISCOR_TESTE_BAT_XML");
    if (xml.isEmpty())
        GTEST_SKIP() << "só como processo filho do teste de interrupção";
    const processo_filho::TAmbienteFilho ambiente(QDateTime::currentDateTime());
    ASSERT_TRUE(ambiente.Ok());
    // Tells the parent that the child is ready. The flush is needed because output to a pipe is
    // buffered, and the line could otherwise stay unseen while ExecutarBAT is running.
    std::fputs(processo_filho::PARADO, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    const ResultadoSimples r =
        ExecutarBAT(DIR_Exercicio(QStringLiteral("2025")), QStringLiteral("12345678909"), xml);
    EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
}

// The program stopped while the tool works: the old integrity file stays whole, and the next
// run of the tool for that declaration, by a program started later, replaces it and takes away
// what the stopped one left beside the declaration.
TEST_F(ExecutarBatTest, ProgramaMortoDuranteAFerramentaMantemOConfAntigo)
{
    const QString xml = Declaracao(QStringLiteral("dados/12345678909-0000000000.xml"));
    const QString conf = xml.chopped(3) + QStringLiteral("CONF");
    raiz.CriarArquivo(QStringLiteral("dados/12345678909-0000000000.CONF"), "antigo");
    // These variables reach only the child: the first turns its otherwise skipped test on, the
    // second keeps the tool at work long enough to be interrupted.
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("FISCOR_TESTE_BAT_XML"), xml);
    extra.insert(QStringLiteral("FISCOR_FALSA_ESPERA"), QStringLiteral("20000"));
    {
        QProcess filho;
        ASSERT_TRUE(processo_filho::IniciarAtePonto(
            filho, QStringLiteral("ExecutarBatFilho.Executar"), extra));
        // Killed once the tool runs (it has written its process id).
        QElapsedTimer espera;
        espera.start();
        // The child prints its line before calling ExecutarBAT, so that line does not prove that
        // the tool has started; the process id does. The time limit keeps a failed start from
        // hanging the test.
        while (PidDaFerramenta() <= 0 && espera.elapsed() < 30000)
            QThread::msleep(20);
        ASSERT_GT(PidDaFerramenta(), 0);
        // The tool is a process of its own and on Unix outlives the program that started it, so
        // there it is killed separately, by the id it wrote.
        processo_filho::Matar(filho);
#ifndef Q_OS_WIN
        ::kill(static_cast<pid_t>(PidDaFerramenta()), SIGKILL);
#endif
    }
    EXPECT_EQ(Ler(conf), "antigo");
    const QStringList restos =
        QDir(QFileInfo(xml).path())
            .entryList({QStringLiteral(".integridade-*")}, QDir::Dirs | QDir::Hidden);
    // The killed program had no chance to clean up. This leftover folder is what the second run
    // has to remove, so without it the last check would prove nothing.
    EXPECT_EQ(restos.size(), 1);

    // Removes the dead tool's id, and the new wait of 0 lets the next one finish at once.
    QFile::remove(arquivoPid);
    extra.insert(QStringLiteral("FISCOR_FALSA_ESPERA"), QStringLiteral("0"));
    QProcess proximo;
    ASSERT_TRUE(processo_filho::IniciarAtePonto(
        proximo, QStringLiteral("ExecutarBatFilho.Executar"), extra));
    ASSERT_TRUE(proximo.waitForFinished(60000));
    // A skipped test also exits with 0, so it is the new content of the integrity file, checked
    // next, that proves the tool ran.
    EXPECT_EQ(proximo.exitCode(), 0) << proximo.readAll().right(2000).toStdString();
    EXPECT_EQ(Ler(conf), "CONF gerado para 12345678909-0000000000.xml\r\n");
    EXPECT_EQ(QDir(QFileInfo(xml).path())
                  .entryList({QStringLiteral(".integridade-*")}, QDir::Dirs | QDir::Hidden),
              QStringList());
}

// A child with a name no other process has: a copy of "sleep" named after this test process
// (ctest runs the cases of this file side by side).
class ProcessoFilhoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test's body from running, but TearDown is still called.
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        if (sleep.isEmpty())
            GTEST_SKIP() << "sem o programa sleep";
        // Process 4321 gives "fiscorf4321". Linux keeps only 15 characters of a process name, so
        // the prefix has to stay short enough for the number to fit.
        nome = QStringLiteral("fiscorf%1").arg(QCoreApplication::applicationPid());
        programa = raiz.Em(nome);
        ASSERT_TRUE(QFile::copy(sleep, programa));
        QFile::setPermissions(programa, QFile::permissions(programa) | QFile::ExeOwner);
    }

    void TearDown() override
    {
        // Ends a child that a failed test left sleeping. Where none was started, both calls have
        // nothing to do.
        filho.kill();
        filho.waitForFinished(3000);
    }

    TRaizTemporaria raiz;
    QString nome;
    QString programa;
    QProcess filho;
};

// The search ignores case and a ".EXE" ending, so names in the Windows style find a program that
// has neither.
TEST_F(ProcessoFilhoTest, AchaPeloNomeEmMaiusculasEEncerra)
{
    filho.start(programa, {QStringLiteral("60")});
    ASSERT_TRUE(filho.waitForStarted(5000));

    EXPECT_EQ(GetProcessID(nome.toUpper() + QStringLiteral(".EXE")), filho.processId());
    EXPECT_NE(KillTask(nome.toUpper() + QStringLiteral(".EXE")), 0);
    // Besides waiting, this collects the ended child. Until then it could remain in the process
    // table as a zombie and be found by the search below.
    EXPECT_TRUE(filho.waitForFinished(5000));
    EXPECT_EQ(GetProcessID(nome), 0);
    // With no process left to end, KillTask reports 0.
    EXPECT_EQ(KillTask(nome.toUpper() + QStringLiteral(".EXE")), 0);
}

TEST_F(ProcessoFilhoTest, KillTaskAceitaOCaminhoCompleto)
{
    filho.start(programa, {QStringLiteral("60")});
    ASSERT_TRUE(filho.waitForStarted(5000));
    EXPECT_NE(KillTask(programa), 0);
    EXPECT_TRUE(filho.waitForFinished(5000));
}

TEST_F(ProcessoFilhoTest, TerminateProcessByNameEncerraOuNadaFaz)
{
    filho.start(programa, {QStringLiteral("60")});
    ASSERT_TRUE(filho.waitForStarted(5000));
    EXPECT_TRUE(TerminateProcessByName(nome + QStringLiteral(".Exe")).Ok());
    EXPECT_TRUE(filho.waitForFinished(5000));
    // A name that matches no process is a success with nothing to do, not an error.
    EXPECT_TRUE(TerminateProcessByName(QStringLiteral("naoexiste_fiscor.exe")).Ok());
}

TEST_F(ProcessoFilhoTest, WinExecAndWaitEsperaOFim)
{
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_TRUE(WinExecAndWait(programa, {QStringLiteral("0.3")}, 1, true));
    // The program sleeps for 300 ms. The bound is a little lower to allow for timer precision, but
    // high enough to show that the call waited.
    EXPECT_GE(relogio.elapsed(), 250);
    EXPECT_EQ(GetProcessID(nome), 0);
}

TEST_F(ProcessoFilhoTest, WinExecAndWaitSemEsperarDeixaRodando)
{
    const QString marca = raiz.Em(QStringLiteral("pasta"));
    raiz.CriarPasta(QStringLiteral("pasta"));
    // This process does not belong to filho, so TearDown cannot end it; the short sleep lets it
    // finish by itself.
    EXPECT_TRUE(WinExecAndWait(programa, {QStringLiteral("0.2")}, 1, false, marca));
}

// A program that cannot be started gives false whether or not the caller wanted to wait for it.
TEST(WinExecAndWaitTest, ProgramaAusenteDaFalso)
{
    TRaizTemporaria raiz;
    EXPECT_FALSE(WinExecAndWait(raiz.Em(QStringLiteral("nao_existe")), {}, 1, true));
    EXPECT_FALSE(WinExecAndWait(raiz.Em(QStringLiteral("nao_existe")), {}, 1, false));
}

// A process table written by the test.
class TProcessosFalsos final : public IProcessos
{
public:
    QList<InfoProcesso> Listar() const override { return tabela; }
    ResultadoSimples Encerrar(qint64 pid) override
    {
        // Recorded before the refusal is decided, so encerrados lists the attempts, including
        // those that failed. The table is left as it was, and an ended process is still listed
        // afterwards.
        encerrados.append(pid);
        if (recusar.contains(pid))
            return ResultadoSimples::Falha(QStringLiteral("Acesso negado (código 5)"));
        return {};
    }
    bool ServicoEmExecucao(const QString& nome) const override { return servicos.contains(nome); }

    QList<InfoProcesso> tabela;
    mutable QList<qint64> encerrados;
    QList<qint64> recusar;
    QStringList servicos;
};

class TabelaFalsaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The service registry gets the shared pointer, while falsos is a plain one that lets the
        // tests fill the lists. It is valid only while the installed object lives.
        auto f = std::make_shared<TProcessosFalsos>();
        falsos = f.get();
        servicos.Instalar<IProcessos>(f);
        AtualizaPlataformaRefs(QStringLiteral("2025"));
    }

    // Builds a table entry. meu tells whether the process belongs to the current user. The path
    // comes last here, to be optional, but before meu in InfoProcesso.
    static InfoProcesso P(qint64 pid, const char* nome, bool meu, const char* caminho = "")
    {
        return {pid, QString::fromUtf8(nome), QString::fromUtf8(caminho), meu};
    }

    TRaizTemporaria raiz;
    TServicosTeste servicos;
    TProcessosFalsos* falsos = nullptr;
};

TEST_F(TabelaFalsaTest, OutroUsuarioEOProprioProgramaNuncaBatem)
{
    const qint64 eu = QCoreApplication::applicationPid();
    // Both entries have the right name, but one belongs to another user and the other is this very
    // program. Neither may be found or ended.
    falsos->tabela = {P(100, "alvo", false), P(eu, "alvo", true)};
    EXPECT_EQ(GetProcessID(QStringLiteral("ALVO.EXE")), 0);
    EXPECT_EQ(KillTask(QStringLiteral("alvo")), 0);
    EXPECT_TRUE(TerminateProcessByName(QStringLiteral("alvo")).Ok());
    EXPECT_TRUE(falsos->encerrados.isEmpty());

    // The same name in another case, now as an own process with another id, is found and is the
    // only one ended.
    falsos->tabela.append(P(200, "Alvo", true));
    EXPECT_EQ(GetProcessID(QStringLiteral("alvo.exe")), 200);
    EXPECT_EQ(KillTask(QStringLiteral("alvo")), 1);
    EXPECT_EQ(falsos->encerrados, QList<qint64>{200});
}

TEST_F(TabelaFalsaTest, KillTaskEncerraTodosEDaOResultadoDoUltimo)
{
    // Process 11 has the searched name only as the last part of its path, so a search by bare name
    // must pass it by.
    falsos->tabela = {P(10, "bloco", true), P(11, "outro", true, "/opt/x/BLOCO"),
                      P(12, "nada", true), P(13, "BLOCO", true)};
    // The refused process is the last match, so the result is 0 although process 10 was ended
    // before it.
    falsos->recusar = {13};
    EXPECT_EQ(KillTask(QStringLiteral("bloco")), 0);
    EXPECT_EQ(falsos->encerrados, (QList<qint64>{10, 13}));

    falsos->encerrados.clear();
    // With a path, the full path is compared, ignoring case. Only process 11 has one, so the two
    // named "bloco" are left alone this time.
    EXPECT_EQ(KillTask(QStringLiteral("/opt/x/bloco")), 1);
    EXPECT_EQ(falsos->encerrados, QList<qint64>{11});
}

TEST_F(TabelaFalsaTest, TerminateProcessByNameDevolveOErroDoSistema)
{
    falsos->tabela = {P(30, "preso", true)};
    falsos->recusar = {30};
    const ResultadoSimples r = TerminateProcessByName(QStringLiteral("preso"));
    EXPECT_FALSE(r.Ok());
    // The system's own text must be part of the message, and the error is returned to the caller
    // without opening a dialog.
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("Acesso negado"))) << r.Erro().toStdString();
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
}

TEST_F(TabelaFalsaTest, RoboServicoPeloNomeDoServico)
{
    EXPECT_FALSE(GetStatusRoboServico());
    // The status depends on a running service with exactly this name; with the empty list above it
    // was false.
    falsos->servicos = {QStringLiteral("DavarorIvezi")};
    EXPECT_TRUE(GetStatusRoboServico());
    EXPECT_FALSE(IsServiceRunning(QStringLiteral("NaoExiste")));
}

TEST(ServicoTest, ServicoInexistenteNaoRoda)
{
    EXPECT_FALSE(IsServiceRunning(QStringLiteral("NaoExiste")));
}

}   // namespace
