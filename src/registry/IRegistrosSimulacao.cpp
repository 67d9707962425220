#include "IRegistrosSimulacao.h"

#include <platform/TServicosPrograma.h>

namespace {

class TSemRegistros : public IRegistrosSimulacao
{
public:
    Resultado<QList<TSimulacaoGravada>> Listar(QChar) override
    {
        return QList<TSimulacaoGravada>();
    }
    ResultadoSimples ExcluirUnificacao(qint64) override { return {}; }
    Resultado<std::optional<TSeparacaoLida>> LerSeparacao(qint64) override
    {
        return std::optional<TSeparacaoLida>();
    }
    ResultadoSimples DeletarSeparacao(qint64) override { return {}; }
};

TSemRegistros gSemRegistros;

}   // namespace

IRegistrosSimulacao& RegistrosSimulacao()
{
    const std::shared_ptr<IRegistrosSimulacao> registros =
        ServicosPrograma().Obter<IRegistrosSimulacao>();
    return registros ? *registros : gSemRegistros;
}
