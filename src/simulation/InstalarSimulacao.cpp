// The simulation area's services of the running program.

#include "InstalarSimulacao.h"

#include "TRegistrosSimulacao.h"

#include <platform/TServicosPrograma.h>

#include <memory>

void InstalarSimulacao(TServicosPrograma& servicos)
{
    servicos.Instalar<IRegistrosSimulacao>(std::make_shared<TRegistrosSimulacao>());
}
