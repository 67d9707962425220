// The updater: started by the 2019 launcher with "FiscorEXE", an address and a target, it
// downloads the installer of a new version in the background and verifies it.

#include <controls/InstalarControles.h>
#include <platform/InstalarPlataforma.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>
#include <updater/telas/ExecucaoAtualizador.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TServicosPrograma servicos;
    InstalarPlataforma(servicos);
    InstalarControles(servicos);
    const TEscopoServicos escopo(servicos);
    return ExecutarAtualizador(*servicos.Obter<IServicoDialogos>(),
                               QCoreApplication::arguments().mid(1));
}
