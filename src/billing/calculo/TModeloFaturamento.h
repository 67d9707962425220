#pragma once
// The annual fee grid as a table model: eighteen rows, the titles as headers, five editable
// input cells (hours, factor, fixed value, discount percent and value); an edit recalculates.

#include "TGradeFaturamento.h"

#include <QAbstractTableModel>

#include <functional>

class TModeloFaturamento : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TModeloFaturamento(QObject* pai = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // Takes the text of an input cell and recalculates. Hours take digits only; above 999 the
    // warning goes to AoAvisar and the cell becomes "0".
    bool setData(const QModelIndex& indice, const QVariant& valor,
                 int papel = Qt::EditRole) override;

    // Grid row (1 to 18) and column of a model index.
    static QModelIndex Indice(const QAbstractItemModel& m, int linha, int coluna);
    static bool Editavel(int linha, int coluna);

    TGradeFaturamento& Grade() { return FGrade; }
    const TGradeFaturamento& Grade() const { return FGrade; }
    // Tells the views that every cell may have changed.
    void Renovar();
    void DefinirSomenteLeitura(bool s) { FSomenteLeitura = s; }
    bool SomenteLeitura() const { return FSomenteLeitura; }

    std::function<void()> AoEditar;
    std::function<void(const QString&)> AoAvisar;

    static const QString AVISO_HORAS;

private:
    TGradeFaturamento FGrade;
    bool FSomenteLeitura = false;
};
