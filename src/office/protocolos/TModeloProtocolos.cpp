#include "TModeloProtocolos.h"

Resultado<int> TModeloProtocolos::Carregar()
{
    const auto linhas = TProtocolo::Listar();
    if (!linhas)
        return Resultado<int>::Falha(linhas.Erro());
    Carregar(linhas.Valor());
    return static_cast<int>(FLinhas.size());
}

void TModeloProtocolos::Carregar(const QList<TLinhaProtocolo>& linhas)
{
    beginResetModel();
    FLinhas = linhas;
    FMarcados.clear();
    endResetModel();
}

QStringList TModeloProtocolos::Marcados() const
{
    QStringList numeros;
    for (int i = 0; i < FLinhas.size(); ++i)
        if (FMarcados.contains(i))
            numeros << FLinhas.at(i).Numero;
    return numeros;
}

int TModeloProtocolos::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int TModeloProtocolos::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : Colunas;
}

QVariant TModeloProtocolos::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= FLinhas.size())
        return {};
    if (papel == Qt::CheckStateRole && indice.column() == Marca)
        return FMarcados.contains(indice.row()) ? Qt::Checked : Qt::Unchecked;
    if (papel != Qt::DisplayRole)
        return {};
    const TLinhaProtocolo& l = FLinhas.at(indice.row());
    switch (indice.column()) {
    case Numero: return l.Numero;
    case Data: return l.Data;
    case Hora: return l.Hora;
    case Cpf: return l.Cpf;
    case Contribuinte: return l.Contribuinte;
    case Entregue: return l.Entregue;
    default: return {};
    }
}

bool TModeloProtocolos::setData(const QModelIndex& indice, const QVariant& valor, int papel)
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

Qt::ItemFlags TModeloProtocolos::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && indice.column() == Marca)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TModeloProtocolos::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    static const char* const TITULOS[] = {"",    "Número",       "Data",    "Hora",
                                          "CPF", "Contribuinte", "Entregue"};
    return secao >= 0 && secao < Colunas ? QString::fromUtf8(TITULOS[secao]) : QVariant();
}
