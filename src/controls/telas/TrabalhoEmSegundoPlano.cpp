// Long work on a thread of its own behind the cancellable progress window.

#include "TrabalhoEmSegundoPlano.h"

#include "TFrmMOProgresso.h"

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

bool ExecutarEmSegundoPlano(QWidget* pai, const QString& texto,
                            const std::function<void(std::stop_token)>& trabalho)
{
    // The window lives on the heap and is freed here, never by its own close.
    auto janela = std::make_unique<TFrmMOProgresso>(pai);
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->setWindowModality(Qt::ApplicationModal);
    janela->SetTituloProgresso(texto);
    janela->SetValorMaximo(0);
    janela->DefinirTexto(texto);
    janela->show();

    QEventLoop laco;
    auto terminou = std::make_shared<std::atomic_bool>(false);
    std::jthread linha([&trabalho, terminou, &laco](std::stop_token parada) {
        trabalho(parada);
        terminou->store(true);
        QMetaObject::invokeMethod(&laco, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // The Cancel button only raises a flag; it is read here and passed on to the work.
    QTimer vigia;
    vigia.setInterval(100);
    QObject::connect(&vigia, &QTimer::timeout, &laco, [&] {
        if (janela->Cancelar())
            linha.request_stop();
    });
    vigia.start();
    if (!terminou->load())
        laco.exec();
    vigia.stop();
    const bool cancelado = linha.get_stop_token().stop_requested();
    linha.join();
    janela->hide();
    return !cancelado;
}
