// How many unification and separation simulations of the taxpayer are billed.
#include "TUnificacaoFaturamento.h"

#include <common/Log.h>
#include <data/Tdm.h>

#include <QSqlError>
#include <QSqlQuery>

int TUnificacaoFaturamento::Simulacoes(const QString& cpf)
{
    auto banco = dm().Abrir(EConexao::cn);
    if (!banco) {
        RegistrarLog(QStringLiteral("TUnificacaoFaturamento"), QStringLiteral("Simulacoes"),
                     banco.Erro());
        return 0;
    }
    QSqlQuery q(banco.Valor());
    q.prepare(QStringLiteral("SELECT (EXISTS (SELECT 1 FROM Unificacao WHERE CpfA = ? AND "
                             "Tipo = 'U')) + (EXISTS (SELECT 1 FROM Unificacao WHERE CpfA = ? "
                             "AND Tipo = 'S'))"));
    q.addBindValue(cpf);
    q.addBindValue(cpf);
    if (!q.exec() || !q.next()) {
        RegistrarLog(QStringLiteral("TUnificacaoFaturamento"), QStringLiteral("Simulacoes"),
                     Tdm::MensagemErro(q.lastError(), banco.Valor()));
        return 0;
    }
    return q.value(0).toInt();
}

bool TUnificacaoFaturamento::TemUnificacao(const QString& cpf)
{
    auto banco = dm().Abrir(EConexao::cn);
    if (!banco) {
        RegistrarLog(QStringLiteral("TUnificacaoFaturamento"), QStringLiteral("TemUnificacao"),
                     banco.Erro());
        return false;
    }
    QSqlQuery q(banco.Valor());
    q.prepare(QStringLiteral("SELECT 1 FROM Unificacao WHERE CpfA = ? OR CpfB = ? LIMIT 1"));
    q.addBindValue(cpf);
    q.addBindValue(cpf);
    if (!q.exec()) {
        RegistrarLog(QStringLiteral("TUnificacaoFaturamento"), QStringLiteral("TemUnificacao"),
                     Tdm::MensagemErro(q.lastError(), banco.Valor()));
        return false;
    }
    return q.next();
}
