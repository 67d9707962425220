#pragma once
// The choice of the dependants to take out of a holder's declaration before a separation
// simulation: the dependants of the holder's current declaration that no earlier
// one-dependant separation holds, refusing those that already have a declaration of their own.

#include <registry/IRegistrosSimulacao.h>

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

#include <functional>

class QLabel;
class QTableWidget;
class TMOFlatButton;

class TfrmSeparacaoParametros : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmSeparacaoParametros(const TExercicio& exercicio, QWidget* parent = nullptr);

    // The holder's CPF (digits), set by the opener.
    QString FCpfOrig;
    // The tax program's folder of the year (the program's unless set) and whether a CPF
    // already has a current declaration there.
    QString FPastaIrpf;
    std::function<bool(const QString& cpf)> FExisteDeclaracao;

    // The dialog's rule: 0 no dependants listed, 1 one without CPF, 2 one with CPF, 3 several.
    int Regra = 0;
    // Output: how many were chosen (0: none) and which.
    int FNrCpfSel = 0;
    QList<TSeparacaoDependente> FRecDependente;

    QLabel* lblMensagem = nullptr;
    QLabel* lblTituloGrid = nullptr;
    QTableWidget* grdDependente = nullptr;
    TMOFlatButton* btnConfirmar = nullptr;

    void MOFlatButton1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TExercicio FExercicio;
    void FormShow();
    bool FMostrado = false;
    QList<QLabel*> FCenarios;
};
