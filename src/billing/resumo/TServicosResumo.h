#pragma once
// The cash analysis and the fee record as the registry refresh and the dashboard summaries read
// them: the fees area's service (InstalarFaturamento) behind the interface the registry declares.

#include <data/TExercicio.h>
#include <registry/IServicosResumo.h>

#include <functional>

class TServicosResumo final : public IServicosResumo
{
public:
    // `exercicio` gives the exercise the program works on at each call (the analysis's folders
    // and database, the fee records' data module).
    explicit TServicosResumo(std::function<TExercicio()> exercicio)
        : FExercicio(std::move(exercicio))
    {}

    // The analysis of `exercicio`; with `analise` the current exercise's result is stored.
    std::optional<TAnaliseResumo>
    AnalisarCaixa(const TDeclaracao& declaracao, const QString& exercicio, bool analise,
                  const std::shared_ptr<const TRetratoDadosIrpf>& retrato = {}) override;
    // The fee record of the base year whose price table still prices that year.
    std::optional<THonorarioResumo> Honorario(const QString& cpf, const QString& anoBase) override;
    void RecalcularAnalise(const QString& cpf, const TDeclaracao& declaracao) override;

private:
    std::function<TExercicio()> FExercicio;
};
