// Flat push button: face, frame, glyph and caption painted by state; clicks fired by the button
// itself on mouse release inside, on the space bar and on the accelerator letter.

#include "TMOFlatButton.h"

#include <QDialog>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// The one button of the program that has the mouse's hover look: a button taking it takes it
// from the previous one at once.
QPointer<TMOFlatButton>& DonoDoHover()
{
    // A QPointer turns null when the owner is destroyed, so the next button to take the hover
    // never calls a dead one.
    static QPointer<TMOFlatButton> dono;
    return dono;
}

}   // namespace

TMOFlatButton::TMOFlatButton(QWidget* parent) : QAbstractButton(parent)
{
    setGeometry(0, 0, 25, 25);
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive without a button held, since mouseMoveEvent also claims the hover.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, false);
}

TMOFlatButton::TMOFlatButton(const QString& caption, QWidget* parent) : TMOFlatButton(parent)
{
    setText(caption);
}

QSize TMOFlatButton::sizeHint() const
{
    return QSize(100, 33);
}

void TMOFlatButton::SetFontDefaultColor(const QColor& c)
{
    FFontDefaultColor = c;
    // A hovered caption keeps its hover colour; SairHover brings in the new default later.
    if (!FMouseInControl)
        FCorLegenda = c;
    update();
}

void TMOFlatButton::SetGlyph(const QImage& glyph)
{
    FGlyph = glyph;
    // Counts square cells in the strip: 64x16 gives 4, while 80x16 gives 5, which is over the
    // limit and is taken as one picture. A width that is no multiple of the height keeps the count
    // set earlier.
    if (!FGlyph.isNull() && FGlyph.height() > 0 && FGlyph.width() % FGlyph.height() == 0) {
        const int n = FGlyph.width() / FGlyph.height();
        FNumGlyphs = n > 4 ? 1 : n;
    }
    update();
}

void TMOFlatButton::SetNumGlyphs(int n)
{
    n = std::clamp(n, 1, 4);
    if (n != FNumGlyphs) {
        FNumGlyphs = n;
        update();
    }
}

void TMOFlatButton::SetLayout(TButtonLayout l)
{
    if (l != FLayout) {
        FLayout = l;
        update();
    }
}

void TMOFlatButton::SetSpacing(int s)
{
    if (s != FSpacing) {
        FSpacing = s;
        update();
    }
}

void TMOFlatButton::SetMargin(int m)
{
    // -1 asks CalcularLayout to work out the margin; anything lower is ignored.
    if (m != FMargin && m >= -1) {
        FMargin = m;
        update();
    }
}

void TMOFlatButton::SetGroupIndex(int g)
{
    if (g != FGroupIndex) {
        FGroupIndex = g;
        // Joining a group while down releases the member that was down there, and passes this
        // button's FAllowAllUp to the others.
        AvisarGrupo();
    }
}

void TMOFlatButton::SetAllowAllUp(bool a)
{
    if (a != FAllowAllUp) {
        FAllowAllUp = a;
        AvisarGrupo();
    }
}

void TMOFlatButton::SetDown(bool d)
{
    // Outside a group a button cannot stay down.
    if (FGroupIndex == 0)
        d = false;
    if (d == FDown)
        return;
    // The equality test above leaves only real changes, so this refuses a release. Without
    // FAllowAllUp a button comes up when another of its group goes down.
    if (FDown && !FAllowAllUp)
        return;   // a group is never emptied by un-pressing its button
    FDown = d;
    if (d) {
        FState = bsExclusive;
        update();
        // Must follow the change of FDown, which AvisarGrupo reads to decide whether to release
        // the others.
        AvisarGrupo();
    } else {
        FState = bsUp;
        repaint();
    }
}

// Tells the other buttons of the group (same parent, same index) which one is down now.
void TMOFlatButton::AvisarGrupo()
{
    if (FGroupIndex == 0 || !parentWidget())
        return;
    // Only direct children of the same parent are searched, so equal indexes under different
    // parents form separate groups.
    const auto irmaos = parentWidget()->findChildren<TMOFlatButton*>(Qt::FindDirectChildrenOnly);
    for (TMOFlatButton* b : irmaos) {
        if (b == this || b->FGroupIndex != FGroupIndex)
            continue;
        // Writes the fields directly, because SetDown would refuse the release when FAllowAllUp is
        // false.
        if (FDown && b->FDown) {
            b->FDown = false;
            b->FState = bsUp;
            b->update();
        }
        b->FAllowAllUp = FAllowAllUp;
    }
}

bool TMOFlatButton::Dentro(const QPoint& p) const
{
    // The row just below the last one still counts as inside.
    return p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() <= height();
}

bool TMOFlatButton::hitButton(const QPoint& pos) const
{
    return Dentro(pos);
}

