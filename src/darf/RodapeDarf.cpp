// The three footer lines of a DARF page.

#include "RodapeDarf.h"

#include <data/TParametros.h>

TRodapeDarf RodapeDarf(const TParametros& parametros, int pagina)
{
    return {parametros.FEscritorio.FRodape, QStringLiteral("Página: %1").arg(pagina),
            parametros.FEscritorio.FNome};
}
