#pragma once
// How many unification and separation simulations of the taxpayer are billed (0, 1 or 2).

#include <QString>

class IUnificacaoFaturamento
{
public:
    virtual ~IUnificacaoFaturamento() = default;
    virtual int Simulacoes(const QString& cpf) = 0;
};

// The exercise's Unificacao rows of the taxpayer as declaration A: 1 for any of type "U", 1 for
// any of type "S".
class TUnificacaoFaturamento final : public IUnificacaoFaturamento
{
public:
    int Simulacoes(const QString& cpf) override;
};
