#include "TModeloCompromissos.h"

int TModeloCompromissos::Carregar(const QList<TLinhaCompromisso>& linhas)
{
    beginResetModel();
    FLinhas = linhas;
    FMarcados.clear();
    endResetModel();
    return static_cast<int>(FLinhas.size());
}

void TModeloCompromissos::MarcarTodos(bool marcar)
{
    FMarcados.clear();
    if (marcar)
        for (int i = 0; i < FLinhas.size(); ++i)
            FMarcados.insert(i);
    if (!FLinhas.isEmpty())
        emit dataChanged(index(0, Marca), index(rowCount() - 1, Marca), {Qt::CheckStateRole});
}

QList<qint64> TModeloCompromissos::Marcados() const
{
    QList<qint64> ids;
    for (int i = 0; i < FLinhas.size(); ++i)
        if (FMarcados.contains(i))
            ids << FLinhas.at(i).Id.toLongLong();
    return ids;
}

int TModeloCompromissos::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int TModeloCompromissos::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : Colunas;
}

QVariant TModeloCompromissos::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= FLinhas.size())
        return {};
    const TLinhaCompromisso& l = FLinhas.at(indice.row());
    if (papel == Qt::CheckStateRole && indice.column() == Marca)
        return FMarcados.contains(indice.row()) ? Qt::Checked : Qt::Unchecked;
    if (papel != Qt::DisplayRole)
        return {};
    switch (indice.column()) {
    case Data: return l.Data;
    case Inicio: return l.HoraInicio;
    case Termino: return l.HoraTermino;
    case Cpf: return l.Cpf;
    case Contribuinte: return l.Contribuinte;
    case Responsavel: return l.Responsavel;
    case Local: return l.Local;
    case Id: return l.Id;
    case ContribId: return l.ContribId;
    default: return {};
    }
}

bool TModeloCompromissos::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (!indice.isValid() || indice.column() != Marca || papel != Qt::CheckStateRole)
        return false;
    if (valor.toInt() == Qt::Checked)
        FMarcados.insert(indice.row());
    else
        FMarcados.remove(indice.row());
    emit dataChanged(indice, indice, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags TModeloCompromissos::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && indice.column() == Marca)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TModeloCompromissos::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    static const char* const TITULOS[] = {"",    "Data",         "Início",      "Término",
                                          "CPF", "Contribuinte", "Responsável", "Local",
                                          "Id",  "ContribId"};
    return secao >= 0 && secao < Colunas ? QString::fromUtf8(TITULOS[secao]) : QVariant();
}
