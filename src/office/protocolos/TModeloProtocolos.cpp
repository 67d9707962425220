// The protocol list of the protocol screen.

#include "TModeloProtocolos.h"

// The seven titles follow the order of Coluna, since Celula picks its field by that enum; the
// blank first title belongs to the check box column.
TModeloProtocolos::TModeloProtocolos(QObject* pai)
    : TModeloComMarcas({QString(), QStringLiteral("Número"), QStringLiteral("Data"),
                        QStringLiteral("Hora"), QStringLiteral("CPF"),
                        QStringLiteral("Contribuinte"), QStringLiteral("Entregue")},
                       pai)
{}

Resultado<int> TModeloProtocolos::Carregar(const TExercicio& exercicio)
{
    // A failed query returns here, before FLinhas is touched, so the rows already shown stay. The
    // count returned is that of the rows Listar let through.
    const auto linhas = TProtocolo::Listar(exercicio);
    if (!linhas)
        return Resultado<int>::Falha(linhas.Erro());
    Carregar(linhas.Valor());
    return static_cast<int>(FLinhas.size());
}

void TModeloProtocolos::Carregar(const QList<TLinhaProtocolo>& linhas)
{
    Trocar([&] { FLinhas = linhas; });
}

QStringList TModeloProtocolos::Marcados() const
{
    QStringList numeros;
    for (int i = 0; i < FLinhas.size(); ++i)
        if (Marcado(i))
            numeros << FLinhas.at(i).Numero;
    return numeros;
}

QVariant TModeloProtocolos::Celula(int linha, int coluna) const
{
    const TLinhaProtocolo& l = FLinhas.at(linha);
    switch (coluna) {
    case Numero: return l.Numero;
    case Data: return l.Data;
    case Hora: return l.Hora;
    case Cpf: return l.Cpf;
    case Contribuinte: return l.Contribuinte;
    case Entregue: return l.Entregue;
    // Marca reaches this branch too, as column 0 has no text of its own.
    default: return {};
    }
}
