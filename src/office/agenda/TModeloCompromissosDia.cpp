// The home page's grid of one day's appointments.

#include "TModeloCompromissosDia.h"

// Serves a list of appointments to a Qt view as a read-only flat table. Carregar replaces the
// rows, and data checks the index and role before Campo picks the field. Campo is static, so the
// ticked list model shares the same column mapping.
TModeloCompromissosDia::TModeloCompromissosDia(QObject* pai) : QAbstractTableModel(pai) {}

int TModeloCompromissosDia::Carregar(const QList<TLinhaCompromisso>& linhas)
{
    // The swap must sit between the two reset calls, or views would keep indexes into the old
    // rows.
    beginResetModel();
    FLinhas = linhas;
    endResetModel();
    return static_cast<int>(FLinhas.size());
}

int TModeloCompromissosDia::rowCount(const QModelIndex& pai) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return pai.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int TModeloCompromissosDia::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : Colunas;
}

QVariant TModeloCompromissosDia::Campo(const TLinhaCompromisso& l, int coluna)
{
    switch (coluna) {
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

QVariant TModeloCompromissosDia::data(const QModelIndex& indice, int papel) const
{
    // Only the row is checked here, since Campo answers an unknown column with an empty value.
    if (!indice.isValid() || indice.row() >= FLinhas.size()
        || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    return Campo(FLinhas.at(indice.row()), indice.column());
}

QVariant TModeloCompromissosDia::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= Colunas)
        return {};
    // Titles follow the order of the Coluna enum, which indexes them.
    static const char* const TITULOS[Colunas] = {"Data",  "Início",       "Término",
                                                 "CPF",   "Contribuinte", "Responsável",
                                                 "Local", "Id",           "ContribId"};
    return QString::fromUtf8(TITULOS[secao]);
}
