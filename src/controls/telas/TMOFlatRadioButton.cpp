// Flat radio button: the circle, its dot and the exclusivity within parent and group index.

#include "TMOFlatRadioButton.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

// Checks itself on a left release, or already on the press when that brings the focus with the
// pointer over it. Both ways go through SetChecked, which unchecks the direct siblings of the same
// group index and fires clicked. The focus policy follows the state, and the accelerator only asks
// for the focus.
TMOFlatRadioButton::TMOFlatRadioButton(QWidget* parent) : TMOFlatMarcador(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

TMOFlatRadioButton::TMOFlatRadioButton(const QString& caption, QWidget* parent)
    : TMOFlatRadioButton(parent)
{
    SetCaption(caption);
}

void TMOFlatRadioButton::SetChecked(bool valor)
{
    if (valor != FChecked) {
        // Only the checked radio of a group is reached by Tab.
        setFocusPolicy(valor ? Qt::StrongFocus : Qt::ClickFocus);
        // Stored before the siblings are visited. Their SetChecked(false) skips the inner block,
        // so it neither visits siblings in turn nor fires clicked, and by the time this one's
        // signal goes out the group is already settled.
        FChecked = valor;
        if (valor) {
            if (parentWidget()) {
                const auto irmaos =
                    parentWidget()->findChildren<TMOFlatRadioButton*>(Qt::FindDirectChildrenOnly);
                for (TMOFlatRadioButton* r : irmaos) {
                    if (r != this && r->FGroupIndex == FGroupIndex)
                        r->SetChecked(false);
                }
            }
            emit clicked(true);
        }
    }
    update();
}

void TMOFlatRadioButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !isEnabled())
        return;
    FMouseIsDown = false;
    const QPoint p = e->position().toPoint();
    if (p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height() && !FChecked)
        SetChecked(true);
    update();
}

void TMOFlatRadioButton::focusInEvent(QFocusEvent* e)
{
    // Focus gained by Tab or by the accelerator with no button held does not check. After a press
    // that did, the release finds FChecked set and leaves it.
    if ((QGuiApplication::mouseButtons() & Qt::LeftButton) && FMouseInControl)
        SetChecked(true);
    TMOFlatMarcador::focusInEvent(e);
}

void TMOFlatRadioButton::Acelerador()
{
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::ShortcutFocusReason);
}

QRect TMOFlatRadioButton::RetanguloMarca() const
{
    return Layout() == MarcaEsquerda ? QRect(1, 3, 10, 10) : QRect(width() - 11, 3, 10, 10);
}

void TMOFlatRadioButton::DesenharMarca(QPainter& p, const QColor& preenchimento)
{
    const QRect circulo = RetanguloMarca();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(ColorBorder());
    p.setBrush(preenchimento);
    p.drawEllipse(circulo.adjusted(0, 0, -1, -1));
    if (FChecked) {
        const QColor ponto = isEnabled() ? ColorMark() : palette().color(QPalette::Dark);
        p.setPen(ponto);
        p.setBrush(ponto);
        // The 4-pixel dot sits 3 pixels in on each side of the 10-pixel circle: 3 + 4 + 3.
        p.drawEllipse(QRect(circulo.left() + 3, circulo.top() + 3, 4, 4).adjusted(0, 0, -1, -1));
    }
}
