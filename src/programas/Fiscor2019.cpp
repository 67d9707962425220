// The 2019 launcher: starts the 2019 build of the main program and hands the download of a newer
// version to the updater.

#include <common/TTabelaIrpf.h>
#include <controls/InstalarControles.h>
#include <launcher/IExecutorProgramas.h>
#include <launcher/telas/ExecucaoLancador.h>
#include <platform/InstalarPlataforma.h>
#include <platform/Processos.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationDisplayName(QStringLiteral("Fiscor"));
    TServicosPrograma servicos;
    InstalarPlataforma(servicos);
    InstalarControles(servicos);
    // The launcher of the 2019 program logs in the 2019 exercise's data folder, as its own log.
    InstalarExercicioDaExecucao(servicos, QStringLiteral("2019"));
    const TEscopoServicos escopo(servicos);
    const std::unique_ptr<IExecutorProgramas> programas = CriarExecutorProgramas();
    return ExecutarLancador2019(*servicos.Obter<IServicoDialogos>(), *programas,
                                *servicos.Obter<IProcessos>());
}
