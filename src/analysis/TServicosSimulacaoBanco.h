#pragma once
// The unification and separation records read from the yearly database (tables Unificacao and
// SeparacaoDependente), as the analysis screen needs them. The screens of those records and
// the separation's mark of its undo are the records' own (installed by the program); their
// defaults stay here.

#include "IServicosSimulacao.h"

#include <data/TExercicio.h>

#include <functional>
#include <utility>

class TServicosSimulacaoBanco : public IServicosSimulacao
{
public:
    // The records of the exercise `exercicio`.
    explicit TServicosSimulacaoBanco(const TExercicio& exercicio)
        : FExercicio([exercicio] { return exercicio; })
    {}
    // The records of the exercise `exercicio` gives at each call (a service installed for the
    // whole program follows the year chosen in it).
    explicit TServicosSimulacaoBanco(std::function<TExercicio()> exercicio)
        : FExercicio(std::move(exercicio))
    {}

    // Only a unification (Tipo "U"): a separation's titular is no unified side.
    std::optional<TRegistroSimulacao> PesquisaCpfUnificado(const QString& cpf) override;
    std::optional<TRegistroSimulacao> PesquisaCpf(const QString& cpf) override;
    std::optional<TRegistroSimulacao> Ler(int id) override;
    QStringList DependentesSeparados(int id) override;
    bool DependenteSeparado(const QString& cpf) override;
    int UnificacaoIdDepSeparado(const QString& cpf) override;

private:
    std::function<TExercicio()> FExercicio;
};
