#pragma once
// " Transferência de valores": carries last year's asset values, payments or donations into the
// current declarations of the marked taxpayers.

#include <controls/telas/TfrmMOFormBase.h>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTreeView;
class TContribuinte;
class TExercicio;
class TListaAgrupadaTela;
class TMOFlatButton;
class TModeloGradeContribuintes;
class TTransferenciaValores;

class TfrmTransferencia : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // The transfer into the exercise `exercicio`.
    explicit TfrmTransferencia(const TExercicio& exercicio, QWidget* pai = nullptr);
    ~TfrmTransferencia() override;

    static constexpr int COL_CPF = 1, COL_NOME = 2, COL_GRUPO = 4;

    // The transfer run (a test gives its own integrity step).
    std::unique_ptr<TTransferenciaValores> FTransferencia;

    void btnTransferirPadClick();
    void MarcarTodos(bool marcar);

    TModeloGradeContribuintes* Modelo() const { return FModelo; }
    TListaAgrupadaTela* Lista() const { return FLista; }

    QRadioButton* rbBens = nullptr;
    QRadioButton* rbDoacoes = nullptr;
    QRadioButton* rbPagamentos = nullptr;
    TMOFlatButton* btnTransferirPad = nullptr;
    QTreeView* grdContribuinte = nullptr;
    QLineEdit* edtPesquisar = nullptr;
    QComboBox* cbxFiltroGrupos = nullptr;
    QLabel* lblTitulo = nullptr;
    QMenu* popup = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AjustarColunas(int deslocamento);
    void EstadoBotao();

    std::unique_ptr<TContribuinte> FContribuinte;
    TModeloGradeContribuintes* FModelo = nullptr;
    TListaAgrupadaTela* FLista = nullptr;
    bool FAnteriorExiste = false;
    bool FMostrado = false;
    bool FExecutando = false;
};
