// The assistant's chat window.

#include "TfrmCorvaneIAGPTView.h"

#include "../ConteudoAssistente.h"
#include "../TCorvaneIAIvuTerminal.h"
#include "../corvane/TCorvaneLogger.h"
#include "ImagensAssistente.h"
#include "TCorvaneIAIvuBrowser.h"
#include "TfrmCorvaneGPTNotificationButton.h"
#include "TfrmCorvaneIAGPTModal.h"

#include <platform/ServicoDialogos.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <atomic>

namespace {

// Runs a chat: the question is shown in an embedded page, sent to the terminal on a pool thread,
// and the answer is added to the same page on the main thread. ShowTip creates the window, the
// first showEvent opens the page, and SendQuestion or the start question leads to SendToTerminal
// and then MostrarResposta. FWaitIA holds the chat to one question at a time, and
// AtualizarControles must follow each change of it. Minimizar swaps the window for a floating
// button, which signals when to restore it.
const QString CATEGORIA = QStringLiteral("gpt");

// Counts the living chats: the constructor adds one, the destructor takes one away, and Vivas
// reads the total.
std::atomic_int& Contador()
{
    static std::atomic_int vivas{0};
    return vivas;
}

QLabel* Imagem(const QPixmap& figura, const QRect& onde, QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setPixmap(figura);
    l->setGeometry(onde);
    l->setScaledContents(true);
    return l;
}

}   // namespace

TfrmCorvaneIAGPTView::TfrmCorvaneIAGPTView(std::shared_ptr<TCorvaneIAIvuTerminal> terminal,
                                           QString startQuestion, QString defaultLink,
                                           QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FTerminal(std::move(terminal)), FStartQuestion(std::move(startQuestion)),
      FDefaultLink(std::move(defaultLink))
{
    ++Contador();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Fiscor GPT"));
    setFixedSize(437, 593);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    QFont fonte(QStringLiteral("Segoe UI"), 9);
    setFont(fonte);

    Imagem(LogoAssistente(25), QRect(10, 8, 25, 25), this);
    auto* titulo = new QLabel(QStringLiteral("IA tarvel"), this);
    QFont grande = fonte;
    grande.setPointSize(12);
    titulo->setFont(grande);
    titulo->setGeometry(39, 9, 200, 24);
    auto* minimizar = new QToolButton(this);
    minimizar->setText(QStringLiteral("–"));
    minimizar->setAutoRaise(true);
    minimizar->setGeometry(400, 8, 25, 22);
    minimizar->setToolTip(QStringLiteral("Fechar"));
    connect(minimizar, &QToolButton::clicked, this, &TfrmCorvaneIAGPTView::Minimizar);
    btnMinimizar = minimizar;

    auto* centro = new QWidget(this);
    centro->setGeometry(12, 88, 416, 428);
    FBrowser = new TCorvaneIAIvuBrowser(centro);
    FBrowser->setGeometry(0, 0, 416, 428);
    FBrowser->SetOnImageClick([this](const QUrl& url) { TfrmCorvaneIAGPTModal::View(this, url); });

    auto* rodape = new QWidget(this);
    rodape->setGeometry(0, 512, 437, 80);
    memPergunta = new QPlainTextEdit(rodape);
    QFont dez = fonte;
    dez.setPointSize(10);
    memPergunta->setFont(dez);
    memPergunta->setGeometry(10, 6, 364, 52);
    memPergunta->setPlaceholderText(QStringLiteral("Digite sua pergunta"));
    memPergunta->installEventFilter(this);
    connect(memPergunta, &QPlainTextEdit::textChanged, this,
            &TfrmCorvaneIAGPTView::AtualizarControles);
    lblAviso = new QLabel(AvisoPrivacidadeAssistente(), rodape);
    QFont pequena = fonte;
    pequena.setPointSize(8);
    lblAviso->setFont(pequena);
    lblAviso->setStyleSheet(QStringLiteral("color: #666;"));
    lblAviso->setGeometry(10, 60, 364, 17);
    // The enabled and disabled pictures share the same rectangle, and AtualizarControles shows one
    // of them at a time. A QLabel has no click signal, so the event filter watches for the mouse
    // release.
    imgEnviar = Imagem(EnviarAssistente(44, true), QRect(381, 12, 44, 44), rodape);
    imgEnviar->setCursor(Qt::PointingHandCursor);
    imgEnviar->installEventFilter(this);
    imgEnviarDesabilitado = Imagem(EnviarAssistente(44, false), QRect(381, 12, 44, 44), rodape);
    // Runs after the box and both pictures exist, since it uses all three.
    AtualizarControles();

    // Topmost only while the program is the active one.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState estado) {
                const bool ativo = estado == Qt::ApplicationActive;
                if (ativo == bool(windowFlags() & Qt::WindowStaysOnTopHint))
                    return;
                // Changing a window flag hides the window, so its visibility is noted before and
                // restored after. A reduced chat stays hidden.
                const bool visivel = isVisible();
                setWindowFlag(Qt::WindowStaysOnTopHint, ativo);
                if (visivel)
                    show();
            });
}

