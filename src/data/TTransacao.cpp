// A write transaction that rolls back unless confirmed.

#include "TTransacao.h"

#include "Tdm.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

namespace {

// How many transactions this thread holds open on each connection (by name).
thread_local QHash<QString, int> t_abertas;

}   // namespace

TTransacao::TTransacao(QSqlDatabase banco) : FBanco(std::move(banco))
{
    // The count is kept per thread and connection name. A name not seen before starts at 0 and
    // gets BEGIN IMMEDIATE; a count of 1 gives the savepoint fiscor_transacao_1.
    int& abertas = t_abertas[FBanco.connectionName()];
    QSqlQuery q(FBanco);
    if (abertas > 0) {
        FPonto = QStringLiteral("fiscor_transacao_%1").arg(abertas);
        if (!q.exec(QStringLiteral("SAVEPOINT ") + FPonto)) {
            FInicio = ResultadoSimples::Falha(Tdm::MensagemErro(q.lastError(), FBanco));
            // With FPonto empty Aninhada() answers false, and as FAtiva is still false neither
            // Confirmar nor the destructor sends any SQL.
            FPonto.clear();
            return;
        }
    } else if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        FInicio = ResultadoSimples::Falha(Tdm::MensagemErro(q.lastError(), FBanco));
        return;
    }
    FAtiva = true;
    ++abertas;
}

TTransacao::~TTransacao()
{
    Desfazer();
}

// Takes back the count the constructor added; at zero the entry goes, so the next transaction on
// this connection is an outermost one.
void TTransacao::Encerrar()
{
    FAtiva = false;
    const auto it = t_abertas.find(FBanco.connectionName());
    if (it != t_abertas.end() && --it.value() <= 0)
        t_abertas.erase(it);
}

ResultadoSimples TTransacao::Confirmar()
{
    if (!FAtiva)
        return ResultadoSimples::Falha(QStringLiteral("Não há transação aberta para confirmar."));
    QSqlQuery q(FBanco);
    const QString sql = FPonto.isEmpty() ? QStringLiteral("COMMIT")
                                         : QStringLiteral("RELEASE SAVEPOINT ") + FPonto;
    // On failure FAtiva stays true: the caller may try again, and otherwise the destructor rolls
    // back.
    if (!q.exec(sql))
        return ResultadoSimples::Falha(Tdm::MensagemErro(q.lastError(), FBanco));
    Encerrar();
    return ResultadoSimples();
}

void TTransacao::Desfazer()
{
    if (!FAtiva)
        return;
    QSqlQuery q(FBanco);
    if (FPonto.isEmpty()) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the writes but leaves the savepoint on SQLite's stack; RELEASE then
        // takes it off.
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + FPonto);
        q.exec(QStringLiteral("RELEASE SAVEPOINT ") + FPonto);
    }
    Encerrar();
}
