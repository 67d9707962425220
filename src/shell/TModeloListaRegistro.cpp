// The registry list of "Meu Painel".

#include "TModeloListaRegistro.h"

#include <common/Documentos.h>
#include <registry/BancoRegistro.h>

// Shows the taxpayers of the registry as a read-only table of four columns. Atualizar copies the
// whole query result into FLinhas, and the view's calls are answered from that copy without
// touching the database. The list is empty until Atualizar runs and again after Fechar.
TModeloListaRegistro::TModeloListaRegistro(QObject* pai) : QAbstractTableModel(pai) {}

ResultadoSimples TModeloListaRegistro::Atualizar()
{
    // Old rows are dropped before the query runs, so a failure leaves an empty list rather than
    // stale data. The reset must be closed on both paths, which is why the error is returned only
    // after endResetModel().
    beginResetModel();
    FLinhas.clear();
    auto q = registro::ConsultarRegistro(QStringLiteral(
        "SELECT Cpf, Nome, NumRecibo, StatusReceita FROM Contribuinte ORDER BY Nome, Cpf"));
    if (q) {
        while (q.Valor().next()) {
            FLinhas.append({q.Valor().value(0).toString(), q.Valor().value(1).toString(),
                            q.Valor().value(2).toString(), q.Valor().value(3).toString()});
        }
    }
    endResetModel();
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    return {};
}

void TModeloListaRegistro::Fechar()
{
    beginResetModel();
    FLinhas.clear();
    endResetModel();
}

int TModeloListaRegistro::rowCount(const QModelIndex& pai) const
{
    // A valid parent is a cell, and cells have no children in a flat table, so it gets 0 rows.
    return pai.isValid() ? 0 : int(FLinhas.size());
}

int TModeloListaRegistro::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : 4;
}

QVariant TModeloListaRegistro::data(const QModelIndex& indice, int papel) const
{
    if (papel != Qt::DisplayRole || !indice.isValid() || indice.row() >= FLinhas.size())
        return {};
    const TLinha& l = FLinhas.at(indice.row());
    switch (indice.column()) {
    // The CPF is stored as read and formatted only for display. The column numbers here must match
    // the titles in headerData and the count of 4 in columnCount.
    case 0: return FormatarCpf(l.FCpf);
    case 1: return l.FNome;
    case 2: return l.FRecibo;
    case 3: return l.FStatus;
    default: return {};
    }
}

QVariant TModeloListaRegistro::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole || orientacao != Qt::Horizontal)
        return {};
    static const char* const TITULOS[] = {"CPF", "Nome", "Recibo", "Situação"};
    return secao >= 0 && secao < 4 ? QString::fromUtf8(TITULOS[secao]) : QVariant();
}
