#pragma once
// What the home panel asks of the main window that holds it.

#include <data/TExercicio.h>

#include <QDateTime>
#include <QString>

#include <optional>

// The portal's totals of the exercise as last stored: pending items and data spreadsheets sent
// to the clients and returned by them.
struct TTotaisPortal
{
    QDateTime Atualizacao;   // invalid when never refreshed
    int PendenciasEnviadas = 0;
    int PendenciasRetornadas = 0;
    int PlanilhasEnviadas = 0;
    int PlanilhasRetornadas = 0;
};

class IAnfitriaoPainel
{
public:
    enum class EPagina
    {
        MeuPainel,
        Dashboard,
        Outra
    };

    virtual ~IAnfitriaoPainel() = default;
    // The exercise the window works on now (its year selector may change it between calls).
    virtual TExercicio Exercicio() const = 0;
    // Tab position of the open workspace of that CPF, or -1.
    virtual int LocalizaDeclaracaoAtiva(const QString& cpf) const = 0;
    // Opens (or activates) the taxpayer's workspace; `abrirBens` opens it on the assets.
    virtual void AbrirAreaTrabalho(const QString& cpf, const QString& nome, bool abrirBens) = 0;
    // The 2019 panel's opening: the window gives its first slot the current base year and any
    // other slot `anoBase`.
    virtual void AbrirAreaTrabalhoAnoBase(const QString& cpf, const QString& nome,
                                          const QString& anoBase)
    {
        Q_UNUSED(anoBase);
        AbrirAreaTrabalho(cpf, nome, false);
    }
    // The 2019 panel's "Simulação": a unification simulation with that first taxpayer, opened
    // by the window as its own list does.
    virtual void AbrirSimulacao(const QString& cpf, const QString& nome)
    {
        Q_UNUSED(cpf);
        Q_UNUSED(nome);
    }
    // The page of the window in front now.
    virtual EPagina PaginaAtiva() const = 0;
    // Brings "Meu Painel" to the front.
    virtual void AtivarMeuPainel() = 0;
    // The home panel is still in its first run (its page not yet shown after its start).
    virtual bool PainelEmPrimeiraExecucao() const { return false; }
    // Records a usage event (name and its value; the value may be empty).
    virtual void RegistrarEvento(const QString& nome, const QString& valor) = 0;
    // Opens (or activates) a tool of the menu on a filter: "Darfs" with "Restituir" or "Pagar",
    // "Pagamentos" with "Receber" or "Pago".
    virtual void AtivarModuloMenu(const QString&, const QString&) {}
    // The dashboard's refresh: the portal's totals fetched again when a valid portal login is
    // kept (never asking for one) and stored; the stored ones. Nothing when the portal is not
    // configured on this machine.
    virtual std::optional<TTotaisPortal> AtualizarTotaisPortal() { return std::nullopt; }
};
