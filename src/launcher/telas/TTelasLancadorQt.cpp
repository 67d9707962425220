// The welcome slides and the question window, shown modally through the dialog service.

#include "TTelasLancadorQt.h"

#include "TFrmBoasVindasFiscor.h"
#include "TfrmAutoUpdate.h"

#include <platform/ServicoDialogos.h>

#include <QCoreApplication>

void TTelasLancadorQt::MostrarBoasVindas()
{
    TFrmBoasVindasFiscor boasVindas;
    FDialogos.ExibirJanela(&boasVindas);
}

void TTelasLancadorQt::PerguntarAtualizacao(const QString& pastaDados,
                                            const std::function<bool()>& sim,
                                            const std::function<void()>& nao)
{
    // The window lives on the stack and holds callbacks into the launcher, so ExibirJanela() has
    // to return only after it has closed.
    TfrmAutoUpdate pergunta(pastaDados, sim, nao);
    FDialogos.ExibirJanela(&pergunta);
}

void TTelasLancadorQt::ManterVivo()
{
    // Lets pending work such as repainting run during a long step, while clicks and keys stay
    // queued until a later event loop takes them.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
