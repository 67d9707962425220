#pragma once
// The telemetry upload of one run: the work (the online services') runs once on a thread of its
// own with its own database connection; closing asks it to stop and waits for it, at most a
// bounded time, before the data module goes.

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

class TEnvioTelemetria
{
public:
    // The upload: it should return soon once `parar` turns true.
    using TTrabalho = std::function<void(const std::atomic_bool& parar)>;

    TEnvioTelemetria();
    ~TEnvioTelemetria();
    TEnvioTelemetria(const TEnvioTelemetria&) = delete;
    TEnvioTelemetria& operator=(const TEnvioTelemetria&) = delete;

    // Starts the work on its thread (once; nothing without a work).
    void Iniciar(TTrabalho trabalho);
    // Asks the work to stop and waits for it at most `ms`; true when it ended.
    bool Parar(int ms = 5000);
    bool Rodando() const;

    // True when a debugger traces this process.
    static bool SobDepurador();

private:
    std::shared_ptr<std::atomic_bool> FParar;
    std::unique_ptr<QThread> FThread;
};
