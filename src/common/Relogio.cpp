/*
 * Takes the clock from the program's services on each call, else the system's.
 */
#include "Relogio.h"

#include <platform/TServicosPrograma.h>

QDateTime AgoraLocal()
{
    const std::shared_ptr<TRelogio> relogio = ServicosPrograma().Obter<TRelogio>();
    return relogio && relogio->Agora ? relogio->Agora() : QDateTime::currentDateTime();
}
