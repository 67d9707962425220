// The office area's services of the running program.

#include "InstalarEscritorio.h"

#include "agenda/TCompromisso.h"

#include <platform/TServicosPrograma.h>
#include <reports/TCompromissoRelatorio.h>

#include <memory>

void InstalarEscritorio(TServicosPrograma& servicos)
{
    servicos.Instalar(
        std::make_shared<TFonteCompromissos>(TFonteCompromissos{&TCompromisso::LerParaRelatorio}));
}
