#pragma once
// The stored unification and separation simulations of the yearly database (tables Unificacao
// and SeparacaoDependente), as the taxpayer selection dialog lists, reads and deletes them.

#include <registry/IRegistrosSimulacao.h>

class TRegistrosSimulacao : public IRegistrosSimulacao
{
public:
    Resultado<QList<TSimulacaoGravada>> Listar(const TExercicio& exercicio, QChar tipo) override;
    // In one transaction; a failure is rolled back, logged and returned.
    ResultadoSimples ExcluirUnificacao(const TExercicio& exercicio, qint64 codigo) override;
    Resultado<std::optional<TSeparacaoLida>> LerSeparacao(const TExercicio& exercicio,
                                                          qint64 codigo) override;
    // Fails when the separation has no dependant. The dependants and the record go in one
    // transaction of the yearly database; then the main taxpayer's record gets the complete
    // model back (a failure there is logged and returned, the simulation stays deleted).
    ResultadoSimples DeletarSeparacao(const TExercicio& exercicio, qint64 codigo) override;
};
