#pragma once
// The office portal as the preparation screen publishes through it: a service of the program's
// services object, installed by the online services. Without it publishing is not available.

#include <common/ImpressoraVirtual.h>

#include <QString>

class IPortalPreparacao
{
public:
    virtual ~IPortalPreparacao() = default;
    // The portal is configured on this machine.
    virtual bool Disponivel() const = 0;
    // How the portal's virtual printer publishes `arquivo` for the portal user `codigoUsuario`.
    virtual TRecImpressoraVirtual IntegracaoImpressoraVirtual(const QString& arquivo,
                                                              qint64 codigoUsuario) = 0;
};
