#pragma once
// What the taxpayer's workspace takes from higher areas: the declaration indicator panel of
// its header. Installed by the program; without it the header's panel stays empty.

#include <QString>

#include <functional>

class QWidget;

class IServicosAreaTrabalho
{
public:
    virtual ~IServicosAreaTrabalho() = default;
    // The indicator panel of a taxpayer inside `pai`; `aoClicarPendencias` runs when its
    // pending-items picture is clicked. Null when there is none.
    virtual QWidget* CriarIndicadores(const QString& /*cpf*/, QWidget* /*pai*/,
                                      std::function<void()> /*aoClicarPendencias*/)
    {
        return nullptr;
    }
    // Re-reads the panel's figures.
    virtual void AtualizaIndicadores(QWidget* /*indicadores*/) {}
};

// The installed services, or ones that make nothing.
IServicosAreaTrabalho& ServicosAreaTrabalho();
