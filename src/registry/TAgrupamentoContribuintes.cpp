/*
 * Presents a flat source model as a two-level tree without copying any cell. Montar sorts the
 * source row numbers into groups and fills the reverse table from source row to group and child;
 * the two must always be built together, inside a model reset. Each index carries its level in the
 * internal id, and the mapping functions use that id to go from tree to source and back. Reads,
 * edits, flags and sorting are passed to the source, whose signals bring the result back here as a
 * rebuild or a forwarded change.
 */
#include "TAgrupamentoContribuintes.h"

#include "TModeloGradeContribuintes.h"

#include <QColor>

#include <algorithm>
#include <map>

namespace {

// Internal id of a heading row; a taxpayer row carries its group's position plus one.
constexpr quintptr kCabecalho = 0;

}   // namespace

TAgrupamentoContribuintes::TAgrupamentoContribuintes(QObject* pai) : QAbstractItemModel(pai) {}

void TAgrupamentoContribuintes::DefinirOrigem(QAbstractItemModel* origem, int colunaGrupo)
{
    beginResetModel();
    // Without this a former source would go on triggering rebuilds, and setting the same source
    // again would connect it twice.
    if (FOrigem)
        disconnect(FOrigem, nullptr, this, nullptr);
    FOrigem = origem;
    FColunaGrupo = colunaGrupo;
    if (FOrigem) {
        // Whatever moves, adds or removes source rows makes the stored row numbers stale, so these
        // signals rebuild all groups. A plain data change is only forwarded and does not regroup.
        connect(FOrigem, &QAbstractItemModel::modelReset, this, [this] { Reconstruir(); });
        connect(FOrigem, &QAbstractItemModel::layoutChanged, this, [this] { Reconstruir(); });
        connect(FOrigem, &QAbstractItemModel::rowsInserted, this, [this] { Reconstruir(); });
        connect(FOrigem, &QAbstractItemModel::rowsRemoved, this, [this] { Reconstruir(); });
        connect(FOrigem, &QAbstractItemModel::columnsInserted, this, [this] { Reconstruir(); });
        connect(FOrigem, &QAbstractItemModel::dataChanged, this,
                &TAgrupamentoContribuintes::OrigemMudou);
    }
    Montar();
    endResetModel();
}

void TAgrupamentoContribuintes::DefinirGruposListView(const QList<QPair<qint64, QString>>& grupos)
{
    // Kept even without a source; the Montar call in DefinirOrigem then uses them.
    FGruposListView = grupos;
    if (FOrigem)
        Reconstruir();
}

void TAgrupamentoContribuintes::Reconstruir()
{
    // A reset invalidates the indexes that views hold, so selection and expanded headings do not
    // survive a rebuild.
    beginResetModel();
    Montar();
    endResetModel();
}

