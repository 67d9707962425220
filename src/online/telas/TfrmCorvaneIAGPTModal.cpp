// The assistant's image viewer.

#include "TfrmCorvaneIAGPTModal.h"

#include "../corvane/TCorvaneCoreServiceLocator.h"
#include "../corvane/TCorvaneLogger.h"

#include <platform/ServicoDialogos.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QThreadPool>
#include <QToolButton>

namespace {

// Shows one picture in a frameless dialog, downloading it only once the dialog is on screen. View
// builds the dialog and shows it; the first showEvent starts the download on the thread pool, and
// the bytes return to the main thread, where Mostrar decodes them and replaces the activity mark.
// Success or failure ends in the signal ImagemCarregada, unless the viewer has closed by then.
const QString CATEGORIA = QStringLiteral("gpt");

}   // namespace

TfrmCorvaneIAGPTModal::TfrmCorvaneIAGPTModal(const QUrl& url, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), FUrl(url)
{
    setWindowTitle(QStringLiteral("Visualizador de imagem"));
    setFixedSize(900, 600);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    imgImagem = new QLabel(this);
    imgImagem->setGeometry(20, 28, 860, 551);
    imgImagem->setAlignment(Qt::AlignCenter);
    imgImagem->hide();
    btnFechar = new QToolButton(this);
    btnFechar->setText(QStringLiteral("×"));
    btnFechar->setAutoRaise(true);
    btnFechar->setGeometry(877, 6, 15, 15);
    btnFechar->setToolTip(QStringLiteral("Fechar"));
    connect(btnFechar, &QToolButton::clicked, this, &QDialog::reject);
    aiCarregando = new QProgressBar(this);
    aiCarregando->setGeometry(300, 250, 300, 100);
    // A range of 0 to 0 makes the bar show endless activity instead of a percentage.
    aiCarregando->setRange(0, 0);
    aiCarregando->setTextVisible(false);
}

void TfrmCorvaneIAGPTModal::View(QWidget* chat, const QUrl& url)
{
    // The viewer is a local object, destroyed as soon as ExibirJanela returns; a download that
    // ends later finds its QPointer null.
    TfrmCorvaneIAGPTModal visualizador(url, chat);
    if (chat)
        visualizador.move(chat->frameGeometry().center() - visualizador.rect().center());
    Dialogos().ExibirJanela(&visualizador);
}

void TfrmCorvaneIAGPTModal::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once, and the picture is asked for only the first time.
    if (FPedido)
        return;
    FPedido = true;
    // The worker only carries this pointer and the text of the address; it never touches the
    // dialog, which may be gone before the download ends.
    QPointer<TfrmCorvaneIAGPTModal> eu = this;
    const QString url = FUrl.toString(QUrl::FullyEncoded);
    QThreadPool::globalInstance()->start([eu, url] {
        const auto cliente = TCorvaneCoreRestClientFactory::New();
        if (!cliente) {
            TCorvaneLoggerContext::Error(CATEGORIA, QStringLiteral("ECorvaneCoreServiceLocator: ")
                                                        + cliente.Erro());
            QMetaObject::invokeMethod(
                qApp,
                [eu] {
                    if (eu)
                        emit eu->ImagemCarregada(false);
                },
                Qt::QueuedConnection);
            return;
        }
        const Resultado<QByteArray> bytes = cliente.Valor()->Get(url);
        if (!bytes)
            TCorvaneLoggerContext::Error(CATEGORIA, QStringLiteral("EHTTP: ") + bytes.Erro());
        // Posting to qApp runs the function on the main thread, where the dialog is also
        // destroyed, so it cannot vanish between the test of eu and its use.
        QMetaObject::invokeMethod(
            qApp,
            [eu, bytes] {
                if (!eu)
                    return;
                if (bytes)
                    eu->Mostrar(bytes.Valor());
                else
                    emit eu->ImagemCarregada(false);
            },
            Qt::QueuedConnection);
    });
}

void TfrmCorvaneIAGPTModal::Mostrar(const QByteArray& bytes)
{
    const QImage imagem = QImage::fromData(bytes, "JPG");
    // Bytes that do not decode leave the activity mark running and the label hidden, and the
    // signal reports false.
    if (imagem.isNull()) {
        TCorvaneLoggerContext::Error(CATEGORIA,
                                     QStringLiteral("EInvalidGraphic: a imagem não é um JPEG."));
        emit ImagemCarregada(false);
        return;
    }
    // The picture is fitted into 860 by 551 with its proportions kept: 1720 by 1000 becomes 860 by
    // 500. A smaller picture is enlarged in the same way.
    imgImagem->setPixmap(QPixmap::fromImage(
        imagem.scaled(imgImagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    imgImagem->show();
    aiCarregando->hide();
    emit ImagemCarregada(true);
}

void TfrmCorvaneIAGPTModal::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter g(this);
    g.setPen(QColor(192, 192, 192));
    // A one-pixel outline extends one pixel past the rectangle's width and height, so both are
    // reduced by 1 to keep the right and bottom edges inside the window.
    g.drawRect(rect().adjusted(0, 0, -1, -1));
}
