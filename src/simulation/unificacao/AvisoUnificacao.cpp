/*
 * Runs the callback registered for changed unifications, or nothing when none is set.
 */
#include "AvisoUnificacao.h"

#include <platform/TServicosPrograma.h>

void AvisarUnificacaoAlterada()
{
    const auto servico = ServicosPrograma().Obter<TAvisoUnificacao>();
    if (servico && servico->Alterada)
        servico->Alterada();
}
