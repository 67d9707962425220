/*
 * Switches a tree view between a flat sorted list and the same rows under group headings. Both
 * forms read the one sort proxy: the flat view shows it directly, the grouped view through
 * FAgrupamento. FAgrupado records which form is on and makes repeated requests harmless. Menu
 * entries, filter combo and buttons all lead to the same Agrupar and Desagrupar, which bring the
 * combo and the enabled entries into line and then call FAposTrocar when it is set.
 */
#include "TAgrupamentoTela.h"

#include "../TAgrupamentoContribuintes.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QToolButton>
#include <QTreeView>

TAgrupamentoTela::TAgrupamentoTela(QTreeView* grade, QSortFilterProxyModel* ordenacao,
                                   TAgrupamentoContribuintes* agrupamento, QComboBox* filtro,
                                   int colunaGrupo, int colunaCpf, QObject* pai)
    : QObject(pai), FGrade(grade), FOrdenacao(ordenacao), FAgrupamento(agrupamento),
      FFiltro(filtro), FColunaGrupo(colunaGrupo), FColunaCpf(colunaCpf)
{
    // The screen is the context of the connections: they go with it, before its children.
    if (FFiltro)
        connect(FFiltro, &QComboBox::activated, pai, [this](int i) {
            // Entry 1 means grouped, any other flat. `activated` is emitted for the user's choice
            // only, so the setCurrentIndex calls in Agrupar and Desagrupar do not come back here.
            if (i == 1)
                Agrupar();
            else
                Desagrupar();
        });
}

void TAgrupamentoTela::AdicionarAcoes(QMenu* menu)
{
    FAgrupar = menu->addAction(QStringLiteral("Agrupar Contribuintes"));
    menu->addSeparator();
    FExpandir = menu->addAction(QStringLiteral("Expandir Grupos"));
    FContrair = menu->addAction(QStringLiteral("Contrair Grupos"));
    menu->addSeparator();
    FDesagrupar = menu->addAction(QStringLiteral("Desagrupar Contribuintes"));
    FAgrupar->setObjectName(QStringLiteral("acAgrupar"));
    FExpandir->setObjectName(QStringLiteral("acExpandir"));
    FContrair->setObjectName(QStringLiteral("acContrair"));
    FDesagrupar->setObjectName(QStringLiteral("acDesagrupar"));
    connect(FAgrupar, &QAction::triggered, parent(), [this] { Agrupar(); });
    connect(FExpandir, &QAction::triggered, parent(), [this] { ExpandirGrupos(); });
    connect(FContrair, &QAction::triggered, parent(), [this] { ContrairGrupos(); });
    connect(FDesagrupar, &QAction::triggered, parent(), [this] { Desagrupar(); });
}

// Adopts existing actions without connecting them; their triggers have to be wired by the caller.
// Give all four or none, since MenuAgrupamento tests only the first for null.
void TAgrupamentoTela::UsarAcoes(QAction* agrupar, QAction* expandir, QAction* contrair,
                                 QAction* desagrupar)
{
    FAgrupar = agrupar;
    FExpandir = expandir;
    FContrair = contrair;
    FDesagrupar = desagrupar;
}

void TAgrupamentoTela::MostrarPlano()
{
    if (!FAgrupado)
        return;
    // Lowered before the models change, so a reset of the grouping model finds the flag off and
    // marks no headings on the flat view.
    FAgrupado = false;
    // The view leaves the grouping model before that model loses its source. Combo, menu entries
    // and current cell are not updated here; Desagrupar does that.
    FGrade->setModel(FOrdenacao);
    FGrade->setRootIsDecorated(false);
    FAgrupamento->DefinirOrigem(nullptr, FColunaGrupo);
}

void TAgrupamentoTela::MenuAgrupamento(bool agrupar, bool expandir, bool contrair, bool desagrupar)
{
    if (!FAgrupar)
        return;   // the screen has no popup entries
    FAgrupar->setEnabled(agrupar);
    FExpandir->setEnabled(expandir);
    FContrair->setEnabled(contrair);
    FDesagrupar->setEnabled(desagrupar);
}

// Spans belong to the view's current model, so this is meant for when FAgrupamento is the one
// shown.
void TAgrupamentoTela::MarcarCabecalhos()
{
    for (int g = 0; g < FAgrupamento->rowCount(); ++g)
        FGrade->setFirstColumnSpanned(g, QModelIndex(), true);
}

