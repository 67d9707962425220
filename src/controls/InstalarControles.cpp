// The controls' services of the running program.

#include "InstalarControles.h"

#include "telas/TDialogosQt.h"

#include <platform/TServicosPrograma.h>

#include <memory>

void InstalarControles(TServicosPrograma& servicos)
{
    servicos.Instalar<IServicoDialogos>(std::make_shared<TDialogosQt>());
}
