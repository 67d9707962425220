// The start of the main program and its start protocol.

#include "EntradaPrograma.h"

#include "TfrmMOPrincipal.h"
#include "TfrmSplashScreen.h"

#include <common/Log.h>
#include <data/Tdm.h>
#include <platform/Identidade.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>
#include <platform/TravaInstancia.h>
#include <preparation/manutencao/TTransferenciaValores.h>
#include <registry/TCargaContribuintesRFB.h>
#include <shell/ExercicioInicial.h>
#include <shell/MontagemServicos.h>
#include <simulation/unificacao/TRetomadaOperacoes.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLocale>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// Starts the program and keeps it to one visible copy. ExecutarFiscor looks for the instance lock,
// checks the start argument, runs the splash screen with its start-up work, takes the lock and
// then runs either the caller's window or the main one. A second copy finds the lock and sends
// this request over a local socket whose name both sides derive from the lock name, so they must
// agree on it. Termination signals reach the event loop through a socket pair and end it as a
// normal quit.
const QByteArray PEDIDO_MOSTRAR = "mostrar\n";

// Asks the running copy to raise its window; quiet when nobody answers.
void PedirParaMostrar(const QString& nomeTrava)
{
    QLocalSocket s;
    s.connectToServer(NomeCanalJanela(nomeTrava));
    // Each wait is bounded to one second, so a running copy that hangs delays this one by about
    // two seconds at most.
    if (!s.waitForConnected(1000))
        return;
    s.write(PEDIDO_MOSTRAR);
    s.waitForBytesWritten(1000);
    s.disconnectFromServer();
}

#ifdef Q_OS_UNIX
// The signal handler writes to end 1 and the event loop reads from end 0; -1 means the pair has
// not been made yet.
int g_sinal[2] = {-1, -1};

// A signal can arrive in the middle of almost any code, so the handler only calls write, which
// POSIX allows there. The Qt work waits for the notifier.
void AoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_sinal[1], &c, 1);
}
#endif

// A termination request (SIGTERM, SIGINT) ends the loop as a quit request.
class TPedidoEncerrar
{
public:
    TPedidoEncerrar()
    {
#ifdef Q_OS_UNIX
        // The pair is made once and reused by a later object. If it cannot be made, no handler is
        // installed and FNotificador stays null, which tells the destructor there is nothing to
        // restore.
        if (g_sinal[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_sinal) != 0)
            return;
        FNotificador = new QSocketNotifier(g_sinal[0], QSocketNotifier::Read);
        QObject::connect(FNotificador, &QSocketNotifier::activated, [] {
            char c = 0;
            // The byte must be taken out, or the notifier would keep firing for the same signal.
            [[maybe_unused]] const ssize_t n = ::read(g_sinal[0], &c, 1);
            QCoreApplication::quit();
        });
        // The handlers are installed last, once the pair and the notifier exist. SA_RESTART lets
        // many interrupted system calls resume instead of failing, and the previous actions are
        // kept for the destructor.
        struct sigaction sa = {};
        sa.sa_handler = AoSinal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, &FTermAntes);
        sigaction(SIGINT, &sa, &FIntAntes);
#endif
    }
    ~TPedidoEncerrar()
    {
#ifdef Q_OS_UNIX
        if (FNotificador) {
            // The earlier actions come back before the notifier goes, so no new signal is sent to
            // a pair nobody reads.
            sigaction(SIGTERM, &FTermAntes, nullptr);
            sigaction(SIGINT, &FIntAntes, nullptr);
            delete FNotificador;
        }
#endif
    }

private:
#ifdef Q_OS_UNIX
    QSocketNotifier* FNotificador = nullptr;
    struct sigaction FTermAntes = {};
    struct sigaction FIntAntes = {};
#endif
};

