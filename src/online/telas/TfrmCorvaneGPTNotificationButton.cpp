// The reduced chat's floating button.

#include "TfrmCorvaneGPTNotificationButton.h"

#include "ImagensAssistente.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

// The chat's owner: the main window the buttons sit on.
QWidget* JanelaPrincipal(const QWidget* botao)
{
    // Goes up two levels, from the button to its chat and from the chat to its owner. A chat
    // without an owner gives null, and the placement then has nothing to align to.
    const QWidget* chat = botao->parentWidget();
    return chat && chat->parentWidget() ? chat->parentWidget()->window() : nullptr;
}

}   // namespace

// The button is a top-level window of its own although the chat is its parent, so it can show
// while the chat is hidden, and it is destroyed with the chat at the latest.
TfrmCorvaneGPTNotificationButton::TfrmCorvaneGPTNotificationButton(QWidget* chat)
    : QWidget(chat, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(91, 88);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(156, 128, 210));
    setPalette(p);
    imgLogo = new QLabel(this);
    imgLogo->setPixmap(LogoAssistente(80));
    imgLogo->setGeometry(0, 0, 91, 88);
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setCursor(Qt::PointingHandCursor);
    imgLogo->setToolTip(QStringLiteral("Tire suas dúvidas de IRPF com o IA tarvel"));
    // The logo covers the whole button, so it lets the mouse through; otherwise the presses would
    // not go straight to the handlers below. This is also why the cursor and the tip are set again
    // on the button.
    imgLogo->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    setToolTip(imgLogo->toolTip());
    imgAlerta = new QLabel(this);
    imgAlerta->setPixmap(AlertaAssistente(25));
    imgAlerta->setGeometry(1, 0, 25, 25);
    imgAlerta->hide();
    FPiscar.setInterval(800);
    // Each tick of 800 ms swaps full opacity with 100/255, about 39 %.
    connect(&FPiscar, &QTimer::timeout, this,
            [this] { setWindowOpacity(windowOpacity() < 1.0 ? 1.0 : 100.0 / 255.0); });
    FPosicao.setInterval(1000);
    // The timer keeps the placement following the main window, about a second behind it.
    connect(&FPosicao, &QTimer::timeout, this, [this] {
        if (lMove)
            TCorvaneGPTNotificationButtons::Reorganize(QPoint(iIcLeft, iIcTop));
        else
            TCorvaneGPTNotificationButtons::Reorganize();
    });
    FPosicao.start();
    TCorvaneGPTNotificationButtons::Lista().append(this);
}

TfrmCorvaneGPTNotificationButton::~TfrmCorvaneGPTNotificationButton()
{
    // Entries whose button is already gone have turned null and are dropped first. This button
    // still compares equal to its own entry here, since its QPointer is cleared only later in the
    // destruction.
    TCorvaneGPTNotificationButtons::Lista().removeAll(
        QPointer<TfrmCorvaneGPTNotificationButton>());
    TCorvaneGPTNotificationButtons::Lista().removeAll(this);
}

bool TfrmCorvaneGPTNotificationButton::AlertaVisivel() const
{
    return !imgAlerta->isHidden();
}

void TfrmCorvaneGPTNotificationButton::Notify()
{
    FPiscar.start();
    imgAlerta->show();
}

void TfrmCorvaneGPTNotificationButton::PararAlerta()
{
    FPiscar.stop();
    setWindowOpacity(1.0);
    imgAlerta->hide();
}

void TfrmCorvaneGPTNotificationButton::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The first show is placed at once; without this the button would sit elsewhere until the
    // first tick of FPosicao.
    if (FPrimeiraVez && !lMove)
        TCorvaneGPTNotificationButtons::Reorganize();
    FPrimeiraVez = false;
}

void TfrmCorvaneGPTNotificationButton::mousePressEvent(QMouseEvent* e)
{
    FStartPoint = e->globalPosition().toPoint();
    FMoveu = false;
    QWidget::mousePressEvent(e);
}

void TfrmCorvaneGPTNotificationButton::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton) {
        const QPoint agora = e->globalPosition().toPoint();
        // Below the drag distance the movement still counts as a click. Once FMoveu is set, even
        // one pixel moves the button, and FStartPoint advances so that each step adds only the new
        // distance.
        if ((agora - FStartPoint).manhattanLength() >= QApplication::startDragDistance()
            || FMoveu) {
            move(pos() + agora - FStartPoint);
            FStartPoint = agora;
            FMoveu = true;
        }
    }
    QWidget::mouseMoveEvent(e);
}

void TfrmCorvaneGPTNotificationButton::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    if (FMoveu) {
        // A drag only moves the button, which keeps its place from now on.
        lMove = true;
        iIcLeft = x();
        iIcTop = y();
        return;
    }
    // The alert stops and the button hides before the signal, so the chat comes back with nothing
    // left blinking.
    PararAlerta();
    hide();
    emit Restaurar();
}

void TfrmCorvaneGPTNotificationButton::closeEvent(QCloseEvent* e)
{
    // A closed button would leave a reduced chat without its way back.
    e->ignore();
}

QList<QPointer<TfrmCorvaneGPTNotificationButton>>& TCorvaneGPTNotificationButtons::Lista()
{
    static QList<QPointer<TfrmCorvaneGPTNotificationButton>> lista;
    return lista;
}

void TCorvaneGPTNotificationButtons::Reorganize()
{
    // The chat's destructor also calls this, so it can run while the application is ending;
    // nothing is moved then.
    if (QCoreApplication::closingDown())
        return;
    int i = 0;
    for (const auto& botao : std::as_const(Lista())) {
        // Counted before the visibility test, so a hidden button keeps its slot and the others do
        // not shift. With the main window's bottom at 1000 and a height of 88, slot 1 is at 892
        // and slot 2 at 784.
        ++i;
        if (!botao || !botao->isVisible())
            continue;
        const QWidget* janela = JanelaPrincipal(botao);
        if (!janela)
            return;
        const QRect g = janela->frameGeometry();
        const int esquerda = g.left() + g.width() - botao->width() - 20;
        const int topo = g.top() + g.height() - (botao->height() + 20) * i;
        if (botao->x() != esquerda || botao->y() != topo)
            botao->move(esquerda, topo);
    }
}

void TCorvaneGPTNotificationButtons::Reorganize(const QPoint& posicao)
{
    if (QCoreApplication::closingDown())
        return;
    for (const auto& botao : std::as_const(Lista())) {
        if (!botao || !botao->isVisible())
            continue;
        const QWidget* janela = JanelaPrincipal(botao);
        if (!janela)
            return;
        const QRect g = janela->frameGeometry();
        // Needs the main window's right edge beyond 111 pixels (91 + 20). With the edge at 100 the
        // result is −11, and the buttons go back to the stack.
        if (g.left() + g.width() - botao->width() - 20 > 0)
            botao->move(posicao);
        else
            Reorganize();
    }
}
