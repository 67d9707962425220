// The analysis screen's services of the running program and their do-nothing defaults.

#include "IEnvioEmailAnalise.h"
#include "IFaturamentoAnalise.h"
#include "IServicosAreaTrabalho.h"

#include <platform/TServicosPrograma.h>

// Each accessor asks the program's registry for an installed implementation on every call and
// otherwise returns a function-local static of the base interface, so callers need no null check.
// The local shared_ptr is released on return, so the reference does not keep an installed service
// alive.
IFaturamentoAnalise& FaturamentoAnalise()
{
    static IFaturamentoAnalise nenhum;
    const std::shared_ptr<IFaturamentoAnalise> instalado =
        ServicosPrograma().Obter<IFaturamentoAnalise>();
    return instalado ? *instalado : nenhum;
}

IEnvioEmailAnalise& EnvioEmailAnalise()
{
    static IEnvioEmailAnalise nenhum;
    const std::shared_ptr<IEnvioEmailAnalise> instalado =
        ServicosPrograma().Obter<IEnvioEmailAnalise>();
    return instalado ? *instalado : nenhum;
}

IServicosAreaTrabalho& ServicosAreaTrabalho()
{
    static IServicosAreaTrabalho nenhum;
    const std::shared_ptr<IServicosAreaTrabalho> instalado =
        ServicosPrograma().Obter<IServicosAreaTrabalho>();
    return instalado ? *instalado : nenhum;
}
