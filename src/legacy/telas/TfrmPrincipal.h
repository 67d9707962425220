#pragma once
// The 2019 program's main window: the header with the office and the profile menu, the menu
// column (help search and the 23-entry tree), the page strip whose first page is "Meu Painel"
// and one closable page per open tool (the current build's tools), the five taxpayer
// workspaces, and the window's own settings kept in Geral.xml.

#include <analysis/telas/IJanelaPrincipalAnalise.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <legacy/TParametrosGeral.h>
#include <office/agenda/AvisoAgenda.h>
#include <shell/TEnvioTelemetria.h>
#include <shell/telas/GanchosPrincipal.h>
#include <shell/telas/IJanelaPrincipal.h>
#include <shell/telas/SlotsPrincipal.h>
#include <simulation/telas/IJanelaPrincipalSimulacao.h>

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <array>

class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TfrmAjuda;
class QTreeView;
class QAction;
class TAgrupamentoContribuintes;
class TAgrupamentoTela;
class QScrollArea;
class QTimer;
class TPlannerCompromissos;
class QCalendarWidget;
class QPushButton;
class TModeloCompromissosDia;
class QSortFilterProxyModel;
class TModeloGradeContribuintes;

// The 2019 program's own classes that share a name with another program's.
namespace legado {

// How the window starts (tests leave the upload out).
struct TOpcoesPrincipal2019
{
    bool FTelemetria = true;   // start the telemetry upload (never under a debugger)
    QString FPastaPrograma;    // where Update/vp.txt is; empty: the program's folder
    // The colour-scheme editor's disabled sample: its layout only, nothing run on showing.
    bool FAmostra = false;
};

class TfrmPrincipal : public QWidget,
                      public IJanelaPrincipal,
                      public IJanelaPrincipalAnalise,
                      public IJanelaPrincipalSimulacao
{
    Q_OBJECT
public:
    // The tool pages (shared with the current program's window); the five workspaces are AnC
    // .. AnC4.
    using ESlot = SlotPrincipal::ESlot;
    using enum SlotPrincipal::ESlot;
    static constexpr int QTDE_ENTRADAS = 23;

    // The window of the exercise `exercicio`, handed to everything it opens.
    explicit TfrmPrincipal(TExercicio exercicio, TOpcoesPrincipal2019 opcoes = {},
                           QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

    const TExercicio& Exercicio() const override { return FExercicio; }

    // The parameters could not be read: the program ends.
    bool EncerrarPedido() const { return FEncerrar; }

    // A click on the tree's entry at that position (0 to 22, headings included).
    void tvwMenuClick(int posicao);
    // The help search of the menu column's box (Enter or the search image).
    void PesquisarAjuda();
    // The page position of a tool, -1 when closed; its form.
    int PosicaoSlot(ESlot slot) const;
    QWidget* FormSlot(ESlot slot) const { return FSlots[size_t(slot)]; }
    // The closed pages' list (button at the pager's corner, hint "Páginas fechadas"): the
    // captions of the pages closed, most recent first, and opening the i-th again.
    QStringList PaginasFechadas() const;
    void ReabrirPaginaFechada(int i);
    // Closes the page at that position (its close button); the home page never closes.
    void pcPrincipalClosePage(int posicao);
    // The profile menu's "Acesso Remoto": asks, then starts the remote-support program.
    void AcessoRemoto();

    // IJanelaPrincipal
    int LocalizaDeclaracaoAtiva(const QString& cpf) const override;
    void AbrirAreaTrabalho(const QString& cpf, const QString& nome,
                           bool abrirBens = false) override;
    void AbrirAreaTrabalhoAnoBase(const QString& cpf, const QString& nome,
                                  const QString& anoBase) override;
    void AbrirSimulacaoContribuinte(const QString& cpf, const QString& nome) override
    {
        SimulacaoDaLista(cpf, nome);
    }
    int PaginaFixaAtiva() const override;
    void AtivarMeuPainel() override;
    void AtivarModuloMenu(const QString& modulo, const QString& filtra) override;
    void FecharAbaAnaliseCaixa() override;
    // IJanelaPrincipalAnalise
    void AbreDeclaracaoConjuge(const QString& cpfConjuge, const QString& cpf) override;
    void FecharAbaAnaliseCaixaTitDep(int posicao) override;
    void FecharAbaAreaTrabalho(int posicao) override;
    void MostrarCalculadora() override;
    // IJanelaPrincipalSimulacao
    void AbreSimulacao() override;

    QTreeWidget* tvwMenu = nullptr;
    QLineEdit* edtPesquisaMenu = nullptr;
    QTabWidget* pcPrincipal = nullptr;
    QTabWidget* pgcMeuPainel = nullptr;   // "Tela Anterior" and "Tela Atual"
    QWidget* pnlMenu = nullptr;
    QWidget* pnlContribuintes = nullptr;   // the left panel of "Tela Anterior"
    QSplitter* splTelaAnterior = nullptr;
    // "Tela Anterior": the taxpayer list with its title and the four counts with their links.
    QLabel* lblTituloDeclaracao = nullptr;
    QTreeView* lvwContribuintes = nullptr;
    TModeloGradeContribuintes* FLista = nullptr;
    QSortFilterProxyModel* FOrdenada = nullptr;   // the list as sorted on screen
    std::array<QLabel*, 4> lblResumo{};           // the links: negative, open, closed, pending
    std::array<QLabel*, 4> lblContagem{};
    // The agenda panel: its title, the day or week planner and the month view, one of the two
    // on screen.
    QLabel* pnlTituloCompromisso = nullptr;
    QScrollArea* scrPlanner = nullptr;
    TPlannerCompromissos* plnCompromissos = nullptr;
    TPlannerCompromissos* pnmCompromissos = nullptr;
    // "Tela Atual": the home panel ("Declarações") and the appointment tab ("Compromissos (n)")
    // with its calendar, the appointment days marked, and the grid of the selected day.
    QTabWidget* pgcHome = nullptr;
    QWidget* tbsDeclaracoes = nullptr;
    // "Tela Atual"'s declaration summary (its counts link to the home panel's lists) and the
    // portal-integration panel, shown inactive.
    QWidget* pnlResumoDeclaracoes = nullptr;
    QLabel* lblResDecSaldoNegativo = nullptr;
    QLabel* lblResDecPendencia = nullptr;
    QLabel* lblResDecPendVenc = nullptr;
    QLabel* lblResDecNaoIniciada = nullptr;
    QLabel* lblResDecAndamento = nullptr;
    QLabel* lblResDecFinalizada = nullptr;
    QLabel* lblResDecmalhaFina = nullptr;
    QWidget* pnlPortal = nullptr;
    // The six counts again from the registry's home grid (grey zeros first).
    void AtualizarResumoDeclaracoes();
    QWidget* tbsCompromisso = nullptr;
    QPushButton* btnInsCompromisso = nullptr;
    QCalendarWidget* pmwCalendario = nullptr;
    QTableView* grdCompromisso = nullptr;
    TModeloCompromissosDia* FCompromissosDia = nullptr;
    QSortFilterProxyModel* FCompromissosOrdenados = nullptr;
    // A day chosen on the calendar: its appointments.
    void pmwCalendarioSelecionar(const QDate& dia);
    // The calendar on another month: the grid, the tab's count and the days marked.
    void pmwCalendarioMesAlterado(int ano, int mes);
    // "Inserir" of the tab: a new appointment, then today again.
    void btnInsCompromissoClick();
    // A double click on a row of the grid (as sorted on screen): that appointment changed.
    void grdCompromissoDblClick(int linha);
    QTimer* tmrRefreshCompromissos = nullptr;   // started by the agenda screens' notices
    bool bIncluidoCompromisso = false;          // the appointment dialog saved
    // "Dia", "Semana" and "Mês" of the agenda panel (views "1", "2" and "3") on that date
    // (today when invalid).
    void MostrarAgenda(const QString& visao, QDate dia = {});
    // "Inserir": a new appointment; the views reloaded.
    void InserirCompromisso();
    // A double click on an appointment of the planner or of the month (`mes`).
    void AlterarCompromisso(const QString& id, bool mes);
    // What the agenda screen and the appointment dialog tell the window.
    void AvisoAgenda(EAvisoAgenda aviso);
    // One tick of the refresh timer: the view in use reloaded.
    void tmrRefreshCompromissosTimer();
    // Marks the appointment days of the period around the calendar's month.
    void ListaCompromissos();
    // Refreshes the registry and the list, then the four counts (and the daily alert).
    void AtualizarLista();
    // The "Tela Atual" list refreshed as its own "Atualizar" does: after a unification is saved
    // or undone and when a workspace closes itself.
    void btnAtualizacaoClick();
    // A click on the list's column heading: that column sorts it, the direction flipping on a
    // second click of one of the first four columns.
    void OrdenarLista(int coluna);
    // The link of a count (0 to 3): the list filtered; nothing at 0.
    void ClicarResumo(int qual);
    // "Definir a declaração como transmitida." on the list's row.
    void DefinirTransmitida(int linha);
    // "Simulação" of the list's popup: a unification simulation with that first taxpayer.
    void SimulacaoDaLista(const QString& cpf, const QString& nome);

    // The list by group: the group register's groups as headings, each with its taxpayers.
    QMenu* popupdec = nullptr;   // the list's popup
    QAction* mniSimulacao = nullptr;
    QAction* mniAgruparContribuintes = nullptr;
    QAction* mniSeparadorTransmitida = nullptr;
    QAction* mniDefinirTransmitida = nullptr;
    TAgrupamentoTela* FAgrupamentoLista = nullptr;
    TAgrupamentoContribuintes* FGruposLista = nullptr;
    bool ListaAgrupada() const;
    // The title bar's group and ungroup images, and the popup's entry (which toggles).
    void AgruparLista(bool agrupar);
    // The registry row of a cell of the list (-1 for a group heading or none).
    int LinhaLista(const QModelIndex& indice) const;
    // A click on the list: what its popup offers for the selected taxpayer.
    void ClicarLista();
    // Prepares the popup for the selected taxpayer (before it opens).
    void PrepararPopupLista();
    QLabel* lblEscritorio = nullptr;
    QLabel* imgLogo = nullptr;
    QToolButton* btnConfiguracao = nullptr;
    QMenu* pmPerfil = nullptr;
    // The profile menu's hidden "Personalização": the settings on their general tab, then the
    // parameters, the logo and the open tool forms shown again.
    QAction* mniPersonalizacao = nullptr;
    void Personalizacao();

    // The window's own settings, read from Geral.xml when shown, saved when closed.
    QString FPainelCompromissoAtivo = QStringLiteral("2");
    int FOrdenacao = 0;
    bool FAscendente = true;

signals:
    // The window closed (its closing work done).
    void Fechada();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void AbrirAreaTrabalhoNoAno(const QString& cpf, const QString& nome, bool abrirBens,
                                const QString& anoBase);
    void MontarTela();
    QWidget* MontarCabecalho();
    QWidget* MontarMenu();
    QWidget* MontarTelaAnterior(QWidget* pai);
    void MontarPerfil();
    void AtualizarCabecalho();
    void CarregarLogotipo();
    void AjustarColunasLista();
    void ReaplicarOrdemLista();
    void CarregarPlanner(const QDate& dia);
    // The month view loaded for that day's month; `titular`: its count in the title.
    void CarregarMes(const QDate& dia, bool titular);
    // The calendar moved a month on and back, marking the days each time.
    void MarcarDiasEmVolta();
    QWidget* MontarAbaCompromissos(QWidget* pai);
    QWidget* MontarResumoAtual(QWidget* pai);
    void IniResumoDeclaracoes();
    void CarregarGradeCompromissos(const QDate& dia);
    void TitularAbaCompromissos(const QDate& dia);
    // The calendar on today, the grid with today's appointments and the month's count.
    void IrParaHoje();
    void LerConfiguracoes();
    void GravarConfiguracoes();
    void EventosDeInicio();
    // The registry refreshed from the tax program's declaration indexes.
    void AtualizarContribuintes();
    // A tool of the window's exercise with nothing chosen for it, or with what `contexto` holds.
    void AbrirFerramenta(ESlot slot, EFerramenta ferramenta, const QString& legenda);
    void AbrirFerramenta(ESlot slot, EFerramenta ferramenta, const QString& legenda,
                         const TContextoFerramenta& contexto);
    void AbrirPreparacao(const QString& aba);
    void AbrirAnaliseCaixa();
    void AbreSeparacao();
    void AbrirEndereco(const QString& nome);
    // Closes a tool page (never the home page); with `perguntar`, a tool with unsaved work asks
    // first. False when the page stays.
    bool FecharPagina(QWidget* pagina, bool perguntar = false);
    // Adds a page to the pager (its close button hinted "Fechar") and keeps how to open it again
    // once closed.
    int AdicionarPagina(QWidget* pagina, const QString& legenda, std::function<void()> reabrir);
    // The same for a page the pager has at `posicao`.
    void MarcarPagina(int posicao, std::function<void()> reabrir);
    QWidget* MontarBotaoPaginasFechadas();
    QString AnoBase() const;

    TExercicio FExercicio;
    TOpcoesPrincipal2019 FOpcoes;
    TParametrosGeral FGeral;
    TParametros FParametros;
    SlotPrincipal::TSlots FSlots;
    struct TPaginaFechada
    {
        QString Legenda;
        std::function<void()> Reabrir;
    };
    QList<TPaginaFechada> FPaginasFechadas;   // most recent first
    QHash<QWidget*, std::function<void()>> FReabertura;
    QPointer<QWidget> FPainelAtual;   // the home panel of "Tela Atual"
    std::array<QTreeWidgetItem*, QTDE_ENTRADAS> FEntradas{};
    TEnvioTelemetria FTelemetria;
    bool FVersaoPreparacao = false;
    bool FIRPFInstalado = false;
    bool FEncerrar = false;
    bool FMostrada = false;
    bool FFechada = false;
    bool FMovendoCalendario = false;   // the window itself moves the calendar
    // The grid's taxpayer column following the grid's width, from the first filling on.
    QObject* FColunaElastica = nullptr;
};

}   // namespace legado
