#pragma once
// The donation of a property of the simulated taxpayer to another person, at acquisition value
// or at market value (then with the capital gain the donation produces).

#include "TfrmSimulacaoGanhoCapital.h"

class QComboBox;
class QGroupBox;

class TfrmSimulacaoGCapDoacaoImovel : public TfrmBaseGanhoCapital
{
    Q_OBJECT
public:
    TfrmSimulacaoGCapDoacaoImovel(simulacao::TListaImoveis& imoveis,
                                  simulacao::TSimulacaoAnaliseCaixa& simulacao,
                                  QWidget* parent = nullptr);

    // The type code chosen on the property list, written into the property when saving.
    QString sTipoImovel;

    void CarregarApuracaoGanhoCapital() override;
    void GravarDoacaoValorAquisicao();
    void GravarDoacaoValorMercado();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CarregarDoacao();
    void TipoDoacao();
    void SairNome();
    void EntrarCPF();
    void SairCPF();
    void Gravar(bool valorMercado);

    QWidget* tsDoacao = nullptr;
    QComboBox* cbxNomeDonatario = nullptr;
    QLineEdit* edCPF = nullptr;
    QLineEdit* edDataDoacao = nullptr;
    QGroupBox* pnlDadosImovel = nullptr;
    QLineEdit* edIdentificacaoImovel1 = nullptr;
    QLineEdit* edDataAquisicao1 = nullptr;
    QLineEdit* edValorAquisicaoImovel1 = nullptr;
    QRadioButton* rdbValorAquisicao = nullptr;
    QRadioButton* rdbValorMercado = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    TMOFlatButton* btnAplicar = nullptr;
    TMOFlatButton* btnDesfazer = nullptr;
};
