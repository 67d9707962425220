#pragma once
// What the main window takes from the screens built above it: each tool's form factory, the
// taxpayer selection, the home and dashboard panels, the telemetry events and the unified
// spreadsheet. The program (or a test) installs them at start; an empty slot means "not yet
// available in this version".

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class IJanelaPrincipal;
class QWidget;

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
    FaturamentoBaixa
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
};

// Makes the tool's form (a TfrmMOFormBase when it can hold unsaved work); null on failure.
using TFabricaFerramenta = std::function<QWidget*(const TContextoFerramenta&)>;
void RegistrarFerramenta(EFerramenta ferramenta, TFabricaFerramenta fabrica);
TFabricaFerramenta FabricaFerramenta(EFerramenta ferramenta);

// The taxpayer selection dialog: mode 0 a workspace, 1 a unification, 2 a separation. Fills
// the context's CPFs, names and id; false when nothing was chosen.
using TSelecaoContribuinte = std::function<bool(int modo, TContextoFerramenta& escolha)>;
void DefinirSelecaoContribuinte(TSelecaoContribuinte selecao);
TSelecaoContribuinte SelecaoContribuinte();

// The home panel and the dashboard panel of the fixed tabs.
using TFabricaPainel = std::function<QWidget*(IJanelaPrincipal& janela, QWidget* pai)>;
void DefinirFabricaPainel(TFabricaPainel fabrica);
TFabricaPainel FabricaPainel();
void DefinirFabricaDashboard(TFabricaPainel fabrica);
TFabricaPainel FabricaDashboard();

// Records a telemetry event of the menu ("DadosContribuintes", ...).
void DefinirRegistroEvento(std::function<void(const QString& evento)> registro);
void RegistrarEvento(const QString& evento);

// The unified spreadsheet of every taxpayer of the exercise: writes it, false when cancelled.
void DefinirPlanilhaUnificada(std::function<void(QWidget* pai)> planilha);
std::function<void(QWidget* pai)> PlanilhaUnificada();

// The shared-XML selection screen shown after every sharing sync.
void DefinirSelecaoArquivosXml(std::function<void(QWidget* pai)> selecao);
std::function<void(QWidget* pai)> SelecaoArquivosXml();

// Every slot back to empty (tests).
void LimparGanchosPrincipal();

// The message of a tool not yet available.
QString MensagemIndisponivel();
