#pragma once
// The billed simulations from the exercise's Unificacao rows of the taxpayer as declaration A:
// 1 for any of type "U", 1 for any of type "S".

#include "IUnificacaoFaturamento.h"

#include <data/TExercicio.h>

class TUnificacaoFaturamento final : public IUnificacaoFaturamento
{
public:
    // The rows of the exercise's yearly database.
    explicit TUnificacaoFaturamento(const TExercicio& exercicio) : FExercicio(exercicio) {}

    int Simulacoes(const QString& cpf) override;
    bool TemUnificacao(const QString& cpf) override;

private:
    TExercicio FExercicio;
};
