// The launcher: the only way the main program starts (one per user, the welcome slides on a
// first start, the update check, then the main program or the verified installer).

#include <controls/InstalarControles.h>
#include <launcher/IExecutorProgramas.h>
#include <launcher/IFerramentasJunctra.h>
#include <launcher/telas/ExecucaoLancador.h>
#include <platform/InstalarPlataforma.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The launcher has no main window: closing the slides or the question must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationDisplayName(QStringLiteral("Fiscor"));
    TServicosPrograma servicos;
    InstalarPlataforma(servicos);
    InstalarControles(servicos);
    const TEscopoServicos escopo(servicos);
    const std::unique_ptr<IExecutorProgramas> programas = CriarExecutorProgramas();
    const std::unique_ptr<IFerramentasJunctra> junctra = CriarFerramentasJunctra();
    return ExecutarLancador(*servicos.Obter<IServicoDialogos>(), *programas, junctra.get());
}
