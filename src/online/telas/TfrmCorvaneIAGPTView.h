#pragma once
// The assistant's chat window "Fiscor GPT": the conversation's page, the question box with its
// send picture (Ctrl+Enter also sends), reduced to a floating button by its minimise button.
// Questions run on the thread pool, one at a time; every change of the window and the page is
// made on the main thread. At most five chat windows live at once.

#include "../TCorvaneIAGPTStratelFacade.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class TCorvaneIAIvuBrowser;
class TCorvaneIAIvuTerminal;
class TfrmCorvaneGPTNotificationButton;

class TfrmCorvaneIAGPTView : public QWidget
{
    Q_OBJECT
public:
    TfrmCorvaneIAGPTView(std::shared_ptr<TCorvaneIAIvuTerminal> terminal, QString startQuestion,
                         QString defaultLink, QWidget* owner);
    ~TfrmCorvaneIAGPTView() override;

    // Makes a chat window (owner: the main window), shows it and, with `minimizado`, reduces it.
    static TfrmCorvaneIAGPTView*
    ShowTip(const QString& line, const QString& app, const QString& module,
            const QString& agentName, const QString& question, TParametrosGenericos onCustomParams,
            const QString& defaultLink, bool minimizado, QWidget* owner);
    // The chat windows alive now.
    static int Vivas();

    // The send picture's click: the box's text goes as a question (a valid CPF in it is asked
    // about first), and the box empties.
    void SendQuestion();
    // Reduces the window to its floating button; the button's press brings it back.
    void Minimizar();
    void Restaurar();

    bool Aguardando() const { return FWaitIA; }
    bool Minimizado() const { return FMinimized; }
    TCorvaneIAIvuBrowser* Navegador() const { return FBrowser; }
    TfrmCorvaneGPTNotificationButton* BotaoNotificacao() const;

    QPlainTextEdit* memPergunta = nullptr;
    QLabel* imgEnviar = nullptr;
    QLabel* imgEnviarDesabilitado = nullptr;
    QLabel* lblAviso = nullptr;
    QWidget* btnMinimizar = nullptr;

signals:
    // A question ended (answer or apology shown).
    void RespostaMostrada();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void SendToTerminal(const QString& pergunta);
    void AtualizarControles();
    void MostrarResposta(const Resultado<QString>& html);

    TCorvaneIAIvuBrowser* FBrowser = nullptr;
    std::shared_ptr<TCorvaneIAIvuTerminal> FTerminal;
    QString FStartQuestion;
    QString FDefaultLink;
    bool FWaitIA = false;
    bool FMinimized = false;
    bool FAberto = false;
    QPointer<TfrmCorvaneGPTNotificationButton> FNotificationButton;
    QPoint FArrasto;
};
