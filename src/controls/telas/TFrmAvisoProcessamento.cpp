// Please-wait notice: a framed white panel with the blue waiting text.

#include "TFrmAvisoProcessamento.h"

#include "../Tag.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

// Builds the whole notice at once: a frameless dialog of fixed size, its layout holding one framed
// panel and the label placed by hand inside it.
TFrmAvisoProcessamento::TFrmAvisoProcessamento(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(463, 172);
    auto* pnlDetalhe = new QFrame(this);
    DefinirTag(pnlDetalhe, 105);
    pnlDetalhe->setFrameShape(QFrame::Box);
    QPalette p = pnlDetalhe->palette();
    p.setColor(QPalette::Window, Qt::white);
    pnlDetalhe->setPalette(p);
    // Without this a plain child frame paints no background, and the white of the palette would
    // not show.
    pnlDetalhe->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 5);
    layout->addWidget(pnlDetalhe);
    lblAguarde = new QLabel(QStringLiteral("Aguarde o início do processamento..."), pnlDetalhe);
    lblAguarde->setFont(QFont(QStringLiteral("Arial"), 10));
    QPalette pl = lblAguarde->palette();
    pl.setColor(QPalette::WindowText, Qt::blue);
    lblAguarde->setPalette(pl);
    lblAguarde->move(106, 54);
    // No layout sizes this label, so a longer text set later needs the same call.
    lblAguarde->adjustSize();
    lblAguarde->repaint();
}
