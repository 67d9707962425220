// Panel button: colour states of enter, press, release and leave, and clicks only while enabled.

#include "TMOButton.h"

#include <QMouseEvent>
#include <QPainter>

TMOButton::TMOButton(QWidget* parent) : QFrame(parent)
{
    BackColorMouseEnter = QColor(26, 179, 148);
    BackColorMouseUP = QColor(26, 179, 148);
    // These two colours are copied from the palette once; a later palette change does not reach
    // them.
    FontColorMouseLeave = palette().color(QPalette::WindowText);
    FontColorDisable = palette().color(QPalette::Disabled, QPalette::Text);
    FCorFonte = FontColorMouseLeave;
    setFrameShape(QFrame::NoFrame);
    resize(95, 30);
    // Qt skips clearing the background for this attribute, so paintEvent must fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TMOButton::TMOButton(const QString& caption, QWidget* parent) : TMOButton(parent)
{
    FCaption = caption;
}

void TMOButton::SetEnabled(bool habilitado)
{
    FEnabled = habilitado;
    // The button starts from its resting look even with the mouse already over it; the hover
    // colours wait for the next enter event.
    if (habilitado)
        Aplicar(BackColorMouseLeave, palette().color(QPalette::WindowText));
    else
        Aplicar(BackColorDisable, FontColorDisable);
}

void TMOButton::Aplicar(const QColor& fundo, const QColor& fonte)
{
    FCorFundo = fundo;
    FCorFonte = fonte;
    update();
}

void TMOButton::enterEvent(QEnterEvent* e)
{
    QFrame::enterEvent(e);
    FEnabled ? Aplicar(BackColorMouseEnter, FontColorMouseEnter)
             : Aplicar(BackColorDisable, FontColorDisable);
}

void TMOButton::leaveEvent(QEvent* e)
{
    QFrame::leaveEvent(e);
    FEnabled ? Aplicar(BackColorMouseLeave, FontColorMouseLeave)
             : Aplicar(BackColorDisable, FontColorDisable);
}

void TMOButton::mousePressEvent(QMouseEvent* e)
{
    // Any mouse button sets the flag; the left-button test waits until the release.
    FPressionado = true;
    FEnabled ? Aplicar(BackColorMouseDown, FontColorMouseDown)
             : Aplicar(BackColorDisable, FontColorDisable);
    // An accepted press stays here instead of passing on to the parent widget.
    e->accept();
}

void TMOButton::mouseReleaseEvent(QMouseEvent* e)
{
    FEnabled ? Aplicar(BackColorMouseUP, FontColorMouseUP)
             : Aplicar(BackColorDisable, FontColorDisable);
    // A click needs a press that began here and a left release inside; dragging out before letting
    // go gives none.
    const bool clique =
        FPressionado && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    // Cleared before the signal, so a slot finds the press already finished.
    FPressionado = false;
    if (clique && FEnabled)
        emit clicked();
}

void TMOButton::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    // Covers every pixel, as the opaque-paint attribute demands.
    p.fillRect(rect(), FCorFundo);
    p.setPen(FCorFonte);
    p.setFont(font());
    // An "&" in the caption underlines the next letter instead of being drawn.
    p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, FCaption);
    QFrame::paintEvent(e);
}
