// The program-wide services of the analysis screen and their do-nothing defaults.

#include "IEnvioEmailAnalise.h"
#include "IFaturamentoAnalise.h"

namespace {
IFaturamentoAnalise* g_faturamento = nullptr;
IEnvioEmailAnalise* g_email = nullptr;
}   // namespace

IFaturamentoAnalise& FaturamentoAnalise()
{
    static IFaturamentoAnalise nenhum;
    return g_faturamento ? *g_faturamento : nenhum;
}

void DefinirFaturamentoAnalise(IFaturamentoAnalise* faturamento)
{
    g_faturamento = faturamento;
}

IEnvioEmailAnalise& EnvioEmailAnalise()
{
    static IEnvioEmailAnalise nenhum;
    return g_email ? *g_email : nenhum;
}

void DefinirEnvioEmailAnalise(IEnvioEmailAnalise* envio)
{
    g_email = envio;
}
