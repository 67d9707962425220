#pragma once
// The office's appointment book as a tool tab: the list with its filters and search, the edit
// panel with the clash checks, deleting, the PDF list and the calendar file exchange.

#include "CamposCompromisso.h"

#include <office/agenda/TCompromisso.h>

#include <controls/telas/TfrmMOFormBase.h>
#include <data/TExercicio.h>

class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;
class QWidget;
class TModeloCompromissos;
class TMOFlatButton;
class TMOFlatComboBox;
class QToolButton;

class TfrmAgenda : public TfrmMOFormBase, public TCamposCompromissoTela
{
    Q_OBJECT
public:
    explicit TfrmAgenda(const TExercicio& exercicio, QWidget* parent = nullptr);
    ~TfrmAgenda() override;

    bool TemAlteracoesPendentes() const override;
    // The id of the appointment shown in the edit panel ("" for a new one).
    QString IdAtual() const { return FCompromisso.Id; }

    TMOFlatButton* btnInserir = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnExcluir = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    TMOFlatButton* btnImprimir = nullptr;
    TMOFlatButton* btnAtualizar = nullptr;
    TMOFlatButton* btnImportar = nullptr;
    TMOFlatButton* btnExportar = nullptr;
    QWidget* pnlEdicao = nullptr;
    QLabel* lblTitulo = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    TMOFlatComboBox* cbFiltro = nullptr;
    // The 2019 program's view buttons in place of the filter: today, next 7 days, month, all.
    QToolButton* imgDia = nullptr;
    QToolButton* img7Dias = nullptr;
    QToolButton* imgMes = nullptr;
    QToolButton* imgAll = nullptr;
    QTableView* grdCompromissos = nullptr;
    TModeloCompromissos* FModelo = nullptr;

    // The row of the list (as shown) clicked: the selection logic.
    void SelecionarLinha(int linha);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    TExercicio FExercicio;
    void CarregarContribuintes();
    void Listar(EFiltroAgenda filtro);
    void ListarVisao(EFiltroAgenda filtro);
    void ListarTodos();
    void ModoEdicao(bool editar);
    void LimparPainel();
    void MostrarCompromisso();
    void AtualizarExportar();
    void InicioAlterado();
    void ConferirTermino();
    void Pesquisar(const QString& texto);
    void btnInserirClick();
    void btnEditarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnAtualizarClick();
    void btnImprimirClick();
    void btnExportarClick();
    void btnImportarClick();
    // The registry id of the taxpayer of the box's item ("" when none is chosen or found).
    QString ContribuinteEscolhido(QString* nome = nullptr) const;

    TCompromisso FCompromisso;
    QSortFilterProxyModel* FOrdenacao = nullptr;
    int FColunaPesquisa = -1;
    bool FEditando = false;
};
