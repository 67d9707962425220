/*
 * Passes a computed fee's taxpayer and exercise to the callback installed among the program's
 * services, if any.
 */
#include "AvisoFaturamentoCalculado.h"

#include <platform/TServicosPrograma.h>

void AvisarFaturamentoCalculado(const QString& cpf, const QString& exercicio)
{
    const auto servico = ServicosPrograma().Obter<TAvisoFaturamentoCalculado>();
    if (servico && servico->Calculado)
        servico->Calculado(cpf, exercicio);
}
