// The platform's process table, process ending and service status.

#include "ImpressaoQt.h"

#include <platform/Processos.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Takes a new listing on each call, so the answer is the state at that moment and two calls may
// differ. The entry is returned by value because the list dies with the call; nullopt means the
// pid is not listed.
std::optional<InfoProcesso> Procurar(qint64 pid)
{
    const QList<InfoProcesso> lista = CriarProcessosSistema()->Listar();
    for (const InfoProcesso& p : lista) {
        if (p.pid == pid)
            return p;
    }
    return std::nullopt;
}

TEST(ProcessosTest, ListaEsteProgramaComNomeCaminhoEUsuario)
{
    const auto eu = Procurar(QCoreApplication::applicationPid());
    ASSERT_TRUE(eu.has_value());
    EXPECT_EQ(eu->nome, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    // Canonical paths resolve symbolic links, so the comparison holds even when the test program
    // is started through one.
    EXPECT_EQ(QFileInfo(eu->caminho).canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    EXPECT_TRUE(eu->doUsuarioAtual);
}

TEST(ProcessosTest, EncerraUmFilhoEOTiraDaLista)
{
    QProcess filho;
    // findExecutable gives an empty path when there is no sleep; the start then fails and the
    // assertion below ends the test.
    filho.start(QStandardPaths::findExecutable(QStringLiteral("sleep")), {QStringLiteral("60")});
    ASSERT_TRUE(filho.waitForStarted(5000));
    const auto p = Procurar(filho.processId());
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->nome, QStringLiteral("sleep"));

    const ResultadoSimples encerrado = CriarProcessosSistema()->Encerrar(filho.processId());
    EXPECT_TRUE(encerrado) << encerrado.Erro().toStdString();
    EXPECT_TRUE(filho.waitForFinished(5000));
    EXPECT_FALSE(Procurar(filho.processId()).has_value());
}

TEST(ProcessosTest, QuemIgnoraOPedidoEhEncerradoAForca)
{
    QProcess filho;
    // The ignored SIGTERM survives the exec: only SIGKILL ends this sleep.
    filho.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("trap '' TERM; exec sleep 60")});
    ASSERT_TRUE(filho.waitForStarted(5000));
    QElapsedTimer espera;
    espera.start();
    // The shell and the sleep share one pid, because exec replaces the program in place. Once the
    // name reads "sleep" the trap is known to be set; ending the process earlier could catch the
    // shell before it ignores SIGTERM. An unlisted pid gives an empty name and the loop goes on,
    // for 5 seconds at most.
    while (Procurar(filho.processId()).value_or(InfoProcesso{}).nome != QLatin1String("sleep")
           && espera.elapsed() < 5000)
        QThread::msleep(20);
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoSimples encerrado = CriarProcessosSistema()->Encerrar(filho.processId());
    EXPECT_TRUE(encerrado) << encerrado.Erro().toStdString();
    // The lower bound shows that the polite request came first and was given time before the kill;
    // going straight to SIGKILL would return almost at once.
    EXPECT_GE(relogio.elapsed(), 2500);
    EXPECT_TRUE(filho.waitForFinished(5000));
    // Qt reports CrashExit for a child ended by a signal.
    EXPECT_EQ(filho.exitStatus(), QProcess::CrashExit);
}

TEST(ProcessosTest, ProcessoInexistenteDaErroDoSistema)
{
    QProcess filho;
    filho.start(QStandardPaths::findExecutable(QStringLiteral("sleep")), {QStringLiteral("0")});
    ASSERT_TRUE(filho.waitForStarted(5000));
    // The pid is copied while the child is still held, since QProcess gives 0 once it has
    // finished.
    const qint64 pid = filho.processId();
    // Waiting also reaps the child. A zombie would still be in the process table and accept
    // signals, so the pid would not yet be gone.
    ASSERT_TRUE(filho.waitForFinished(5000));
    const ResultadoSimples encerrado = CriarProcessosSistema()->Encerrar(pid);
    EXPECT_FALSE(encerrado);
    EXPECT_FALSE(encerrado.Erro().isEmpty());
    // On Unix, signalling pid 0 reaches the caller's whole process group, this test included, so 0
    // must be refused.
    EXPECT_FALSE(CriarProcessosSistema()->Encerrar(0));
}

TEST(ProcessosTest, SemServicosForaDoWindows)
{
    // Asked once of a newly created object and once of the one Processos() gives; both must answer
    // that the service is not running.
    EXPECT_FALSE(CriarProcessosSistema()->ServicoEmExecucao(QStringLiteral("NaoExiste")));
    EXPECT_FALSE(Processos().ServicoEmExecucao(QStringLiteral("DavarorIvezi")));
}

}   // namespace
