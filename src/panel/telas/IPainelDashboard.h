#pragma once
// What the main window asks of its dashboard tab.

class IPainelInicial;

class IPainelDashboard
{
public:
    virtual ~IPainelDashboard() = default;
    // The tab came to the front with stale figures: the figures are gathered again shortly
    // (the registry refresh, the home panel and the charts).
    virtual void AtualizarDashboard() = 0;
    // True once that refresh has run in this program run.
    virtual bool ExecucaoDash() const = 0;
    // The home panel every filter and refresh acts on.
    virtual void DefinirPainel(IPainelInicial* painel) = 0;
    // Whether the main window's side menu is showing (the tab's layout follows it).
    virtual void DefinirMenuPrincipal(bool visivel) = 0;
};