void TAgrupamentoTela::Agrupar()
{
    if (FAgrupado)
        return;
    const int nome = FColunaNome();
    // Sorted before the grouping takes the proxy as its source, so the groups are built from rows
    // already in name order.
    FOrdenacao->sort(nome, Qt::AscendingOrder);
    FAgrupamento->DefinirOrigem(FOrdenacao, FColunaGrupo);
    FAgrupado = true;
    FGrade->setModel(FAgrupamento);
    // A sort or a reload rebuilds the groups: their heading rows span the row again, after the
    // view's own reset (connected by setModel) has dropped the spans.
    QObject::disconnect(FReinicio);
    // The handle is kept so that the earlier connection can be dropped first; otherwise each new
    // grouping would add one more pass over the headings.
    FReinicio = connect(FAgrupamento, &QAbstractItemModel::modelReset, parent(), [this] {
        if (FAgrupado)
            MarcarCabecalhos();
    });
    FGrade->setRootIsDecorated(true);
    // The grouped model numbers its columns differently, so the source column is translated before
    // the header arrow is placed.
    FGrade->header()->setSortIndicator(TAgrupamentoContribuintes::ColunaDaOrigem(nome),
                                       Qt::AscendingOrder);
    MarcarCabecalhos();
    FGrade->collapseAll();
    FAjustarColunas();
    if (FFiltro)
        FFiltro->setCurrentIndex(1);
    // The groups start collapsed, so only expanding and ungrouping are offered.
    MenuAgrupamento(false, true, false, true);
    if (FAposTrocar)
        FAposTrocar();
}

void TAgrupamentoTela::Desagrupar()
{
    if (!FAgrupado)
        return;
    FVoltarPlano();
    // An empty list has no row 0 to select. The index comes from the proxy, so the column needs no
    // translation here.
    if (FOrdenacao->rowCount() > 0)
        FGrade->setCurrentIndex(FOrdenacao->index(0, FColunaCpf));
    if (FFiltro)
        FFiltro->setCurrentIndex(0);
    MenuAgrupamento(true, false, false, false);
    if (FAposTrocar)
        FAposTrocar();
}

void TAgrupamentoTela::ExpandirGrupos()
{
    if (!FAgrupado)
        return;
    FGrade->expandAll();
    // The entries follow the last command for all groups, not single groups the user opens or
    // closes in the view.
    MenuAgrupamento(false, false, true, true);
}

void TAgrupamentoTela::ContrairGrupos()
{
    if (!FAgrupado)
        return;
    FGrade->collapseAll();
    MenuAgrupamento(false, true, false, true);
}

// Stops at the first match and makes it current; without one it returns false and leaves selection
// and groups as they were. `coluna` counts in the model now shown, so a source column must be
// translated while grouped.
bool TAgrupamentoTela::Localizar(int coluna, const std::function<bool(const QString&)>& confere,
                                 bool rolar)
{
    QAbstractItemModel* m = FGrade->model();
    if (!m)
        return false;
    // Searches the direct children of `pai`: an invalid index means the rows of the flat list, a
    // heading means the rows of its group.
    auto procurar = [&](const QModelIndex& pai) {
        for (int i = 0; i < m->rowCount(pai); ++i) {
            const QModelIndex celula = m->index(i, coluna, pai);
            if (confere(celula.data().toString())) {
                // The group is opened first, since its rows are hidden while it is collapsed.
                if (pai.isValid())
                    FGrade->expand(pai);
                FGrade->setCurrentIndex(celula);
                if (rolar)
                    FGrade->scrollTo(celula);
                return true;
            }
        }
        return false;
    };
    if (!FAgrupado)
        return procurar({});
    for (int g = 0; g < m->rowCount(); ++g) {
        // The heading is taken at column 0, the column under which a tree model's children
        // conventionally hang.
        if (procurar(m->index(g, 0)))
            return true;
    }
    return false;
}

// `pai` owns the returned bar, which owns its buttons. These connections use this object as
// context, so they end with it even if the bar lives on.
QWidget* TAgrupamentoTela::BotoesAgrupamento(QWidget* pai, bool ordenarTexto)
{
    auto* barra = new QWidget(pai);
    barra->setObjectName(QStringLiteral("pnlAgrupamento"));
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(0, 0, 0, 0);
    const auto botao = [barra, linha](const QString& nome, const QString& texto) {
        auto* b = new QToolButton(barra);
        b->setObjectName(nome);
        b->setText(texto);
        b->setToolTip(texto);
        b->setAutoRaise(true);
        linha->addWidget(b);
        return b;
    };
    connect(botao(QStringLiteral("btnAgrupar"), QStringLiteral("Agrupar contribuintes")),
            &QToolButton::clicked, this, [this, ordenarTexto] {
                // Set before Agrupar sorts, so names order by their displayed text without regard
                // to case. The proxy keeps these settings for later sorts too.
                if (ordenarTexto) {
                    FOrdenacao->setSortCaseSensitivity(Qt::CaseInsensitive);
                    FOrdenacao->setSortRole(Qt::DisplayRole);
                    FOrdenacao->setSortLocaleAware(false);
                }
                Agrupar();
            });
    connect(botao(QStringLiteral("btnDesagrupar"), QStringLiteral("Desagrupar contribuintes")),
            &QToolButton::clicked, this, [this] { Desagrupar(); });
    linha->addStretch();
    return barra;
}
