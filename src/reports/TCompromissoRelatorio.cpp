// The agenda's appointment reader of the running program.

#include "TCompromissoRelatorio.h"

#include <platform/TServicosPrograma.h>

FonteCompromissos FonteCompromissosAtual()
{
    const std::shared_ptr<TFonteCompromissos> fonte =
        ServicosPrograma().Obter<TFonteCompromissos>();
    return fonte ? fonte->Ler : FonteCompromissos();
}
