#include "IServicosTabelaPrecos.h"

namespace {

// No fees area: no tables, nothing attached.
class TSemTabelas : public IServicosTabelaPrecos
{
public:
    Resultado<QList<TTabelaPrecoResumo>> Tabelas(const QString&) override
    {
        return QList<TTabelaPrecoResumo>();
    }
    int Atribuir(const QString&, qint64) override { return 0; }
};

std::shared_ptr<IServicosTabelaPrecos>& Instalado()
{
    static std::shared_ptr<IServicosTabelaPrecos> s = std::make_shared<TSemTabelas>();
    return s;
}

}   // namespace

void IServicosTabelaPrecos::Instalar(std::shared_ptr<IServicosTabelaPrecos> servicos)
{
    Instalado() = servicos ? std::move(servicos) : std::make_shared<TSemTabelas>();
}

IServicosTabelaPrecos& IServicosTabelaPrecos::Atual()
{
    return *Instalado();
}
