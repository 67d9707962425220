// A read-only grid of texts for the register screens.

#include "TModeloGradeTexto.h"

TModeloGradeTexto::TModeloGradeTexto(QStringList titulos, QList<int> larguras, QObject* pai)
    : QAbstractTableModel(pai), FTitulos(std::move(titulos)), FLarguras(std::move(larguras))
{}

// The new rows are moved in between the two reset calls because the row count may change: attached
// views drop their indexes and selection and read the model again afterwards.
void TModeloGradeTexto::Definir(QList<QStringList> linhas)
{
    beginResetModel();
    FLinhas = std::move(linhas);
    endResetModel();
}

QString TModeloGradeTexto::Texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= FLinhas.size())
        return {};
    // QStringList::value gives an empty text for any column outside the row, so short rows need no
    // padding.
    return FLinhas.at(linha).value(coluna);
}

int TModeloGradeTexto::Procurar(int coluna, const QString& texto) const
{
    // The comparison is exact and case-sensitive, and a missing cell compares equal to an empty
    // text.
    for (int i = 0; i < FLinhas.size(); ++i)
        if (FLinhas.at(i).value(coluna) == texto)
            return i;
    return -1;
}

int TModeloGradeTexto::rowCount(const QModelIndex& pai) const
{
    // Only the invalid root index has rows; a cell has no children, as Qt expects of a table
    // model.
    return pai.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int TModeloGradeTexto::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(FTitulos.size());
}

QVariant TModeloGradeTexto::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    // Answered ahead of the role filter below, which would otherwise return nothing for it.
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::Alignment(FAlinhamentos.value(indice.column(), Qt::AlignLeft | Qt::AlignVCenter)));
    if (papel != Qt::DisplayRole && papel != Qt::EditRole)
        return {};
    return Texto(indice.row(), indice.column());
}

QVariant TModeloGradeTexto::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
        return FTitulos.value(secao);
    return {};
}
