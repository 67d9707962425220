// The shared look of the flat check box and radio button: fill by hover, focus and press, the
// caption (embossed when disabled) and the colours derived from the control's colour.

#include "TMOFlatMarcador.h"

#include "../CoresDerivadas.h"

#include <QEnterEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

// Turns mouse, focus and enabled events into a few flags and paints the mark and the caption from
// them. CorPreenchimento reduces the flags to one fill, which paintEvent passes to the subclass's
// DesenharMarca before writing the caption. A press is recorded here, but the subclass's release
// handler clears FMouseIsDown and decides about the check. With advanced colours on, a new base
// colour, percentage, parent or palette leads to RecalcularCores.
TMOFlatMarcador::TMOFlatMarcador(QWidget* parent) : QWidget(parent)
{
    resize(121, 17);
    // Move events then arrive with no button held too, which mouseMoveEvent needs to correct the
    // hover flag between enter and leave.
    setMouseTracking(true);
}

void TMOFlatMarcador::SetCaption(const QString& caption)
{
    FCaption = caption;
    // The old accelerator is released before a new one is taken, or the previous caption's letter
    // would go on working. Zero stands for none held, as with a caption that has no mnemonic.
    if (FAtalho != 0)
        releaseShortcut(FAtalho);
    FAtalho = 0;
    const QKeySequence atalho = QKeySequence::mnemonic(caption);
    if (!atalho.isEmpty())
        FAtalho = grabShortcut(atalho);
    update();
}

QColor TMOFlatMarcador::Color() const
{
    // An unset colour is looked up on each call, so the control follows its parent's palette
    // without storing a copy.
    if (FColor.isValid())
        return FColor;
    return parentWidget() ? parentWidget()->palette().color(parentWidget()->backgroundRole())
                          : palette().color(QPalette::Window);
}

void TMOFlatMarcador::SetColor(const QColor& c)
{
    FColor = c;
    RecalcularCores();
    update();
}

void TMOFlatMarcador::SetUseAdvColors(bool usar)
{
    if (usar == FUseAdvColors)
        return;
    FUseAdvColors = usar;
    RecalcularCores();
    update();
}

void TMOFlatMarcador::SetAdvColorFocused(int p)
{
    FAdvColorFocused = std::clamp(p, 0, 100);
    RecalcularCores();
    update();
}

void TMOFlatMarcador::SetAdvColorDown(int p)
{
    FAdvColorDown = std::clamp(p, 0, 100);
    RecalcularCores();
    update();
}

void TMOFlatMarcador::SetAdvColorBorder(int p)
{
    FAdvColorBorder = std::clamp(p, 0, 100);
    RecalcularCores();
    update();
}

void TMOFlatMarcador::RecalcularCores()
{
    if (!FUseAdvColors)
        return;
    const QColor base = Color();
    // These overwrite whatever SetColorFocused, SetColorDown and SetColorBorder stored, so colours
    // set by hand last only until the next derivation.
    FFocusedColor = CorDerivada(base, FAdvColorFocused, SentidoCor::MaisClara);
    FDownColor = CorDerivada(base, FAdvColorDown, SentidoCor::MaisEscura);
    FBorderColor = CorDerivada(base, FAdvColorBorder, SentidoCor::MaisEscura);
}

QColor TMOFlatMarcador::CorPreenchimento() const
{
    // The down colour needs hover or focus as well as the held button; with neither, the mark
    // shows its resting colour.
    if (!FFocused && !FMouseInControl)
        return Color();
    return FMouseIsDown ? FDownColor : FFocusedColor;
}

void TMOFlatMarcador::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!FTransparent)
        p.fillRect(rect(), Color());
    DesenharMarca(p, CorPreenchimento());
    // The text keeps clear of the mark: at width 121 it spans columns 16 to 119 with the mark on
    // the left, 1 to 104 with it on the right.
    const QRect texto = FLayout == MarcaEsquerda
                            ? QRect(QPoint(16, 1), QPoint(width() - 2, height() - 2))
                            : QRect(QPoint(1, 1), QPoint(width() - 17, height() - 2));
    const int flags = Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::AlignTop
                      | (FLayout == MarcaEsquerda ? Qt::AlignLeft : Qt::AlignRight);
    p.setFont(font());
    if (isEnabled()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(texto, flags, FCaption);
    } else {
        // The light copy is drawn first and offset by one pixel, so the dark text on top looks
        // engraved.
        p.setPen(palette().color(QPalette::Light));
        p.drawText(texto.translated(1, 1), flags, FCaption);
        p.setPen(palette().color(QPalette::Dark));
        p.drawText(texto, flags, FCaption);
    }
}

void TMOFlatMarcador::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !isEnabled())
        return;
    // Taking the focus can already check a radio button, whose focusInEvent looks at the held left
    // button and the hover flag.
    setFocus(Qt::MouseFocusReason);
    FMouseIsDown = true;
    update();
}

void TMOFlatMarcador::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    if (isEnabled() && !FMouseInControl) {
        FMouseInControl = true;
        update();
    }
}

void TMOFlatMarcador::mouseMoveEvent(QMouseEvent* e)
{
    const bool dentro = rect().contains(e->position().toPoint());
    // While the button is held, moving outside does not clear the flag here, so the pressed look
    // stays during a drag; the release handler tests the position itself.
    if (isEnabled() && dentro != FMouseInControl && (dentro || !FMouseIsDown)) {
        FMouseInControl = dentro;
        update();
    }
}

void TMOFlatMarcador::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (isEnabled() && FMouseInControl) {
        FMouseInControl = false;
        update();
    }
}

void TMOFlatMarcador::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (isEnabled()) {
        FFocused = true;
        update();
    }
}

void TMOFlatMarcador::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    // Hover goes with the focus even if the pointer is still over the control; the next move
    // inside sets it again.
    FMouseInControl = false;
    FFocused = false;
    update();
}

void TMOFlatMarcador::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        if (!isEnabled()) {
            // The subclasses ignore releases while disabled, so a press under way would otherwise
            // stay recorded after enabling again.
            FMouseInControl = false;
            FMouseIsDown = false;
        }
        update();
    } else if (e->type() == QEvent::ParentChange || e->type() == QEvent::PaletteChange) {
        RecalcularCores();
        update();
    }
}

bool TMOFlatMarcador::event(QEvent* e)
{
    if (e->type() == QEvent::Shortcut) {
        if (isEnabled())
            Acelerador();
        return true;
    }
    return QWidget::event(e);
}
