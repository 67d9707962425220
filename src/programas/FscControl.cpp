// The pending-items tool: records a pending item in the notebook of a taxpayer of the 2015 tax
// program. Takes no arguments.

#include <controls/telas/TDialogosQt.h>
#include <pendingtool/telas/TfrmPrincipal.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TDialogosQt dialogos;
    TServicosPrograma servicos;
    servicos.InstalarExterno<IServicoDialogos>(&dialogos);
    TEscopoServicos escopo(servicos);
    TfrmPrincipal janela(dialogos);
    janela.show();
    return QApplication::exec();
}
