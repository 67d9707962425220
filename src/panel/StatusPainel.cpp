// The status spellings shared by the home panel and the dashboard.

#include "StatusPainel.h"

namespace painel {

namespace {

// Keeps one table of status items, each with its shown text and its other stored spellings. The
// position in Itens() is the shared key: ItensSituacaoRfb() copies the texts in that order, so a
// combo index can go straight to GrafiasSituacao(int), and the text overload finds its item by
// trying those lists in turn.
struct TItem
{
    QString FTexto;
    QStringList FOutras;
};

const QList<TItem>& Itens()
{
    static const QList<TItem> itens{
        {QStringLiteral("Selecionar Situação RFB"), {}},
        {QStringLiteral("Não transmitida"), {}},
        {QStringLiteral("Transmitida"), {}},
        {QStringLiteral("Em Processamento"), {QStringLiteral("Em processo")}},
        {QStringLiteral("Em análise"), {}},
        {QStringLiteral("Com pendência"), {QStringLiteral("Com Pendência")}},
        {QStringLiteral("Retificada"), {}},
        {QStringLiteral("Tratamento manual"), {}},
        {QStringLiteral("Em fila de restituição"), {}},
        {QStringLiteral("Cancelada"), {}},
        {QStringLiteral("Processadas"), {QStringLiteral("Processada")}},
    };
    return itens;
}

}   // namespace

const QStringList& ItensSituacaoRfb()
{
    static const QStringList textos = [] {
        QStringList t;
        for (const TItem& i : Itens())
            t << i.FTexto;
        return t;
    }();
    return textos;
}

QStringList GrafiasSituacao(int indice)
{
    if (indice <= 0 || indice >= Itens().size())
        return {};
    const TItem& i = Itens().at(indice);
    return QStringList{i.FTexto} + i.FOutras;
}

QStringList GrafiasSituacao(const QString& texto)
{
    const QString t = texto.trimmed();
    // The search starts at 1, so the prompt at index 0 is never taken for a status. "processada"
    // matches the second spelling of item 10 and returns both "Processadas" and "Processada".
    for (int i = 1; i < Itens().size(); ++i) {
        const QStringList grafias = GrafiasSituacao(i);
        for (const QString& g : grafias) {
            if (g.compare(t, Qt::CaseInsensitive) == 0)
                return grafias;
        }
    }
    return {t};
}

}   // namespace painel
