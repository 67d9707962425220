// The 2019 program: the program's services with the 2019 variants, the start protocol with its
// own argument and lock, the start-up work and the older main window.

#include <legacy/Entrada2019.h>
#include <online/telas/PrepararNavegador.h>
#include <platform/TServicosPrograma.h>
#include <shell/telas/EntradaPrograma.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    PrepararNavegadorEmbutido();
    QApplication app(argc, argv);
    TServicosPrograma servicos;
    MontarServicos2019(servicos);
    const TEscopoServicos escopo(servicos);
    return ExecutarFiscor(QCoreApplication::arguments(), OpcoesEntrada2019());
}
