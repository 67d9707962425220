#pragma once
// One donation of a simulation, new or existing: its code, the beneficiary with the CPF or
// CNPJ and the amounts, or the fund (national, state or municipal) and amount of a donation
// made directly in the declaration to a fund for children and adolescents; with the statement
// of the donations and their incentive limits as the list stood when the screen opened.

#include <controls/telas/TfrmMOForm.h>

#include <QHash>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TMOFlatButton;

namespace simulacao {
class TSimulacaoAnaliseCaixa;
}

class TfrmDoacoesEfetuadas : public TfrmMOForm
{
    Q_OBJECT
public:
    static inline const QString SOMENTE_COMPLETA =
        QStringLiteral("A opção está disponível somente para declaração Completa.");

    // `id`: index of the donation in the list, -1 for a new one.
    TfrmDoacoesEfetuadas(simulacao::TSimulacaoAnaliseCaixa& simulacao, int id,
                         bool simulacaoSimplificada, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The tabs shown, in their order.
    void Abas(bool dados, bool eca, bool apuracao);
    void CalcularValoresSimulacao();
    void CarregarDados();
    void cmbCodigoChange();
    void TipoFundo(QChar tipo);
    void cmbUFChange();
    void EntrarDocumento();
    bool SairDocumento();
    void EntrarValor(QLineEdit* caixa);
    bool SairValor(QLineEdit* caixa);
    void btnSalvarClick();

    simulacao::TSimulacaoAnaliseCaixa& FRelacaoDoacao;
    int FId;
    bool bSimulacaoSimplificada;

    QComboBox* cmbCodigo = nullptr;
    QTabWidget* pgcPrincipal = nullptr;
    QWidget* FAbaDados = nullptr;
    QWidget* FAbaEca = nullptr;
    QWidget* FAbaApuracao = nullptr;
    QLineEdit* edNomeBeneficiario = nullptr;
    QLineEdit* edCnpjFundo = nullptr;
    QLineEdit* edValorPago = nullptr;
    QLineEdit* edParcelaDedutivel = nullptr;
    QRadioButton* rdbNacional = nullptr;
    QRadioButton* rdbEstadual = nullptr;
    QRadioButton* rdbMunicipal = nullptr;
    QGroupBox* grpNacional = nullptr;
    QGroupBox* grpEstadualMunicipal = nullptr;
    QLineEdit* edCNPJ = nullptr;
    QComboBox* cmbUF = nullptr;
    QLabel* lblDescricao = nullptr;
    QLineEdit* edCnpjEca = nullptr;
    QComboBox* cmbMunicipio = nullptr;
    QLineEdit* edValorPagoEca = nullptr;
    QLabel* pnlImpostoDevido = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    QHash<QString, QLabel*> FApuracao;
};