TfrmCorvaneIAGPTView::~TfrmCorvaneIAGPTView()
{
    // The button would be destroyed with the other children only after this body. Deleting it here
    // takes it off the list first, so Reorganize can close its gap in the stack.
    delete FNotificationButton.data();
    --Contador();
    TCorvaneGPTNotificationButtons::Reorganize();
}

TfrmCorvaneGPTNotificationButton* TfrmCorvaneIAGPTView::BotaoNotificacao() const
{
    return FNotificationButton.data();
}

int TfrmCorvaneIAGPTView::Vivas()
{
    return Contador();
}

TfrmCorvaneIAGPTView*
TfrmCorvaneIAGPTView::ShowTip(const QString& line, const QString& app, const QString& module,
                              const QString& agentName, const QString& question,
                              TParametrosGenericos onCustomParams, const QString& defaultLink,
                              bool minimizado, QWidget* owner)
{
    auto terminal = std::make_shared<TCorvaneIAIvuTerminal>(line, std::move(onCustomParams),
                                                            agentName, module, app);
    auto* chat = new TfrmCorvaneIAGPTView(std::move(terminal), question, defaultLink, owner);
    if (const QScreen* tela = chat->screen())
        chat->move(tela->availableGeometry().center() - chat->rect().center());
    // Shown even when it is to start reduced: the first showEvent opens the page and queues the
    // start question, and a chat never shown would do neither.
    chat->show();
    if (minimizado)
        chat->Minimizar();
    return chat;
}

void TfrmCorvaneIAGPTView::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Restoring the chat or changing its flags shows it again; the page and the start question
    // must not be repeated then.
    if (FAberto)
        return;
    FAberto = true;
    const ResultadoSimples aberto = FBrowser->Open();
    if (!aberto)
        TCorvaneLoggerContext::Debug(CATEGORIA, aberto.Erro());
    // Queued so that the show finishes first. With this as the context, the call is dropped if the
    // chat is destroyed before it runs.
    if (!FStartQuestion.trimmed().isEmpty())
        QTimer::singleShot(0, this, [this] { SendToTerminal(FStartQuestion); });
}

void TfrmCorvaneIAGPTView::closeEvent(QCloseEvent* e)
{
    // Alt+F4 does not close a chat: it lives until the main window goes.
    e->ignore();
}

bool TfrmCorvaneIAGPTView::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == memPergunta && evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && (k->modifiers() & Qt::ControlModifier)) {
            // Ctrl+Enter is consumed even when nothing can be sent, so it never reaches the box; a
            // plain Enter passes on and breaks the line.
            if (imgEnviar->isEnabled())
                SendQuestion();
            return true;
        }
    }
    if (objeto == imgEnviar && evento->type() == QEvent::MouseButtonRelease
        && imgEnviar->isEnabled() && imgEnviar->isVisible()) {
        SendQuestion();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfrmCorvaneIAGPTView::mousePressEvent(QMouseEvent* e)
{
    // Keeps the distance from the window's corner to the cursor. With the window at (100, 50) and
    // a press at (130, 60) it is (30, 10), so a cursor at (230, 160) later puts the window at
    // (200, 150).
    if (e->button() == Qt::LeftButton)
        FArrasto = e->globalPosition().toPoint() - frameGeometry().topLeft();
    QWidget::mousePressEvent(e);
}

void TfrmCorvaneIAGPTView::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton)
        move(e->globalPosition().toPoint() - FArrasto);
    QWidget::mouseMoveEvent(e);
}

void TfrmCorvaneIAGPTView::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    QPainter g(this);
    g.setPen(QColor(192, 192, 192));
    g.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TfrmCorvaneIAGPTView::AtualizarControles()
{
    memPergunta->setEnabled(!FWaitIA);
    // Text made only of spaces counts as empty, and a question still waiting for its answer blocks
    // the next.
    const bool pode = !FWaitIA && !memPergunta->toPlainText().trimmed().isEmpty();
    imgEnviar->setEnabled(pode);
    imgEnviar->setVisible(pode);
    imgEnviarDesabilitado->setVisible(!pode);
}