// Raises the window when another copy asks, through the local channel of the lock.
void OuvirPedidos(QLocalServer& canal, const QString& nomeTrava, QWidget* janela)
{
    // On Unix a crashed copy leaves its socket file behind, and listen would then fail because the
    // name is taken.
    QLocalServer::removeServer(NomeCanalJanela(nomeTrava));
    // QPointer turns null when the window is destroyed, so a late request is ignored instead of
    // reaching a dead window.
    QPointer<QWidget> guarda(janela);
    QObject::connect(&canal, &QLocalServer::newConnection, &canal, [&canal, guarda] {
        while (QLocalSocket* s = canal.nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::readyRead, s, [s, guarda] {
                if (s->readAll().contains("mostrar") && guarda) {
                    guarda->showNormal();
                    guarda->showMaximized();
                    guarda->raise();
                    guarda->activateWindow();
                }
            });
            // The socket frees itself through the event loop once the other side hangs up.
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    // Without the channel the program still runs; only the raising of its window by another copy
    // is lost.
    if (!canal.listen(NomeCanalJanela(nomeTrava)))
        RegistrarLog(QStringLiteral("Fiscorv25"), QStringLiteral("Canal da janela"),
                     canal.errorString());
}

// The run of a main window given by the program.
int ExecutarJanela(const TOpcoesEntrada& opcoes, const QString& nomeTrava)
{
    const std::unique_ptr<QWidget> janela = opcoes.FJanela();
    if (!janela)
        return 0;
    // Declared after the window, the channel is destroyed before it.
    QLocalServer canal;
    OuvirPedidos(canal, nomeTrava, janela.get());
    janela->show();
    QWidget* mostrada = janela.get();
    // A zero timer fires only once the loop in exec is running, so the callback gets a window
    // already shown. The options are captured by reference and must live until exec returns.
    if (opcoes.FAoMostrarJanela)
        QTimer::singleShot(0, mostrada,
                           [mostrada, &opcoes] { opcoes.FAoMostrarJanela(*mostrada); });
    return QApplication::exec();
}

}   // namespace

// The lock name joins user and argument, so different users, or different arguments, do not block
// each other.
QString NomeTravaPadrao(const QString& argumento)
{
    return NomeUsuarioSistema() + argumento;
}

// The SHA-1 digest gives 40 hex digits, so with its 7-character prefix the name is always 47
// characters long.
QString NomeCanalJanela(const QString& nomeTrava)
{
    // A name fit for a socket file whatever the user name holds.
    return QStringLiteral("fiscor-")
           + QString::fromLatin1(
               QCryptographicHash::hash(nomeTrava.toUtf8(), QCryptographicHash::Sha1).toHex());
}

TGanchosInicio GanchosInicioPadrao()
{
    TGanchosInicio ganchos;
    ganchos.CarregarContribuintes = [](const TExercicio& exercicio, IProgresso& progresso) {
        const ResultadoSimples r = TCargaContribuintesRFB::CarregaContribuintesRFB(
            exercicio.Exercicio(), false, &progresso);
        // A failed load is logged and the start goes on.
        if (!r)
            RegistrarLog(QStringLiteral("EntradaPrograma"),
                         QStringLiteral("CarregarContribuintes"),
                         QStringLiteral("Erro : ") + r.Erro());
    };
    ganchos.RetomarOperacoes = [](const TExercicio& exercicio) {
        // The operations of TRetomadaOperacoes are resumed before the interrupted transfer, and
        // their messages keep that order for the user.
        QStringList mensagens = TRetomadaOperacoes(exercicio, exercicio.Pasta()).RetomarTodas();
        mensagens += TTransferenciaValores(exercicio).RetomarInterrompida();
        return mensagens;
    };
    return ganchos;
}

int ExecutarFiscor(const QStringList& argumentos, const TOpcoesEntrada& opcoes)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString nomeTrava =
        opcoes.FNomeTrava.isEmpty() ? NomeTravaPadrao(opcoes.FArgumento) : opcoes.FNomeTrava;

    // The lock is looked at before the argument, so opening the program directly while it runs
    // raises the window instead of showing the error below.
    if (TTravaInstancia::Existe(nomeTrava)) {
        PedirParaMostrar(nomeTrava);
        MostrarInformacao(QStringLiteral("O Aplicativo já se encontra em execução"));
        return 0;
    }
    // The size test comes first because at(1) needs a second element; element 0 is the program's
    // own name.
    if (argumentos.size() < 2 || argumentos.at(1) != opcoes.FArgumento) {
        MostrarErro(QStringLiteral("Esse aplicativo não pode ser aberto diretamente. Utilize, "
                                   "para isso, o aplicativo Fiscor.exe."));
        return 0;
    }
#ifdef Q_OS_WIN
    // The program's title on the task bar.
    QGuiApplication::setApplicationDisplayName(Titulo());
#endif
    // Elsewhere the desktop adds the display name to every window's title ("Atenção — Fiscor -
    // Versão ..."), which cuts the short titles of the message boxes; the main window carries
    // the title itself.

    TPedidoEncerrar pedidoEncerrar;
    // The data module is declared outside the inner block, so it outlives the splash screen and
    // the windows made in it.
    Tdm dados(opcoes.FEsperas);
    if (opcoes.FPrepararDados)
        opcoes.FPrepararDados(dados);
    {
        TfrmSplashScreen splash(EscolherExercicioInicial(), opcoes.FGanchos,
                                opcoes.FFecharSplashMs);
        splash.exec();
        // Both a splash closed before its work ran and a work that asked to end stop here, before
        // the lock is taken.
        if (!splash.Executado() || splash.Trabalho().EncerrarPedido())
            return 0;
        VerificarServicosExigidos(ServicosPrograma());
        if (const QStringList ausentes = VerificarRecursosEmbutidos(); !ausentes.isEmpty())
            MostrarErro(MensagemRecursosAusentes(ausentes));
        ProtegerSegredosDaMaquina();
        // The lock object belongs to this block and stays alive until the window's loop has ended.
        TTravaInstancia trava(nomeTrava);
        trava.Adquirir();   // a copy that lost the race runs on, as the start protocol lets it

        if (opcoes.FJanela)
            return ExecutarJanela(opcoes, nomeTrava);

        TOpcoesPrincipal op;
        op.FPastaPrograma = opcoes.FPastaPrograma;
        op.FCaminhoIrpfAtual = splash.Trabalho().CaminhoIrpfAtual();
        op.FIntervaloNoticiasMs = opcoes.FIntervaloNoticiasMs;
        TfrmMOPrincipal principal(op);
        if (principal.EncerrarPedido())
            return 0;

        // The same channel protocol as OuvirPedidos, here for the main window; a change to one
        // belongs in the other too.
        QLocalServer canal;
        QLocalServer::removeServer(NomeCanalJanela(nomeTrava));
        QPointer<TfrmMOPrincipal> janela(&principal);
        QObject::connect(&canal, &QLocalServer::newConnection, &canal, [&canal, janela] {
            while (QLocalSocket* s = canal.nextPendingConnection()) {
                QObject::connect(s, &QLocalSocket::readyRead, s, [s, janela] {
                    if (s->readAll().contains("mostrar") && janela) {
                        janela->showNormal();
                        janela->showMaximized();
                        janela->raise();
                        janela->activateWindow();
                    }
                });
                QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        if (!canal.listen(NomeCanalJanela(nomeTrava)))
            RegistrarLog(QStringLiteral("Fiscorv25"), QStringLiteral("Canal da janela"),
                         canal.errorString());

        // Closing the main window ends the loop explicitly, whatever other windows are open.
        QObject::connect(&principal, &TfrmMOPrincipal::Fechada, qApp,
                         [] { QCoreApplication::quit(); });
        principal.show();
        if (opcoes.FAoMostrar)
            QTimer::singleShot(0, &principal,
                               [&principal, &opcoes] { opcoes.FAoMostrar(principal); });
        const int status = QApplication::exec();
        // Finalizar runs after the loop has ended but while the window and the data module still
        // exist.
        principal.Finalizar();
        return status;
    }
}
