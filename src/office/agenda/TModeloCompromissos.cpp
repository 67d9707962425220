// The appointment list of the agenda screens.

#include "TModeloCompromissos.h"

#include "TModeloCompromissosDia.h"

// Feeds appointments to a table with tick boxes: Carregar swaps the rows through the base class's
// Trocar, and Marcados asks the base about each row index to turn ticks into appointment ids.
TModeloCompromissos::TModeloCompromissos(QObject* pai)
    : TModeloComMarcas(
        {QString(), QStringLiteral("Data"), QStringLiteral("Início"), QStringLiteral("Término"),
         QStringLiteral("CPF"), QStringLiteral("Contribuinte"), QStringLiteral("Responsável"),
         QStringLiteral("Local"), QStringLiteral("Id"), QStringLiteral("ContribId")},
        pai)
{}

int TModeloCompromissos::Carregar(const QList<TLinhaCompromisso>& linhas)
{
    Trocar([&] { FLinhas = linhas; });
    return static_cast<int>(FLinhas.size());
}

QList<qint64> TModeloCompromissos::Marcados() const
{
    QList<qint64> ids;
    for (int i = 0; i < FLinhas.size(); ++i)
        if (Marcado(i))
            ids << FLinhas.at(i).Id.toLongLong();
    return ids;
}

QVariant TModeloCompromissos::Celula(int linha, int coluna) const
{
    // The day model has the same columns without the tick box, so subtracting Data (1) turns Cpf
    // from 4 into 3; both enums must keep the same order.
    return coluna == Marca ? QVariant()
                           : TModeloCompromissosDia::Campo(FLinhas.at(linha), coluna - Data);
}
