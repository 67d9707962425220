#pragma once
// The AI assistant's talk: one question posted to the maker's talk service and its answer read.

#include <common/EscritorJson.h>
#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>

#include <functional>

// What the service answered: the Markdown reply and the conversation's ids.
struct TCorvaneIAGPTStratelFacadeResponse
{
    QString FResponse;
    bool FTransferToHuman = false;
    QString FSessionId;
    QString FMessageId;
    bool FModerated = false;
};

// Adds the caller's members to the request's "genericParams" object.
using TParametrosGenericos = std::function<void(TEscritorJson& parametros)>;

class TCorvaneIAGPTStratelFacade
{
public:
    // The talk service's base address (https; http only on this machine) and the seconds a
    // question may take.
    TCorvaneIAGPTStratelFacade(QString endereco, int tempoLimiteSegundos);

    // Line, application, module and agent travel as the fixed values "IR" and "tarvel-fiscor";
    // the conversation number is not sent. Fails on no answer, an HTTP error, a reply that is
    // not JSON or lacks one of the five members ("Erro ao processar o conteúdo", logged).
    Resultado<TCorvaneIAGPTStratelFacadeResponse>
    Talk(const QString& line, const QString& app, const QString& module, const QString& agentName,
         const QString& question, const QString& sessionId, int numero,
         const TParametrosGenericos& parametros);

    // The body: application, genericParams (left out without `parametros`), agentName,
    // question, sessionId (left out while empty), in this order.
    static QByteArray Corpo(const QString& question, const QString& sessionId,
                            const TParametrosGenericos& parametros);
    // The reply's five members; failure when one is missing or the text is not a JSON object.
    static Resultado<TCorvaneIAGPTStratelFacadeResponse> LerResposta(const QByteArray& resposta);

private:
    QString FEndereco;
    int FTempoLimite;
};
