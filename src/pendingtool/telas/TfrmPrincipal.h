#pragma once
// "Registro de Pendências": the taxpayers of the tax program of the exercise it is given (2015),
// a document and an observation; "Gravar" appends the pending item to the chosen taxpayer's
// notebook and clears the fields for the next one.

#include <data/TExercicio.h>

#include <QWidget>

class IServicoDialogos;
class QComboBox;
class QPlainTextEdit;
class TEditN;
class TMOFlatButton;

class TfrmPrincipal : public QWidget
{
    Q_OBJECT
public:
    TfrmPrincipal(const TExercicio& exercicio, IServicoDialogos& dialogos, QWidget* pai = nullptr);
    ~TfrmPrincipal() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void CarregarContribuintes();
    // Leaving the document field, or typing in it: "Gravar" only with a document.
    void edDocumentoExit();
    void btnGravarClick();
    void btnCancelarClick();

    TExercicio FExercicio;
    IServicoDialogos& FDialogos;
    QComboBox* FContribuinte = nullptr;
    TEditN* FDocumento = nullptr;
    QPlainTextEdit* FObservacao = nullptr;
    TMOFlatButton* FGravar = nullptr;
    TMOFlatButton* FCancelar = nullptr;
    bool FCarregado = false;
};
