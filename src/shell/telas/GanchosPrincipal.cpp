// The hooks the main window takes from the screens above it.

#include "GanchosPrincipal.h"

#include <platform/TServicosPrograma.h>

#include <utility>

namespace {

std::shared_ptr<TGanchosPrincipal> Ganchos()
{
    return ServicosPrograma().Obter<TGanchosPrincipal>();
}

}   // namespace

void TGanchosPrincipal::RegistrarFerramenta(EFerramenta ferramenta, TFabricaFerramenta fabrica)
{
    FFerramentas.insert(int(ferramenta), std::move(fabrica));
}

TFabricaFerramenta TGanchosPrincipal::Ferramenta(EFerramenta ferramenta) const
{
    return FFerramentas.value(int(ferramenta));
}

TFabricaFerramenta FabricaFerramenta(EFerramenta ferramenta)
{
    const auto g = Ganchos();
    return g ? g->Ferramenta(ferramenta) : TFabricaFerramenta();
}

TSelecaoContribuinte SelecaoContribuinte()
{
    const auto g = Ganchos();
    return g ? g->FSelecao : TSelecaoContribuinte();
}

TFabricaPainel FabricaPainel()
{
    const auto g = Ganchos();
    return g ? g->FPainel : TFabricaPainel();
}

TFabricaPainel FabricaDashboard()
{
    const auto g = Ganchos();
    return g ? g->FDashboard : TFabricaPainel();
}

std::function<void(QWidget* pai)> PlanilhaUnificada()
{
    const auto g = Ganchos();
    return g ? g->FPlanilha : std::function<void(QWidget*)>();
}

std::function<void(QWidget* pai)> SelecaoArquivosXml()
{
    const auto g = Ganchos();
    return g ? g->FSelecaoXml : std::function<void(QWidget*)>();
}

std::function<void(QWidget* pai)> ConfiguracaoEmail()
{
    const auto g = Ganchos();
    return g ? g->FConfiguracaoEmail : std::function<void(QWidget*)>();
}

std::function<void(QWidget* pai, int opcao)> ParametrosSistema()
{
    const auto g = Ganchos();
    return g ? g->FParametrosSistema : std::function<void(QWidget*, int)>();
}

void RegistrarEvento(const QString& evento)
{
    const auto g = Ganchos();
    if (g && g->FEvento)
        g->FEvento(evento);
}
