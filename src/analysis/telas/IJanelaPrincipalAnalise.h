#pragma once
// What the analysis screen asks of the main window: the spouse's workspace, the tab of a
// taxpayer's workspace and closing it, the calculator. The main window implements it; without one
// nothing is asked.

#include <QString>

class IJanelaPrincipalAnalise
{
public:
    virtual ~IJanelaPrincipalAnalise() = default;
    // Opens (or activates) the spouse's workspace.
    virtual void AbreDeclaracaoConjuge(const QString& /*cpfConjuge*/, const QString& /*cpf*/) {}
    // Tab position of the open workspace of that CPF, or -1.
    virtual int LocalizaDeclaracaoAtiva(const QString&) const { return -1; }
    // Closes the workspace tab at that position.
    virtual void FecharAbaAnaliseCaixaTitDep(int) {}
    // The workspace at that position closed itself; a window whose home list shows the
    // declarations refreshes it after closing the tab.
    virtual void FecharAbaAreaTrabalho(int posicao) { FecharAbaAnaliseCaixaTitDep(posicao); }
    // Opens the calculator "Calculadora" over the main window.
    virtual void MostrarCalculadora() {}
};
