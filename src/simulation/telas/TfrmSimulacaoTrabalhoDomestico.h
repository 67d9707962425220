#pragma once
// The domestic workers of a simulation: each one a code-50 payment whose employer's
// contribution of the year, and the part of it that may be deducted, is computed from the
// admission and dismissal months. Embedded in the editor's tab "Trab. Doméstico".

#include <controls/telas/TfrmMOFormBase.h>

#include <simulation/pagamentos/TListaPagamentos.h>

#include <common/Valor.h>

#include <QHash>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace simulacao {
class TSimulacaoAnaliseCaixa;
}

class TfrmSimulacaoTrabalhoDomestico : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // `impostoDevido1`: the simulation's tax due before the domestic employer's deduction.
    TfrmSimulacaoTrabalhoDomestico(simulacao::TSimulacaoAnaliseCaixa& simulacao,
                                   Valor impostoDevido1, QWidget* parent = nullptr);
    ~TfrmSimulacaoTrabalhoDomestico() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    simulacao::TItemPagamento* Atual();
    int PosicaoAtual() const;
    void NomeAlterado(const QString& texto);
    void SairAdmissao();
    void SairDemissao();
    void Recalcular();
    void MostrarItem();
    void btnSalvarClick();
    void Desfazer();

    simulacao::TSimulacaoAnaliseCaixa& FSimulacaoDomestico;
    Valor dImpostoDevido1;
    int FIdAtual = -1;   // list id of the current item, -1 for none
    bool bInserirRegistro = false;
    std::optional<simulacao::TItemPagamento> FCopia;   // a chosen item as it was
    Valor dValorPago;
    bool FMostrando = false;

    QComboBox* cbNome = nullptr;
    QLineEdit* edCpf = nullptr;
    QLineEdit* edNit = nullptr;
    QLineEdit* edAdmissao = nullptr;
    QLineEdit* edDemissao = nullptr;
    QHash<QString, QLabel*> FValores;
};
