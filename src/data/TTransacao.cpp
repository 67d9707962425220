// A write transaction that rolls back unless confirmed.

#include "TTransacao.h"

#include "Tdm.h"

#include <QSqlError>
#include <QSqlQuery>

#include <utility>

TTransacao::TTransacao(QSqlDatabase banco) : FBanco(std::move(banco))
{
    QSqlQuery q(FBanco);
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        FAtiva = true;
    else
        FInicio = ResultadoSimples::Falha(Tdm::MensagemErro(q.lastError(), FBanco));
}

TTransacao::~TTransacao()
{
    Desfazer();
}

ResultadoSimples TTransacao::Confirmar()
{
    if (!FAtiva)
        return ResultadoSimples::Falha(QStringLiteral("Não há transação aberta para confirmar."));
    QSqlQuery q(FBanco);
    if (!q.exec(QStringLiteral("COMMIT")))
        return ResultadoSimples::Falha(Tdm::MensagemErro(q.lastError(), FBanco));
    FAtiva = false;
    return ResultadoSimples();
}

void TTransacao::Desfazer()
{
    if (!FAtiva)
        return;
    FAtiva = false;
    QSqlQuery q(FBanco);
    q.exec(QStringLiteral("ROLLBACK"));
}
