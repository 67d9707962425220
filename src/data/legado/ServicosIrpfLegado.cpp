// The slots through which the legacy taxpayer store reaches the tax program's files.

#include "ServicosIrpfLegado.h"

#include <mutex>

namespace {

std::mutex& Trava()
{
    static std::mutex m;
    return m;
}

TServicosIrpfLegado& Servicos()
{
    static TServicosIrpfLegado servicos;
    return servicos;
}

}   // namespace

TServicosIrpfLegado ServicosIrpfLegado()
{
    std::lock_guard<std::mutex> trava(Trava());
    return Servicos();
}

void DefinirServicosIrpfLegado(TServicosIrpfLegado servicos)
{
    std::lock_guard<std::mutex> trava(Trava());
    Servicos() = std::move(servicos);
}
