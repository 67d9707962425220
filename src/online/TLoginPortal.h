#pragma once
// The portal login's exchanges with the identity server (OAuth 2 authorisation code of a desktop
// client): the authorisation page with a fresh random state and nonce, the code taken from the
// return address only when it carries that state, the code exchanged for a refresh token and a
// refresh token for an access token. The page itself is shown by the login screen.

#include <platform/Resultado.h>

#include <QString>
#include <QUrl>

class TLoginPortal
{
public:
    TLoginPortal();

    static QString ClienteId();   // "Fiscor"

    // base + "/Mop.IdentityServer/connect/authorize" with client_id, scope, response_type,
    // redirect_uri, state and nonce; fails when the identity server or the secret is not set.
    Resultado<QUrl> EnderecoAutorizacao() const;
    // The code of a return "offline://on-premises/fiscor#code=...&state=..." whose state is
    // ours; empty for any other address.
    QString CodigoDoRetorno(const QUrl& retorno) const;
    // The refresh token for a code; the access token for a refresh token. A refused exchange,
    // or an answer without the token, fails; no token reaches a message.
    Resultado<QString> TrocarCodigo(const QString& codigo) const;
    Resultado<QString> TrocarRenovacao(const QString& renovacao) const;

    const QString& Estado() const { return FState; }

private:
    Resultado<QString> Trocar(const QByteArray& corpo, const QString& membro) const;

    QString FState;
    QString FNonce;
};
