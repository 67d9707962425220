#pragma once
// The refreshable panel screen with print and e-mail buttons in its button strip.

#include "TFrmMOAtualizar.h"

class TFrmMOImprimir : public TFrmMOAtualizar
{
    Q_OBJECT
public:
    explicit TFrmMOImprimir(QWidget* parent = nullptr,
                            const TMOListaArquivoDeclaracao* lista = nullptr);

    TMOFlatButton* btnImprimirPDF = nullptr;
    TMOFlatButton* btnEnviarEMailPDF = nullptr;

protected slots:
    // Records the print event of the telemetry; screens bind their own handler to the button.
    virtual void btnImprimirPDFClick();
};
