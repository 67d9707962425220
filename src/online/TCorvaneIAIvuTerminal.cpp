// One conversation with the assistant.

#include "TCorvaneIAIvuTerminal.h"

#include "ConfiguracoesOnline.h"

// Threads separate questions into one conversation: Send gives the stored session id, empty at
// first, to a new facade and keeps the ids of the answer for the next call.
TCorvaneIAIvuTerminal::TCorvaneIAIvuTerminal(QString line, TParametrosGenericos onCustomParams,
                                             QString agentName, QString module, QString app)
    : FLine(std::move(line)), FApp(std::move(app)), FModule(std::move(module)),
      FAgentName(std::move(agentName)), FOnCustomParams(std::move(onCustomParams))
{}

Resultado<QString> TCorvaneIAIvuTerminal::Send(const QString& question, int numero)
{
    const TConfiguracaoAssistente c = LerConfiguracaoAssistente();
    TCorvaneIAGPTStratelFacade fachada(c.Endereco, c.TempoLimite);
    const auto r = fachada.Talk(FLine, FApp, FModule, FAgentName, question, FSessionID, numero,
                                FOnCustomParams);
    if (!r)
        return Resultado<QString>::Falha(r.Erro());
    // Reached only after a successful answer, so a question that failed can be sent again in the
    // same session.
    FSessionID = r.Valor().FSessionId;
    FMessageID = r.Valor().FMessageId;
    return r.Valor().FResponse;
}
