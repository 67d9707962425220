#pragma once
// What the flat check box and the flat radio button share: colours, derived colours, hover and
// focus look, the caption and its accelerator. Each subclass draws its mark and keeps its rules.

#include <QColor>
#include <QWidget>

class TMOFlatMarcador : public QWidget
{
    Q_OBJECT
public:
    enum TLayout
    {
        MarcaEsquerda,
        MarcaDireita
    };

    explicit TMOFlatMarcador(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    bool Checked() const { return FChecked; }
    virtual void SetChecked(bool valor) = 0;

    // The mark's fill at rest: the parent's colour unless set.
    QColor Color() const;
    void SetColor(const QColor& c);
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
    // The tick of the check box, the dot of the radio button.
    QColor ColorMark() const { return FMarkColor; }
    void SetColorMark(const QColor& c)
    {
        FMarkColor = c;
        update();
    }

    bool UseAdvColors() const { return FUseAdvColors; }
    void SetUseAdvColors(bool usar);
    int AdvColorFocused() const { return FAdvColorFocused; }
    void SetAdvColorFocused(int p);
    int AdvColorDown() const { return FAdvColorDown; }
    void SetAdvColorDown(int p);
    int AdvColorBorder() const { return FAdvColorBorder; }
    void SetAdvColorBorder(int p);

    TLayout Layout() const { return FLayout; }
    void SetLayout(TLayout l)
    {
        FLayout = l;
        update();
    }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool t)
    {
        FTransparent = t;
        update();
    }

    bool MouseInControl() const { return FMouseInControl; }
    QSize sizeHint() const override { return QSize(121, 17); }

signals:
    // Fired on every change of Checked (the check box), on checking (the radio button).
    void clicked(bool checked);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

    // The mark's rectangle in client coordinates and its drawing.
    virtual QRect RetanguloMarca() const = 0;
    virtual void DesenharMarca(class QPainter& p, const QColor& preenchimento) = 0;
    // The accelerator letter was typed.
    virtual void Acelerador() = 0;
    QColor CorPreenchimento() const;

    bool FChecked = false;
    bool FMouseIsDown = false;
    bool FFocused = false;
    bool FMouseInControl = false;

private:
    void RecalcularCores();

    QString FCaption;
    QColor FColor;   // invalid: the parent's colour
    QColor FFocusedColor{255, 255, 255};
    QColor FDownColor{217, 214, 197};
    QColor FMarkColor{0, 0, 0};
    QColor FBorderColor{160, 150, 131};
    bool FUseAdvColors = false;
    int FAdvColorFocused = 10;
    int FAdvColorDown = 10;
    int FAdvColorBorder = 50;
    TLayout FLayout = MarcaEsquerda;
    bool FTransparent = false;
    int FAtalho = 0;
};
