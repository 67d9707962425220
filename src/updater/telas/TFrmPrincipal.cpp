// The updater's window and its background transfer.

#include "TFrmPrincipal.h"

#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QSystemTrayIcon>
#include <QThread>

#include <mutex>

// Stays outside the unnamed namespace because Q_INIT_RESOURCE cannot be used inside one.
static void RegistrarRecursosAtualizador()
{
    Q_INIT_RESOURCE(Atualizador);
}

namespace {

constexpr int LARGURA = 476;
constexpr int ALTURA = 301;
const QString TITULO = QStringLiteral("Fiscor Auto-Update");

}   // namespace

TFrmPrincipal::TFrmPrincipal(IServicoDialogos& dialogos, const QUrl& endereco,
                             const TArquivosAtualizacao& arquivos, QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      FDialogos(dialogos), FURLDownload(endereco), FArquivos(arquivos)
{
    // Registers the resources once per process, however many windows are built, and before the
    // first ":/updater/" path below is read.
    static std::once_flag recursos;
    std::call_once(recursos, RegistrarRecursosAtualizador);

    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(TITULO);
    setFixedSize(LARGURA, ALTURA);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    const QPixmap figura(QStringLiteral(":/updater/atualizador.png"));
    setWindowIcon(QIcon(QStringLiteral(":/updater/fiscor.png")));

    auto* imagem = new QLabel(this);
    imagem->setObjectName(QStringLiteral("Image1"));
    imagem->setGeometry(0, 0, LARGURA, 193);
    imagem->setScaledContents(true);
    imagem->setPixmap(figura);

    FStatus = new QLabel(QStringLiteral("Baixando"), this);
    FStatus->setObjectName(QStringLiteral("lblStatus"));
    FStatus->setGeometry(10, 204, 300, 20);
    FBaixando = new QLabel(QStringLiteral("Baixando"), this);
    FBaixando->setObjectName(QStringLiteral("lblBaixando"));
    // Starts at 476 - 10 - 200 = 266, so the label ends at 466, level with the bar (10 + 456) and
    // the Cancelar button.
    FBaixando->setGeometry(LARGURA - 10 - 200, 204, 200, 20);
    FBaixando->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    FBarra = new QProgressBar(this);
    FBarra->setObjectName(QStringLiteral("ProgressBar1"));
    FBarra->setGeometry(10, 230, 456, 17);
    FBarra->setTextVisible(false);
    // An empty range shows a busy bar; MostrarProgresso gives it a real range once the total size
    // is known.
    FBarra->setRange(0, 0);
    FBarra->hide();

    FBtnCancelar = new TMOFlatButton(QStringLiteral("Cancelar"), this);
    FBtnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    FBtnCancelar->setGeometry(LARGURA - 10 - 100, 258, 100, 33);
    connect(FBtnCancelar, &QAbstractButton::clicked, this, [this] { btnCancelarClick(); });

    // Without a notification area no icon is made, and changeEvent then leaves the minimised
    // window as it is. windowIcon() must already be set here.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        FIcone = new QSystemTrayIcon(windowIcon(), this);
        FIcone->setToolTip(TITULO);
        connect(FIcone, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason r) {
                    if (r != QSystemTrayIcon::DoubleClick)
                        return;
                    showNormal();
                    raise();
                    activateWindow();
                });
        FIcone->show();
    }
}

TFrmPrincipal::~TFrmPrincipal()
{
    // The worker calls back through this object, so it has to finish before the members go. The
    // thread is also a child of the window, and a QThread must not be destroyed while running.
    Cancelar();
}

bool TFrmPrincipal::Transferindo() const
{
    return FTransferencia && !FTransferencia->isFinished();
}

void TFrmPrincipal::Iniciar()
{
    BaixarArquivo();
}

void TFrmPrincipal::BaixarArquivo()
{
    // FTransferencia is not reset after a transfer, so a window runs a single one and later calls
    // do nothing.
    if (FTransferencia)
        return;
    FBarra->show();
    FStatus->show();
    FCancelar = false;
    const QUrl endereco = FURLDownload;
    const TArquivosAtualizacao arquivos = FArquivos;
    // The worker gets its own copies of the address and file names. It touches no widget: progress
    // and result are queued to the window's thread, and the callback's return value, false once
    // FCancelar is set, asks the transfer to stop.
    FTransferencia = QThread::create([this, endereco, arquivos] {
        const ResultadoSimples r = TAtualizador::BaixarArquivo(
            endereco, arquivos, [this](qint64 recebidos, qint64 total) {
                QMetaObject::invokeMethod(
                    this, [this, recebidos, total] { MostrarProgresso(recebidos, total); },
                    Qt::QueuedConnection);
                return !FCancelar.load();
            });
        QMetaObject::invokeMethod(
            this, [this, r] { AoTerminar(r); }, Qt::QueuedConnection);
    });
    FTransferencia->setParent(this);
    FTransferencia->start();
}

