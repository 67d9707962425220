// Start-up probe of the program users run: loaded before the program (LD_PRELOAD), it writes to
// the error output, in milliseconds from the application's creation, each stop of the GUI
// thread's event loop longer than 80 ms, the first show and paint of each window, and each mouse
// press the windows receive. With SONDA_CLIQUE set, it writes the centre of the main window's
// "Menu" button to that file when the window shows (the click is sent by scripts/medir-inicio.sh).
//
// Build: g++ -std=c++20 -O1 -fPIC -shared scripts/SondaInicio.cpp -o /tmp/libsonda.so \
//            $(pkg-config --cflags --libs Qt6Widgets)

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

QElapsedTimer g_relogio;

void Escrever(const QString& texto)
{
    std::fprintf(stderr, "SONDA %7lld ms: %s\n", static_cast<long long>(g_relogio.elapsed()),
                 qPrintable(texto));
}

class TSonda final : public QObject
{
public:
    TSonda()
    {
        FTimer.setInterval(10);
        connect(&FTimer, &QTimer::timeout, this, [this] {
            const qint64 agora = g_relogio.elapsed();
            if (agora - FUltimo > 80)
                Escrever(QStringLiteral("laço parado %1 ms").arg(agora - FUltimo));
            FUltimo = agora;
        });
        FUltimo = g_relogio.elapsed();
        FTimer.start();
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* w = qobject_cast<QWidget*>(objeto);
        const bool janela = w && w->isWindow();
        switch (evento->type()) {
        case QEvent::Show:
            if (janela) {
                Escrever(QStringLiteral("mostrada %1 '%2'").arg(QString::fromLatin1(
                                                                    w->metaObject()->className()),
                                                                w->windowTitle()));
                AnotarBotao(w);
            }
            break;
        case QEvent::Hide:
            if (janela)
                Escrever(QStringLiteral("escondida %1").arg(
                    QString::fromLatin1(w->metaObject()->className())));
            break;
        case QEvent::Paint:
            if (janela && !FPintadas.contains(objeto)) {
                FPintadas.insert(objeto);
                Escrever(QStringLiteral("primeira pintura %1 %2x%3")
                             .arg(QString::fromLatin1(w->metaObject()->className()))
                             .arg(w->width())
                             .arg(w->height()));
            }
            break;
        case QEvent::MouseButtonPress:
            if (qobject_cast<QWindow*>(objeto))
                Escrever(QStringLiteral("clique recebido"));
            break;
        default: break;
        }
        return false;
    }

private:
    void AnotarBotao(QWidget* janela)
    {
        const QString arquivo = qEnvironmentVariable("SONDA_CLIQUE");
        if (arquivo.isEmpty() || janela->width() < 800)
            return;
        QTimer::singleShot(100, janela, [janela, arquivo] {
            const auto* botao = janela->findChild<QWidget*>(QStringLiteral("btnMenu"));
            if (!botao)
                return;
            const QPoint c = botao->mapToGlobal(botao->rect().center());
            QFile f(arquivo);
            if (f.open(QIODevice::WriteOnly))
                f.write(QStringLiteral("%1 %2\n").arg(c.x()).arg(c.y()).toLatin1());
        });
    }

    QTimer FTimer;
    qint64 FUltimo = 0;
    QSet<QObject*> FPintadas;
};

void Iniciar()
{
    g_relogio.start();
    qApp->installEventFilter(new TSonda);
}

}   // namespace

Q_COREAPP_STARTUP_FUNCTION(Iniciar)
