// The 2019 program: the program's services with the 2019 variants, the start protocol with its
// own argument and lock, the start-up work and the older main window.

#include <billing/precos/TPrecosXML.h>
#include <common/IProgresso.h>
#include <legacy/Dados2019.h>
#include <legacy/InstalarLegado.h>
#include <legacy/telas/TfrmPrincipal.h>
#include <online/telas/PrepararNavegador.h>
#include <platform/TServicosPrograma.h>
#include <platform/VersaoPrograma.h>
#include <shell/MontagemServicos.h>
#include <shell/telas/EntradaPrograma.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    PrepararNavegadorEmbutido();
    QApplication app(argc, argv);
    TServicosPrograma servicos;
    // Its version makes the exercise 2019 (data folder, tax program, base year 2018).
    servicos.Instalar(
        std::make_shared<TVersaoPrograma>(TVersaoPrograma{QStringLiteral("19.0.6.0")}));
    MontarServicosFiscor(servicos);
    InstalarLegado(servicos);
    const TEscopoServicos escopo(servicos);
    TOpcoesEntrada opcoes;
    opcoes.FArgumento = QStringLiteral("Fiscorv10");
    opcoes.FGanchos = GanchosInicioPadrao();
    opcoes.FGanchos.TabelasPreco = [](IProgresso& progresso) { TPrecosXML().Migrar(progresso); };
    GanchosInicio2019(opcoes.FGanchos);
    opcoes.FPrepararDados = &PrepararDados2019;
    opcoes.FJanela = []() -> std::unique_ptr<QWidget> {
        auto janela = std::make_unique<legado::TfrmPrincipal>();
        if (janela->EncerrarPedido())
            return nullptr;
        return janela;
    };
    return ExecutarFiscor(QCoreApplication::arguments(), opcoes);
}