void TMOFlatButton::Clicar()
{
    // The dialog is told its result before clicked() goes out, so slots run after done(). With
    // result 0, or in a window that is not a QDialog, only the signal is sent.
    if (FModalResult != 0) {
        if (auto* dialogo = qobject_cast<QDialog*>(window()))
            dialogo->done(FModalResult);
    }
    emit clicked(FDown);
}

void TMOFlatButton::EntrarHover()
{
    QPointer<TMOFlatButton>& dono = DonoDoHover();
    if (dono && dono != this)
        dono->SairHover();
    // Ownership is taken before the early return, so even a button that is already marked
    // displaces the previous owner. SairHover may just have emptied this same slot.
    dono = this;
    if (!isEnabled() || FMouseInControl)
        return;
    FMouseInControl = true;
    FCorLegenda = FFontFocusColor;
    update();
}

void TMOFlatButton::SairHover()
{
    // During a press the look is held, even with the mouse outside; the release clears FDragging
    // first and then asks again.
    if (!isEnabled() || !FMouseInControl || FDragging)
        return;
    if (DonoDoHover() == this)
        DonoDoHover() = nullptr;
    FMouseInControl = false;
    FCorLegenda = FFontDefaultColor;
    update();
}

void TMOFlatButton::ReavaliarHover()
{
    if (!isEnabled())
        return;
    if (underMouse())
        EntrarHover();
    else
        SairHover();
}

void TMOFlatButton::mousePressEvent(QMouseEvent* e)
{
    // pressed() goes out for any mouse button; only the left one starts a press. The base handler
    // is not called, so clicks come from Clicar alone.
    emit pressed();
    if (e->button() != Qt::LeftButton || !isEnabled())
        return;
    // A group button already down keeps bsExclusive during the press.
    if (!FDown) {
        FState = bsDown;
        repaint();
    }
    // Marks the press as running; mouseMoveEvent and mouseReleaseEvent depend on it.
    FDragging = true;
    setFocus(Qt::MouseFocusReason);
}

void TMOFlatButton::mouseMoveEvent(QMouseEvent* e)
{
    if (Dentro(e->position().toPoint()))
        EntrarHover();
    if (!FDragging)
        return;
    // While the press runs, the face comes up when the mouse is dragged out and goes down again
    // when it returns; a group button that is down does not change.
    const TButtonState novo = FDown                             ? bsExclusive
                              : Dentro(e->position().toPoint()) ? bsDown
                                                                : bsUp;
    if (novo != FState) {
        FState = novo;
        update();
    }
}

void TMOFlatButton::mouseReleaseEvent(QMouseEvent* e)
{
    FCorLegenda = FFontDefaultColor;
    emit released();
    // Letting go of another button in the middle of a left press leaves FDragging set, so the left
    // press continues.
    if (!FDragging || e->button() != Qt::LeftButton) {
        update();
        return;
    }
    FDragging = false;
    const bool dentro = Dentro(e->position().toPoint());
    if (FGroupIndex == 0) {
        FState = bsUp;
        // The caption colour was reset above, and EntrarHover returns early while this flag is
        // set; clearing it lets the hover colour come back below.
        FMouseInControl = false;
        if (dentro)
            update();
    } else if (dentro) {
        // Toggles the group button; SetDown refuses the way up when FAllowAllUp is false.
        SetDown(!FDown);
    } else {
        // A drag that ends outside changes nothing in the group; only the face is restored.
        if (FDown)
            FState = bsExclusive;
        update();
    }
    // State and FDown are settled before the click goes out, so slots read the final values.
    if (dentro)
        Clicar();
    else
        SairHover();
    // Dentro accepts one row more than rect(): on a button 33 high, y = 33 still clicks, but the
    // hover is then decided by underMouse().
    if (dentro && rect().contains(e->position().toPoint()))
        EntrarHover();
    else
        ReavaliarHover();
}

void TMOFlatButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A second press within the double-click time is still a press.
    mousePressEvent(e);
}

void TMOFlatButton::keyPressEvent(QKeyEvent* e)
{
    // Auto-repeat is ignored, so a held space bar counts as one press. A group button goes down
    // here, before the click that comes with the key's release.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && isEnabled()) {
        if (FGroupIndex != 0)
            SetDown(true);
        else
            FState = bsDown;
        update();
    }
    e->accept();   // other keys stop here: Enter never clicks the button
}

void TMOFlatButton::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && isEnabled()) {
        // Comes up again only with FAllowAllUp, and then clicked() carries false; otherwise the
        // button stays down and it carries true.
        if (FGroupIndex != 0)
            SetDown(false);
        else
            FState = bsUp;
        Clicar();
        update();
    }
    e->accept();
}

