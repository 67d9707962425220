#include "IServicosTabelaPrecos.h"

#include <platform/TServicosPrograma.h>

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

TSemTabelas gSemTabelas;

}   // namespace

IServicosTabelaPrecos& IServicosTabelaPrecos::Atual()
{
    const std::shared_ptr<IServicosTabelaPrecos> s =
        ServicosPrograma().Obter<IServicosTabelaPrecos>();
    return s ? *s : gSemTabelas;
}
