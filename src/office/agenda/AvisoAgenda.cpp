/*
 * Hands an agenda notice to the TAvisoAgenda service installed in the program; with no service, or
 * an empty Avisar, the call does nothing.
 */
#include "AvisoAgenda.h"

#include <platform/TServicosPrograma.h>

void AvisarAgenda(EAvisoAgenda aviso)
{
    const auto servico = ServicosPrograma().Obter<TAvisoAgenda>();
    if (servico && servico->Avisar)
        servico->Avisar(aviso);
}
