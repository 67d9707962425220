#pragma once
// The office's sender name of the e-mails to taxpayers: the name shown as the sender of every
// message (the address is the e-mail service's fixed one), kept as the one account file of the
// year's Email folder.

#include <office/email/TContaRemetente.h>

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

class QLineEdit;
class TMOFlatButton;

class TfrmConfigEmail : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmConfigEmail(const TExercicio& exercicio, QWidget* parent = nullptr);

    // Writes the account file (tests make it fail).
    TContaRemetente::TGravador FGravador;

    QLineEdit* edtNome = nullptr;
    QLineEdit* edtEmail = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;

private:
    TExercicio FExercicio;
    void btnSalvarClick();

    QString NomeEscr;
};
