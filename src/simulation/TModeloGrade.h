#pragma once
// A read-only table model of texts (headers and rows) that the simulation lists fill for the
// screens' grids.

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace simulacao {

class TModeloGrade : public QAbstractTableModel
{
    Q_OBJECT
public:
    // `larguras`: the column widths the list fixes, in pixels (empty: the grid's own).
    TModeloGrade(QStringList cabecalhos, QList<QStringList> linhas, QList<int> larguras = {},
                 QObject* pai = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

    // The text of a cell; empty outside the table.
    QString Texto(int linha, int coluna) const;
    const QList<int>& Larguras() const { return FLarguras; }

private:
    QStringList FCabecalhos;
    QList<QStringList> FLinhas;
    QList<int> FLarguras;
};

}   // namespace simulacao
