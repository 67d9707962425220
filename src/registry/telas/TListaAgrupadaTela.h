#pragma once
// A taxpayer list screen's grid with everything the grouped lists share: the flat and the
// grouped view (TAgrupamentoTela), the search whose first character picks the CPF (a digit) or
// the name column, mark and clear all (expanding the groups first), the taxpayers in the order
// shown, grey heading rows and thin cell borders. The columns are the model's: its CPF column
// and the name and group columns the screen names; a heading row is never a taxpayer.

#include <QList>
#include <QObject>

#include <functional>

class QAbstractItemModel;
class QAction;
class QComboBox;
class QMenu;
class QWidget;
class QSortFilterProxyModel;
class QTreeView;
class TAgrupamentoContribuintes;
class TAgrupamentoTela;
class TModeloGradeContribuintes;

// Where a screen's list differs from the plain one.
struct TOpcoesListaAgrupada
{
    // The screen's own sorter (its sort or filter rules), which the list adopts; a plain one,
    // ignoring case, when null.
    QSortFilterProxyModel* Ordenacao = nullptr;
    // The thin cell borders; off where the screen's style sheet draws the grid.
    bool Bordas = true;
    // The column searched until a first character picks one; -1: the CPF column the model has
    // when the list is built.
    int ColunaPesquisa = -1;
    // The flat list's sort column on ungrouping; the name column when -1.
    int ColunaPlano = -1;
    // A reload of the grouped view puts the menu back in the collapsed groups' state.
    bool MenuAoRecarregar = true;
};

class TListaAgrupadaTela : public QObject
{
public:
    // `modelo` (the screen's) fills `grade`; colunaGrupo and colunaNome are model columns.
    // Without `filtro` the grouped state is the list's own (the screen switches by buttons).
    TListaAgrupadaTela(QTreeView* grade, TModeloGradeContribuintes* modelo, QComboBox* filtro,
                       int colunaGrupo, int colunaNome, QObject* pai,
                       const TOpcoesListaAgrupada& opcoes = {});
    // A list over another model with one taxpayer a row; `colunaCpf` is its CPF column and
    // marking every row is the screen's.
    TListaAgrupadaTela(QTreeView* grade, QAbstractItemModel* origem, int colunaCpf,
                       QComboBox* filtro, int colunaGrupo, int colunaNome, QObject* pai,
                       const TOpcoesListaAgrupada& opcoes = {});

    TAgrupamentoTela* Agrupamento() const { return FTela; }
    QSortFilterProxyModel* Ordenacao() const { return FOrdenacao; }
    TAgrupamentoContribuintes* Grupos() const { return FGrupos; }
    bool Agrupado() const;

    // Laid out after every switch and reload (widths, hidden columns); `deslocamento` is 1 in
    // the grouped view (the node column in front).
    std::function<void(int deslocamento)> FAjustarColunas;
    // After every switch between the views.
    std::function<void()> FAposTrocar;
    // A cell without text whose row carries an image there shows a mark (the status marks).
    bool FMostrarMarcas = false;

    // Back to the flat list sorted by name, before a reload.
    void PrepararCarga();
    // After a reload: sorted by name, columns laid out, the first row current.
    void ConcluirCarga();
    // Groups and ungroups once, as the screens do when first shown.
    void Preparar();

    // The grid's popup, opened on the grid: "Marcar todos" ("acMarcarTodos") and "Desmarcar
    // todos" ("acDesmarcarTodos") calling `marcar` with true and false, a separator and the
    // grouping entries, written "Agrupar contribuintes", "Expandir grupos"... with `minusculas`.
    QMenu* MontarMenu(QWidget* tela, bool minusculas, std::function<void(bool marcar)> marcar);
    QAction* AcaoMarcar() const { return FMarcar; }
    QAction* AcaoDesmarcar() const { return FDesmarcar; }

    // Model rows in the order shown (heading rows left out); with `soAbertos` the rows of the
    // collapsed groups are left out too.
    QList<int> LinhasEmOrdem(bool soAbertos = false) const;
    // The model row of the current row; -1 for none or a heading row.
    int LinhaAtual() const;
    // Marks (or clears) every taxpayer, the groups expanded first (a list over another model
    // only expands them).
    void MarcarTodos(bool marcar);
    // The incremental search: the first character picks the column, the whole text is looked
    // for, ignoring case, from the top; nothing moves when no row matches.
    bool Pesquisar(const QString& texto);
    int ColunaPesquisa() const { return FColunaPesquisa; }

private:
    int ColunaCpf() const;
    QString Texto(int linha, int coluna) const;

    QTreeView* FGrade;
    QAbstractItemModel* FOrigem;
    TModeloGradeContribuintes* FModelo = nullptr;
    QSortFilterProxyModel* FOrdenacao;
    TAgrupamentoContribuintes* FGrupos;
    TAgrupamentoTela* FTela;
    int FColunaCpf;
    int FColunaNome;
    int FColunaPesquisa;
    QAction* FMarcar = nullptr;
    QAction* FDesmarcar = nullptr;
};
