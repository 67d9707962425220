#pragma once
// The floating button of a reduced chat, at the bottom right of the main window (stacked, one
// above the other, unless the user dragged it): a press that does not move it brings the chat
// back; an answer that arrives meanwhile makes it blink with its alert mark.

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

class TfrmCorvaneGPTNotificationButton : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCorvaneGPTNotificationButton(QWidget* chat);
    ~TfrmCorvaneGPTNotificationButton() override;

    // Starts the blinking and shows the alert mark.
    void Notify();
    bool Piscando() const { return FPiscar.isActive(); }
    bool AlertaVisivel() const;
    bool PosicionadoPeloUsuario() const { return lMove; }

    QLabel* imgLogo = nullptr;
    QLabel* imgAlerta = nullptr;

signals:
    void Restaurar();

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void PararAlerta();

    QTimer FPiscar;
    QTimer FPosicao;
    bool lMove = false;
    bool FMoveu = false;
    QPoint FStartPoint;
    int iIcLeft = 0;
    int iIcTop = 0;
    bool FPrimeiraVez = true;
};

// The floating buttons in creation order, and their placement.
class TCorvaneGPTNotificationButtons
{
public:
    static QList<QPointer<TfrmCorvaneGPTNotificationButton>>& Lista();
    // Stacks the showing buttons at the main window's bottom right: left = main left + width −
    // button width − 20; top = main top + height − (button height + 20) × position.
    static void Reorganize();
    // A dragged button's place for every showing button, while the main window leaves room.
    static void Reorganize(const QPoint& posicao);
};
