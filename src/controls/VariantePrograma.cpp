// Which program runs.

#include "VariantePrograma.h"

#include <platform/TServicosPrograma.h>

// Asks the services at each call; without the service, answers false.
bool Programa2019()
{
    const auto variante = ServicosPrograma().Obter<TVariantePrograma>();
    return variante && variante->Programa2019;
}
