#pragma once
// The program's side of the maker's accounting portal: the portal tokens of the user and
// exercise (kept in the user's vault, never in the clear), the portal's page addresses, its
// pending-item totals and the call of its virtual printer; the sub-clients publish pending
// items and create taxpayers as portal users. One object per screen action.
//
// Every portal call carries the access token; a 401 answer marks it refused (the screen then
// forgets it and logs in again), any 2xx clears the mark. An access token counts as valid for
// 14 minutes after it was stored.

#include "TIntegracaoContribuinte.h"
#include "TIntegracaoPendencia.h"

#include <common/ImpressoraVirtual.h>
#include <data/TExercicio.h>
#include <network/RequisicaoHttp.h>
#include <platform/Resultado.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

// The portal's pages and resources that have a key.
enum class TURL_PORTAL
{
    upDetalheCliente,
    upPendenciaDetalhe,
    upVerificaPendenciaConcluida,
    upTotalPendenciasEnviadas,
    upDetalheDashboardPendenciasEnviadas,
    upDetalheDashboardPendenciasRecebidas
};

struct TRetornoDashBoard
{
    QDateTime DataHoraAtualizacao;
    struct
    {
        int Enviadas = 0;
        int Retornadas = 0;
    } Pendencias, PlanilhaDados;
};

class TIntegracaoQUBERA
{
public:
    // The portal of the user for the exercise `exercicio` (its tokens, its database's totals).
    explicit TIntegracaoQUBERA(const TExercicio& exercicio);
    TIntegracaoQUBERA(const TIntegracaoQUBERA&) = delete;
    TIntegracaoQUBERA& operator=(const TIntegracaoQUBERA&) = delete;

    // Whether this machine reaches the internet (the network area's check; tests replace it).
    bool InternetDisponivel() const;
    std::function<bool()> FInternet;

    // The stored access token, the stored refresh token ("" when none) and when they were
    // stored (invalid when never) for this user and exercise.
    Resultado<QString> GetAccessToken() const;
    Resultado<QString> RefreshTokenExiste() const;
    QDateTime LastDateRefreshToken() const;
    // No time stored, or more than 14 whole minutes since it.
    bool AccessTokenExpirado() const;
    // Keeps both tokens and the time in the vault, and empties the old token columns of the
    // yearly database's Parametro.
    ResultadoSimples GravaTokenLogin(const QString& acesso, const QString& renovacao);
    // Forgets the access token; the refresh token stays for a silent renewal.
    ResultadoSimples ResetTokenLogin();

    // The bearer token of the portal calls.
    const QString& AccessToken() const { return FAccessToken; }
    void DefinirAccessToken(const QString& token) { FAccessToken = token; }
    // Set by the last portal call: true after a 401, false after a success.
    bool TokenExpirado() const { return FTokenExpirado; }
    void DefinirTokenExpirado(bool expirado) { FTokenExpirado = expirado; }

    // The folder of the taxpayer-integration result file; empty: no file.
    QString PathArquivoLog;

    // The portal address of a kind with its key (percent-encoded); empty when the portal's
    // base address is not configured.
    static QString URLDetalhePortal(TURL_PORTAL tipo, const QString& chave);
    static QString GetDetalhePendenciasEnviadas();
    static QString GetDetalhePendenciasRecebidas();

    // How the portal's virtual printer publishes `arquivo` for the portal user `codigoUsuario`:
    // the printer's program (empty when not installed), the file, and the JSON.
    static TRecImpressoraVirtual IntegracaoImpressoraVirtual(const QString& arquivo,
                                                             qint64 codigoUsuario);

    // The portal's pending-item totals, stored in Parametro; the stored ones.
    Resultado<TRetornoDashBoard> DashBoardRefresh();
    Resultado<TRetornoDashBoard> GetDashBoardBase() const;

    TIntegracaoPendencia& Pendencia() { return FPendencia; }
    TIntegracaoContribuinte& Contribuinte() { return FContribuinte; }

    // A portal call with the bearer token: the answer (any status), the refused-token mark
    // set or cleared; a failure when no answer came.
    Resultado<RespostaHttp> Chamar(const QString& url, const QByteArray* corpo);

    // The vault's names of this user's tokens for the exercise.
    QString NomeCofre(const QString& qual) const;
    // The exercise whose registry the portal's records go to.
    const TExercicio& Exercicio() const { return FExercicio; }

private:
    TExercicio FExercicio;
    QString FAccessToken;
    bool FTokenExpirado = false;
    TIntegracaoPendencia FPendencia;
    TIntegracaoContribuinte FContribuinte;
};

// The text of a member anywhere in a JSON object (depth first, member order, the name compared
// trimmed and ignoring case); empty when none. The text is read as UTF-8.
QString getCamposJsonString(const QByteArray& json, const QString& membro);
