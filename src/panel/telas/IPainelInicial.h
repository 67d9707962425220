#pragma once
// What the main window asks of its home panel on page, year and mode changes and from its menu.

#include <QString>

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
    // A dashboard filter is in force.
    virtual bool DashFiltra() const = 0;
    // The data-preparation mode changed: the panel shows itself again.
    virtual void DefinirVersaoPreparacao(bool preparacao) = 0;
    // Closes (false) or reopens (true) every transmitted analysis of the list; false with the
    // collected errors when an update failed.
    virtual bool FecharAbrirAnalise(bool reabrir, QString& erro) = 0;
};
