#pragma once
// What the analysis screen of one year asks of the screen that hosts it (the taxpayer's
// workspace, the batch): reloading the evolutions, the fee total, the taxpayer's name, closing
// its own tab. A screen without a host calls nothing.

#include <QString>

class IAnfitriaoAnalise
{
public:
    virtual ~IAnfitriaoAnalise() = default;
    // Re-reads the host's declaration and analysis and reloads its evolutions (assets, cash,
    // rural activity, billing).
    virtual void AtualizarEvolucoes() {}
    virtual void AtualizaEvolucaoFaturamento() {}
    // "Completa" or "Simplificada".
    virtual void SetTipoDeclaracao(const QString&) {}
    // Makes sure the taxpayer has a price table; false when he has none.
    virtual bool GetTabelaContribuinte() { return true; }
    // Closes the host's own tab.
    virtual void ExecutaFechamentoAbaAnaliseCaixa() {}
    // The text of the host's fee total.
    virtual QString TotalHonorario() const { return {}; }
    // Shows the taxpayer's name in the host.
    virtual void DefinirNomeContribuinte(const QString&) {}
    // The text of the host's year filter.
    virtual QString FiltroAno() const { return {}; }
    // True when the host's active tab is one of the years (not an evolution or office tab).
    virtual bool AbaDeAnoAtiva() const { return true; }
};
