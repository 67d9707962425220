#pragma once
// What the panels of the main window (home panel, dashboard) may ask of it.

#include <QString>

class IJanelaPrincipal
{
public:
    virtual ~IJanelaPrincipal() = default;
    // Tab position of the open workspace of that CPF (11 digits), or -1.
    virtual int LocalizaDeclaracaoAtiva(const QString& cpf) const = 0;
    // Opens or activates a taxpayer's workspace in the first free of the five slots.
    virtual void AbrirAreaTrabalho(const QString& cpf, const QString& nome) = 0;
    // Opens or activates a tool with a filter ("Darfs"/"Restituir", "Pagamentos"/"Receber" ...).
    virtual void AtivarModuloMenu(const QString& modulo, const QString& filtra) = 0;
    // Closes the active tab when it is a tool's.
    virtual void FecharAbaAnaliseCaixa() = 0;
};
