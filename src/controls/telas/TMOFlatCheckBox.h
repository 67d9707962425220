#pragma once
// The flat check box: an 11-pixel box with a tick, flipped by the left button released over it,
// by the space bar and by its accelerator; every change of Checked fires clicked, from code too.

#include "TMOFlatMarcador.h"

class TMOFlatCheckBox : public TMOFlatMarcador
{
    Q_OBJECT
public:
    explicit TMOFlatCheckBox(QWidget* parent = nullptr);
    TMOFlatCheckBox(const QString& caption, QWidget* parent = nullptr);

    void SetChecked(bool valor) override;
    QColor ColorCheck() const { return ColorMark(); }
    void SetColorCheck(const QColor& c) { SetColorMark(c); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    QRect RetanguloMarca() const override;
    void DesenharMarca(QPainter& p, const QColor& preenchimento) override;
    void Acelerador() override;
};
