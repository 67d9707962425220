#pragma once
// The "Dados dos Contribuintes" tab: lists, searches, groups and ticks the office's taxpayers,
// inserts and edits one with its checks, attaches groups and price tables, exports, prints and
// updates the registry, and holds the group register on a second page.

#include "../TValidacaoContribuinte.h"

#include <controls/telas/TfrmMOFormBase.h>
#include <data/TExercicio.h>

#include <QString>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QRadioButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QToolButton;
class QTabWidget;
class QTreeView;
class TAgrupamentoContribuintes;
class TAgrupamentoTela;
class TContribuinte;
class IPortalCadastro;
class TfrmGrupo;
class TMOButton;
class TMOFlatComboBox;
class TModeloGradeContribuintes;

class TfrmEmails : public TfrmMOFormBase
{
    Q_OBJECT
public:
    explicit TfrmEmails(const TExercicio& exercicio, QWidget* pai = nullptr);
    ~TfrmEmails() override;

    // What the program gives the screen: the main window's sharing sync run after an update,
    // and the telemetry of the printed listing; empty does nothing.
    std::function<void()> FSincronizar;
    std::function<void(const QString& evento)> FRegistrarEvento;

    // An insert or an edit is under way ("Salvar" enabled), here or in the group register.
    bool TemAlteracoesPendentes() const override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    // Reloads the grid: only the taxpayers with a declaration of the exercise, or all.
    void AtualizaGrid(bool AAnoAtual);
    // Ticks (or unticks) every taxpayer row.
    void Marcartodos1Click(bool marcar = true);
    // The export model of the grid under the base choice: 1 detailed spreadsheet, 2 CSV, 3 short
    // spreadsheet (headings as header data).
    std::unique_ptr<QStandardItemModel> CarregaGrid(int ATipo);
    // "Exportar": in the year base the kind chosen in the export dialog; in "Todos" the ticked
    // taxpayers to a CSV file chosen by the user.
    void actExportarExecute();
    // "Imprimir PDF": the simple listing of the grid's taxpayers.
    void actImprimirPDFExecute();
    // "Atualizar": the registry refreshed from the tax programs.
    void actAtualizarExecute();
    // Grouping by the taxpayers' group, and its groups opened or closed.
    void Agrupar();
    void Desagrupar();
    void ExpandirGrupos();
    void ContrairGrupos();
    bool Agrupado() const;
    // The price tables of the base year into their combo (see the fields' rules).
    void CarregaTabelaPrecos();
    // Shows the taxpayer of the grid's current row.
    void PosClickGrid();
    // The columns of the CPF, the name and the tick box in the grid as shown now.
    int ColunaCpf() const;
    int ColunaNome() const { return ColunaCpf() + 1; }
    int ColunaMarca() const;

    void ClicarLinha(const QModelIndex& indice);
    void MostrarCpf(const QString& cpf);
    void PreencherCampos();
    void HabilitarCampos(bool habilitar);
    void LimparCampos();
    void Inserir();
    void Editar();
    void Cancelar();
    void Salvar();
    // The typed fields, as the registry's checks and the record take them.
    TDadosFormContribuinte LerCampos() const;
    QWidget* CampoDe(ECampoContribuinte campo) const;
    void AtribuirGrupo();
    void AtribuirTabelaPreco();
    void EscolherBase(bool anoBase);
    // The portal and the integration service (see TfrmEmailsPortal.cpp).
    void btnIntegrarPortalClick();
    // One portal run; true when the portal refused the token while sending.
    bool RodadaPortal(IPortalCadastro& portal);
    void RegistrarFalhaPortal(const QString& erro);
    void ClicarIconePortal(const QString& cpf);
    void SincronizarIDPortal1Click();
    qint64 GetIdPortal();
    void CadastrarContribuintePortal();
    // The tax program of the current or previous exercise has a folder for the CPF.
    bool TemPastaNoPrograma(const QString& cpf) const;
    void AjustarColunas();
    QStringList CpfsMarcados() const;
    QModelIndex IndiceAtual() const;
    // Makes the taxpayer's row current (under its group when grouped); false when not listed.
    bool SelecionarCpf(const QString& cpf);
    void Pesquisar(const QString& texto);
    void SairEmail();
    void ValidarTelefone(QLineEdit* campo, int minimo, const QString& mensagem);
    QString CpfDoIndice(const QModelIndex& indice) const;
    bool AlgumMarcado() const;
    void Avisar(const QString& texto, QWidget* foco);

    QTabWidget* pgcPrincipal = nullptr;
    TfrmGrupo* FfrmGrupo = nullptr;
    TMOButton* btnInserir = nullptr;
    TMOButton* btnEditar = nullptr;
    TMOButton* btnAtribuirGrupo = nullptr;
    TMOButton* btnAtribuirTabPreco = nullptr;
    TMOButton* btnSalvar = nullptr;
    TMOButton* btnCancelar = nullptr;
    TMOButton* btnIntegrarPortal = nullptr;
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
    QComboBox* cbxFiltroGrupos = nullptr;
    QRadioButton* rbTodos = nullptr;
    QRadioButton* rbAnoBase = nullptr;
    QTreeView* grdContribuinte = nullptr;
    QMenu* popup = nullptr;
    QToolButton* btnMaisAcoes = nullptr;
    QMenu* ppmMaisAcoes = nullptr;
    QAction* actExportar = nullptr;
    QAction* actImprimirPDF = nullptr;
    QAction* actAtualizar = nullptr;
    QAction* acIntegracaoPortal = nullptr;
    QAction* acMarcarTodos = nullptr;
    QAction* acDesmarcarTodos = nullptr;
    QAction* acAgrupar = nullptr;
    QAction* acExpandir = nullptr;
    QAction* acContrair = nullptr;
    QAction* acDesagrupar = nullptr;

    TExercicio FExercicio;
    TContribuinte* FContribuinte = nullptr;
    TModeloGradeContribuintes* FModelo = nullptr;
    QSortFilterProxyModel* FOrdenacao = nullptr;
    TAgrupamentoContribuintes* FAgrupamento = nullptr;
    TAgrupamentoTela* FGrupos = nullptr;
    // What the fields showed of the record when the edit began: a save writes back only the
    // fields changed since.
    TDadosFormContribuinte FMostrados;
    QString sOperacao;
    bool FAnoAtual = false;
    // The portal refused the token in a run: the next login is told so.
    bool FRevokeToken = false;
    bool FTemTabelas = false;
    int FColunaPesquisa = 1;
    bool FMostrado = false;
};
