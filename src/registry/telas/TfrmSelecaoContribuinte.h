#pragma once
// The dialog in which the user picks the taxpayer (mode 0, a workspace), the pair of taxpayers
// of one group (mode 1, a unification) or the taxpayer and dependants of a separation (mode 2)
// that a tool of the main window works on, or a stored simulation of the mode.

#include "../IRegistrosSimulacao.h"

#include <data/TExercicio.h>

#include <controls/telas/TfrmMOForm.h>

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QTreeView;
class TAgrupamentoContribuintes;
class TAgrupamentoTela;
class TMOFlatButton;
class TModeloGradeContribuintes;

class TfrmSelecaoContribuinte : public TfrmMOForm
{
    Q_OBJECT
public:
    // The separation parameters dialog: the dependants chosen for the taxpayer of that CPF,
    // none when cancelled. Taken from the running program's services (TDialogoSeparacao, the
    // separation screens'); without it no dependant is ever chosen.
    using TParametrosSeparacao =
        std::function<QList<TSeparacaoDependente>(const QString& cpf, QWidget* pai)>;

    // Tela: 0 a workspace, 1 a unification, 2 a separation; the taxpayers and simulations of the
    // exercise `exercicio`.
    TfrmSelecaoContribuinte(const TExercicio& exercicio, int Tela, QWidget* pai = nullptr);
    ~TfrmSelecaoContribuinte() override;

    int Tela() const { return FTela; }
    const QString& CpfA() const { return FCPFA; }
    const QString& NomeA() const { return FNomeA; }
    const QString& CpfB() const { return FCPFB; }
    const QString& NomeB() const { return FNomeB; }
    const QString& ID() const { return FID; }
    int NrCpfs() const { return FNrCpfs; }
    int NrDependente() const { return FNrDependente; }
    const QList<TSeparacaoDependente>& DepParam() const { return FDepParam; }

    TModeloGradeContribuintes* Modelo() const { return FModelo; }
    QSortFilterProxyModel* Ordenacao() const { return FOrdenacao; }
    // The grouped list shown while grouped by taxpayer group.
    TAgrupamentoContribuintes* Agrupamento() const { return FAgrupamento; }
    bool Agrupado() const;
    QStandardItemModel* Simulacoes() const { return FSimulacoes; }

    TMOFlatButton* btnSelecionar = nullptr;
    TMOFlatButton* btnImprimir = nullptr;
    QLabel* lblContribuintes = nullptr;
    QLabel* lblSimulacoes = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QComboBox* cbxFiltroGrupos = nullptr;
    QTreeView* grdContribuintes = nullptr;
    QTableView* grdSimulacoes = nullptr;
    QMenu* popup = nullptr;
    QAction* acMarcarTodos = nullptr;
    QAction* acDesmarcarTodos = nullptr;
    QAction* acAgrupar = nullptr;
    QAction* acExpandir = nullptr;
    QAction* acContrair = nullptr;
    QAction* acDesagrupar = nullptr;

    // Loads the taxpayers whose declaration file exists and the simulations of the mode.
    void Carregar();
    void Aceitar();
    // The simulation of that row of the simulation grid: chosen, or deleted after the question.
    void EscolherSimulacao(int linha);
    void ExcluirSimulacao(int linha);
    void Imprimir();
    // The taxpayer list grouped by group (every group collapsed) or flat again; every group
    // expanded or collapsed. Each does nothing in the state it would reach.
    void AgruparContribuinte();
    void DesagruparContribuinte();
    void ExpandirGrupos();
    void ContrairGrupos();

    // Dependants of the CPF already taken out by separation simulations.
    static Resultado<int> NrDependentesUtilizados(const TExercicio& exercicio, const QString& cpf);
    // True when the CPF has no separation made official.
    static Resultado<bool> TestaUnificadoFechado(const TExercicio& exercicio, const QString& cpf);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    // Rows of the taxpayer list by their column-0 index in FOrdenacao; a group heading row of
    // the grid has none (an invalid index).
    QModelIndex NaOrdenacao(const QModelIndex& daGrade) const;
    QModelIndex NaGrade(const QModelIndex& naOrdenacao) const;
    // The taxpayer rows in the order the grid shows them.
    QList<QModelIndex> LinhasEmOrdem() const;
    bool LinhaDeContribuinte(const QModelIndex& linha) const;
    QString Celula(const QModelIndex& linha, int coluna) const;
    void AjustarColunas(bool abertura);
    void MarcarTodos(bool marcar);
    void AtualizarBotao();
    void Pesquisar(const QString& texto);
    void CarregarSimulacoes();
    // The code of a simulation row, 0 for none; its official mark.
    qint64 CodigoSimulacao(int linha, bool* oficial = nullptr) const;
    void LimparEscolha();

    TExercicio FExercicio;
    int FTela = 0;
    int FColunaPesquisa = 1;
    QString FCPFA;
    QString FNomeA;
    QString FCPFB;
    QString FNomeB;
    QString FID = QStringLiteral("0");
    int FNrCpfs = 0;
    int FNrDependente = 0;
    QList<TSeparacaoDependente> FDepParam;
    TModeloGradeContribuintes* FModelo = nullptr;
    QSortFilterProxyModel* FOrdenacao = nullptr;
    TAgrupamentoContribuintes* FAgrupamento = nullptr;
    TAgrupamentoTela* FGrupos = nullptr;
    QStandardItemModel* FSimulacoes = nullptr;
};

// The separation parameters dialog as a service of the program's services object.
struct TDialogoSeparacao
{
    TfrmSelecaoContribuinte::TParametrosSeparacao Escolher;
};