void TMOFlatButton::focusInEvent(QFocusEvent* e)
{
    QAbstractButton::focusInEvent(e);
    if (isEnabled()) {
        FMouseInControl = true;   // the focused face; the caption keeps its colour
        update();
    }
}

void TMOFlatButton::focusOutEvent(QFocusEvent* e)
{
    QAbstractButton::focusOutEvent(e);
    SairHover();
}

void TMOFlatButton::enterEvent(QEnterEvent* e)
{
    QAbstractButton::enterEvent(e);
    EntrarHover();
    emit MouseEnter();
}

void TMOFlatButton::leaveEvent(QEvent* e)
{
    QAbstractButton::leaveEvent(e);
    SairHover();   // the hover look goes with the mouse, focused or not
    emit MouseLeave();
}

void TMOFlatButton::changeEvent(QEvent* e)
{
    QAbstractButton::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        // SairHover does nothing on a disabled button, so the hover look is cleared by hand.
        // Dropping FDragging makes a release that comes later count for nothing.
        if (!isEnabled()) {
            FMouseInControl = false;
            FCorLegenda = FFontDefaultColor;
            FState = bsDisabled;
            FDragging = false;
        } else {
            ReavaliarHover();
        }
        update();
    }
}

bool TMOFlatButton::event(QEvent* e)
{
    // The accelerator arrives as a shortcut event. Returning true keeps the base class from making
    // its own click, and a group button is only ever pressed this way, not released.
    if (e->type() == QEvent::Shortcut) {
        if (isEnabled()) {
            if (FGroupIndex != 0)
                SetDown(true);
            Clicar();
        }
        return true;
    }
    return QAbstractButton::event(e);
}

// Centres glyph and caption across the layout direction, then places them along it from margin and
// spacing. Coordinates start at 0,0 and are moved to the client corner at the end.
void TMOFlatButton::CalcularLayout(const QRect& cliente, const QPoint& deslocamento, int largGlifo,
                                   int altGlifo, const QSize& legenda)
{
    const QSize tam = cliente.size();
    QPoint glifo, texto;
    const bool horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    if (horizontal) {
        // The + 1 rounds an odd remainder up: height 33 with a glyph of 16 gives 18 / 2 = 9.
        glifo.setY((tam.height() - altGlifo + 1) / 2);
        texto.setY((tam.height() - legenda.height() + 1) / 2);
    } else {
        glifo.setX((tam.width() - largGlifo + 1) / 2);
        texto.setX((tam.width() - legenda.width() + 1) / 2);
    }
    int espaco = FSpacing;
    int margem = FMargin;
    // With only a glyph or only a caption there is nothing to separate.
    if (legenda.width() == 0 || largGlifo == 0)
        espaco = 0;
    const int extensao = horizontal ? tam.width() : tam.height();
    const int g = horizontal ? largGlifo : altGlifo;
    const int t = horizontal ? legenda.width() : legenda.height();
    // With 60 pixels, a glyph of 16 and a caption of 14, margin and spacing both -1 give 30 / 3 =
    // 10 each; a spacing of 4 gives a margin of 27 / 2 = 13.
    if (margem == -1) {
        if (espaco == -1) {
            margem = (extensao - g - t) / 3;
            espaco = margem;
        } else {
            margem = (extensao - g - espaco - t + 1) / 2;
        }
    } else if (espaco == -1) {
        // Centres the caption in what the glyph leaves: 60 - 6 - 16 - 14 = 24 gives a gap of 12
        // for a margin of 6.
        espaco = (extensao - margem - g - t) / 2;
    }
    switch (FLayout) {
    case blGlyphLeft:
        glifo.setX(margem);
        texto.setX(glifo.x() + g + espaco);
        break;
    case blGlyphRight:
        glifo.setX(extensao - margem - g);
        texto.setX(glifo.x() - espaco - t);
        break;
    case blGlyphTop:
        glifo.setY(margem);
        texto.setY(glifo.y() + g + espaco);
        break;
    case blGlyphBottom:
        glifo.setY(extensao - margem - g);
        texto.setY(glifo.y() - espaco - t);
        break;
    }
    // Only the caption takes the pressed offset; the glyph stays where it is.
    FGlyphPos = glifo + cliente.topLeft();
    FTextBounds = QRect(texto + cliente.topLeft() + deslocamento, legenda);
}

