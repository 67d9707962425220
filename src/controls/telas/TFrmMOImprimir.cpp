// Print-capable panel screen: the two extra buttons and the telemetry of printing.

#include "TFrmMOImprimir.h"

#include "../Ganchos.h"
#include "TMOFlatButton.h"

#include <QFrame>

// Adds two buttons to the strip the base constructor has already created, so that one must run
// first. The buttons are not connected here, and the click slot only records the event.
TFrmMOImprimir::TFrmMOImprimir(QWidget* parent, const TMOListaArquivoDeclaracao* lista)
    : TFrmMOAtualizar(parent, lista)
{
    setWindowTitle(QString());
    // The three buttons stand 106 pixels apart, 100 of width and 6 of gap: 539, 645, 751.
    btnAtualizar->move(539, 4);
    const QFont tahoma(QStringLiteral("Tahoma"), 8);
    btnImprimirPDF = new TMOFlatButton(QStringLiteral("&Imprimir / PDF"), pnlBotoes);
    btnImprimirPDF->setObjectName(QStringLiteral("btnImprimirPDF"));
    btnImprimirPDF->setGeometry(645, 4, 100, 33);
    btnImprimirPDF->setFont(tahoma);
    btnEnviarEMailPDF = new TMOFlatButton(QStringLiteral("&Enviar E-Mail / PDF"), pnlBotoes);
    btnEnviarEMailPDF->setObjectName(QStringLiteral("btnEnviarEMailPDF"));
    btnEnviarEMailPDF->setGeometry(751, 4, 100, 33);
    btnEnviarEMailPDF->setFont(tahoma);
}

void TFrmMOImprimir::btnImprimirPDFClick()
{
    RegistrarImpressao(QStringLiteral("MOImprimir"), false);
}
