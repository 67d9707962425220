#pragma once
// What the main window asks of its home panel on page, year and mode changes and from its menu.

#include <platform/Resultado.h>

#include <QString>

#include <functional>

class IPainelInicial
{
public:
    virtual ~IPainelInicial() = default;
    // Reloads the list, the counters and the totals under the current filters.
    virtual void CarreagaDadosGrid() = 0;
    // Refills the group combo.
    virtual void MontaComboGrupos() = 0;
    // Clears every filter (and reloads).
    virtual void LimpaFiltros() = 0;
    // The page came to the front: true (and cleared) when the panel asked that this activation
    // not reload it (the first one, or one during a background check).
    virtual bool LimparPrimeiraExec() = 0;
    // Still in its first run: started, and its page not yet brought to the front.
    virtual bool EmPrimeiraExecucao() const { return false; }
    // A dashboard filter is in force.
    virtual bool DashFiltra() const = 0;
    // The data-preparation mode changed: the panel shows itself again.
    virtual void DefinirVersaoPreparacao(bool preparacao) = 0;
    // Presses the panel's refresh button: the year's taxpayers read again from its tax program,
    // then the list reloaded.
    virtual void PressionarAtualizar() {}
    // Closes (false) or reopens (true) every transmitted analysis of the list; false with the
    // collected errors when an update failed.
    virtual bool FecharAbrirAnalise(bool reabrir, QString& erro) = 0;

    // What the dashboard asks of the home panel.
    // Marks the list as filtered from the dashboard (cleared with the other filters).
    virtual void MarcarFiltroDashboard() {}
    // Only the declarations that name a spouse without CPF.
    virtual void FiltrarCpfAusente() {}
    // Only the declarations of that taxation kind (0 simplified, 1 complete; below 0: the kind
    // chosen before).
    virtual void FiltrarTipoTributacao(int) {}
    // Chooses the item of the tax-authority status list and reloads.
    virtual void SelecionarSituacaoRfb(int) {}
    // Presses the counter button of that code (1 all .. 7), shown down.
    virtual void PressionarFiltro(int) {}
    // Opens the taxpayer's workspace (on the assets when asked).
    virtual void AnalisedeCaixa(const QString&, const QString&, bool) {}
    // The registry reloaded from the tax program with the list, the stamp and the groups (only
    // the stamp in data-preparation mode), the periodic check paused meanwhile.
    virtual ResultadoSimples AtualizarPeloDashboard() { return {}; }
    // Called after each of the panel's own reloads from now on (the dashboard redraws).
    virtual void DefinirAoRecarregar(std::function<void()>) {}
};
