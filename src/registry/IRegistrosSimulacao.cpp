#include "IRegistrosSimulacao.h"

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
IRegistrosSimulacao* gRegistros = nullptr;

}   // namespace

IRegistrosSimulacao& RegistrosSimulacao()
{
    return gRegistros ? *gRegistros : gSemRegistros;
}

void DefinirRegistrosSimulacao(IRegistrosSimulacao* registros)
{
    gRegistros = registros;
}
