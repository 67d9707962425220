#pragma once
// A panel used as a button: its background and caption colours follow the mouse, and its own
// enabled flag greys it out and suppresses clicks while the widget stays enabled.

#include <QColor>
#include <QFrame>

class TMOButton : public QFrame
{
    Q_OBJECT
public:
    explicit TMOButton(QWidget* parent = nullptr);
    TMOButton(const QString& caption, QWidget* parent = nullptr);

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption)
    {
        FCaption = caption;
        update();
    }
    // The button's own flag (false until set); the widget itself stays enabled.
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool habilitado);

    QColor BackColorMouseEnter, BackColorMouseDown{128, 128, 128}, BackColorMouseUP,
        BackColorMouseLeave{255, 255, 255}, BackColorDisable{255, 255, 255};
    QColor FontColorMouseUP{255, 255, 255}, FontColorMouseLeave, FontColorMouseDown{255, 255, 255},
        FontColorMouseEnter{255, 255, 255}, FontColorDisable;

    // The colours in use now.
    QColor CorFundo() const { return FCorFundo; }
    QColor CorFonte() const { return FCorFonte; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void Aplicar(const QColor& fundo, const QColor& fonte);

    QString FCaption;
    bool FEnabled = false;
    bool FPressionado = false;
    QColor FCorFundo{255, 255, 255};
    QColor FCorFonte;
};
