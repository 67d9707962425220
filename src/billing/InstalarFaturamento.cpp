// The fees area's services of the running program.

#include "InstalarFaturamento.h"

#include "precos/TServicosTabelaPrecos.h"
#include "resumo/TServicosResumo.h"
#include "telas/TFaturamentoAnaliseTela.h"

#include <platform/TServicosPrograma.h>

#include <memory>

void InstalarFaturamento(TServicosPrograma& servicos)
{
    servicos.Instalar<IServicosTabelaPrecos>(std::make_shared<TServicosTabelaPrecos>());
    servicos.Instalar<IServicosResumo>(std::make_shared<TServicosResumo>());
    servicos.Instalar<IFaturamentoAnalise>(std::make_shared<TFaturamentoAnaliseTela>());
}
