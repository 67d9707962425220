// The main program: the start protocol, the start-up work and the main window.

#include <platform/TDialogosQt.h>
#include <shell/telas/EntradaPrograma.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TDialogosQt dialogos;
    DefinirServicoDialogos(&dialogos);
    InstalarServicosPadrao();
    TOpcoesEntrada opcoes;
    opcoes.FGanchos = GanchosInicioPadrao();
    const int status = ExecutarFiscor(QCoreApplication::arguments(), opcoes);
    DefinirServicoDialogos(nullptr);
    return status;
}
