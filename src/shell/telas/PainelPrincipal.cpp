// The home panel over the main window.

#include "PainelPrincipal.h"

#include "ExercicioPrincipal.h"
#include "IJanelaPrincipal.h"
#include "TfrmMOPrincipal.h"

#include <common/Log.h>
#include <controls/Ganchos.h>
#include <online/ConfiguracoesOnline.h>
#include <online/TIntegracaoQUBERA.h>
#include <panel/telas/TfrmDashoardInfo.h>

#include <QObject>

#include <utility>

namespace {

// The portal's totals of the exercise for the dashboard: fetched again with the kept access
// token while it is valid (a refused one is forgotten, so that the next portal action logs in
// again), then read as stored. Failures are logged; the dashboard shows what is stored.
std::optional<TTotaisPortal> TotaisDoPortal(const TExercicio& exercicio)
{
    // Without a portal address there is nothing to ask, so this returns before the integration
    // object is made.
    if (BaseServico(LerConfiguracaoServicosOnline().PortalPendencias).isEmpty())
        return std::nullopt;
    const QString rotina = QStringLiteral("frmDashoardInfo");
    TIntegracaoQUBERA portal(exercicio);
    // An expired token only skips the refresh; the stored totals are still read below.
    if (!portal.AccessTokenExpirado()) {
        const Resultado<QString> token = portal.GetAccessToken();
        if (token && !token.Valor().isEmpty()) {
            portal.DefinirAccessToken(token.Valor());
            const Resultado<TRetornoDashBoard> r = portal.DashBoardRefresh();
            if (!r)
                RegistrarLog(rotina, QStringLiteral("DashBoardRefresh"), r.Erro());
            // Asked after the refresh, since it is that call which can find the token refused, and
            // asked whether or not the refresh reported a failure.
            if (portal.TokenExpirado())
                portal.ResetTokenLogin();
        }
    }
    // Reached after a successful, failed or skipped refresh alike, so a portal that can't be
    // contacted still leaves the earlier totals on show.
    const Resultado<TRetornoDashBoard> base = portal.GetDashBoardBase();
    if (!base) {
        RegistrarLog(rotina, QStringLiteral("GetDashBoardBase"), base.Erro());
        // The caller gets the same empty result as for an unconfigured portal; only the log tells
        // the two apart.
        return std::nullopt;
    }
    TTotaisPortal t;
    t.Atualizacao = base.Valor().DataHoraAtualizacao;
    t.PendenciasEnviadas = base.Valor().Pendencias.Enviadas;
    t.PendenciasRetornadas = base.Valor().Pendencias.Retornadas;
    t.PlanilhasEnviadas = base.Valor().PlanilhaDados.Enviadas;
    t.PlanilhasRetornadas = base.Valor().PlanilhaDados.Retornadas;
    return t;
}

// What the panel asks of the window, kept beside the panel.
class TAnfitriaoJanela final : public QObject, public IAnfitriaoPainel
{
public:
    // Keeps a reference to the window, which must therefore outlive this object; `pai` owns the
    // object as its Qt parent.
    TAnfitriaoJanela(IJanelaPrincipal& janela, QObject* pai) : QObject(pai), FJanela(janela) {}

    // The exercise the window works on now.
    TExercicio Exercicio() const override
    {
        // Returned by value, unlike the window's own getter, so the panel holds a copy that does
        // not change under it when the window moves to another year.
        return FJanela.Exercicio();
    }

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
    void AbrirSimulacao(const QString& cpf, const QString& nome) override
    {
        FJanela.AbrirSimulacaoContribuinte(cpf, nome);
    }
    EPagina PaginaAtiva() const override
    {
        // Turns the window's page number into the panel's enum: 1 and 2 are the fixed pages, and 0
        // or an unknown number becomes Outra.
        switch (FJanela.PaginaFixaAtiva()) {
        case 1: return EPagina::MeuPainel;
        case 2: return EPagina::Dashboard;
        default: return EPagina::Outra;
        }
    }
    void AtivarMeuPainel() override { FJanela.AtivarMeuPainel(); }
    // The totals of the exercise the window works on now.
    std::optional<TTotaisPortal> AtualizarTotaisPortal() override
    {
        // The exercise is read at each call, so a refresh after a change of year fetches the new
        // year's totals.
        return TotaisDoPortal(FJanela.Exercicio());
    }
    bool PainelEmPrimeiraExecucao() const override { return FJanela.PainelEmPrimeiraExecucao(); }
    void AtivarModuloMenu(const QString& modulo, const QString& filtro) override
    {
        FJanela.AtivarModuloMenu(modulo, filtro);
    }
    void RegistrarEvento(const QString& nome, const QString& valor) override
    {
        // The hook's event takes a name alone, so an event with a value goes through RegistrarUso
        // instead. The leading :: is needed because this method hides the free function of the
        // same name.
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
    // The options are kept inside the factory, so each panel it makes starts from the same ones.
    return [opcoes = std::move(opcoes)](IJanelaPrincipal& janela, QWidget* pai) -> QWidget* {
        // Made before the panel, which takes its host by reference in the constructor.
        auto* anfitriao = new TAnfitriaoJanela(janela, pai);
        auto* painel = new TfrmMOMeuPainel(*anfitriao, opcoes, pai);
        // Ties the host to its panel: when the panel alone is deleted, the host would otherwise
        // stay until `pai` goes. The signal comes from the QObject base destructor, after the
        // panel's own destructor has run, so the panel can still use its host while closing.
        QObject::connect(painel, &QObject::destroyed, anfitriao, &QObject::deleteLater);
        return painel;
    };
}

TFabricaPainel FabricaDashboardInfo()
{
    return [](IJanelaPrincipal& janela, QWidget* pai) -> QWidget* {
        // Each dashboard gets a host of its own, not shared with the home panel, so that either
        // can be deleted without taking the other's host.
        auto* anfitriao = new TAnfitriaoJanela(janela, pai);
        auto* dashboard = new TfrmDashoardInfo(*anfitriao, pai);
        // Same tie as for the home panel: the host goes once the dashboard has been destroyed.
        QObject::connect(dashboard, &QObject::destroyed, anfitriao, &QObject::deleteLater);
        return dashboard;
    };
}
