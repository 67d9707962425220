// The controls' services of the running program.

#include "InstalarControles.h"

#include "telas/TDialogosQt.h"
#include "telas/TraducoesQt.h"

#include <platform/TServicosPrograma.h>

#include <QCoreApplication>

#include <memory>

// Registers the Qt dialogs as the program's dialog service, then loads Qt's translations, a step
// skipped when no application object exists yet.
void InstalarControles(TServicosPrograma& servicos)
{
    servicos.Instalar<IServicoDialogos>(std::make_shared<TDialogosQt>());
    if (QCoreApplication* app = QCoreApplication::instance())
        CarregarTraducoesQt(*app);
}
