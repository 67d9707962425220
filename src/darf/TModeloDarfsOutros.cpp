// The other-DARF grid's model over the store.

#include "TModeloDarfsOutros.h"

#include "TDarfOutros.h"

#include <QSize>

namespace {

// Feeds a Qt view with one taxpayer's DARF rows plus a check box for each. Carregar fills two
// parallel lists, rows and marks; data() reads both by row, setData() changes only marks, and
// IdsMarcados() turns marks into ids. The lists must keep the same length and order. These widths,
// like the header titles, are indexed by EColuna, so a new or moved column must be changed in each
// place.
constexpr int LARGURAS[] = {17, 81, 107, 205, 107, 145, 145, 0};

}   // namespace

TModeloDarfsOutros::TModeloDarfsOutros(QObject* pai) : QAbstractTableModel(pai) {}

int TModeloDarfsOutros::Carregar(const TDarfOutros& store, const QString& cpf)
{
    // Both lists are replaced inside one reset, so an attached view never sees rows of one
    // taxpayer with marks of another.
    beginResetModel();
    FLinhas = store.DoContribuinte(cpf);
    FMarcas = QList<bool>(FLinhas.size(), false);
    endResetModel();
    return static_cast<int>(FLinhas.size());
}

int TModeloDarfsOutros::Largura(int coluna)
{
    return coluna >= 0 && coluna < Colunas ? LARGURAS[coluna] : 0;
}

QList<int> TModeloDarfsOutros::IdsMarcados() const
{
    QList<int> ids;
    for (qsizetype i = 0; i < FLinhas.size(); ++i) {
        if (FMarcas.at(i))
            ids << FLinhas.at(i).FId.toInt();
    }
    return ids;
}

int TModeloDarfsOutros::rowCount(const QModelIndex& pai) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return pai.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int TModeloDarfsOutros::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : Colunas;
}

QVariant TModeloDarfsOutros::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= FLinhas.size())
        return {};
    const TDarfOutro& d = FLinhas.at(indice.row());
    // The mark column answers only the check role, so no text appears beside the box.
    if (indice.column() == Marca)
        return papel == Qt::CheckStateRole
                   ? QVariant(FMarcas.at(indice.row()) ? Qt::Checked : Qt::Unchecked)
                   : QVariant();
    if (papel != Qt::DisplayRole && papel != Qt::EditRole)
        return {};
    switch (indice.column()) {
    case Receita: return d.FReceita;
    case Apuracao: return d.FPeriodo;
    case Referencia: return d.FReferencia;
    case Vencimento: return d.FVencimento;
    case Principal: return d.FPrincipal;
    case Total: return d.FTotal;
    case Id: return d.FId;
    default: return {};
    }
}

bool TModeloDarfsOutros::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (!indice.isValid() || indice.column() != Marca || papel != Qt::CheckStateRole
        || indice.row() >= FLinhas.size())
        return false;
    // Only Qt::Checked marks the row; a partial check counts as unmarked.
    FMarcas[indice.row()] = valor.toInt() == Qt::Checked;
    emit dataChanged(indice, indice, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags TModeloDarfsOutros::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without this flag Qt's standard delegate ignores clicks on the box and setData() is not
    // reached.
    if (indice.column() == Marca)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TModeloDarfsOutros::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= Colunas)
        return {};
    // The hint carries only a width; height 0 leaves the header's height to the view.
    if (papel == Qt::SizeHintRole)
        return QSize(Largura(secao), 0);
    if (papel != Qt::DisplayRole)
        return {};
    static const QString titulos[] = {QString(),
                                      QStringLiteral("Receita"),
                                      QStringLiteral("Apuração"),
                                      QStringLiteral("Referência"),
                                      QStringLiteral("Vencimento"),
                                      QStringLiteral("Valor Principal"),
                                      QStringLiteral("Valor Total"),
                                      QStringLiteral("ID")};
    return titulos[secao];
}