// Call only between beginResetModel and endResetModel, since it replaces the tables that index,
// parent and rowCount read.
void TAgrupamentoContribuintes::Montar()
{
    FGrupos.clear();
    FPosicoes.clear();
    if (!FOrigem)
        return;
    const int linhas = FOrigem->rowCount();
    // The list-view groups first, in their order; the rows of each by their group id.
    std::map<qint64, int> porId;
    // FGrupos serves here as a work list. A repeated id keeps its first name and position, because
    // emplace refuses the second.
    for (const auto& [id, nome] : FGruposListView) {
        if (porId.emplace(id, static_cast<int>(FGrupos.size())).second)
            FGrupos.push_back({nome, {}});
    }
    // The list-view groups move aside so that FGrupos can collect the groups made from text; the
    // clear puts the moved-from vector in a known state.
    std::vector<TGrupo> listView = std::move(FGrupos);
    FGrupos.clear();
    // Group names ignoring case; the first spelling met names the group.
    std::map<QString, int> porChave;
    std::vector<int> grupoDaLinha(std::size_t(linhas), 0);
    for (int r = 0; r < linhas; ++r) {
        const QModelIndex celula = FOrigem->index(r, FColunaGrupo);
        // The group id wins over the text. A cell without data for PapelGrupo converts to 0, which
        // matches only if a list-view group has the id 0.
        if (!porId.empty()) {
            const auto id =
                porId.find(celula.data(TModeloGradeContribuintes::PapelGrupo).toLongLong());
            if (id != porId.end()) {
                listView[std::size_t(id->second)].Linhas.push_back(r);
                continue;
            }
        }
        const QString nome = celula.data().toString();
        // Rows "Sul", "norte", "SUL" make two groups: "Sul" with rows 0 and 2, and "norte" with
        // row 1.
        const QString chave = nome.toCaseFolded();
        auto it = porChave.find(chave);
        if (it == porChave.end()) {
            it = porChave.emplace(chave, static_cast<int>(FGrupos.size())).first;
            FGrupos.push_back({nome, {}});
        }
        grupoDaLinha[std::size_t(r)] = it->second;
        FGrupos[std::size_t(it->second)].Linhas.push_back(r);
    }
    std::vector<TGrupo> ordenados;
    ordenados.reserve(listView.size() + FGrupos.size());
    // Only list-view groups can be empty, as a text group is created by its first row.
    for (TGrupo& g : listView)
        if (!g.Linhas.empty())
            ordenados.push_back(std::move(g));
    // The map runs in order of the folded name, while FGrupos holds the groups in the order met.
    // In the example "norte" becomes group 0 and "Sul" group 1.
    for (const auto& [chave, posicao] : porChave)
        ordenados.push_back(std::move(FGrupos[std::size_t(posicao)]));
    FGrupos = std::move(ordenados);
    // The inverse of the groups: in the example source row 2 gets group 1, child 1. MapearDaOrigem
    // then finds a row without searching.
    FPosicoes.assign(std::size_t(linhas), {});
    for (int g = 0; g < QuantidadeGrupos(); ++g) {
        const std::vector<int>& filhos = FGrupos[std::size_t(g)].Linhas;
        for (int f = 0; f < static_cast<int>(filhos.size()); ++f)
            FPosicoes[std::size_t(filhos[std::size_t(f)])] = {g, f};
    }
}

void TAgrupamentoContribuintes::OrigemMudou(const QModelIndex& inicio, const QModelIndex& fim,
                                            const QList<int>& papeis)
{
    if (!inicio.isValid() || !fim.isValid())
        return;
    const int c1 = ColunaDaOrigem(inicio.column());
    const int c2 = ColunaDaOrigem(fim.column());
    // One source row is one row here, so the notice can be exact.
    if (inicio.row() == fim.row()) {
        const QModelIndex i = MapearDaOrigem(inicio);
        if (i.isValid())
            emit dataChanged(i.siblingAtColumn(c1), i.siblingAtColumn(c2), papeis);
        return;
    }
    // A wide change (every tick): each group's rows at once.
    for (int g = 0; g < QuantidadeGrupos(); ++g) {
        const QModelIndex pai = index(g, 0);
        const int n = rowCount(pai);
        if (n > 0)
            emit dataChanged(index(0, c1, pai), index(n - 1, c2, pai), papeis);
    }
}

QString TAgrupamentoContribuintes::NomeGrupo(int grupo) const
{
    return grupo >= 0 && grupo < QuantidadeGrupos() ? FGrupos[std::size_t(grupo)].Nome : QString();
}

bool TAgrupamentoContribuintes::EhCabecalho(const QModelIndex& indice)
{
    return indice.isValid() && indice.internalId() == kCabecalho;
}

QModelIndex TAgrupamentoContribuintes::MapearParaOrigem(const QModelIndex& indice) const
{
    // The node column has no source cell, so it is refused together with the headings; this also
    // keeps the column below from becoming -1.
    if (!FOrigem || !indice.isValid() || EhCabecalho(indice) || indice.column() < 1)
        return {};
    const int g = static_cast<int>(indice.internalId()) - 1;
    if (g < 0 || g >= QuantidadeGrupos())
        return {};
    const std::vector<int>& filhos = FGrupos[std::size_t(g)].Linhas;
    if (indice.row() >= static_cast<int>(filhos.size()))
        return {};
    return FOrigem->index(filhos[std::size_t(indice.row())], indice.column() - 1);
}

