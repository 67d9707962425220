// The telemetry upload's thread.

#include "TEnvioTelemetria.h"

#include <QFile>
#include <QThread>

TEnvioTelemetria::TEnvioTelemetria() = default;

TEnvioTelemetria::~TEnvioTelemetria()
{
    // A work that never ends is left to the process's end rather than destroyed running.
    if (!Parar())
        (void)FThread.release();
}

void TEnvioTelemetria::Iniciar(TTrabalho trabalho)
{
    if (FThread || !trabalho)
        return;
    FParar = std::make_shared<std::atomic_bool>(false);
    FThread.reset(QThread::create([parar = FParar, trabalho] {
        trabalho(*parar);   // its own connections close with the thread (Tdm)
    }));
    FThread->start();
}

bool TEnvioTelemetria::Parar(int ms)
{
    if (!FThread)
        return true;
    *FParar = true;
    const bool terminou = FThread->wait(QDeadlineTimer(ms));
    if (terminou)
        FThread.reset();
    return terminou;
}

bool TEnvioTelemetria::Rodando() const
{
    return FThread && FThread->isRunning();
}

bool TEnvioTelemetria::SobDepurador()
{
#ifdef Q_OS_LINUX
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    while (!status.atEnd()) {
        const QByteArray linha = status.readLine();
        if (linha.startsWith("TracerPid:"))
            return linha.mid(10).trimmed().toInt() != 0;
    }
    return false;
#else
    return false;
#endif
}
