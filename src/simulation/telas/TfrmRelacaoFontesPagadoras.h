#pragma once
// The taxpayer's income sources beside the open simulation: the declaration's and the typed
// ones, which typed ones count in the simulation ("Aplicar ao Caixa", "Desfazer Aplicação"),
// a new typed source (applied at once), its change and its deletion.

#include <controls/telas/TfrmMOForm.h>

#include <memory>

class QLabel;
class QTableView;
class TMOFlatButton;

namespace simulacao {
class TFontesPagadoras;
class TModeloGrade;
class TSimulacaoAnaliseCaixa;
}   // namespace simulacao

class TfrmRelacaoFontesPagadoras : public TfrmMOForm
{
    Q_OBJECT
public:
    TfrmRelacaoFontesPagadoras(simulacao::TFontesPagadoras& fontes,
                               simulacao::TSimulacaoAnaliseCaixa& simulacao,
                               QWidget* parent = nullptr);
    ~TfrmRelacaoFontesPagadoras() override;

private:
    void AtualizarLista();
    void Botoes(bool editar, bool aplicar, bool desfazer);
    int IndiceAtual() const;
    void grdClick();
    void btnInserirClick();
    void btnEditarClick();
    void btnExcluirClick();
    void Aplicar(int indice);
    void btnDesfazerClick();

    simulacao::TFontesPagadoras& FFontesPagadoras;
    simulacao::TSimulacaoAnaliseCaixa& FSimulacao;
    std::unique_ptr<simulacao::TModeloGrade> FModelo;
    bool bConfirmaAplicCaixa = true;
    QTableView* grdFontesPagadoras = nullptr;
    QLabel* lblTitulo = nullptr;
    QLabel* lblTotalRendimentos = nullptr;
    QLabel* lblTotalDeducoes = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnExcluir = nullptr;
    TMOFlatButton* btnAplicar = nullptr;
    TMOFlatButton* btnDesfazerAplicar = nullptr;
};
