#pragma once
// "E-mail de Saída": which of the office's e-mail accounts a sending run goes out from, and that
// account's file password. Accepted only with OK and the matching password; the account is then
// read into the caller's object. Any other way out is a cancel.

#include <controls/telas/TfrmMOForm.h>

class QLabel;
class QLineEdit;
class TEmailConta;
class TExercicio;
class TMOFlatButton;
class TMOFlatComboBox;

class TfrmEmailSaida : public TfrmMOForm
{
    Q_OBJECT
public:
    // `email` belongs to the caller and outlives the dialog; the accounts are those of the
    // Email folder of the exercise's data folder.
    TfrmEmailSaida(TEmailConta* email, const TExercicio& exercicio, QWidget* parent = nullptr);

    TMOFlatComboBox* cbxNome = nullptr;
    QLineEdit* edSenha = nullptr;
    TMOFlatButton* btnOk = nullptr;
    TMOFlatButton* btnCancelar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CarregaCombo();
    void btnOkClick();

    TEmailConta* FEmail;
    QString FPasta;
};
