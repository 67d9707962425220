#pragma once
// The flat radio button: a 10-pixel circle with a dot; exclusive among the flat radios of the same
// parent and group index, never unchecked by a click, only the checked one a tab stop.

#include "TMOFlatMarcador.h"

class TMOFlatRadioButton : public TMOFlatMarcador
{
    Q_OBJECT
public:
    explicit TMOFlatRadioButton(QWidget* parent = nullptr);
    TMOFlatRadioButton(const QString& caption, QWidget* parent = nullptr);

    void SetChecked(bool valor) override;
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int g) { FGroupIndex = g; }
    QColor ColorDot() const { return ColorMark(); }
    void SetColorDot(const QColor& c) { SetColorMark(c); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    QRect RetanguloMarca() const override;
    void DesenharMarca(QPainter& p, const QColor& preenchimento) override;
    void Acelerador() override;

private:
    int FGroupIndex = 0;
};
