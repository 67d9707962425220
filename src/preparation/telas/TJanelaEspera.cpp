/*
 * Shows a frameless, always-on-top window with one line of text and puts the wait cursor on for as
 * long as the object lives. The constructor does everything, including showing and painting, and
 * the destructor takes the cursor back.
 */
#include "TJanelaEspera.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

TJanelaEspera::TJanelaEspera(const QString& texto, const QColor& fundo, const QFont& fonte,
                             QWidget* pai)
    : QWidget(pai, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), FFundo(fundo)
{
    setObjectName(QStringLiteral("frmEspera"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    lblTexto = new QLabel(texto, this);
    lblTexto->setObjectName(QStringLiteral("lblEspera"));
    lblTexto->setFont(fonte);
    lblTexto->adjustSize();
    // A text 400 pixels wide gives a 440-pixel window with the text at x = 10; one of 300 keeps
    // the minimum of 420 and starts at 55.
    const int largura = qMax(420, lblTexto->width() + 40);
    setFixedSize(largura, 150);
    lblTexto->move(lblTexto->width() + 40 > 420 ? 10 : 55, height() / 2 - lblTexto->height() / 2);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    // Qt stacks override cursors, so this call needs exactly one restore, which the destructor
    // makes.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    show();
    // The caller usually keeps the thread busy from here on, so pending events are handled now to
    // let the window appear first.
    QApplication::processEvents();
}

TJanelaEspera::~TJanelaEspera()
{
    QApplication::restoreOverrideCursor();
}

void TJanelaEspera::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), FFundo);
    p.setPen(QPen(Qt::black, 2));
    // The rectangle is inset so that the 2-pixel pen stays inside the widget.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}
