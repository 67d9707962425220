// The main program: the start protocol, the start-up work and the main window.

#include <billing/precos/TPrecosXML.h>
#include <billing/precos/TServicosTabelaPrecos.h>
#include <common/IProgresso.h>
#include <controls/telas/TDialogosQt.h>
#include <shell/telas/EntradaPrograma.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TDialogosQt dialogos;
    DefinirServicoDialogos(&dialogos);
    InstalarServicosPadrao();
    TServicosTabelaPrecos::InstalarNoCadastro();
    TOpcoesEntrada opcoes;
    opcoes.FGanchos = GanchosInicioPadrao();
    opcoes.FGanchos.TabelasPreco = [](IProgresso& progresso) { TPrecosXML().Migrar(progresso); };
    const int status = ExecutarFiscor(QCoreApplication::arguments(), opcoes);
    DefinirServicoDialogos(nullptr);
    return status;
}
