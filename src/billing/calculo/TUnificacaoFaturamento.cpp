// How many unification and separation simulations of the taxpayer are billed.
#include "TUnificacaoFaturamento.h"

#include <common/Log.h>
#include <data/TConsultaPreparada.h>
#include <data/Tdm.h>

#include <QSqlError>
#include <QSqlQuery>

// Answers from the yearly database whether a taxpayer has simulations, and how many of them count
// for billing. Each call opens the exercise's database, runs one prepared query and reads a single
// row. A failure is logged and answered as 0 or false, so callers get a usable value and only the
// log tells a failed read from a true absence.
int TUnificacaoFaturamento::Simulacoes(const QString& cpf)
{
    auto banco = FExercicio.AbrirBanco();
    if (!banco) {
        RegistrarLog(QStringLiteral("TUnificacaoFaturamento"), QStringLiteral("Simulacoes"),
                     banco.Erro());
        return 0;
    }
    // Asked once per taxpayer by the fee batches: the statement is kept compiled.
    TConsultaPreparada c(banco.Valor(),
                         QStringLiteral("SELECT (EXISTS (SELECT 1 FROM Unificacao WHERE CpfA = ? "
                                        "AND Tipo = 'U')) + (EXISTS (SELECT 1 FROM Unificacao "
                                        "WHERE CpfA = ? AND Tipo = 'S'))"));
    // Each EXISTS yields 0 or 1, so the sum runs from 0 to 2 however many rows there are: five of
    // type "U" and none of type "S" give 1. The CPF is bound once per placeholder.
    const ResultadoSimples r = c.Executar({cpf, cpf});
    // This SELECT returns one row even when the taxpayer has no simulations, so a missing row
    // means an error.
    if (!r || !c.Consulta().next()) {
        RegistrarLog(QStringLiteral("TUnificacaoFaturamento"), QStringLiteral("Simulacoes"),
                     r ? Tdm::MensagemErro(c.Consulta().lastError(), banco.Valor()) : r.Erro());
        return 0;
    }
    return c.Consulta().value(0).toInt();
}

// Looks at both sides of a simulation, unlike Simulacoes: a taxpayer found only as CpfB gets true
// here and 0 there.
bool TUnificacaoFaturamento::TemUnificacao(const QString& cpf)
{
    auto banco = FExercicio.AbrirBanco();
    if (!banco) {
        RegistrarLog(QStringLiteral("TUnificacaoFaturamento"), QStringLiteral("TemUnificacao"),
                     banco.Erro());
        return false;
    }
    TConsultaPreparada c(banco.Valor(), QStringLiteral("SELECT 1 FROM Unificacao WHERE CpfA = ? "
                                                       "OR CpfB = ? LIMIT 1"));
    const ResultadoSimples r = c.Executar({cpf, cpf});
    if (!r) {
        RegistrarLog(QStringLiteral("TUnificacaoFaturamento"), QStringLiteral("TemUnificacao"),
                     r.Erro());
        return false;
    }
    // No row is an ordinary false and is not logged.
    return c.Consulta().next();
}
