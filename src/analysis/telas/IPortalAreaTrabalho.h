#pragma once
// What the taxpayer workspace takes from the online services for the maker's portal: the
// portal login's token steps, publishing and synchronising pending items and a pending item's
// portal page. The program installs the online services'; without it (or not configured:
// Disponivel() false) the pending items' portal buttons say what this machine lacks. (The
// evolution reports are published through the portal's virtual printer, which needs none of
// this.)

#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>

class QWidget;

// A pending item to publish.
struct TDadosPendenciaPortal
{
    qint64 IdUsuario = 0;   // the taxpayer's portal user
    QString Descricao;
    QString PrazoDias;
    QString Observacao;
};

// The outcome of the interactive login.
struct TLoginInterativoPortal
{
    QString Token;
    QString RefreshToken;
    bool Cancelado = false;   // the user closed the login
    bool Tentou = false;      // a code came back (empty token: its exchange failed)
};

enum class EEnvioPendenciaPortal
{
    Integrado,
    NaoIntegrado,
    TokenRecusado
};

struct TSincronismoPendenciaPortal
{
    QString Mensagem;
    bool Sincronizado = false;
    bool Finalizada = false;
};

struct TErroPortal
{
    QString Campo;
    QString Mensagem;
};

class IPortalAreaTrabalho
{
public:
    virtual ~IPortalAreaTrabalho() = default;
    // The portal is configured on this machine.
    virtual bool Disponivel() const = 0;
    // What this machine lacks for the portal's services, as a user is told it; empty when
    // Disponivel().
    virtual QString MotivoIndisponivel() const
    {
        return Disponivel() ? QString() : MensagemPortalNaoConfigurado();
    }
    // The text for a machine without the portal's settings (or a program without the online
    // services).
    static QString MensagemPortalNaoConfigurado()
    {
        return QStringLiteral("O serviço online não está configurado neste computador.");
    }
    virtual bool InternetDisponivel() = 0;
    // Token steps of the user and exercise (see the online services' portal integration).
    virtual bool AccessTokenExpirado() = 0;
    virtual Resultado<QString> AccessToken() = 0;
    virtual Resultado<QString> RefreshToken() = 0;
    virtual ResultadoSimples GravaTokenLogin(const QString& acesso, const QString& renovacao) = 0;
    virtual ResultadoSimples ResetTokenLogin() = 0;
    // The access token for a refresh token; empty when refused.
    virtual QString GerarAccessToken(const QString& renovacao) = 0;
    virtual TLoginInterativoPortal LoginInterativo(QWidget* pai) = 0;
    // Publishing with the access token: the pending item records the outcome.
    virtual QString GeraJSON(const TDadosPendenciaPortal& dados) = 0;
    virtual Resultado<EEnvioPendenciaPortal> EnviaPendencia(const QString& json, qint64 id,
                                                            const QString& token) = 0;
    virtual Resultado<TSincronismoPendenciaPortal> SincronizaPendencia(qint64 id,
                                                                       const QString& token) = 0;
    virtual TErroPortal ErroMessage(const QByteArray& resposta) = 0;
    virtual QString URLDetalhePendencia(const QString& guid) = 0;
    // The last portal call was refused (401): the token is to be reset and the login redone.
    virtual bool TokenRecusado() const = 0;
};
