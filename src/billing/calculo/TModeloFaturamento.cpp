// The annual fee grid as a table model.
#include "TModeloFaturamento.h"

// Presents a TGradeFaturamento to Qt views and feeds typed input back into it. Model rows start at
// 0 while grid row 0 holds the titles, so each access shifts the row by one. An accepted edit goes
// through setData, which stores the text, calls AoEditar for the recalculation and then tells the
// views to read everything again. Whoever changes the grid directly through Grade() has to call
// Renovar for the views to notice.
const QString TModeloFaturamento::AVISO_HORAS =
    QStringLiteral("Quantidade informada não é permitida.");

TModeloFaturamento::TModeloFaturamento(QObject* pai) : QAbstractTableModel(pai)
{
    FGrade.Montar();
}

int TModeloFaturamento::rowCount(const QModelIndex& pai) const
{
    // A valid parent would be a cell, and cells have no children in a flat table. The title row is
    // not counted.
    return pai.isValid() ? 0 : TGradeFaturamento::LINHAS - 1;
}

int TModeloFaturamento::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : 4;
}

QVariant TModeloFaturamento::data(const QModelIndex& i, int papel) const
{
    if (!i.isValid())
        return {};
    if (papel == Qt::DisplayRole || papel == Qt::EditRole)
        return FGrade(i.row() + 1, i.column());
    if (papel == Qt::TextAlignmentRole && i.column() > 0)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TModeloFaturamento::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < 4)
        return FGrade(0, secao);
    return QAbstractTableModel::headerData(secao, o, papel);
}

// Takes grid rows, so callers holding a model index add 1 first.
bool TModeloFaturamento::Editavel(int linha, int coluna)
{
    using G = TGradeFaturamento;
    return (linha == G::Hora && coluna == G::Qtde) || (linha == G::Fator && coluna == G::Qtde)
           || (linha == G::Fixo && coluna == G::Unitario)
           || (linha == G::Desconto && (coluna == G::Qtde || coluna == G::Unitario));
}

Qt::ItemFlags TModeloFaturamento::flags(const QModelIndex& i) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (i.isValid() && !FSomenteLeitura && Editavel(i.row() + 1, i.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QModelIndex TModeloFaturamento::Indice(const QAbstractItemModel& m, int linha, int coluna)
{
    return m.index(linha - 1, coluna);
}

bool TModeloFaturamento::setData(const QModelIndex& i, const QVariant& valor, int papel)
{
    // Asking flags() here makes the read-only state hold for calls from code too, not just for the
    // views' editors.
    if (!i.isValid() || papel != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable))
        return false;
    const int linha = i.row() + 1;
    QString texto = valor.toString().trimmed();
    if (linha == TGradeFaturamento::Hora) {
        // One character that is not a digit, as in "-5" or "2,5", refuses the edit and the old
        // cell stays. An empty text passes and is stored empty.
        for (const QChar c : std::as_const(texto))
            if (!c.isDigit())
                return false;
        // Cutting to 13 digits keeps the conversion within 64 bits. Without it a very long number
        // would overflow, convert to 0 and slip past the limit below.
        const qlonglong horas = texto.left(13).toLongLong();
        if (horas > 999) {
            if (AoAvisar)
                AoAvisar(AVISO_HORAS);
            texto = QStringLiteral("0");
        }
    }
    // The order matters: the callback must find the new text in the grid, and the views must be
    // told after the recalculation.
    FGrade(linha, i.column()) = texto;
    if (AoEditar)
        AoEditar();
    Renovar();
    return true;
}

void TModeloFaturamento::Renovar()
{
    // Covers the whole table because one input can change cells in other rows.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
