// The home panel over the main window.

#include "PainelPrincipal.h"

#include "IJanelaPrincipal.h"

#include <controls/Ganchos.h>
#include <panel/telas/TfrmDashoardInfo.h>

#include <QObject>

#include <utility>

namespace {

// What the panel asks of the window, kept beside the panel.
class TAnfitriaoJanela final : public QObject, public IAnfitriaoPainel
{
public:
    TAnfitriaoJanela(IJanelaPrincipal& janela, QObject* pai) : QObject(pai), FJanela(janela) {}

    int LocalizaDeclaracaoAtiva(const QString& cpf) const override
    {
        return FJanela.LocalizaDeclaracaoAtiva(cpf);
    }
    void AbrirAreaTrabalho(const QString& cpf, const QString& nome, bool abrirBens) override
    {
        FJanela.AbrirAreaTrabalho(cpf, nome, abrirBens);
    }
    void AbrirAreaTrabalhoAnoBase(const QString& cpf, const QString& nome,
                                  const QString& anoBase) override
    {
        FJanela.AbrirAreaTrabalhoAnoBase(cpf, nome, anoBase);
    }
    EPagina PaginaAtiva() const override
    {
        switch (FJanela.PaginaFixaAtiva()) {
        case 1: return EPagina::MeuPainel;
        case 2: return EPagina::Dashboard;
        default: return EPagina::Outra;
        }
    }
    void AtivarMeuPainel() override { FJanela.AtivarMeuPainel(); }
    void AtivarModuloMenu(const QString& modulo, const QString& filtro) override
    {
        FJanela.AtivarModuloMenu(modulo, filtro);
    }
    void RegistrarEvento(const QString& nome, const QString& valor) override
    {
        if (valor.isEmpty())
            ::RegistrarEvento(nome);
        else
            RegistrarUso(nome, valor);
    }

private:
    IJanelaPrincipal& FJanela;
};

}   // namespace

TFabricaPainel FabricaMeuPainel(TOpcoesPainel opcoes)
{
    return [opcoes = std::move(opcoes)](IJanelaPrincipal& janela, QWidget* pai) -> QWidget* {
        auto* anfitriao = new TAnfitriaoJanela(janela, pai);
        auto* painel = new TfrmMOMeuPainel(*anfitriao, opcoes, pai);
        QObject::connect(painel, &QObject::destroyed, anfitriao, &QObject::deleteLater);
        return painel;
    };
}

TFabricaPainel FabricaDashboardInfo()
{
    return [](IJanelaPrincipal& janela, QWidget* pai) -> QWidget* {
        auto* anfitriao = new TAnfitriaoJanela(janela, pai);
        auto* dashboard = new TfrmDashoardInfo(*anfitriao, pai);
        QObject::connect(dashboard, &QObject::destroyed, anfitriao, &QObject::deleteLater);
        return dashboard;
    };
}
