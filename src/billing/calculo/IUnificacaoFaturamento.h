#pragma once
// How many unification and separation simulations of the taxpayer are billed (0, 1 or 2).

#include <QString>

class IUnificacaoFaturamento
{
public:
    virtual ~IUnificacaoFaturamento() = default;
    virtual int Simulacoes(const QString& cpf) = 0;
};
