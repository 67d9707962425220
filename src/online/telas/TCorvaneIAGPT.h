#pragma once
// The AI assistant's entry: a chat window while fewer than five live, else the limit message.

#include "../TCorvaneIAGPTStratelFacade.h"

#include <QString>

class QWidget;
class TfrmCorvaneIAGPTView;

class TCorvaneIAGPT
{
public:
    // The chat window made, or nullptr after "Já atingimos nosso limite de conversas
    // simultâneas. Feche alguma delas antes de continuar.".
    static TfrmCorvaneIAGPTView* ShowDialog(const QString& line, const QString& app,
                                            const QString& module, const QString& agentName,
                                            const QString& question,
                                            TParametrosGenericos onCustomParams,
                                            const QString& defaultLink, bool minimizado,
                                            QWidget* janelaPrincipal);
};
