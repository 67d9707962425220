/*
 * Opens a named savepoint on construction and rolls back to it on destruction unless Confirmar has
 * released it.
 */
#include "TPontoSalvamento.h"

#include <data/Tdm.h>

#include <QSqlQuery>

#include <utility>

TPontoSalvamento::TPontoSalvamento(QSqlDatabase banco, const QString& nome)
    : FBanco(std::move(banco)), FNome(nome)
{
    QSqlQuery q(FBanco);
    if (q.exec(QStringLiteral("SAVEPOINT ") + FNome))
        FAtivo = true;
    else
        FInicio = ResultadoSimples::Falha(Tdm::MensagemErro(q.lastError(), FBanco));
}

TPontoSalvamento::~TPontoSalvamento()
{
    Desfazer();
}

ResultadoSimples TPontoSalvamento::Confirmar()
{
    if (!FAtivo)
        return ResultadoSimples::Falha(QStringLiteral("Não há ponto de salvamento aberto."));
    QSqlQuery q(FBanco);
    if (!q.exec(QStringLiteral("RELEASE ") + FNome))
        return ResultadoSimples::Falha(Tdm::MensagemErro(q.lastError(), FBanco));
    // Cleared only after RELEASE succeeds; after a failed one the destructor still rolls back.
    FAtivo = false;
    return {};
}

void TPontoSalvamento::Desfazer()
{
    if (!FAtivo)
        return;
    FAtivo = false;
    QSqlQuery q(FBanco);
    q.exec(QStringLiteral("ROLLBACK TO ") + FNome);
    // ROLLBACK TO undoes the writes but leaves the savepoint open, so it must be released too.
    q.exec(QStringLiteral("RELEASE ") + FNome);
}
