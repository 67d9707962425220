// The updater: started by the 2019 launcher with "FiscorEXE", an address and a target, it
// downloads the installer of a new version in the background and verifies it.

#include <controls/telas/TDialogosQt.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>
#include <updater/telas/ExecucaoAtualizador.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TDialogosQt dialogos;
    TServicosPrograma servicos;
    servicos.InstalarExterno<IServicoDialogos>(&dialogos);
    TEscopoServicos escopo(servicos);
    return ExecutarAtualizador(dialogos, QCoreApplication::arguments().mid(1));
}
