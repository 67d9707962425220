#pragma once
// The flat combo box: the platform's combo box with a one-pixel border and its own arrow button,
// whose arrow points up while the list is dropped down.

#include <QColor>
#include <QComboBox>

class TMOFlatComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TMOFlatComboBox(QWidget* parent = nullptr);

    QColor ColorArrow() const { return FArrowColor; }
    void SetColorArrow(const QColor& c)
    {
        FArrowColor = c;
        update();
    }
    QColor ColorArrowBackground() const { return FArrowBackgroundColor; }
    void SetColorArrowBackground(const QColor& c)
    {
        FArrowBackgroundColor = c;
        update();
    }
    QColor ColorBorder() const { return FBorderColor; }
    void SetColorBorder(const QColor& c)
    {
        FBorderColor = c;
        update();
    }
    // The field's colour (the window colour unless set).
    QColor Color() const { return palette().color(QPalette::Base); }
    void SetColor(const QColor& c);

    bool UseAdvColors() const { return FUseAdvColors; }
    void SetUseAdvColors(bool usar);
    int AdvColorArrowBackground() const { return FAdvColorArrowBackground; }
    void SetAdvColorArrowBackground(int p);
    int AdvColorBorder() const { return FAdvColorBorder; }
    void SetAdvColorBorder(int p);

    // Whether the list is dropped down (the arrow then points up).
    bool ListaAberta() const { return FListaAberta; }
    // Whether the box is active: dropped down or holding the focus.
    bool SolidBorder() const { return FSolidBorder; }
    // The rectangle of the drawn arrow button.
    QRect RetanguloBotao() const;

    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void RecalcularCores();
    void ReavaliarAtivo();

    QColor FArrowColor{0, 0, 0};
    QColor FArrowBackgroundColor{255, 255, 255};
    QColor FBorderColor{192, 192, 192};
    bool FUseAdvColors = false;
    int FAdvColorArrowBackground = 10;
    int FAdvColorBorder = 50;
    int FButtonWidth = 11;
    bool FSolidBorder = false;
    bool FListaAberta = false;
};
