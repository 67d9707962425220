#pragma once
// "Exportação de Honorários para o Stellum": asks for the account, the transaction category and
// the due date, then exports the fees of the taxpayers it was given to the year's EXP folder.

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

#include <QStringList>

class QLabel;
class QLineEdit;
class TEditN;
class TMOFlatButton;

class TfrmStellum : public TfrmMOForm
{
    Q_OBJECT
public:
    // `cpfs`: the ticked taxpayers in the list's order, exported from `exercicio`.
    TfrmStellum(const TExercicio& exercicio, QStringList cpfs, QWidget* pai = nullptr);

    // The file of the last export, empty before one succeeded.
    const QString& Arquivo() const { return FArquivo; }

    QLineEdit* txtContaCorrente = nullptr;
    QLineEdit* txtTransacao = nullptr;
    TEditN* txtVencimento = nullptr;
    TMOFlatButton* btnExportar = nullptr;
    QLabel* lblDescricao = nullptr;

    void btnExportarClick();

private:
    TExercicio FExercicio;
    QStringList FCpfs;
    QString FArquivo;
};
