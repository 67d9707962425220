// The appointment list of the agenda screens.

#include "TModeloCompromissos.h"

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
    const TLinhaCompromisso& l = FLinhas.at(linha);
    switch (coluna) {
    case Data: return l.Data;
    case Inicio: return l.HoraInicio;
    case Termino: return l.HoraTermino;
    case Cpf: return l.Cpf;
    case Contribuinte: return l.Contribuinte;
    case Responsavel: return l.Responsavel;
    case Local: return l.Local;
    case Id: return l.Id;
    case ContribId: return l.ContribId;
    default: return {};
    }
}
