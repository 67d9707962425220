#pragma once
// The taxpayer's property register beside the open simulation: a new property, a change, the
// application of a simulated sale to the simulation's cash and its withdrawal (a donation's
// too). The register is stored at once; the simulation only when the editor saves it.

#include <controls/telas/TfrmMOForm.h>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSortFilterProxyModel;
class QTableView;
class QToolButton;
class TMOFlatButton;

namespace simulacao {
class TListaImoveis;
class TModeloGrade;
class TSimulacaoAnaliseCaixa;
}   // namespace simulacao

class TfrmRelacaoImovel : public TfrmMOForm
{
    Q_OBJECT
public:
    TfrmRelacaoImovel(simulacao::TListaImoveis& imoveis,
                      simulacao::TSimulacaoAnaliseCaixa& simulacao, QWidget* parent = nullptr);
    ~TfrmRelacaoImovel() override;

    QMenu* MenuOpcoes() const { return FOpcoes; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CarregarGrade();
    void Rotulo();
    int PosicaoAtual() const;
    QString CelulaAtual(int coluna) const;
    void Edicao(bool ligada);
    void Acoes(bool inserir, bool editar, bool opcoes);
    void grdClick();
    void btnInserirClick();
    void btnEditarClick();
    void btnCancelarClick();
    void btnSalvarClick();
    void SairData();
    void AplicarAoCaixa();
    void DesfazerAplicacao();
    void SimularGanhoCapital();
    void SimularDoacao();

    simulacao::TListaImoveis& FImoveis;
    simulacao::TSimulacaoAnaliseCaixa& FSimulacaoAnaliseCaixa;
    std::unique_ptr<simulacao::TModeloGrade> FModelo;
    QSortFilterProxyModel* FOrdem = nullptr;
    QString sOperacao;
    bool bValidar = true;

    TMOFlatButton* btnInserir = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnExcluir = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    QToolButton* btnMaisOpcoes = nullptr;
    QMenu* FOpcoes = nullptr;
    QLineEdit* edIdentificacao = nullptr;
    QComboBox* cmbTipo = nullptr;
    QPlainTextEdit* edDescricao = nullptr;
    QLineEdit* edDataAquisicao = nullptr;
    QLineEdit* edValorAquisicao = nullptr;
    QLabel* lblRelacao = nullptr;
    QTableView* grdRelacaoImoveis = nullptr;
};