void TfrmCorvaneIAGPTView::SendQuestion()
{
    const QString pergunta = memPergunta->toPlainText();
    // Tested again here so that the method does not depend on the state of the send picture.
    if (pergunta.trimmed().isEmpty() || FWaitIA)
        return;
    // Asked before the box is cleared, so a refusal leaves the text there to be edited.
    if (ContemCpf(pergunta)
        && !PerguntarSimNao(
            QStringLiteral("A pergunta contém um CPF. Deseja enviá-la assim mesmo?"),
            QStringLiteral("Atenção"), false))
        return;
    memPergunta->clear();
    SendToTerminal(pergunta);
}

void TfrmCorvaneIAGPTView::SendToTerminal(const QString& pergunta)
{
    // Set before anything else, so the controls are already blocked while the page is being
    // updated.
    FWaitIA = true;
    AtualizarControles();
    // The page gets the text prepared by PerguntaParaPagina, while the terminal later gets the
    // question as typed.
    const Resultado<QVariant> mostrada =
        FBrowser->ExecuteJS("corGpt.addMsgUser", {PerguntaParaPagina(pergunta)});
    // A question that could not be shown is not sent. The wait is undone and RespostaMostrada is
    // still emitted, so a listener is not left waiting.
    if (!mostrada) {
        TCorvaneLoggerContext::Debug(CATEGORIA, mostrada.Erro());
        FWaitIA = false;
        AtualizarControles();
        emit RespostaMostrada();
        return;
    }
    QPointer<TfrmCorvaneIAGPTView> eu = this;
    // The worker shares ownership of the terminal, which therefore outlives a chat destroyed while
    // Send is running; the chat itself is only reached through eu.
    std::shared_ptr<TCorvaneIAIvuTerminal> terminal = FTerminal;
    QThreadPool::globalInstance()->start([eu, terminal, pergunta] {
        // Starts as a failure and stays one when Send fails, which makes MostrarResposta show the
        // apology.
        Resultado<QString> html = Resultado<QString>::Falha({});
        const Resultado<QString> resposta = terminal->Send(pergunta, 0);
        if (resposta)
            html = RespostaParaPagina(resposta.Valor());
        // The page and the widgets belong to the main thread, so the answer is handed to qApp, and
        // eu is tested there.
        QMetaObject::invokeMethod(
            qApp,
            [eu, html] {
                if (eu)
                    eu->MostrarResposta(html);
            },
            Qt::QueuedConnection);
    });
}

void TfrmCorvaneIAGPTView::MostrarResposta(const Resultado<QString>& html)
{
    // An answer goes with the session and message ids, read from the terminal now; they belong to
    // this answer because FWaitIA has kept the chat from sending another. A failure passes only
    // the apology, built with the default link.
    const Resultado<QVariant> r =
        html ? FBrowser->ExecuteJS("corGpt.addMsgIA",
                                   {html.Valor(), FTerminal->SessionId(), FTerminal->MessageId()})
             : FBrowser->ExecuteJS("corGpt.addMsgIA", {RespostaDesculpa(FDefaultLink)});
    if (!r)
        TCorvaneLoggerContext::Debug(CATEGORIA, r.Erro());
    // The button still exists after the chat is restored, so FMinimized is what tells whether the
    // user is away from the chat.
    if (FMinimized && FNotificationButton)
        FNotificationButton->Notify();
    // Released even when the page did not take the answer, so the user can ask again.
    FWaitIA = false;
    AtualizarControles();
    emit RespostaMostrada();
}

void TfrmCorvaneIAGPTView::Minimizar()
{
    // Created on the first reduction and then reused, so a place chosen by dragging is kept for
    // the next time.
    if (!FNotificationButton) {
        FNotificationButton = new TfrmCorvaneGPTNotificationButton(this);
        connect(FNotificationButton, &TfrmCorvaneGPTNotificationButton::Restaurar, this,
                &TfrmCorvaneIAGPTView::Restaurar);
    }
    FNotificationButton->show();
    hide();
    FMinimized = true;
}

void TfrmCorvaneIAGPTView::Restaurar()
{
    // A clicked button has already hidden itself; this covers a call that did not come from it.
    if (FNotificationButton)
        FNotificationButton->hide();
    show();
    raise();
    FMinimized = false;
}
