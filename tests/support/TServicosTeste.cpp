/*
 * Builds one test's services in a fixed order: takes the base pointers from the services in force,
 * creates the vault, installs them all, and opens the scope last.
 */
#include "TServicosTeste.h"

#include <common/Relogio.h>

TServicosTeste::TServicosTeste()
{
    const TServicosPrograma& fora = ServicosPrograma();
    FDialogos = fora.Obter<IServicoDialogos>();
    FConfiguracoes = fora.Obter<IConfiguracoesMaquina>();
    FProcessos = fora.Obter<IProcessos>();
    FCofre = CriarCofreEmPasta(FPastaCofre.filePath(QStringLiteral("Cofre")));
    RestaurarBaseDoTeste();
    // Must come after the reads above: once the scope is open, ServicosPrograma() answers with
    // this object.
    FEscopo.emplace(*this);
}

void TServicosTeste::RestaurarBaseDoTeste()
{
    // What the test program has not installed stays as it is (the platform's own then).
    if (FDialogos)
        Instalar(FDialogos);
    if (FConfiguracoes)
        Instalar(FConfiguracoes);
    if (FProcessos)
        Instalar(FProcessos);
    Instalar(FCofre);
}

void TServicosTeste::FixarRelogio(const QDateTime& agora)
{
    Instalar(std::make_shared<TRelogio>(TRelogio{[agora] { return agora; }}));
}
