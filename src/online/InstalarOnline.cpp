// The online services' services of the running program.

#include "InstalarOnline.h"

#include "ConfiguracoesOnline.h"
#include "TControleCpfApi.h"
#include "TTelemetria.h"
#include "corvane/TCorvaneCoreController.h"
#include "corvane/TCorvaneCoreServiceLocator.h"
#include "corvane/TCorvaneLogger.h"
#include "telas/TMotorWebEngine.h"

#include <controls/Ganchos.h>
#include <controls/telas/NavegadorEmbutido.h>
#include <platform/TServicosPrograma.h>
#include <registry/IConsultaSituacaoRfb.h>
#include <registry/TPendencia.h>

#include <memory>

void InstalarOnline(TServicosPrograma& servicos, TFonteExercicio exercicio)
{
    servicos.Instalar(
        std::make_shared<TFabricaNavegador>(TFabricaNavegador{&CriarNavegadorWebEngine}));
    servicos.Instalar<IConsultaSituacaoRfb>(std::make_shared<TControleCpfApi>());
    // The pending items show their portal column when the portal's pending-item API is set.
    servicos.Instalar(std::make_shared<TUsoPortal>(TUsoPortal{
        [] { return !BaseServico(LerConfiguracaoServicosOnline().PortalPendencias).isEmpty(); }}));

    servicos.Instalar(std::make_shared<TRegistroImpressao>(
        TRegistroImpressao{[exercicio](const QString& local, bool comPagamento) {
            TTelemetria::ImprimirPDF(exercicio(), local, comPagamento);
        }}));
    servicos.Instalar(std::make_shared<TRegistroEnvioEmail>(TRegistroEnvioEmail{
        [exercicio](const QString& local) { TTelemetria::EnvioEmail(exercicio(), local); }}));
    servicos.Instalar(std::make_shared<TRegistroUso>(
        TRegistroUso{[exercicio](const QString& evento, const QString& local) {
            TTelemetria::RegistrarUso(exercicio(), evento, local);
        }}));

    // The maker framework: a logger without output, the default controller, the REST client
    // of the assistant's image viewer.
    servicos.Instalar(std::make_shared<TCorvaneLogger>());
    servicos.Instalar(std::make_shared<TCorvaneCoreController>());
    TCorvaneCoreServiceLocator::Registrar<ICorvaneCoreRestClient>(
        servicos,
        [] { return CriarClienteRestCorvane(LerConfiguracaoAssistente().TempoLimiteImagem); },
        QStringLiteral("TClienteRestHttp"));
}
