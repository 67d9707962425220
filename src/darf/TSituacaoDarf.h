#pragma once
// What a taxpayer's declaration says about DARFs: tax to pay, number of quotas, tax to refund,
// automatic debit, and the quotas that exist with the value of each.

#include <common/Valor.h>
#include <platform/Resultado.h>

#include <QString>

class TDeclaracao;

struct TSituacaoDarf
{
    // Texts as the DARF centre lists them.
    QString FImpostoPagar;       // "Imp. Pagar", as the declaration writes it
    QString FNumQuotas;          // "No. Quotas": the declared number, empty without tax to pay
    QString FImpostoRestituir;   // "Imp. Restituir", as written
    QString FDebitoAutomatico;   // "Débito Aut.": "Sim" with branch and account, else "Não"

    Valor FValorImpostoPagar;
    Valor FValorImpostoRestituir;
    Valor FValorQuota;           // principal of each quota
    int FQuantidadeQuotas = 0;   // quotas 1 to this number exist (at most 8)

    // What the DARF centre lists: the texts and the two amounts (which must be Brazilian
    // numbers), whatever the instalment plan holds; no quota is read (FQuantidadeQuotas 0).
    static Resultado<TSituacaoDarf> DosValores(const TDeclaracao& declaracao);
    // The above and the instalment plan, for the quota outputs: with tax to pay, the number of
    // quotas must be a whole number of at least 1 (more than 8 count as 8) and the quota value
    // a number; otherwise the result says which value of the declaration is wrong.
    static Resultado<TSituacaoDarf> DaDeclaracao(const TDeclaracao& declaracao);
};
