#pragma once
// The assistant's image viewer: the picture of an answer, fetched on the thread pool by the
// maker framework's REST client; while it loads (or when it fails, logged) the activity mark
// runs and the close button closes the viewer.

#include <QDialog>
#include <QUrl>

class QLabel;
class QProgressBar;
class QToolButton;

class TfrmCorvaneIAGPTModal : public QDialog
{
    Q_OBJECT
public:
    TfrmCorvaneIAGPTModal(const QUrl& url, QWidget* parent = nullptr);

    // Shows the viewer modally over the chat window and frees it when it closes.
    static void View(QWidget* chat, const QUrl& url);

    QLabel* imgImagem = nullptr;
    QToolButton* btnFechar = nullptr;
    QProgressBar* aiCarregando = nullptr;

signals:
    void ImagemCarregada(bool ok);

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Mostrar(const QByteArray& bytes);

    QUrl FUrl;
    bool FPedido = false;
};
