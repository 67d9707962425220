#pragma once
// The registry screen's price tables served from the fees area: the base year's tables and
// their attaching to taxpayers.

#include <data/TExercicio.h>
#include <registry/IServicosTabelaPrecos.h>

#include <functional>

class TServicosTabelaPrecos : public IServicosTabelaPrecos
{
public:
    // `exercicio` gives the exercise the program works on at each call (its data module holds
    // the tables).
    explicit TServicosTabelaPrecos(std::function<TExercicio()> exercicio)
        : FExercicio(std::move(exercicio))
    {}

    Resultado<QList<TTabelaPrecoResumo>> Tabelas(const QString& anoBase) override;
    TAtribuicaoTabela Atribuir(const QString& listaCpf, qint64 idTabela) override;

private:
    std::function<TExercicio()> FExercicio;
};
