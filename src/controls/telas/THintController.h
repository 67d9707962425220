#pragma once
// The one controller of the program that shows the whole text of a typed edit box in a hint when
// the text does not fit: the hint comes up at the second 300 ms tick after the mouse rests on an
// unfocused box and goes away at any key, click or when the mouse leaves.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QLabel;
class QTimer;
class QWidget;

class THintController : public QObject
{
    Q_OBJECT
public:
    using THintProc = std::function<bool(const QPoint& cursor)>;
    static constexpr int BaseShowHintDelay = 300;

    static THintController& Controller();

    void AddControl(QWidget* controle, THintProc hint);
    void RemoveControl(QWidget* controle);
    void CheckMouseMove(QWidget* sender);
    void ResetCaptive();
    // One tick of the timer (also called by tests).
    void DoTimer();

    // Shows `texto` in the hint window at `retangulo` (screen coordinates).
    void Exibir(const QRect& retangulo, const QString& texto);

    QWidget* Captive() const { return FCaptive; }
    int CurStatus() const { return FCurStatus; }
    bool HintVisivel() const;
    QString TextoHint() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    THintController();
    void DisplayHint(QWidget* controle);

    QList<QPointer<QWidget>> FControls;
    QList<THintProc> FHintProcs;
    QTimer* FTimer = nullptr;
    int FCounter = 0;
    QPointer<QWidget> FCaptive;
    int FCurStatus = 0;
    QLabel* FJanela = nullptr;
};
