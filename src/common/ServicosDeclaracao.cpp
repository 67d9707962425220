// The municipality lookup and the per-thread variable-income loss.

#include "ServicosDeclaracao.h"

#include <platform/TServicosPrograma.h>

namespace {

// Passes municipality lookups to an optional service and keeps one loss value per thread, which
// DefinirValorNegRendaVariavel replaces and ValorNegRendaVariavel reads.
thread_local Valor t_valorNegRendaVariavel;

}   // namespace

Resultado<QString> LerMunicipio(const QString& codigo)
{
    // Holding the shared pointer keeps the service alive during the call.
    const std::shared_ptr<TLeitorMunicipio> leitor = ServicosPrograma().Obter<TLeitorMunicipio>();
    return leitor && leitor->Ler ? leitor->Ler(codigo) : QString();
}

Valor ValorNegRendaVariavel()
{
    return t_valorNegRendaVariavel;
}

void DefinirValorNegRendaVariavel(Valor valor)
{
    t_valorNegRendaVariavel = valor;
}
