#pragma once
// The home page's grid of one day's appointments: date, start, end, CPF, taxpayer, responsible,
// place and the hidden "Id" and "ContribId", with no tick box.

#include "TCompromisso.h"

#include <QAbstractTableModel>

class TModeloCompromissosDia : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Coluna
    {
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
    // The standard widths of the columns.
    static constexpr int LARGURAS[Colunas] = {97, 97, 97, 107, 241, 165, 165, 0, 0};

    explicit TModeloCompromissosDia(QObject* pai = nullptr);

    // One field of an appointment, by the column it has here.
    static QVariant Campo(const TLinhaCompromisso& l, int coluna);

    // Replaces the rows; the number of appointments.
    int Carregar(const QList<TLinhaCompromisso>& linhas);
    const TLinhaCompromisso& Linha(int linha) const { return FLinhas.at(linha); }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

private:
    QList<TLinhaCompromisso> FLinhas;
};