void TMOFlatButton::DesenharGlifo(QPainter& p, int largCelula)
{
    // Row is the number of pictures, column the state: up, disabled, down, exclusive. A missing
    // picture falls back to another one, so with two pictures down uses cell 1 and disabled uses
    // cell 2. Cells count from 1.
    static constexpr int CELULA[4][4] = {{1, 1, 1, 1}, {1, 2, 1, 1}, {1, 2, 3, 3}, {1, 2, 3, 4}};
    const int coluna = FState == bsUp ? 0 : FState == bsDisabled ? 1 : FState == bsDown ? 2 : 3;
    const int celula = CELULA[FNumGlyphs - 1][coluna];
    QImage img = FGlyph.copy((celula - 1) * largCelula, 0, largCelula, FGlyph.height())
                     .convertToFormat(QImage::Format_ARGB32);
    // The bottom-left pixel of the whole strip names the transparent colour for every cell. The
    // comparison below masks out alpha.
    const QRgb transparente = FGlyph.pixel(0, FGlyph.height() - 1);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if ((img.pixel(x, y) & 0xFFFFFF) == (transparente & 0xFFFFFF))
                img.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    // Only a single-picture glyph needs this; with two or more, the table supplies a disabled
    // cell.
    if (FNumGlyphs == 1 && FState == bsDisabled) {
        // Embossed: the shape in the light colour one pixel right and down, then in the shadow.
        auto forma = [&img](const QColor& cor) {
            QImage f = img;
            for (int y = 0; y < f.height(); ++y) {
                for (int x = 0; x < f.width(); ++x) {
                    if (qAlpha(f.pixel(x, y)) != 0)
                        f.setPixel(x, y, cor.rgb());
                }
            }
            return f;
        };
        p.drawImage(FGlyphPos + QPoint(1, 1), forma(palette().color(QPalette::Light)));
        p.drawImage(FGlyphPos, forma(palette().color(QPalette::Dark)));
        return;
    }
    p.drawImage(FGlyphPos, img);
}

void TMOFlatButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    if (!isEnabled()) {
        // The state is matched to the enabled flag here too. After re-enabling, a group button
        // that was down returns to bsExclusive, any other to bsUp.
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }
    const QPoint deslocamento =
        FState == bsDown || FState == bsExclusive ? QPoint(1, 1) : QPoint(0, 0);
    const int largCelula = FGlyph.isNull() ? 0 : FGlyph.width() / FNumGlyphs;
    const int altGlifo = FGlyph.isNull() ? 0 : FGlyph.height();
    const QString legenda = text();
    // The mnemonic flag keeps the "&" out of the measured width, matching the way the caption is
    // drawn.
    const QSize tamLegenda =
        legenda.isEmpty() ? QSize(0, 0)
                          : fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, legenda);
    // Must run before the glyph and caption are drawn, as both use the positions it stores.
    CalcularLayout(rect(), deslocamento, largCelula, altGlifo, tamLegenda);

    // Face.
    auto corDaFace = [this]() -> QColor {
        switch (FState) {
        case bsUp: return FMouseInControl ? FFocusedColor : FColor;
        case bsDisabled: return FColor;
        case bsDown: return FDownColor;
        case bsExclusive: return FMouseInControl ? FFocusedColor : FDownColor;
        }
        return FColor;
    };
    // tmAlways never fills the face, so whatever lies behind shows through; tmNotFocused fills it
    // only while FMouseInControl is set.
    if (FTransparent == tmNone || (FTransparent == tmNotFocused && FMouseInControl)) {
        QColor face = corDaFace();
        if (FTransparent == tmNotFocused && FState == bsExclusive)
            face = FFocusedColor;
        p.fillRect(rect(), face);
    }

    // Frame, ring by ring inwards: top and left in the first colour, bottom and right in
    // the other.
    auto moldura = [&p, this](const QColor& c1, const QColor& c2, int largura) {
        QRect r = rect();
        for (int i = 0; i < largura; ++i) {
            // The second colour is laid over the first, so it also takes the top-right and
            // bottom-left corners.
            p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c1);
            p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c1);
            p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c2);
            p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c2);
            r.adjust(1, 1, -1, -1);
        }
    };
    // The order matters: the hover frame wins over the two-pixel default frame. Pressed states
    // swap highlight and shadow.
    if (FState == bsUp && FMouseInControl)
        moldura(FColorHighlight, FColorShadow, 1);
    else if (FState == bsUp && FDefault)
        moldura(FBorderColor, FBorderColor, 2);
    else if (FState == bsUp || FState == bsDisabled)
        moldura(FBorderColor, FBorderColor, 1);
    else
        moldura(FColorShadow, FColorHighlight, 1);

    if (largCelula > 0)
        DesenharGlifo(p, largCelula);

    if (!legenda.isEmpty()) {
        const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
        if (isEnabled()) {
            p.setPen(FCorLegenda);
            p.drawText(FTextBounds, flags, legenda);
        } else {
            // A disabled caption is embossed like the glyph: light one pixel right and down, then
            // dark on top.
            p.setPen(palette().color(QPalette::Light));
            p.drawText(FTextBounds.translated(1, 1), flags, legenda);
            p.setPen(palette().color(QPalette::Dark));
            p.drawText(FTextBounds, flags, legenda);
        }
    }
}
