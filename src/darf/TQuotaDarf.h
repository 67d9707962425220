#pragma once
// One quota of a taxpayer's income tax as every DARF shows it: due date, principal, interest
// by the Selic rates of the base year, total and the description "2a quota do IRPF/2025".

#include <common/Valor.h>
#include <platform/Resultado.h>

#include <QString>

#include <vector>

class TDarf;
struct TSituacaoDarf;

// Which quotas a DARF action takes: all of them or one (values 0 to 8).
enum class EEscolhaQuota
{
    Todas = 0,
    Primeira,
    Segunda,
    Terceira,
    Quarta,
    Quinta,
    Sexta,
    Setima,
    Oitava
};

struct TQuotaDarf
{
    int FQuota = 0;        // 1 to 8
    QString FVencimento;   // "dd/mm/yyyy"
    Valor FPrincipal;
    Valor FJuros;
    Valor FTotal;
    QString FDescricao;   // "2a quota do IRPF/2025"

    // Quota k of principal V. The interest of quota 1 is 0; for k >= 2 it is V x (1 % + the
    // Selic rates of quotas 3 to k), cut to whole cents. The total is V + interest when the
    // interest is printed, else V, also cut to whole cents. Fails, naming the quota, when its
    // due date is not a real date, a rate it needs is not a number of up to four decimals from
    // 0 to 100, or the amounts leave the range of the money type.
    static Resultado<TQuotaDarf> Calcular(int k, const Valor& V, const TDarf& darf,
                                          bool imprimeJuros);
    // The chosen quotas that the taxpayer has, in order (none when a single chosen quota is
    // beyond the taxpayer's number of quotas).
    static Resultado<std::vector<TQuotaDarf>> DoContribuinte(const TSituacaoDarf& situacao,
                                                             EEscolhaQuota escolha,
                                                             const TDarf& darf, bool imprimeJuros);
    // "ka quota do IRPF/" followed by the exercise year.
    static QString Descricao(int k, const QString& exercicio);
};
