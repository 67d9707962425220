#pragma once
// What the registry screen takes from the online services: the portal login's token steps, the
// sending of taxpayers as portal users with the batch's result file, a taxpayer's portal page,
// and the integration service's id and registration of a taxpayer. The program installs the
// online services' (TServicosPrograma); without it, or not configured (Disponivel() false), the
// screen's portal actions answer that the online service is not configured.

#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

// The outcome of the portal login.
struct TLoginPortalCadastro
{
    QString Token;
    QString RefreshToken;
    bool Cancelado = false;   // the user closed the login
    bool Tentou = false;      // a code came back (empty token: its exchange failed)
};

enum class EEnvioPortalCadastro
{
    Integrado,
    NaoIntegrado,   // refused: the portal's answer is stored on the taxpayer
    TokenRecusado
};

struct TErroPortalCadastro
{
    QString Campo;
    QString Mensagem;
};

// A taxpayer registered at the integration service.
struct TRegistroIntegracao
{
    QString Nome;
    QString Apelido;
    QString Email;
    QString Cpf;
    QString DataNascimento;   // "dd/mm/yyyy"
    QString Ddd;
    QString Celular;
    QString AnoExercicio;
};

class IPortalCadastro
{
public:
    virtual ~IPortalCadastro() = default;
    virtual bool Disponivel() const = 0;
    virtual bool InternetDisponivel() = 0;
    // Token steps of the user and exercise.
    virtual bool AccessTokenExpirado() = 0;
    virtual Resultado<QString> AccessToken() = 0;
    virtual Resultado<QString> RefreshToken() = 0;
    virtual ResultadoSimples GravaTokenLogin(const QString& acesso, const QString& renovacao) = 0;
    virtual ResultadoSimples ResetTokenLogin() = 0;
    // The access token for a refresh token; empty when refused.
    virtual QString GerarAccessToken(const QString& renovacao) = 0;
    // The portal login (silent first, then the login form); `naoAutorizado`: the portal refused
    // the last token.
    virtual TLoginPortalCadastro LoginInterativo(QWidget* pai, bool naoAutorizado) = 0;
    // Posts a taxpayer with the access token; the taxpayer's row records the outcome.
    virtual Resultado<EEnvioPortalCadastro>
    EnviaContribuinte(const QString& json, const QString& cpf, const QString& token) = 0;
    // Registered and marked integrated.
    virtual bool IntegradoPortal(const QString& cpf) = 0;
    virtual TErroPortalCadastro ErroMessage(const QByteArray& resposta) = 0;
    // The batch's result file in `pasta`: its path.
    virtual Resultado<QString> GeraListaIntegradosTXT(const QString& pasta,
                                                      const QStringList& integrados,
                                                      const QStringList& naoIntegrados,
                                                      const QStringList& jaIntegrados) = 0;
    // The portal's page of the portal user `codigo`; empty when not configured.
    virtual QString URLDetalhePortal(const QString& codigo) = 0;
    // Integration service: the CPF's id as text (empty: unknown or failure); the registration's
    // reply (empty: no answer); the id of a reply (0 unless it reports success).
    virtual QString ConsultaCpfContribuinte(const QString& cpf) = 0;
    virtual QString EnviarRequisicaoContribuinte(const TRegistroIntegracao& dados) = 0;
    virtual qint64 LerRetornoContribuinte(const QByteArray& resposta) = 0;
};
