#pragma once
// The billed simulations from the exercise's Unificacao rows of the taxpayer as declaration A:
// 1 for any of type "U", 1 for any of type "S".

#include "IUnificacaoFaturamento.h"

class TUnificacaoFaturamento final : public IUnificacaoFaturamento
{
public:
    int Simulacoes(const QString& cpf) override;
    bool TemUnificacao(const QString& cpf) override;
};
