#pragma once
// The unification and separation records read from the yearly database (tables Unificacao and
// SeparacaoDependente), as the analysis screen needs them. The screens of those records are
// not here: their defaults stay.

#include "IServicosSimulacao.h"

class TServicosSimulacaoBanco : public IServicosSimulacao
{
public:
    // Only a unification (Tipo "U"): a separation's titular is no unified side.
    std::optional<TRegistroSimulacao> PesquisaCpfUnificado(const QString& cpf) override;
    std::optional<TRegistroSimulacao> PesquisaCpf(const QString& cpf) override;
    std::optional<TRegistroSimulacao> Ler(int id) override;
    QStringList DependentesSeparados(int id) override;
    // Unificada 0, Desfeita 1 and today's date; fails when no row changed.
    ResultadoSimples AtualizarDesfazer(int id) override;
    bool DependenteSeparado(const QString& cpf) override;
    int UnificacaoIdDepSeparado(const QString& cpf) override;
};
