#pragma once
// A condition appended to the standard taxpayer query: one of a fixed set of statement
// fragments with its values bound, so that no outside text ever becomes part of the statement.

#include <QString>
#include <QVariantList>

class TCondicaoContribuinte
{
public:
    // No condition: every taxpayer.
    TCondicaoContribuinte() = default;
    static TCondicaoContribuinte PorCpf(const QString& cpf);
    static TCondicaoContribuinte PorId(qint64 id);
    static TCondicaoContribuinte PorGrupo(qint64 grupoId);
    // Taxpayers with at least one pending item not delivered.
    static TCondicaoContribuinte ComPendencia();

    const QString& Trecho() const { return FTrecho; }
    const QVariantList& Valores() const { return FValores; }

private:
    TCondicaoContribuinte(QString trecho, QVariantList valores)
        : FTrecho(std::move(trecho)), FValores(std::move(valores))
    {}
    QString FTrecho;
    QVariantList FValores;
};
