// Flat combo box: the frame, the arrow button and the focus strip painted over the platform's box.

#include "TMOFlatComboBox.h"

#include "../CoresDerivadas.h"

#include <QEvent>
#include <QPainter>
#include <QPolygon>

// Paints its own frame and arrow button over what QComboBox draws, and keeps them in step with the
// focus and the dropped-down list. The popup and focus overrides call ReavaliarAtivo, which
// derives FSolidBorder from both conditions and repaints on a change. With advanced colours on,
// the percentage setters and changeEvent run RecalcularCores, which replaces the border and arrow
// background colours with shades of the parent's.
TMOFlatComboBox::TMOFlatComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
}

void TMOFlatComboBox::SetColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
    update();
}

void TMOFlatComboBox::SetUseAdvColors(bool usar)
{
    if (usar == FUseAdvColors)
        return;
    FUseAdvColors = usar;
    RecalcularCores();
    update();
}

void TMOFlatComboBox::SetAdvColorArrowBackground(int p)
{
    // Percentages outside the range are pulled to its ends: 130 is kept as 100, -5 as 0.
    FAdvColorArrowBackground = std::clamp(p, 0, 100);
    RecalcularCores();
    update();
}

void TMOFlatComboBox::SetAdvColorBorder(int p)
{
    FAdvColorBorder = std::clamp(p, 0, 100);
    RecalcularCores();
    update();
}

void TMOFlatComboBox::RecalcularCores()
{
    // With the flag off the colours keep their last values, so switching it off does not bring
    // back the ones held before the derivation.
    if (!FUseAdvColors)
        return;
    const QColor pai = parentWidget()
                           ? parentWidget()->palette().color(parentWidget()->backgroundRole())
                           : palette().color(QPalette::Window);
    FBorderColor = CorDerivada(pai, FAdvColorBorder, SentidoCor::MaisEscura);
    FArrowBackgroundColor = CorDerivada(pai, FAdvColorArrowBackground, SentidoCor::MaisEscura);
}

void TMOFlatComboBox::ReavaliarAtivo()
{
    const bool ativo = FListaAberta || hasFocus();
    if (ativo != FSolidBorder) {
        FSolidBorder = ativo;
        update();
    }
}

void TMOFlatComboBox::showPopup()
{
    // Raised before the base call, so a paint made while the list is opening already shows the
    // arrow pointing up.
    FListaAberta = true;
    ReavaliarAtivo();
    update();
    QComboBox::showPopup();
}

void TMOFlatComboBox::hidePopup()
{
    QComboBox::hidePopup();
    FListaAberta = false;
    ReavaliarAtivo();
    update();
}

void TMOFlatComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    ReavaliarAtivo();
    update();
}

void TMOFlatComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    ReavaliarAtivo();
    update();
}

void TMOFlatComboBox::changeEvent(QEvent* e)
{
    QComboBox::changeEvent(e);
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::PaletteChange)
        RecalcularCores();
    if (e->type() == QEvent::EnabledChange)
        update();
}

QRect TMOFlatComboBox::RetanguloBotao() const
{
    // Both corners are inclusive: at width 100 and FButtonWidth 11 the button covers columns 87 to
    // 99, two more than FButtonWidth.
    return QRect(QPoint(width() - FButtonWidth - 2, 0), QPoint(width() - 1, height() - 1));
}

void TMOFlatComboBox::paintEvent(QPaintEvent* e)
{
    // The base paints first: its painter must have ended before another opens on the widget, and
    // the frame has to land on top.
    QComboBox::paintEvent(e);
    QPainter p(this);
    // Frame: one pixel in the border colour, two in the field's colour inside it.
    const QRect area = rect().adjusted(0, 0, -(FButtonWidth + 1), 0);
    p.setBrush(Qt::NoBrush);
    p.setPen(FBorderColor);
    // At width 100 this right edge falls on column 87, the same column as the button's left edge,
    // so the two share one line.
    p.drawRect(area.adjusted(0, 0, -1, -1));
    p.setPen(Color());
    p.drawRect(area.adjusted(1, 1, -2, -2));
    p.drawRect(area.adjusted(2, 2, -3, -3));

    // Focus strip of a list-only box with the list closed.
    if (!isEditable() && hasFocus() && !FListaAberta) {
        p.setPen(palette().color(QPalette::Highlight));
        p.drawRect(rect().adjusted(3, 3, -(3 + FButtonWidth + 2) - 1, -3 - 1));
    }

    // Arrow button.
    const QRect botao = RetanguloBotao();
    p.fillRect(botao, FArrowBackgroundColor);
    p.setPen(FBorderColor);
    p.drawRect(botao.adjusted(0, 0, -1, -1));
    // For a button at columns 87 to 99 and height 21, cx is 93 and cy is 9; the closed arrow then
    // runs from (91, 9) and (95, 9) down to (93, 11).
    const int cx = botao.left() + botao.width() / 2;
    const int cy = botao.top() + botao.height() / 2 - 1;
    const QPolygon seta =
        FListaAberta ? QPolygon({QPoint(cx - 2, cy + 2), QPoint(cx + 2, cy + 2), QPoint(cx, cy)})
                     : QPolygon({QPoint(cx - 2, cy), QPoint(cx + 2, cy), QPoint(cx, cy + 2)});
    if (isEnabled()) {
        p.setPen(FArrowColor);
        p.setBrush(FArrowColor);
        p.drawPolygon(seta);
    } else {
        p.setPen(Qt::white);
        p.setBrush(Qt::white);
        // The white copy, one pixel right and down, goes first so that the grey arrow covers it
        // and leaves only an embossed rim.
        p.drawPolygon(seta.translated(1, 1));
        p.setPen(QColor(128, 128, 128));
        p.setBrush(QColor(128, 128, 128));
        p.drawPolygon(seta);
    }
}
