#pragma once
// What the simulation editor asks of the main window: the unification of two declarations,
// opened from the editor's link. The main window implements it; without one nothing is asked.

class IJanelaPrincipalSimulacao
{
public:
    virtual ~IJanelaPrincipalSimulacao() = default;
    // Opens the unification of declarations (the taxpayer pair is chosen there).
    virtual void AbreSimulacao() {}
};
