#include "TServicosTeste.h"

#include <common/Relogio.h>

TServicosTeste::TServicosTeste()
{
    const TServicosPrograma& fora = ServicosPrograma();
    FDialogos = fora.Obter<IServicoDialogos>();
    FConfiguracoes = fora.Obter<IConfiguracoesMaquina>();
    FProcessos = fora.Obter<IProcessos>();
    RestaurarBaseDoTeste();
    FEscopo.emplace(*this);
}

void TServicosTeste::RestaurarBaseDoTeste()
{
    Instalar(FDialogos);
    Instalar(FConfiguracoes);
    Instalar(FProcessos);
}

void TServicosTeste::FixarRelogio(const QDateTime& agora)
{
    Instalar(std::make_shared<TRelogio>(TRelogio{[agora] { return agora; }}));
}
