// The platform's services of the running program.

#include "InstalarPlataforma.h"

#include "CofreSegredos.h"
#include "ConfiguracoesMaquina.h"
#include "Processos.h"
#include "TServicosPrograma.h"

// Creates the platform's implementations of three interfaces and installs each in `servicos` under
// its interface type, by which `Obter` finds it.
void InstalarPlataforma(TServicosPrograma& servicos)
{
    servicos.Instalar<IConfiguracoesMaquina>(CriarConfiguracoesDaPlataforma());
    servicos.Instalar<IProcessos>(CriarProcessosSistema());
    servicos.Instalar<ICofreSegredos>(CriarCofreDaPlataforma());
}
