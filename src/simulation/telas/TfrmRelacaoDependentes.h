#pragma once
// The dependants and alimony beneficiaries of a simulation: the list, a new entry, a change and
// a deletion (refused while a payment refers to the entry). Changes the lists in memory only.

#include <controls/telas/TfrmMOForm.h>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class TMOFlatButton;

namespace simulacao {
class TDependentes;
class TListaPagamentos;
class TModeloGrade;
struct TDependente;
}   // namespace simulacao

class TfrmRelacaoDependentes : public TfrmMOForm
{
    Q_OBJECT
public:
    // `pagamentos` may be null: then no entry can be deleted.
    TfrmRelacaoDependentes(simulacao::TDependentes& dependentes,
                           simulacao::TListaPagamentos* pagamentos, QWidget* parent = nullptr);
    ~TfrmRelacaoDependentes() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CarregarGrade();
    void Cabecalho();
    void Entradas(bool habilitar);
    void SelecionarLinha();
    void btnInserirClick();
    void btnEditarClick();
    void btnCancelarClick();
    void btnSalvarClick();
    void btnExcluirClick();
    void SairCpf();
    void SairData();
    int IdAtual() const;

    simulacao::TDependentes& FDependentes;
    simulacao::TListaPagamentos* FRelacaoPagamentos;
    simulacao::TDependente* FDependente = nullptr;
    QString sOperacao;
    std::unique_ptr<simulacao::TModeloGrade> FModelo;

    TMOFlatButton* btnInserir = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnExcluir = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    QComboBox* cbTipo = nullptr;
    QLineEdit* edNome = nullptr;
    QLineEdit* edCpf = nullptr;
    QDateEdit* dtNascimento = nullptr;
    QCheckBox* chkAlimentando = nullptr;
    QLabel* lblCabecalho = nullptr;
    QTableView* grdDependentes = nullptr;
};
