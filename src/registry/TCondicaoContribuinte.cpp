/*
 * Builds the ready-made conditions: each fragment starts with " AND" and calls the taxpayer table
 * c, so the statement it is appended to must already have a WHERE clause and use that alias.
 */
#include "TCondicaoContribuinte.h"

TCondicaoContribuinte TCondicaoContribuinte::PorCpf(const QString& cpf)
{
    return {QStringLiteral(" AND c.Cpf = ?"), {cpf}};
}

TCondicaoContribuinte TCondicaoContribuinte::PorId(qint64 id)
{
    return {QStringLiteral(" AND c.ContribuinteId = ?"), {id}};
}

TCondicaoContribuinte TCondicaoContribuinte::PorGrupo(qint64 grupoId)
{
    return {QStringLiteral(" AND c.GrupoId = ?"), {grupoId}};
}

TCondicaoContribuinte TCondicaoContribuinte::ComPendencia()
{
    return {QStringLiteral(" AND EXISTS (SELECT 1 FROM Pendencia p WHERE p.ContribuinteId = "
                           "c.ContribuinteId AND p.Entrega IS NULL)"),
            {}};
}
