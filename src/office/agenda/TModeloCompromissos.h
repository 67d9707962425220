#pragma once
// The appointment list of the agenda screens: a check box in column 0, then date, start, end,
// CPF, taxpayer, responsible, place and the hidden "Id" and "ContribId".

#include "TCompromisso.h"

#include "../TModeloComMarcas.h"

class TModeloCompromissos : public TModeloComMarcas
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

    explicit TModeloCompromissos(QObject* pai = nullptr);

    // Replaces the rows (ticks cleared); the number of appointments.
    int Carregar(const QList<TLinhaCompromisso>& linhas);
    const TLinhaCompromisso& Linha(int linha) const { return FLinhas.at(linha); }
    // Ids of the ticked rows, in list order.
    QList<qint64> Marcados() const;

protected:
    int Quantidade() const override { return static_cast<int>(FLinhas.size()); }
    QVariant Celula(int linha, int coluna) const override;

private:
    QList<TLinhaCompromisso> FLinhas;
};
