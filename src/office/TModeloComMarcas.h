#pragma once
// The lists of the office screens: fixed columns with a tick box in column 0 and texts in the
// others. The rows are each list's own; the ticks and the headings are kept here.

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>

#include <functional>

class TModeloComMarcas : public QAbstractTableModel
{
    Q_OBJECT
public:
    // `titulos`: the heading of every column, the tick box's (column 0) first.
    explicit TModeloComMarcas(QStringList titulos, QObject* pai = nullptr);

    bool Marcado(int linha) const { return FMarcados.contains(linha); }
    // Ticks every row, or none.
    void MarcarTodos(bool marcar);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

protected:
    // The number of rows of the list.
    virtual int Quantidade() const = 0;
    // The text of a cell of a row of the list (column 0 has none).
    virtual QVariant Celula(int linha, int coluna) const = 0;
    // The rows replaced by `trocar` in one reset; every tick cleared.
    void Trocar(const std::function<void()>& trocar);

private:
    QStringList FTitulos;
    QSet<int> FMarcados;
};
