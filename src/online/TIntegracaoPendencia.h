#pragma once
// Pending items published to the maker's portal, and the question whether the taxpayer has
// concluded them there.

#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>

class TIntegracaoQUBERA;

// What the workspace gives of a pending item to publish.
struct RDadosIntegracaoPendencia
{
    qint64 IdUsuario = 0;   // the taxpayer's portal user
    QString Descricao;
    QString PrazoDias;   // a whole number of days
    QString Observacao;
};

// The portal's error: the field and its message.
struct TErroMessage
{
    QString PropertyName;
    QString Mensagem;
};

struct TReturnStatusPendencia
{
    bool Success = false;
    QString Return;
};

struct TRetornoSincronismoPendencia
{
    QString MensagemWebAPI;
    bool SincronizadoComSucesso = false;
    bool Finalizada = false;
};

// What became of a sending.
enum class EEnvioPortal
{
    Integrado,
    NaoIntegrado,   // the portal refused it: its answer is stored for the user
    TokenRecusado   // 401: nothing changed, the screen logs in again
};

class TIntegracaoPendencia
{
public:
    explicit TIntegracaoPendencia(TIntegracaoQUBERA& dono) : FOwner(dono) {}

    // {"UsuarioId":..,"CodigoMerrinOskand":1001,"PrazoDias":..,"Observacao":"..",
    // "DescricaoItem":".."} on one line; a PrazoDias that is not a whole number goes as 0.
    static QString GeraJSON(const RDadosIntegracaoPendencia& dados);
    // Posts the JSON; the pending item `codigo` records the outcome (integrated with the
    // portal's id, or not integrated with the portal's answer). No answer: failure, nothing
    // changed.
    Resultado<EEnvioPortal> EnviaPendencias(const QString& json, qint64 codigo);
    // Whether the portal has the item concluded: its delivery date is then stored.
    Resultado<TRetornoSincronismoPendencia> SincronizaPendencias(qint64 pendenciaId);
    // The field and message of the portal's error answer.
    static TErroMessage ErroMessage(const QByteArray& json);
    TReturnStatusPendencia GetStatusPendenciaWebApi(const QString& url);

private:
    TIntegracaoQUBERA& FOwner;
};