void TFrmPrincipal::MostrarProgresso(qint64 recebidos, qint64 total)
{
    if (total > 0) {
        FBarra->setRange(0, 1000);
        // Scaled to thousandths: 1 MB of 4 MB gives 250. The cap keeps the bar at its end if more
        // arrives than was announced.
        FBarra->setValue(static_cast<int>(qMin<qint64>(recebidos * 1000 / total, 1000)));
    }
    FStatus->setText(TAtualizador::TextoRecebido(recebidos));
    FBaixando->setText(TAtualizador::TextoPercentual(recebidos, total));
}

void TFrmPrincipal::AoTerminar(const ResultadoSimples& resultado)
{
    // A result still queued when the user cancelled or closed the window is dropped here, so no
    // dialog appears after the end.
    if (FEncerrado)
        return;
    // The result is posted from inside the thread's function, so the thread may still be winding
    // down; this wait is short.
    if (FTransferencia)
        FTransferencia->wait();
    FBarra->setValue(0);
    FBarra->hide();
    FBaixando->setText(QStringLiteral("Finalizado ..."));
    FStatus->setText(QStringLiteral("Download Finalizado ..."));
    if (resultado) {
        emit Terminou(true);
        // Set before close() so that closeEvent neither asks its question nor emits Encerrado a
        // second time.
        FEncerrado = true;
        close();
        emit Encerrado();
        return;
    }
    if (FCancelar) {
        emit Terminou(false);
        return;
    }
    PedidoDialogo p;
    p.tipo = TipoDialogo::Erro;
    p.titulo = QStringLiteral("Atenção");
    p.texto = resultado.Erro();
    // After a failure the window stays open and Encerrado is not emitted; the user's closing it
    // ends the run, without a question because nothing is transferring.
    FDialogos.Mostrar(p);
    emit Terminou(false);
}

void TFrmPrincipal::Cancelar()
{
    // The flag must be set before the wait, which blocks the window's thread until the transfer
    // returns. The worker only queues its calls and never waits for this thread, so the two cannot
    // block each other.
    FCancelar = true;
    if (FTransferencia)
        FTransferencia->wait();
}

void TFrmPrincipal::btnCancelarClick()
{
    Cancelar();
    FEncerrado = true;
    close();
    emit Encerrado();
}

void TFrmPrincipal::closeEvent(QCloseEvent* e)
{
    // Only a running transfer is worth a question, with Nao as the default. Any answer but Sim
    // keeps the window open and the transfer going.
    if (!FEncerrado && Transferindo()) {
        PedidoDialogo p;
        p.tipo = TipoDialogo::Pergunta;
        p.titulo = QStringLiteral("Fiscor Updater");
        p.texto = QStringLiteral("Download em progresso. Deseja cancelar e fechar o Fiscor "
                                 "Updater ?");
        p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
        p.padrao = RespostaDialogo::Nao;
        if (FDialogos.Mostrar(p) != RespostaDialogo::Sim) {
            e->ignore();
            return;
        }
        Cancelar();
    }
    e->accept();
    // Tested again because the transfer may have ended while the question was up, in which case
    // AoTerminar has already emitted Encerrado.
    if (!FEncerrado) {
        FEncerrado = true;
        emit Encerrado();
    }
}

void TFrmPrincipal::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Restoring the window also arrives as a state change, hence the isMinimized() test. The
    // hide() below is queued so that it runs after this event has been handled.
    if (e->type() != QEvent::WindowStateChange || !isMinimized() || !FIcone)
        return;
    // Minimised, the updater lives in the notification area.
    QMetaObject::invokeMethod(
        this, [this] { hide(); }, Qt::QueuedConnection);
    FIcone->showMessage(TITULO, QStringLiteral("Baixando a atualização do Fiscor."),
                        QSystemTrayIcon::Information, 3000);
}
