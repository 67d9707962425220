#pragma once
// The protocol list of the protocol screen: a check box in column 0, then number, date, time,
// CPF, addressee and delivery date.

#include "TProtocolo.h"

#include <QAbstractTableModel>
#include <QSet>

class TModeloProtocolos : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Coluna
    {
        Marca,
        Numero,
        Data,
        Hora,
        Cpf,
        Contribuinte,
        Entregue,
        Colunas
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Fills the list from the table (newest first); the number of protocols.
    Resultado<int> Carregar();
    void Carregar(const QList<TLinhaProtocolo>& linhas);
    const TLinhaProtocolo& Linha(int linha) const { return FLinhas.at(linha); }
    // Numbers of the ticked rows, in list order.
    QStringList Marcados() const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

private:
    QList<TLinhaProtocolo> FLinhas;
    QSet<int> FMarcados;
};
