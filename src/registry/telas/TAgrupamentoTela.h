#pragma once
// The grouping of a taxpayer grid by group on a screen: switches the tree view between the flat
// list and the grouped one, keeps the grouped flag and the states of the four popup actions.

#include <QObject>

#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QSortFilterProxyModel;
class QTreeView;
class QWidget;
class TAgrupamentoContribuintes;

class TAgrupamentoTela : public QObject
{
public:
    // colunaGrupo and colunaCpf are columns of the flat list; the combo's entry 1 groups and
    // entry 0 shows the flat list (a screen may have no such combo: null; nor popup entries).
    TAgrupamentoTela(QTreeView* grade, QSortFilterProxyModel* ordenacao,
                     TAgrupamentoContribuintes* agrupamento, QComboBox* filtro, int colunaGrupo,
                     int colunaCpf, QObject* pai);   // pai: the screen, which owns it

    // Adds "Agrupar Contribuintes", "Expandir Grupos", "Contrair Grupos" and "Desagrupar
    // Contribuintes" to the menu, with their separators.
    void AdicionarAcoes(QMenu* menu);
    // Or the screen's own four entries, whose triggers the screen connects itself.
    void UsarAcoes(QAction* agrupar, QAction* expandir, QAction* contrair, QAction* desagrupar);
    QAction* AcaoAgrupar() const { return FAgrupar; }
    QAction* AcaoExpandir() const { return FExpandir; }
    QAction* AcaoContrair() const { return FContrair; }
    QAction* AcaoDesagrupar() const { return FDesagrupar; }

    // The 2019 program's two small buttons beside the grid, group ("btnAgrupar") and ungroup
    // ("btnDesagrupar"), running the popup's entries; with `ordenarTexto` the group button first
    // makes the grid's sort case-insensitive and by the shown text.
    QWidget* BotoesAgrupamento(QWidget* pai, bool ordenarTexto);

    bool Agrupado() const { return FAgrupado; }
    // Back to the flat list, when grouped, without touching the menu or the combo.
    void MostrarPlano();
    // Each does nothing in the state it would reach.
    void Agrupar();
    void Desagrupar();
    void ExpandirGrupos();
    void ContrairGrupos();
    void MenuAgrupamento(bool agrupar, bool expandir, bool contrair, bool desagrupar);
    // Makes current the first row whose cell in `coluna` passes `confere`, in the flat list or
    // inside the groups (the group is expanded); false when no row does.
    bool Localizar(int coluna, const std::function<bool(const QString&)>& confere,
                   bool rolar = true);

    // What differs between the screens: the flat list's name column (the sort of the groups),
    // the columns laid out after grouping, the flat list shown again on ungrouping, and what
    // follows both.
    std::function<int()> FColunaNome;
    std::function<void()> FAjustarColunas;
    std::function<void()> FVoltarPlano;
    std::function<void()> FAposTrocar;

private:
    void MarcarCabecalhos();

    QTreeView* FGrade;
    QSortFilterProxyModel* FOrdenacao;
    TAgrupamentoContribuintes* FAgrupamento;
    QComboBox* FFiltro;
    int FColunaGrupo;
    int FColunaCpf;
    bool FAgrupado = false;
    QMetaObject::Connection FReinicio;
    QAction* FAgrupar = nullptr;
    QAction* FExpandir = nullptr;
    QAction* FContrair = nullptr;
    QAction* FDesagrupar = nullptr;
};
