#pragma once
// The protocol list of the protocol screen: a check box in column 0, then number, date, time,
// CPF, addressee and delivery date.

#include "TProtocolo.h"

#include "../TModeloComMarcas.h"

class TModeloProtocolos : public TModeloComMarcas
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

    explicit TModeloProtocolos(QObject* pai = nullptr);

    // Fills the list from the table (newest first) as the exercise shows it; the number of
    // protocols.
    Resultado<int> Carregar(const TExercicio& exercicio);
    void Carregar(const QList<TLinhaProtocolo>& linhas);
    const TLinhaProtocolo& Linha(int linha) const { return FLinhas.at(linha); }
    // Numbers of the ticked rows, in list order.
    QStringList Marcados() const;

protected:
    int Quantidade() const override { return static_cast<int>(FLinhas.size()); }
    QVariant Celula(int linha, int coluna) const override;

private:
    QList<TLinhaProtocolo> FLinhas;
};
