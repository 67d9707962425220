#pragma once
// The waiting window of the long runs over many taxpayers: a borderless window 150 pixels high,
// centred on the screen, a framed rectangle with one line of text, shown without blocking while
// the run goes on; the wait cursor meanwhile. It goes away with the object, whatever the outcome.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;

class TJanelaEspera : public QWidget
{
    Q_OBJECT
public:
    TJanelaEspera(const QString& texto, const QColor& fundo, const QFont& fonte,
                  QWidget* pai = nullptr);
    ~TJanelaEspera() override;

    QLabel* lblTexto = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor FFundo;
};
