#pragma once
// The appointment list of the agenda screens: a check box in column 0, then date, start, end,
// CPF, taxpayer, responsible, place and the hidden "Id" and "ContribId".

#include "TCompromisso.h"

#include <QAbstractTableModel>
#include <QSet>

class TModeloCompromissos : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Coluna
    {
        Marca,
        Data,
        Inicio,
        Termino,
        Cpf,
        Contribuinte,
        Responsavel,
        Local,
        Id,
        ContribId,
        Colunas
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the rows (ticks cleared); the number of appointments.
    int Carregar(const QList<TLinhaCompromisso>& linhas);
    const TLinhaCompromisso& Linha(int linha) const { return FLinhas.at(linha); }
    // Ticks every row, or none.
    void MarcarTodos(bool marcar);
    // Ids of the ticked rows, in list order.
    QList<qint64> Marcados() const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

private:
    QList<TLinhaCompromisso> FLinhas;
    QSet<int> FMarcados;
};
