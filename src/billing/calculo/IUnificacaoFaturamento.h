#pragma once
// The unification and separation simulations of a taxpayer that a fee bills.

#include <QString>

class IUnificacaoFaturamento
{
public:
    virtual ~IUnificacaoFaturamento() = default;
    virtual int Simulacoes(const QString& cpf) = 0;
    // True when the taxpayer has a unification record, as declaration A or B.
    virtual bool TemUnificacao(const QString& cpf) = 0;
};
