#pragma once
// One payment of a simulation, new or existing: its code, whose expense it was (the holder or a
// dependant), the beneficiary with the CPF or CNPJ, the domestic worker's NIT and the amounts.
// Saving changes the simulation's payment list in memory and recomputes the simulation.

#include <controls/telas/TfrmMOForm.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TMOFlatButton;

namespace simulacao {
class TSimulacaoAnaliseCaixa;
}

class TfrmRelacaoPagtoEfetuados : public TfrmMOForm
{
    Q_OBJECT
public:
    // `id`: position of the payment in the list, -1 for a new one.
    TfrmRelacaoPagtoEfetuados(simulacao::TSimulacaoAnaliseCaixa& simulacao, int id,
                              QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CarregarPagamento();
    void CodigoEscolhido();
    void SairDocumento();
    void SairParcela();
    void btnSalvarClick();
    QString CodigoAtual() const;

    simulacao::TSimulacaoAnaliseCaixa& FRelacaoPagto;
    int FId;

    QComboBox* cbCodigo = nullptr;
    QRadioButton* rdbTitular = nullptr;
    QRadioButton* rdbDependente = nullptr;
    QComboBox* cbDependente = nullptr;
    QLineEdit* edNome = nullptr;
    QLineEdit* edDocumento = nullptr;
    QLabel* lblNit = nullptr;
    QLineEdit* edNit = nullptr;
    QLineEdit* edValor = nullptr;
    QLabel* lblParcela = nullptr;
    QLineEdit* edParcela = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
};
