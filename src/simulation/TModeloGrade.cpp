// A read-only table model of texts for the simulation grids.
#include "TModeloGrade.h"

namespace simulacao {

TModeloGrade::TModeloGrade(QStringList cabecalhos, QList<QStringList> linhas, QList<int> larguras,
                           QObject* pai)
    : QAbstractTableModel(pai), FCabecalhos(std::move(cabecalhos)), FLinhas(std::move(linhas)),
      FLarguras(std::move(larguras))
{}

int TModeloGrade::rowCount(const QModelIndex& pai) const
{
    // A valid parent means a cell, and cells of a flat table have no children. Qt's models expect
    // 0 there.
    return pai.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int TModeloGrade::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(FCabecalhos.size());
}

QVariant TModeloGrade::data(const QModelIndex& indice, int papel) const
{
    // Roles other than the display text get an empty QVariant, so the view uses its own font,
    // colours and alignment.
    if (papel != Qt::DisplayRole || !indice.isValid())
        return {};
    return Texto(indice.row(), indice.column());
}

QVariant TModeloGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole || orientacao != Qt::Horizontal || secao < 0
        || secao >= FCabecalhos.size())
        return {};
    return FCabecalhos.at(secao);
}

QString TModeloGrade::Texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= FLinhas.size())
        return {};
    const QStringList& l = FLinhas.at(linha);
    // Rows are not forced to the header's length: a row of four texts under six headers shows
    // columns 4 and 5 empty.
    return coluna >= 0 && coluna < l.size() ? l.at(coluna) : QString();
}

}   // namespace simulacao
