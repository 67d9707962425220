#pragma once
// The launcher's question window, shown when a newer version exists and an installer of an
// earlier start is still in the Update folder: "&Sim" downloads and runs the new one, "&Não"
// starts the main program. The window has no close button: the two buttons are the way out.

#include <QDialog>

#include <functional>

class QLabel;
class TMOFlatButton;

class TfrmAutoUpdate : public QDialog
{
    Q_OBJECT
public:
    // `pastaDados`: where IMAGENS/Fiscor02.jpg may be. `sim` answers true when the launcher's
    // work is done (the window closes), false to ask again.
    TfrmAutoUpdate(const QString& pastaDados, std::function<bool()> sim, std::function<void()> nao,
                   QWidget* pai = nullptr);

    void reject() override;   // Esc does not leave the window

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void btnSimClick();
    void btnNaoClick();
    // The question's labels and buttons, or the wait message in their place.
    void MostrarPergunta(bool mostrar);

    QString FPastaDados;
    std::function<bool()> FSim;
    std::function<void()> FNao;
    QLabel* FImagem = nullptr;
    QWidget* FPergunta = nullptr;
    QLabel* FMensagem = nullptr;
    TMOFlatButton* FBtnSim = nullptr;
    TMOFlatButton* FBtnNao = nullptr;
};
