#pragma once
// "Envio de recibo por e-mail": sends each ticked taxpayer's receipt PDF (or zipped) with the
// message of the template EmailRecibo.htm, showing its progress and letting the user stop.

#include <billing/recibos/TEnvioRecibosEmail.h>
#include <controls/telas/TfrmMOForm.h>

#include <QList>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class TMOFlatButton;
class TMOFlatRadioButton;

class TFrmReciboEmail : public TfrmMOForm
{
    Q_OBJECT
public:
    // `linhas`: the receipts list's rows in view order (groups expanded), receipts of
    // `exercicio`.
    TFrmReciboEmail(const TExercicio& exercicio, QList<TLinhaEnvioRecibo> linhas,
                    QWidget* pai = nullptr, TEnvioRecibosEmail::TEnviar enviar = &EnviarEmail);

    QLineEdit* edAssunto = nullptr;
    TMOFlatRadioButton* btnPdf = nullptr;
    TMOFlatRadioButton* btnZipado = nullptr;
    TMOFlatButton* btnInfo = nullptr;
    QFrame* pnMensagem = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnConfig = nullptr;
    TMOFlatButton* btnPlanilhaEmail = nullptr;
    QFrame* pnlImpressao = nullptr;
    QLabel* lblInfoPrg1 = nullptr;
    QLabel* lblinfoPrg2 = nullptr;
    QProgressBar* prgEnviados = nullptr;
    QProgressBar* prgContribuinte = nullptr;
    TMOFlatButton* btnCancelar = nullptr;

    void btnPlanilhaEmailClick();
    // Between taxpayers, for tests that stop a run midway.
    std::function<void()> AoPassar;

private:
    QList<TLinhaEnvioRecibo> FLinhas;
    TEnvioRecibosEmail FEnvio;
};
