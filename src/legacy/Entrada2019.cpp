// The 2019 program's services and start options.

#include "Entrada2019.h"

#include "Dados2019.h"
#include "InstalarLegado.h"
#include "telas/TfrmPrincipal.h"

#include <billing/precos/TPrecosXML.h>
#include <common/IProgresso.h>
#include <common/TTabelaIrpf.h>
#include <data/TExercicio.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/TServicosPrograma.h>
#include <platform/VersaoPrograma.h>
#include <shell/MontagemServicos.h>

namespace {

// Its version makes the exercise 2019 (data folder, tax program, base year 2018).
const QString VERSAO = QStringLiteral("19.0.6.0");
constexpr int EXERCICIO = 2019;

}   // namespace

// Every caller gets a fresh value with the same year and the folder locator already attached, so
// services and main window agree on the exercise.
TExercicio Exercicio2019()
{
    return TExercicio(EXERCICIO).ComLocalizadorIrpf(&PastaProgramaIrpf);
}

void MontarServicos2019(TServicosPrograma& servicos)
{
    servicos.Instalar(std::make_shared<TVersaoPrograma>(TVersaoPrograma{VERSAO}));
    InstalarExercicioDaExecucao(servicos, Exercicio2019().Exercicio());
    MontarServicosFiscor(servicos);
    // Comes last because it looks up services already installed, such as the e-mail screens and
    // the main-window hooks, and changes them; run earlier, it would miss them.
    InstalarLegado(servicos, Exercicio2019());
}

TOpcoesEntrada OpcoesEntrada2019()
{
    TOpcoesEntrada opcoes;
    opcoes.FArgumento = QStringLiteral("Fiscorv10");
    opcoes.FGanchos = GanchosInicioPadrao();
    opcoes.FGanchos.TabelasPreco = [](const TExercicio& exercicio, IProgresso& progresso) {
        TPrecosXML(exercicio).Migrar(progresso);
    };
    // Must follow the default hooks, since it appends folders to what they hold; assigning the
    // defaults afterwards would discard its changes.
    GanchosInicio2019(opcoes.FGanchos);
    opcoes.FPrepararDados = &PrepararDados2019;
    opcoes.FJanela = []() -> std::unique_ptr<QWidget> {
        auto janela = std::make_unique<legado::TfrmPrincipal>(Exercicio2019());
        // When the constructed window asks to end, it is destroyed here and the caller receives
        // null instead of a window.
        if (janela->EncerrarPedido())
            return nullptr;
        return janela;
    };
    return opcoes;
}
