#pragma once
// The payments of a simulation: the list, a new payment and an existing one opened by a double
// click, each in the payment editor.

#include <controls/telas/TfrmMOForm.h>

#include <memory>

class QLabel;
class QTableView;
class TMOFlatButton;

namespace simulacao {
class TModeloGrade;
class TSimulacaoAnaliseCaixa;
}   // namespace simulacao

class TfrmRelacaoPagamentos : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmRelacaoPagamentos(simulacao::TSimulacaoAnaliseCaixa& simulacao,
                                   QWidget* parent = nullptr);
    ~TfrmRelacaoPagamentos() override;

    // Opens the payment editor for the payment at that position (-1: a new one).
    void AbrirPagamento(int posicao);

private:
    void CarregarGrade();

    simulacao::TSimulacaoAnaliseCaixa& FPagamentoSimulacao;
    std::unique_ptr<simulacao::TModeloGrade> FModelo;
    QTableView* grdPagamentos = nullptr;
    QLabel* lblCabecalho = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnExcluir = nullptr;
};
