// The legacy taxpayer store's way to the tax program's files.

#include "ServicosIrpfLegado.h"

#include <platform/TServicosPrograma.h>

TServicosIrpfLegado ServicosIrpfLegado()
{
    const std::shared_ptr<TServicosIrpfLegado> servicos =
        ServicosPrograma().Obter<TServicosIrpfLegado>();
    return servicos ? *servicos : TServicosIrpfLegado();
}
