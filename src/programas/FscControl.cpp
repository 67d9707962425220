// The pending-items tool: records a pending item in the notebook of a taxpayer of the 2015 tax
// program. Takes no arguments.

#include <controls/InstalarControles.h>
#include <pendingtool/telas/TfrmPrincipal.h>
#include <platform/InstalarPlataforma.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TServicosPrograma servicos;
    InstalarPlataforma(servicos);
    InstalarControles(servicos);
    const TEscopoServicos escopo(servicos);
    // The tool keeps the notebooks of the exercise 2015, whatever year the office works on.
    TfrmPrincipal janela(TExercicio(2015), *servicos.Obter<IServicoDialogos>());
    janela.show();
    return QApplication::exec();
}
