#pragma once
// What the panels of the main window (home panel, dashboard) may ask of it.

#include <data/TExercicio.h>

#include <QString>

class IJanelaPrincipal
{
public:
    virtual ~IJanelaPrincipal() = default;
    // The exercise the window works on now.
    virtual const TExercicio& Exercicio() const = 0;
    // Tab position of the open workspace of that CPF (11 digits), or -1.
    virtual int LocalizaDeclaracaoAtiva(const QString& cpf) const = 0;
    // Opens or activates a taxpayer's workspace in the first free of the five slots
    // (`abrirBens`: on the assets).
    virtual void AbrirAreaTrabalho(const QString& cpf, const QString& nome,
                                   bool abrirBens = false) = 0;
    // The same, with the base year of a slot other than the first (which always gets the
    // current one); a window without per-slot years opens as above.
    virtual void AbrirAreaTrabalhoAnoBase(const QString& cpf, const QString& nome,
                                          const QString& anoBase)
    {
        Q_UNUSED(anoBase);
        AbrirAreaTrabalho(cpf, nome);
    }
    // A unification simulation with that first taxpayer (the 2019 window's list entry); a
    // window without one does nothing.
    virtual void AbrirSimulacaoContribuinte(const QString& cpf, const QString& nome)
    {
        Q_UNUSED(cpf);
        Q_UNUSED(nome);
    }
    // The fixed page in front: 1 "Meu Painel", 2 "Dashboard", 0 any other.
    virtual int PaginaFixaAtiva() const = 0;
    // Brings "Meu Painel" to the front.
    virtual void AtivarMeuPainel() = 0;
    // Opens or activates a tool with a filter ("Darfs"/"Restituir", "Pagamentos"/"Receber" ...).
    virtual void AtivarModuloMenu(const QString& modulo, const QString& filtra) = 0;
    // Closes the active tab when it is a tool's.
    virtual void FecharAbaAnaliseCaixa() = 0;
    // The home panel is still in its first run.
    virtual bool PainelEmPrimeiraExecucao() const { return false; }
};