QModelIndex TAgrupamentoContribuintes::MapearDaOrigem(const QModelIndex& origem) const
{
    if (!origem.isValid() || origem.row() >= static_cast<int>(FPosicoes.size()))
        return {};
    const TPosicao p = FPosicoes[std::size_t(origem.row())];
    if (p.Grupo < 0)
        return {};
    // The id must be built as index() builds it, group plus one, or the two would give unequal
    // indexes for the same cell. Source row 2, column 3 of the example becomes child 1, column 4,
    // id 2.
    return createIndex(p.Filho, ColunaDaOrigem(origem.column()), quintptr(p.Grupo + 1));
}

QModelIndex TAgrupamentoContribuintes::index(int linha, int coluna, const QModelIndex& pai) const
{
    if (linha < 0 || coluna < 0 || coluna >= columnCount())
        return {};
    if (!pai.isValid())
        return linha < QuantidadeGrupos() ? createIndex(linha, coluna, kCabecalho) : QModelIndex();
    // Taxpayer rows have no children, so only a heading is accepted as parent.
    if (!EhCabecalho(pai) || pai.row() >= QuantidadeGrupos())
        return {};
    if (linha >= static_cast<int>(FGrupos[std::size_t(pai.row())].Linhas.size()))
        return {};
    return createIndex(linha, coluna, quintptr(pai.row() + 1));
}

QModelIndex TAgrupamentoContribuintes::parent(const QModelIndex& filho) const
{
    if (!filho.isValid() || EhCabecalho(filho))
        return {};
    // The parent is given in column 0, the one for which rowCount reports children.
    return createIndex(static_cast<int>(filho.internalId()) - 1, 0, kCabecalho);
}

int TAgrupamentoContribuintes::rowCount(const QModelIndex& pai) const
{
    if (!pai.isValid())
        return QuantidadeGrupos();
    if (EhCabecalho(pai) && pai.column() == 0 && pai.row() < QuantidadeGrupos())
        return static_cast<int>(FGrupos[std::size_t(pai.row())].Linhas.size());
    return 0;
}

int TAgrupamentoContribuintes::columnCount(const QModelIndex&) const
{
    // The same count holds at both levels; without a source just the node column is left.
    return FOrigem ? FOrigem->columnCount() + 1 : 1;
}

QVariant TAgrupamentoContribuintes::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    if (EhCabecalho(indice)) {
        switch (papel) {
        case Qt::DisplayRole:
            // The text sits in the node column alone, for example "Sul (2)", while the colours
            // apply across the whole heading.
            if (indice.column() != 0)
                return {};
            return QStringLiteral("%1 (%2)")
                .arg(NomeGrupo(indice.row()))
                .arg(FGrupos[std::size_t(indice.row())].Linhas.size());
        case Qt::BackgroundRole: return QColor(0xEA, 0xEA, 0xEA);
        case Qt::ForegroundRole: return QColor(0x80, 0x80, 0x80);
        default: return {};
        }
    }
    const QModelIndex origem = MapearParaOrigem(indice);
    return origem.isValid() ? origem.data(papel) : QVariant();
}

bool TAgrupamentoContribuintes::setData(const QModelIndex& indice, const QVariant& valor,
                                        int papel)
{
    const QModelIndex origem = MapearParaOrigem(indice);
    // No dataChanged is emitted here: the source's own signal returns through OrigemMudou.
    return origem.isValid() && FOrigem->setData(origem, valor, papel);
}

Qt::ItemFlags TAgrupamentoContribuintes::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    if (EhCabecalho(indice))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const QModelIndex origem = MapearParaOrigem(indice);
    // The node cell of a taxpayer row has no source flags, so it gets the same ones as a heading.
    return origem.isValid() ? FOrigem->flags(origem) : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant TAgrupamentoContribuintes::headerData(int secao, Qt::Orientation orientacao,
                                               int papel) const
{
    if (orientacao != Qt::Horizontal || !FOrigem)
        return {};
    if (secao == 0)
        return papel == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    return FOrigem->headerData(secao - 1, orientacao, papel);
}

void TAgrupamentoContribuintes::sort(int coluna, Qt::SortOrder ordem)
{
    // The new order appears here once the source signals a layout change or reset. Montar then
    // refills each group in source order; sorting by the node column does nothing.
    if (FOrigem && coluna >= 1)
        FOrigem->sort(coluna - 1, ordem);
}
