// The lists of the office screens with a tick box in column 0.

#include "TModeloComMarcas.h"

#include <utility>

TModeloComMarcas::TModeloComMarcas(QStringList titulos, QObject* pai)
    : QAbstractTableModel(pai), FTitulos(std::move(titulos))
{}

void TModeloComMarcas::Trocar(const std::function<void()>& trocar)
{
    // The swap has to run between begin and end, so that views drop their indexes before the rows
    // change. The ticks are row numbers: kept, they would land on whatever rows now hold those
    // numbers.
    beginResetModel();
    trocar();
    FMarcados.clear();
    endResetModel();
}

void TModeloComMarcas::MarcarTodos(bool marcar)
{
    // Clearing first serves both cases: unticking needs nothing more, and ticking starts from an
    // empty set.
    FMarcados.clear();
    if (marcar)
        for (int i = 0; i < Quantidade(); ++i)
            FMarcados.insert(i);
    // An empty list has no last row, and index(-1, 0) would announce a change on an invalid index.
    if (Quantidade() > 0)
        emit dataChanged(index(0, 0), index(Quantidade() - 1, 0), {Qt::CheckStateRole});
}

int TModeloComMarcas::rowCount(const QModelIndex& pai) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return pai.isValid() ? 0 : Quantidade();
}

int TModeloComMarcas::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(FTitulos.size());
}

QVariant TModeloComMarcas::data(const QModelIndex& indice, int papel) const
{
    // Celula is thus called just for rows below the current count.
    if (!indice.isValid() || indice.row() >= Quantidade())
        return {};
    if (papel == Qt::CheckStateRole && indice.column() == 0)
        return Marcado(indice.row()) ? Qt::Checked : Qt::Unchecked;
    if (papel != Qt::DisplayRole || indice.column() == 0)
        return {};
    return Celula(indice.row(), indice.column());
}

bool TModeloComMarcas::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (!indice.isValid() || indice.column() != 0 || papel != Qt::CheckStateRole)
        return false;
    // Any state other than Checked, a partial one included, removes the tick.
    if (valor.toInt() == Qt::Checked)
        FMarcados.insert(indice.row());
    else
        FMarcados.remove(indice.row());
    emit dataChanged(indice, indice, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags TModeloComMarcas::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    // Without this flag a view shows the box but does not let the user change it.
    if (indice.isValid() && indice.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TModeloComMarcas::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= FTitulos.size())
        return {};
    return FTitulos.at(secao);
}
