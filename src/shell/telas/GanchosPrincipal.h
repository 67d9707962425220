#pragma once
// What the main window takes from the screens built above it: each tool's form factory, the
// taxpayer selection, the home and dashboard panels, the telemetry events and upload, the
// unified spreadsheet and the shared-XML selection. One object of the program's services (the
// start-up wiring installs it, a test its own); an empty slot means "not yet available in this
// version".

#include <controls/Ganchos.h>
#include <data/TExercicio.h>
#include <shell/TEnvioTelemetria.h>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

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

// What a tool's form is made with.
struct TContextoFerramenta
{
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
    // The exercise the tool works on: the opening window's.
    TExercicio FExercicio = TExercicio::DoModelo();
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

    TSelecaoContribuinte FSelecao;
    TFabricaPainel FPainel;
    TFabricaPainel FDashboard;
    // Records a telemetry event of the menu ("DadosContribuintes", ...).
    std::function<void(const QString& evento)> FEvento;
    // The telemetry upload of the run (none: nothing is sent).
    TEnvioTelemetria::TTrabalho FTelemetria;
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

private:
    QHash<int, TFabricaFerramenta> FFerramentas;
};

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
