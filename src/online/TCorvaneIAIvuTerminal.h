#pragma once
// One conversation with the AI assistant: who asks (line, application, module, agent), the
// session and message ids of the last answer, and the callback that adds the caller's members
// to every question.

#include "TCorvaneIAGPTStratelFacade.h"

#include <platform/Resultado.h>

#include <QString>

class TCorvaneIAIvuTerminal
{
public:
    TCorvaneIAIvuTerminal(QString line, TParametrosGenericos onCustomParams, QString agentName,
                          QString module, QString app);

    // Posts the question with the stored session id (the talk service of the machine settings);
    // an answer replaces the session and message ids and gives its Markdown text. A failure
    // keeps them.
    Resultado<QString> Send(const QString& question, int numero);

    const QString& SessionId() const { return FSessionID; }
    const QString& MessageId() const { return FMessageID; }

private:
    QString FLine;
    QString FApp;
    QString FModule;
    QString FAgentName;
    QString FSessionID;
    QString FMessageID;
    TParametrosGenericos FOnCustomParams;
};
