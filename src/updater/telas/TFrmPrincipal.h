#pragma once
// The updater's window: the transfer's progress under the updater's picture, "Cancelar", and an
// icon in the notification area while it is minimised. The transfer runs in a thread of its own,
// so the window, the icon and "Cancelar" answer during it.

#include <updater/TAtualizador.h>

#include <QUrl>
#include <QWidget>

#include <atomic>
#include <memory>

class IServicoDialogos;
class QLabel;
class QProgressBar;
class QSystemTrayIcon;
class QThread;
class TMOFlatButton;

class TFrmPrincipal : public QWidget
{
    Q_OBJECT
public:
    TFrmPrincipal(IServicoDialogos& dialogos, const QUrl& endereco,
                  const TArquivosAtualizacao& arquivos, QWidget* pai = nullptr);
    ~TFrmPrincipal() override;

    // Starts the transfer.
    void Iniciar();
    bool Transferindo() const;

signals:
    // The transfer ended: verified and in place, or not (failed or cancelled).
    void Terminou(bool sucesso);
    // The updater's work is over: the program ends.
    void Encerrado();

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void BaixarArquivo();
    void MostrarProgresso(qint64 recebidos, qint64 total);
    void AoTerminar(const ResultadoSimples& resultado);
    // Stops the transfer and waits for its thread (the work file is removed by then).
    void Cancelar();
    void btnCancelarClick();

    IServicoDialogos& FDialogos;
    QUrl FURLDownload;
    TArquivosAtualizacao FArquivos;
    QLabel* FStatus = nullptr;
    QLabel* FBaixando = nullptr;
    QProgressBar* FBarra = nullptr;
    TMOFlatButton* FBtnCancelar = nullptr;
    QSystemTrayIcon* FIcone = nullptr;
    QThread* FTransferencia = nullptr;
    std::atomic<bool> FCancelar{false};
    bool FEncerrado = false;
};
