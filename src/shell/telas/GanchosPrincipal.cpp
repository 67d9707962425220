// The slots the main window takes from the screens above it.

#include "GanchosPrincipal.h"

#include <QHash>

namespace {

struct TGanchos
{
    QHash<int, TFabricaFerramenta> FFerramentas;
    TSelecaoContribuinte FSelecao;
    TFabricaPainel FPainel;
    TFabricaPainel FDashboard;
    std::function<void(const QString&)> FEvento;
    std::function<void(QWidget*)> FPlanilha;
    std::function<void(QWidget*)> FSelecaoXml;
};

TGanchos& Ganchos()
{
    static TGanchos g;
    return g;
}

}   // namespace

void RegistrarFerramenta(EFerramenta ferramenta, TFabricaFerramenta fabrica)
{
    Ganchos().FFerramentas.insert(int(ferramenta), std::move(fabrica));
}

TFabricaFerramenta FabricaFerramenta(EFerramenta ferramenta)
{
    return Ganchos().FFerramentas.value(int(ferramenta));
}

void DefinirSelecaoContribuinte(TSelecaoContribuinte selecao)
{
    Ganchos().FSelecao = std::move(selecao);
}

TSelecaoContribuinte SelecaoContribuinte()
{
    return Ganchos().FSelecao;
}

void DefinirFabricaPainel(TFabricaPainel fabrica)
{
    Ganchos().FPainel = std::move(fabrica);
}

TFabricaPainel FabricaPainel()
{
    return Ganchos().FPainel;
}

void DefinirFabricaDashboard(TFabricaPainel fabrica)
{
    Ganchos().FDashboard = std::move(fabrica);
}

TFabricaPainel FabricaDashboard()
{
    return Ganchos().FDashboard;
}

void DefinirRegistroEvento(std::function<void(const QString& evento)> registro)
{
    Ganchos().FEvento = std::move(registro);
}

void RegistrarEvento(const QString& evento)
{
    if (Ganchos().FEvento)
        Ganchos().FEvento(evento);
}

void DefinirPlanilhaUnificada(std::function<void(QWidget* pai)> planilha)
{
    Ganchos().FPlanilha = std::move(planilha);
}

std::function<void(QWidget* pai)> PlanilhaUnificada()
{
    return Ganchos().FPlanilha;
}

void DefinirSelecaoArquivosXml(std::function<void(QWidget* pai)> selecao)
{
    Ganchos().FSelecaoXml = std::move(selecao);
}

std::function<void(QWidget* pai)> SelecaoArquivosXml()
{
    return Ganchos().FSelecaoXml;
}

void LimparGanchosPrincipal()
{
    Ganchos() = TGanchos{};
}

QString MensagemIndisponivel()
{
    return QStringLiteral("Esta ferramenta ainda não está disponível nesta versão do Fiscor.");
}
