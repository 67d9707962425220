// The updater's start: its argument, its lock, its target, then the window's transfer.

#include "ExecucaoAtualizador.h"

#include "TFrmPrincipal.h"

#include <platform/ServicoDialogos.h>
#include <platform/TravaInstancia.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

namespace {

void Avisar(IServicoDialogos& dialogos, const QString& texto)
{
    PedidoDialogo p;
    p.tipo = TipoDialogo::Aviso;
    p.titulo = QStringLiteral("Atenção");
    p.texto = texto;
    dialogos.Mostrar(p);
}

}   // namespace

int ExecutarAtualizador(IServicoDialogos& dialogos, const QStringList& argumentos,
                        const TOpcoesAtualizador& opcoes)
{
    if (!TAtualizador::IniciadoPeloLancador(argumentos)) {
        Avisar(dialogos, QStringLiteral("A ferramenta de atualização só pode ser executada "
                                        "internamente pelo Fiscor."));
        return 0;
    }
    // Taken after the launcher check, so a refused start never touches the lock. Being declared
    // before the window, it is destroyed after it, and the window's destructor waits for the
    // transfer; the lock object therefore outlives the download.
    TTravaInstancia trava(opcoes.FNomeTrava.isEmpty() ? TAtualizador::NOME_TRAVA
                                                      : opcoes.FNomeTrava);
    if (!trava.Adquirir())
        return 0;   // an updater is already at work
    // An empty or invalid target ends the run here with its message, before a window or a thread
    // exists.
    const Resultado<TArquivosAtualizacao> arquivos =
        TAtualizador::ArquivosDoDestino(TAtualizador::Destino(argumentos));
    if (!arquivos) {
        Avisar(dialogos, arquivos.Erro());
        return 0;
    }

    QGuiApplication::setApplicationDisplayName(QStringLiteral("Fiscor Auto-Update"));
    TFrmPrincipal janela(dialogos, QUrl(TAtualizador::Endereco(argumentos)), arquivos.Valor());
    QEventLoop laco;
    // Queued, so an Encerrado emitted before exec() still ends the loop; a direct quit() at that
    // point would be lost.
    QObject::connect(&janela, &TFrmPrincipal::Encerrado, &laco, &QEventLoop::quit,
                     Qt::QueuedConnection);
    janela.showMinimized();
    janela.Iniciar();
    // Runs once the loop is turning. The captured references stay valid because exec() holds this
    // function until the window has ended.
    if (opcoes.FAoMostrar)
        QTimer::singleShot(0, &janela, [&janela, &opcoes] { opcoes.FAoMostrar(janela); });
    laco.exec();
    return 0;
}
