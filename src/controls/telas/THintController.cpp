// Hint controller of the typed edit boxes: the wait, the hint window and its resets.

#include "THintController.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QTimer>

THintController& THintController::Controller()
{
    static THintController* c = new THintController;   // lives as long as the program
    return *c;
}

THintController::THintController()
{
    FTimer = new QTimer(this);
    FTimer->setInterval(BaseShowHintDelay);
    connect(FTimer, &QTimer::timeout, this, &THintController::DoTimer);
}

void THintController::AddControl(QWidget* controle, THintProc hint)
{
    // The two lists run in parallel: a control and its callback share one index, so entries must
    // be added and removed in pairs.
    FControls.append(controle);
    FHintProcs.append(std::move(hint));
}

void THintController::RemoveControl(QWidget* controle)
{
    // A control that is leaving must not stay captive, or the next tick would look up a hint for
    // it.
    if (FCaptive == controle)
        ResetCaptive();
    // Goes backwards so that a removal does not shift the entries still to be visited. Entries
    // whose widget was destroyed are cleared out on the way.
    for (qsizetype i = FControls.size() - 1; i >= 0; --i) {
        if (FControls[i] == controle || FControls[i].isNull()) {
            FControls.removeAt(i);
            FHintProcs.removeAt(i);
        }
    }
}

void THintController::CheckMouseMove(QWidget* sender)
{
    if (sender != FCaptive)
        ResetCaptive();
    // Further moves over the same box change nothing, so the wait counts from the first move and
    // is not restarted by each one.
    if (!FCaptive) {
        FCaptive = sender;
        FCurStatus = 1;
        FTimer->start();
    }
}

void THintController::ResetCaptive()
{
    FTimer->stop();
    FTimer->setInterval(BaseShowHintDelay);
    FCounter = 0;
    // Status 0 is idle, 1 is waiting and 2 is shown; the window is hidden only from status 2.
    if (FCurStatus == 2 && FJanela)
        FJanela->hide();
    FCaptive = nullptr;
    FCurStatus = 0;
}

void THintController::DoTimer()
{
    if (FCurStatus != 1)
        return;
    // The first tick, at 300 ms, only raises the counter from 0 to 1; the second, at 600 ms, asks
    // for the hint.
    if (FCounter > 0)
        DisplayHint(FCaptive);
    else
        ++FCounter;
}

void THintController::DisplayHint(QWidget* controle)
{
    FCounter = 0;
    const qsizetype i = FControls.indexOf(controle);
    // A captive destroyed during the wait arrives as null and could match a dead entry, hence the
    // null test. The callback decides by returning true; a refusal frees the captive, so the next
    // move starts a new wait.
    if (controle && i >= 0 && FHintProcs[i] && FHintProcs[i](QCursor::pos())) {
        FCurStatus = 2;
        FTimer->stop();
    } else {
        ResetCaptive();
    }
}

void THintController::Exibir(const QRect& retangulo, const QString& texto)
{
    // The window is built on first use and then reused with a new text and rectangle.
    if (!FJanela) {
        FJanela = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        FJanela->setAutoFillBackground(true);
        QPalette p = FJanela->palette();
        p.setColor(QPalette::Window, QColor(0, 255, 255));
        p.setColor(QPalette::WindowText, Qt::black);
        FJanela->setPalette(p);
        FJanela->setFrameShape(QFrame::Box);
        FJanela->setWordWrap(true);
        FJanela->setTextFormat(Qt::PlainText);
        FJanela->setMargin(0);
        FJanela->installEventFilter(this);
        // Without tracking, moves would reach the filter only while a mouse button is held.
        FJanela->setMouseTracking(true);
    }
    FJanela->setText(texto);
    FJanela->setGeometry(retangulo);
    FJanela->show();
}

bool THintController::HintVisivel() const
{
    return FJanela && FJanela->isVisible();
}

QString THintController::TextoHint() const
{
    return FJanela ? FJanela->text() : QString();
}

bool THintController::eventFilter(QObject* objeto, QEvent* e)
{
    // The mouse on the hint window itself hides it.
    if (objeto == FJanela && e->type() == QEvent::MouseMove)
        ResetCaptive();
    // The base filter returns false, so the label still receives the event.
    return QObject::eventFilter(objeto, e);
}
