/*
 * Draws and runs a push button with its own mouse, key and shortcut handling in place of the base
 * class's click logic. Input events change the state, the down flag and the hover flag and ask for
 * a repaint; painting then picks face, frame, glyph cell and caption position from them. A
 * finished click passes through one method, which may close the surrounding dialog before it emits
 * clicked(). Buttons with the same parent and the same non-zero group index write to each other's
 * fields, so pressing one releases the others.
 */
#pragma once
// The flat push button of the screens: paints its own face, follows hover, focus and press, can
// carry a glyph, toggle within a group and close its dialog with a result.

#include <QAbstractButton>
#include <QColor>
#include <QImage>

class TMOFlatButton : public QAbstractButton
{
    Q_OBJECT
public:
    // Says when the face is filled: never, only while FMouseInControl is set, or always. Frame,
    // glyph and caption are drawn in each mode.
    enum TTransparentMode
    {
        tmAlways,
        tmNotFocused,
        tmNone
    };
    enum TButtonLayout
    {
        blGlyphLeft,
        blGlyphRight,
        blGlyphTop,
        blGlyphBottom
    };
    // bsDown lasts as long as a press; bsExclusive is a group button that stays down after it.
    enum TButtonState
    {
        bsUp,
        bsDisabled,
        bsDown,
        bsExclusive
    };

    // Results handed to the dialog, as the forms store them.
    static constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7;

    explicit TMOFlatButton(QWidget* parent = nullptr);
    TMOFlatButton(const QString& caption, QWidget* parent = nullptr);

    QColor Color() const { return FColor; }
    void SetColor(const QColor& c)
    {
        FColor = c;
        update();
    }
    QColor ColorFocused() const { return FFocusedColor; }
    void SetColorFocused(const QColor& c)
    {
        FFocusedColor = c;
        update();
    }
    QColor ColorDown() const { return FDownColor; }
    void SetColorDown(const QColor& c)
    {
        FDownColor = c;
        update();
    }
    QColor ColorBorder() const { return FBorderColor; }
    void SetColorBorder(const QColor& c)
    {
        FBorderColor = c;
        update();
    }
    QColor ColorHighLight() const { return FColorHighlight; }
    void SetColorHighLight(const QColor& c)
    {
        FColorHighlight = c;
        update();
    }
    QColor ColorShadow() const { return FColorShadow; }
    void SetColorShadow(const QColor& c)
    {
        FColorShadow = c;
        update();
    }
    QColor FontFocusColor() const { return FFontFocusColor; }
    void SetFontFocusColor(const QColor& c)
    {
        FFontFocusColor = c;
        update();
    }
    QColor FontDefaultColor() const { return FFontDefaultColor; }
    void SetFontDefaultColor(const QColor& c);

    int ModalResult() const { return FModalResult; }
    // Any value but 0 makes a click close the QDialog that holds the button.
    void SetModalResult(int r) { FModalResult = r; }
    TTransparentMode TransparentMode() const { return FTransparent; }
    void SetTransparentMode(TTransparentMode m)
    {
        FTransparent = m;
        update();
    }

    const QImage& Glyph() const { return FGlyph; }
    // May also change NumGlyphs, so a count that differs from the strip's shape must be set after
    // the glyph.
    void SetGlyph(const QImage& glyph);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int n);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout l);
    int Spacing() const { return FSpacing; }
    // -1 spreads the free room instead of using a fixed gap.
    void SetSpacing(int s);
    int Margin() const { return FMargin; }
    void SetMargin(int m);

    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int g);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool a);
    bool Down() const { return FDown; }
    // Ignored as a press outside a group, and as a release when the group must keep one button
    // down.
    void SetDown(bool d);
    bool Default() const { return FDefault; }
    // Changes the frame only; Enter still does not click the button.
    void SetDefault(bool d)
    {
        FDefault = d;
        update();
    }

    // After re-enabling, this can read bsDisabled until the next paint.
    TButtonState State() const { return FState; }
    // Keyboard focus sets this too, so true does not prove that the mouse is over the button.
    bool MouseInControl() const { return FMouseInControl; }
    // The caption colour in use (the hover colour while hovered by the mouse).
    QColor CorLegenda() const { return FCorLegenda; }
    // Where the caption and the glyph were last laid out.
    QRect TextBounds() const { return FTextBounds; }
    // Like TextBounds, holds the result of the last paint and is empty of meaning before the
    // first.
    QPoint GlyphPos() const { return FGlyphPos; }

    QSize sizeHint() const override;

signals:
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // Shared by clicking and dragging, so both agree on where the button ends.
    bool Dentro(const QPoint& p) const;
    void Clicar();
    void EntrarHover();
    void SairHover();
    // Sets the hover look from the mouse's real position, after a release or after re-enabling.
    void ReavaliarHover();
    void AvisarGrupo();
    void CalcularLayout(const QRect& cliente, const QPoint& deslocamento, int largGlifo,
                        int altGlifo, const QSize& legenda);
    void DesenharGlifo(class QPainter& p, int largCelula);

    QColor FColor{255, 255, 255};
    QColor FDownColor{26, 179, 148};
    QColor FBorderColor{158, 158, 163};
    QColor FColorHighlight{0, 0, 0};
    QColor FColorShadow{0, 0, 0};
    QColor FFocusedColor{26, 179, 148};
    QColor FFontFocusColor{254, 254, 254};
    QColor FFontDefaultColor{0, 0, 0};
    // The colour the caption is painted with now; it switches between the focus and default font
    // colours.
    QColor FCorLegenda{0, 0, 0};
    TTransparentMode FTransparent = tmNone;
    int FModalResult = 0;
    QRect FTextBounds;
    QPoint FGlyphPos;
    // Kept between 1 and 4, because it picks a row of the cell table and divides the strip's
    // width.
    int FNumGlyphs = 1;
    // 0 means no group.
    int FGroupIndex = 0;
    QImage FGlyph;
    bool FDown = false;
    // True from a left press until its release, or until the button is disabled.
    bool FDragging = false;
    // Shared by the group: a change on one member is copied to the others.
    bool FAllowAllUp = false;
    TButtonLayout FLayout = blGlyphTop;
    int FSpacing = 4;
    int FMargin = -1;
    bool FMouseInControl = false;
    bool FDefault = false;
    // Changed by painting as well as by input, so that it follows the enabled flag.
    TButtonState FState = bsUp;
};
