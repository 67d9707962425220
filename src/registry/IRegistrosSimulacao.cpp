/*
 * Looks the simulation records up again at each call, so a service installed later is picked up,
 * and otherwise hands out one shared object whose answers are successes with nothing in them.
 */
#include "IRegistrosSimulacao.h"

#include <platform/TServicosPrograma.h>

namespace {

class TSemRegistros : public IRegistrosSimulacao
{
public:
    Resultado<QList<TSimulacaoGravada>> Listar(const TExercicio&, QChar) override
    {
        return QList<TSimulacaoGravada>();
    }
    ResultadoSimples ExcluirUnificacao(const TExercicio&, qint64) override { return {}; }
    Resultado<std::optional<TSeparacaoLida>> LerSeparacao(const TExercicio&, qint64) override
    {
        return std::optional<TSeparacaoLida>();
    }
    ResultadoSimples DeletarSeparacao(const TExercicio&, qint64) override { return {}; }
};

TSemRegistros gSemRegistros;

}   // namespace

IRegistrosSimulacao& RegistrosSimulacao()
{
    // The returned reference outlives this local pointer, so it stays valid only while another
    // owner, such as the services object, keeps the records alive.
    const std::shared_ptr<IRegistrosSimulacao> registros =
        ServicosPrograma().Obter<IRegistrosSimulacao>();
    return registros ? *registros : gSemRegistros;
}
