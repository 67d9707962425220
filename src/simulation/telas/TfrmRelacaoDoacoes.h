#pragma once
// The donations of a simulation: the list, a new one, an existing one opened in the donation
// edit screen, and a deletion after a question.

#include <controls/telas/TfrmMOForm.h>

#include <memory>

class QLabel;
class QTableView;
class TMOFlatButton;

namespace simulacao {
class TModeloGrade;
class TSimulacaoAnaliseCaixa;
}   // namespace simulacao

class TfrmRelacaoDoacoes : public TfrmMOForm
{
    Q_OBJECT
public:
    TfrmRelacaoDoacoes(simulacao::TSimulacaoAnaliseCaixa& simulacao, bool simulacaoSimplificada,
                       QWidget* parent = nullptr);
    ~TfrmRelacaoDoacoes() override;

private:
    void CarregarGrade();
    void Botoes(bool habilitar);
    void btnInserirClick();
    void btnEditarClick();
    void btnExcluirClick();

    simulacao::TSimulacaoAnaliseCaixa& FSimulacaoDoacao;
    bool bSimulacaoSimplificada;
    std::unique_ptr<simulacao::TModeloGrade> FModelo;
    QTableView* grdRelacaoDoacoes = nullptr;
    QLabel* Header = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnExcluir = nullptr;
};
