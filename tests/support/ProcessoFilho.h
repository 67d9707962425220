#pragma once
// The kill tests' child: this test program started again running one test that does the work
// in the install root of the parent (FISCOR_ROOT and the machine settings file come with the
// environment), in a process group of its own with the tools it starts. Either it stops at a
// given point, saying so on its output, until the parent kills it; or it says when its file work
// starts and how long it took, and the parent kills the whole group at a moment within it, as
// the system would stop a program on a crash or a power cut.

#include "RetratoPasta.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Resultado.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>

#include <cstdio>
#include <cstring>

#ifndef Q_OS_WIN
#include <csignal>
#include <unistd.h>
#endif

namespace processo_filho {

// What the child prints when it stands at its stopping point.
inline constexpr const char* PARADO = "parado-no-ponto";

// What the child prints when its file work starts, and when it ended (with its length in
// microseconds).
inline constexpr const char* INICIO = "inicio-do-trabalho";
inline constexpr const char* FIM = "fim-do-trabalho ";

// Starts the test `filtro` of this program with `extra` in its environment, as the leader of a
// process group of its own.
inline bool Iniciar(QProcess& filho, const QString& filtro, const QProcessEnvironment& extra)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(extra);
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
#ifndef Q_OS_WIN
    filho.setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + filtro});
    return filho.waitForStarted(30000);
}

// Reads the child's output until it holds `marca` (true) or the child ends first (false).
inline bool LerAte(QProcess& filho, const char* marca, QByteArray& lido)
{
    for (;;) {
        if (lido.contains(marca))
            return true;
        if (!filho.waitForReadyRead(60000)) {
            lido += filho.readAll();
            return lido.contains(marca);
        }
        lido += filho.readAll();
    }
}

// Starts the test `filtro` of this program with `extra` in its environment and waits until it
// stands at its point (true) or ends first (false). The caller kills it.
inline bool IniciarAtePonto(QProcess& filho, const QString& filtro,
                            const QProcessEnvironment& extra, QByteArray* saida = nullptr)
{
    if (!Iniciar(filho, filtro, extra))
        return false;
    QByteArray lido;
    for (;;) {
        if (lido.contains(PARADO)) {
            if (saida)
                *saida = lido;
            return true;
        }
        if (!filho.waitForReadyRead(60000)) {
            lido += filho.readAll();
            if (saida)
                *saida = lido;
            return false;
        }
        lido += filho.readAll();
    }
}

// Kills the child's whole process group (the tools it runs with it) and waits for its end.
inline void Matar(QProcess& filho)
{
#ifndef Q_OS_WIN
    if (filho.processId() > 0)
        ::kill(-static_cast<pid_t>(filho.processId()), SIGKILL);
#endif
    filho.kill();
    filho.waitForFinished(30000);
}

// Runs the test `filtro` to its end. Answers the length of its file work in microseconds (as the
// child measured it), -1 when it did not end well; `saida` receives its output.
inline qint64 ExecutarAteOFim(const QString& filtro, const QProcessEnvironment& extra,
                              QByteArray* saida = nullptr)
{
    QProcess filho;
    if (!Iniciar(filho, filtro, extra))
        return -1;
    const bool terminou = filho.waitForFinished(120000);
    const QByteArray lido = filho.readAll();
    if (saida)
        *saida = lido;
    if (!terminou) {
        Matar(filho);
        return -1;
    }
    const qsizetype fim = lido.indexOf(FIM);
    if (filho.exitStatus() != QProcess::NormalExit || filho.exitCode() != 0 || fim < 0)
        return -1;
    const qsizetype numero = fim + qsizetype(std::strlen(FIM));
    return lido.mid(numero, lido.indexOf('\n', numero) - numero).trimmed().toLongLong();
}

// Runs the test `filtro` and kills its process group `microssegundos` after its file work
// began (or lets it end when it ends first). False when the work never began.
inline bool MatarDuranteOTrabalho(const QString& filtro, const QProcessEnvironment& extra,
                                  qint64 microssegundos, QByteArray* saida = nullptr)
{
    QProcess filho;
    QByteArray lido;
    if (!Iniciar(filho, filtro, extra) || !LerAte(filho, INICIO, lido)) {
        Matar(filho);
        if (saida)
            *saida = lido;
        return false;
    }
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.nsecsElapsed() / 1000 < microssegundos) {
        const qint64 falta = microssegundos - relogio.nsecsElapsed() / 1000;
        if (falta > 2000)
            QThread::usleep(static_cast<unsigned long>(falta - 1000));
    }
    Matar(filho);
    lido += filho.readAll();
    if (saida)
        *saida = lido;
    return true;
}

// In the child: its file work starts now.
inline void AnunciarInicio(QElapsedTimer& relogio)
{
    std::fputs(INICIO, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    relogio.start();
}

// In the child: its file work ended.
inline void AnunciarFim(const QElapsedTimer& relogio)
{
    std::printf("%s%lld\n", FIM, static_cast<long long>(relogio.nsecsElapsed() / 1000));
    std::fflush(stdout);
}

// In the child: says it stands at the point and waits to be killed.
[[noreturn]] inline void PararAqui()
{
    std::fputs(PARADO, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    for (;;)
        QThread::sleep(60);
}

// The child's program around the work: the parent's install root and machine settings, a fixed
// clock and the exercise 2025, as a program started anew would have them.
class TAmbienteFilho
{
public:
    explicit TAmbienteFilho(const QDateTime& agora)
    {
        FServicos.Instalar<IConfiguracoesMaquina>(CriarConfiguracoesEmArquivo(
            qEnvironmentVariable("FISCOR_ROOT") + QStringLiteral("/registro.ini")));
        FServicos.FixarRelogio(agora);
        FAno = AtualizaPlataformaRefs(QStringLiteral("2025")).Ok();
        DefinirModoExibir(false);
    }
    bool Ok() const { return FAno; }

private:
    TServicosTeste FServicos;
    bool FAno = false;
};

// What the integrity step of the kill tests writes for a declaration: the name of its bytes, so
// that a test sees whether each integrity file belongs to its declaration.
inline QByteArray ConfDoConteudo(const QString& xml)
{
    return "conf de "
           + QCryptographicHash::hash(retrato_pasta::Ler(xml), QCryptographicHash::Sha1).toHex();
}

inline ResultadoSimples IntegridadeDoConteudo(const QString&, const QString& xml)
{
    QFile f(xml.left(xml.size() - 3) + QStringLiteral("CONF"));
    if (!f.open(QIODevice::WriteOnly))
        return ResultadoSimples::Falha(QStringLiteral("sem conf"));
    f.write(ConfDoConteudo(xml));
    return {};
}

}   // namespace processo_filho
