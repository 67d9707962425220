// Blocking work on a worker thread, the screen kept painted meanwhile.

#include "TrabalhoEmSegundoPlano.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

void ExecutarEmSegundoPlano(const std::function<void()>& trabalho)
{
    std::unique_ptr<QThread> linha(QThread::create([trabalho] {
        if (trabalho)
            trabalho();
    }));
    QEventLoop espera;
    QObject::connect(linha.get(), &QThread::finished, &espera, &QEventLoop::quit);
    linha->start();
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    linha->wait();
}
