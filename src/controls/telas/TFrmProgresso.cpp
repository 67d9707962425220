// Gauge window: the label, the gauge and the status bar; the opener disabled while it lives.

#include "TFrmProgresso.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>

// The clamp and range code below rests on limits of 0 to 100 until a caller sets others; the
// opener stays usable until showEvent.
TFrmProgresso::TFrmProgresso(QWidget* formPai)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), FFormPai(formPai)
{
    // Not a child of the opener: disabling the opener must not disable this window.
    setWindowTitle(QStringLiteral("Progresso"));
    setFixedSize(421, 98);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(145, 170, 189));
    setPalette(p);
    setAutoFillBackground(true);
    lblDisplay = new QLabel(this);
    lblDisplay->setGeometry(8, 13, 405, 15);
    GaugeProcesso = new QProgressBar(this);
    GaugeProcesso->setGeometry(8, 32, 405, 25);
    GaugeProcesso->setValue(0);
    GaugeProcesso->setStyleSheet(QStringLiteral(
        "QProgressBar { background: white; border: 1px solid #808080; text-align: center; }"
        "QProgressBar::chunk { background: rgb(124,174,214); }"));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    // 98 - 20 = 78 puts the 20-pixel bar flush with the bottom edge of the fixed window.
    StatusBar1->setGeometry(0, 98 - 20, 421, 20);
    StatusBar1->clearMessage();
    if (formPai) {
        const QRect r = formPai->window()->frameGeometry();
        move(r.center() - rect().center());
    }
}

TFrmProgresso::~TFrmProgresso()
{
    // Gives the form back only if this window disabled it, so a form that was already disabled
    // stays so. FFormPai is a QPointer and reads null when the form was destroyed first.
    if (FFormPai && FDesabilitou)
        FFormPai->setEnabled(true);
}

void TFrmProgresso::SetTextBarra(const QString& texto)
{
    FTextBarra = texto;
    StatusBar1->showMessage(texto);
}

void TFrmProgresso::AplicarLimites()
{
    // Reversed limits collapse to the minimum: 10 and 5 give the range 10 to 10.
    GaugeProcesso->setRange(FMinValue, std::max(FMinValue, FMaxValue));
}

void TFrmProgresso::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    AplicarLimites();
    // A later show finds the form already disabled and leaves FDesabilitou as it was.
    if (FFormPai && FFormPai->isEnabled()) {
        FFormPai->setEnabled(false);
        FDesabilitou = true;
    }
}

void TFrmProgresso::IncProgress(int posicao, const QString& texto)
{
    // SetMinValue and SetMaxValue only store their numbers, so the gauge must get them before the
    // position is clamped.
    AplicarLimites();
    lblDisplay->setText(texto);
    // QProgressBar ignores a value outside its range; clamping makes 120 of 100 show as full.
    GaugeProcesso->setValue(
        std::clamp(posicao, GaugeProcesso->minimum(), GaugeProcesso->maximum()));
    repaint();
    // Keeps the window alive during work on the GUI thread. Pending events run inside this call,
    // so the caller's own handlers may be re-entered.
    QCoreApplication::processEvents();
}

void TFrmProgresso::DefinirTotal(int total)
{
    FMinValue = 0;
    FMaxValue = total;
    AplicarLimites();
}

void TFrmProgresso::DefinirPasso(int passo)
{
    // The last text set by DefinirTexto goes along, because IncProgress rewrites the label at each
    // step.
    IncProgress(passo, FTexto);
}

void TFrmProgresso::DefinirTexto(const QString& texto)
{
    FTexto = texto;
    lblDisplay->setText(texto);
}
