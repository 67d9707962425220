#pragma once
// The grid of one taxpayer's other DARFs: a check box, "Receita", "Apuração", "Referência",
// "Vencimento", "Valor Principal", "Valor Total" and the hidden "ID".

#include "TDarfOutro.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

class TDarfOutros;

class TModeloDarfsOutros : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum EColuna
    {
        Marca,
        Receita,
        Apuracao,
        Referencia,
        Vencimento,
        Principal,
        Total,
        Id,
        Colunas
    };

    explicit TModeloDarfsOutros(QObject* pai = nullptr);

    // Lists the DARFs whose stored CPF equals `cpf` exactly, none marked; their number.
    int Carregar(const TDarfOutros& store, const QString& cpf);

    // Width of a column in the grid ("ID" is 0, hidden).
    static int Largura(int coluna);
    // Ids of the marked rows, in row order.
    QList<int> IdsMarcados() const;
    const TDarfOutro& Darf(int linha) const { return FLinhas.at(linha); }

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

private:
    QList<TDarfOutro> FLinhas;
    QList<bool> FMarcas;
};
