// Usage events with their data, through the running program's service.

#include "NotificacaoEvento.h"

#include <platform/TServicosPrograma.h>

void NotificarEvento(const QString& evento, const TDadosEvento& dados)
{
    const auto registro = ServicosPrograma().Obter<TNotificacaoEvento>();
    if (registro && registro->Registrar)
        registro->Registrar(evento, dados);
}
