// Flat check box: the box, its six-line tick and the rules that flip it.

#include "TMOFlatCheckBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Flips the checked state on a left release over the widget, on the space bar or on the
// accelerator, all three through SetChecked, which fires clicked and repaints. Hover, focus, press
// and caption live in the base class, whose paintEvent hands DesenharMarca the fill it has already
// chosen.
TMOFlatCheckBox::TMOFlatCheckBox(QWidget* parent) : TMOFlatMarcador(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

TMOFlatCheckBox::TMOFlatCheckBox(const QString& caption, QWidget* parent) : TMOFlatCheckBox(parent)
{
    SetCaption(caption);
}

void TMOFlatCheckBox::SetChecked(bool valor)
{
    // An equal value stops here, so clicked fires only on a real change and a slot that sets the
    // same value again cannot loop.
    if (valor == FChecked)
        return;
    FChecked = valor;
    emit clicked(FChecked);
    update();
}

void TMOFlatCheckBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !isEnabled())
        return;
    FMouseIsDown = false;
    if (FMouseInControl && rect().contains(e->position().toPoint()))
        SetChecked(!FChecked);
    update();
}

void TMOFlatCheckBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && isEnabled()) {
        SetChecked(!FChecked);
        return;
    }
    TMOFlatMarcador::keyPressEvent(e);
}

void TMOFlatCheckBox::Acelerador()
{
    if (focusPolicy() == Qt::NoFocus)
        return;
    setFocus(Qt::ShortcutFocusReason);
    SetChecked(!FChecked);
}

QRect TMOFlatCheckBox::RetanguloMarca() const
{
    // The box stays one pixel off the edge: at width 121 the right-hand one covers columns 109 to
    // 119.
    return Layout() == MarcaEsquerda ? QRect(1, 3, 11, 11) : QRect(width() - 12, 3, 11, 11);
}

void TMOFlatCheckBox::DesenharMarca(QPainter& p, const QColor& preenchimento)
{
    const QRect caixa = RetanguloMarca();
    p.fillRect(caixa, preenchimento);
    if (FChecked) {
        static constexpr int LINHAS[6][4] = {{2, 4, 6, 8}, {2, 5, 5, 8}, {2, 6, 5, 9},
                                             {8, 2, 4, 6}, {8, 3, 4, 7}, {8, 4, 5, 7}};
        p.setPen(isEnabled() ? ColorMark() : palette().color(QPalette::Dark));
        for (const auto& l : LINHAS) {
            p.drawLine(caixa.topLeft() + QPoint(l[0], l[1]), caixa.topLeft() + QPoint(l[2], l[3]));
        }
    }
    p.setPen(ColorBorder());
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the shrink.
    p.drawRect(caixa.adjusted(0, 0, -1, -1));
}
