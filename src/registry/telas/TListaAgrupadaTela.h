#pragma once
// A taxpayer list screen's grid with everything the grouped lists share: the flat and the
// grouped view (TAgrupamentoTela), the search whose first character picks the CPF (a digit) or
// the name column, mark and clear all (expanding the groups first), the taxpayers in the order
// shown, grey heading rows and thin cell borders. The columns are the model's: its CPF column
// and the name and group columns the screen names; a heading row is never a taxpayer.

#include <QList>
#include <QObject>

#include <functional>

class QComboBox;
class QMenu;
class QSortFilterProxyModel;
class QTreeView;
class TAgrupamentoContribuintes;
class TAgrupamentoTela;
class TModeloGradeContribuintes;

class TListaAgrupadaTela : public QObject
{
public:
    // `modelo` (the screen's) fills `grade`; colunaGrupo and colunaNome are model columns.
    TListaAgrupadaTela(QTreeView* grade, TModeloGradeContribuintes* modelo, QComboBox* filtro,
                       int colunaGrupo, int colunaNome, QObject* pai);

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

    // Model rows in the order shown (heading rows left out).
    QList<int> LinhasEmOrdem() const;
    // The model row of the current row; -1 for none or a heading row.
    int LinhaAtual() const;
    // Marks (or clears) every taxpayer, the groups expanded first.
    void MarcarTodos(bool marcar);
    // The incremental search: the first character picks the column, the whole text is looked
    // for, ignoring case, from the top; nothing moves when no row matches.
    bool Pesquisar(const QString& texto);
    int ColunaPesquisa() const { return FColunaPesquisa; }

private:
    QTreeView* FGrade;
    TModeloGradeContribuintes* FModelo;
    QSortFilterProxyModel* FOrdenacao;
    TAgrupamentoContribuintes* FGrupos;
    TAgrupamentoTela* FTela;
    int FColunaNome;
    int FColunaPesquisa;
};
