#pragma once
// What the main window takes from the screens built above it: each tool's form factory, the
// taxpayer selection, the home and dashboard panels, the telemetry events and upload, the
// unified spreadsheet and the shared-XML selection. One object of the program's services (the
// start-up wiring installs it, a test its own); an empty slot is a wiring fault, named by
// Vazios() in the start-up check and by ServicoNaoInstalado() where a screen meets it.

#include <controls/Ganchos.h>
#include <data/TExercicio.h>
#include <shell/TEnvioTelemetria.h>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <utility>

class IJanelaPrincipal;
class QWidget;
class TfrmMOPrincipal;

// The tools that the menu tree opens in tabs of their own.
enum class EFerramenta
{
    Emails,
    Preparacao,
    Agenda,
    Transferencia,
    AnaliseCaixa,
    Darf,
    Protocolo,
    Simulacao,
    SimulacaoSeparacao,
    AtualizarSituacao,
    TabelaPrecos,
    TiposPagamento,
    FaturamentoRecibo,
    FaturamentoBaixa,
    CentralSimulacao,
    BaixarDeclaracoesEcac   // the 2019 program's only
};

// What a tool's form is made with: the exercise it works on (the opening window's, a
// workspace's own copy) and what was chosen for it.
struct TContextoFerramenta
{
    explicit TContextoFerramenta(TExercicio exercicio) : FExercicio(std::move(exercicio)) {}

    QWidget* FPai = nullptr;
    IJanelaPrincipal* FJanela = nullptr;
    QString FCpf;   // workspaces, simulations: the chosen taxpayer(s)
    QString FNome;
    QString FCpfB;
    QString FNomeB;
    QString FId;                       // a stored simulation or separation
    int FNrCpfs = 0;                   // separation: dependants chosen (or of the stored one)
    int FNrDependente = 0;             // separation: the taxpayer's dependants in the registry
    QList<QStringList> FDependentes;   // separation: Codigo, Nome, Cpf, DtNasc of each
    QString FAnoBase;
    int FNumero = 0;          // workspaces: the main window's slot, 0 to 4
    bool FAbreBens = false;   // workspace: open on the assets
    QString FFiltro;          // payment control: "Receber" or "Pago" (else all)
    // The exercise the tool works on.
    TExercicio FExercicio;
};

// Makes the tool's form (a TfrmMOFormBase when it can hold unsaved work); null on failure.
using TFabricaFerramenta = std::function<QWidget*(const TContextoFerramenta&)>;
// The taxpayer selection dialog: mode 0 a workspace, 1 a unification, 2 a separation. Fills
// the context's CPFs, names and id; false when nothing was chosen.
using TSelecaoContribuinte = std::function<bool(int modo, TContextoFerramenta& escolha)>;
// The home panel and the dashboard panel of the fixed tabs.
using TFabricaPainel = std::function<QWidget*(IJanelaPrincipal& janela, QWidget* pai)>;

class TGanchosPrincipal
{
public:
    void RegistrarFerramenta(EFerramenta ferramenta, TFabricaFerramenta fabrica);
    TFabricaFerramenta Ferramenta(EFerramenta ferramenta) const;
    // The names of the empty slots the program's main window uses.
    QStringList Vazios() const;

    TSelecaoContribuinte FSelecao;
    TFabricaPainel FPainel;
    TFabricaPainel FDashboard;
    // Records a telemetry event of the menu ("DadosContribuintes", ...).
    std::function<void(const QString& evento)> FEvento;
    // The telemetry upload of the run on the main window's exercise (none: nothing is sent); it
    // should return soon once `parar` turns true.
    std::function<void(const TExercicio& exercicio, const std::atomic_bool& parar)> FTelemetria;
    // The unified spreadsheet of every taxpayer of the exercise.
    std::function<void(QWidget* pai)> FPlanilha;
    // Opens the AI assistant's chat, reduced to its button, over the main window (each show).
    std::function<void(QWidget* janela)> FAbrirAssistente;
    // The shared-XML selection screen shown after every sharing sync.
    std::function<void(QWidget* pai)> FSelecaoXml;
    // The sender account screen of the menu's "Configuração de e-mail".
    std::function<void(QWidget* pai)> FConfiguracaoEmail;
    // The office's settings of the menu's "Dados da Empresa" (option 1) and "Parâmetros para
    // Análise de Caixa" (option 2), shown modally; returns when the dialog has closed.
    std::function<void(QWidget* pai, int opcao)> FParametrosSistema;
    // The main window open now (it registers itself), whose theme and side menu the controls
    // reach.
    QPointer<TfrmMOPrincipal> FJanela;
    // The hooks serve the 2019 program's window, which also downloads from e-CAC.
    bool FPrograma2019 = false;

private:
    QHash<int, TFabricaFerramenta> FFerramentas;
};

// A slot's name in the start-up check and in the message of an empty one.
QString NomeFerramenta(EFerramenta ferramenta);   // "Ferramenta Agenda"
QString NomeSelecaoContribuinte();
QString NomePainelInicial();
QString NomeDashboard();
QString NomePlanilhaUnificada();
QString NomeParametrosSistema();
// A factory that made no form (its cause is in the log): "A tela não pôde ser montada.".
QString FalhaAoMontarTela();
// The message of the empty slot among the tool's factory and, with `selecao`, the taxpayer
// selection (ServicoNaoInstalado(), logged); empty when they are installed.
QString FaltaFerramenta(EFerramenta ferramenta, bool selecao = false);
// The same, shown: false (the message shown) when a slot is empty.
bool FerramentaInstalada(EFerramenta ferramenta, bool selecao = false);

// The slots of the running program's hooks; each is empty when no hooks are installed.
TFabricaFerramenta FabricaFerramenta(EFerramenta ferramenta);
TSelecaoContribuinte SelecaoContribuinte();
TFabricaPainel FabricaPainel();
TFabricaPainel FabricaDashboard();
std::function<void(QWidget* pai)> PlanilhaUnificada();
std::function<void(QWidget* pai)> SelecaoArquivosXml();
std::function<void(QWidget* pai)> ConfiguracaoEmail();
std::function<void(QWidget* pai, int opcao)> ParametrosSistema();
// Records a telemetry event through the running program's hooks.
void RegistrarEvento(const QString& evento);
