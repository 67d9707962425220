// The assistant's entry.

#include "TCorvaneIAGPT.h"

#include "../ConteudoAssistente.h"
#include "TfrmCorvaneIAGPTView.h"

#include <platform/ServicoDialogos.h>

// Lets an assistant conversation start only while the count of live chat windows is under the
// limit; a refused call creates nothing, shows the limit message and gives back a null pointer,
// which the caller has to test before using the window.
TfrmCorvaneIAGPTView* TCorvaneIAGPT::ShowDialog(const QString& line, const QString& app,
                                                const QString& module, const QString& agentName,
                                                const QString& question,
                                                TParametrosGenericos onCustomParams,
                                                const QString& defaultLink, bool minimizado,
                                                QWidget* janelaPrincipal)
{
    if (TfrmCorvaneIAGPTView::Vivas() >= MAXIMO_CONVERSAS) {
        MostrarInformacao(MensagemLimiteConversas());
        return nullptr;
    }
    // onCustomParams arrived by value, so it is moved on and must not be read here afterwards.
    return TfrmCorvaneIAGPTView::ShowTip(line, app, module, agentName, question,
                                         std::move(onCustomParams), defaultLink, minimizado,
                                         janelaPrincipal);
}
