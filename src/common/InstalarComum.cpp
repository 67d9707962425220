// The common routines' services of the running program.

#include "InstalarComum.h"

#include "Log.h"

#include <platform/Afirmacao.h>
#include <platform/TServicosPrograma.h>

#include <memory>

namespace {

// The platform's reports go to the daily log, with the program user and the machine.
class TRegistroNoLog final : public IRegistroOcorrencias
{
public:
    void Registrar(const QString& origem, const QString& passo, const QString& detalhe) override
    {
        RegistrarLog(origem, passo, detalhe);
    }
};

}   // namespace

void InstalarComum(TServicosPrograma& servicos)
{
    servicos.Instalar<IRegistroOcorrencias>(std::make_shared<TRegistroNoLog>());
}
