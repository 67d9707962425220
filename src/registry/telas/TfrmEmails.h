#pragma once
// The "Dados dos Contribuintes" tab: lists, searches and ticks the office's taxpayers, inserts
// and edits one with its checks, attaches groups, and holds the group register on a second page.

#include <controls/telas/TfrmMOFormBase.h>

#include <QString>

#include <memory>

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QSortFilterProxyModel;
class QStandardItemModel;
class QToolButton;
class QTabWidget;
class QTableView;
class TContribuinte;
class TfrmGrupo;
class TMOButton;
class TMOFlatComboBox;
class TModeloGradeContribuintes;

class TfrmEmails : public TfrmMOFormBase
{
    Q_OBJECT
public:
    explicit TfrmEmails(QWidget* pai = nullptr);
    ~TfrmEmails() override;

    // Reloads the grid: only the taxpayers with a declaration of the exercise, or all.
    void AtualizaGrid(bool AAnoAtual);
    // Ticks (or unticks) every taxpayer row.
    void Marcartodos1Click(bool marcar = true);
    // The export model of the ticked taxpayers (CSV layout: 32 columns, headings as header
    // data, one row per ticked taxpayer with its registered data).
    std::unique_ptr<QStandardItemModel> CarregaGrid(int ATipo);
    // "Exportar": the ticked taxpayers to a CSV file chosen by the user.
    void actExportarExecute();
    // Shows the taxpayer of the grid's current row.
    void PosClickGrid();
    // The CPF check: 11 digits, not all equal, with both check digits right.
    static bool ValidaCPF(const QString& cpf);
    // The text before the first "-" of a combo entry, trimmed.
    static QString ObterGrupoId(const QString& entrada);
    // The digits before the first "-" of a price-table entry as a number, 0 when none.
    static qint64 PegaCodigoTabela(const QString& entrada);

    TModeloGradeContribuintes* Modelo() const { return FModelo; }
    QSortFilterProxyModel* Ordenacao() const { return FOrdenacao; }

    QTabWidget* pgcPrincipal = nullptr;
    TfrmGrupo* FfrmGrupo = nullptr;
    TMOButton* btnInserir = nullptr;
    TMOButton* btnEditar = nullptr;
    TMOButton* btnAtribuirGrupo = nullptr;
    TMOButton* btnAtribuirTabPreco = nullptr;
    TMOButton* btnSalvar = nullptr;
    TMOButton* btnCancelar = nullptr;
    QLineEdit* edCPF = nullptr;
    QLineEdit* edContribuinte = nullptr;
    TMOFlatComboBox* cbxGrupo = nullptr;
    QDateEdit* edDataNasc = nullptr;
    QLineEdit* edTelefone = nullptr;
    QLineEdit* edCelular = nullptr;
    QLineEdit* edEmail = nullptr;
    TMOFlatComboBox* cbxTabelaPreco = nullptr;
    QLineEdit* edObservacao = nullptr;
    QLabel* lblTitulo = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QLineEdit* edLoginPortal = nullptr;
    QTableView* grdContribuinte = nullptr;
    QMenu* popup = nullptr;
    QToolButton* btnMaisAcoes = nullptr;
    QMenu* ppmMaisAcoes = nullptr;
    QAction* actExportar = nullptr;
    QAction* acMarcarTodos = nullptr;
    QAction* acDesmarcarTodos = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void ClicarLinha(const QModelIndex& indice);
    void MostrarCpf(const QString& cpf);
    void PreencherCampos();
    void HabilitarCampos(bool habilitar);
    void LimparCampos();
    void Inserir();
    void Editar();
    void Cancelar();
    void Salvar();
    void CopiarCampos();
    void AtribuirGrupo();
    void Pesquisar(const QString& texto);
    void SairEmail();
    void ValidarTelefone(QLineEdit* campo, int minimo, const QString& mensagem);
    QString CpfDaLinha(int linhaVisivel) const;
    bool AlgumMarcado() const;
    void Avisar(const QString& texto, QWidget* foco);

    TContribuinte* FContribuinte = nullptr;
    TModeloGradeContribuintes* FModelo = nullptr;
    QSortFilterProxyModel* FOrdenacao = nullptr;
    QString sOperacao;
    int FColunaPesquisa = 1;
    bool FMostrado = false;
};
