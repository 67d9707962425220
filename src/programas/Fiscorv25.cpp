// The main program: the program's services, the start protocol, the start-up work and the main
// window.

#include <billing/precos/TPrecosXML.h>
#include <common/IProgresso.h>
#include <online/telas/PrepararNavegador.h>
#include <platform/TServicosPrograma.h>
#include <shell/MontagemServicos.h>
#include <shell/telas/EntradaPrograma.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    PrepararNavegadorEmbutido();
    QApplication app(argc, argv);
    TServicosPrograma servicos;
    MontarServicosFiscor(servicos);
    const TEscopoServicos escopo(servicos);
    TOpcoesEntrada opcoes;
    opcoes.FGanchos = GanchosInicioPadrao();
    opcoes.FGanchos.TabelasPreco = [](const TExercicio& exercicio, IProgresso& progresso) {
        TPrecosXML(exercicio).Migrar(progresso);
    };
    return ExecutarFiscor(QCoreApplication::arguments(), opcoes);
}
