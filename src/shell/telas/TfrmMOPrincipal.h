#pragma once
// The main window: the header, the menu column (search box, menu tree, year selector), the tab
// strip with the three fixed tabs and one closable tab per open tool, the five taxpayer
// workspaces, the data-preparation mode, the year change and the closing.

#include "GanchosPrincipal.h"
#include "IJanelaPrincipal.h"
#include "SlotsPrincipal.h"

#include <analysis/telas/IJanelaPrincipalAnalise.h>
#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <shell/TEnvioTelemetria.h>
#include <simulation/telas/IJanelaPrincipalSimulacao.h>

#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class IPainelInicial;
class TIndiceDeclaracoes;

// How the window starts (the program's defaults; tests shorten the times).
struct TOpcoesPrincipal
{
    QString FPastaPrograma;            // where the old Dados/Geral.xml lives
    QString FCaminhoIrpfAtual;         // the exercise's tax program found by the start-up work
    int FIntervaloNoticiasMs = 2500;   // the news window; < 0: never
    bool FTelemetria = true;           // start the telemetry upload (never under a debugger)
};

class TfrmMOPrincipal : public TfrmMOForm,
                        public IJanelaPrincipal,
                        public IJanelaPrincipalAnalise,
                        public IJanelaPrincipalSimulacao
{
    Q_OBJECT
public:
    // The tool slots (shared with the 2019 window); the five workspaces are AnC .. AnC4.
    using ESlot = SlotPrincipal::ESlot;
    using enum SlotPrincipal::ESlot;
    static constexpr int ABAS_FIXAS = 3;
    static constexpr int QTDE_NOS = 18;
    // The declaration a separation reads in the tax program's data folder `dados`:
    // "<CPF>/<CPF>-0000000000.xml", or "<CPF>/<CPF>.xml" for an exercise before 2020.
    static QString DeclaracaoSeparacao(const QString& dados, const QString& ano,
                                       const QString& cpf);
    // The separation opener's steps after the taxpayer selection, shared by the main windows:
    // the holder's stored separation for one dependant, nothing to open without dependants or
    // id, "Já existe uma simulação em andamento." while `simulacaoAberta`, the joint
    // declaration's spouse in the registry, the stored separation's dependants. False when
    // nothing opens (the message shown).
    static bool PrepararSeparacao(TContextoFerramenta& escolha, bool simulacaoAberta);
    // The unified spreadsheet's confirmation question; true on "Sim".
    static bool ConfirmarPlanilhaUnificada();

    explicit TfrmMOPrincipal(TOpcoesPrincipal opcoes = {}, QWidget* pai = nullptr);
    ~TfrmMOPrincipal() override;

    // The start failed in a way that ends the program (parameters, fixed tabs).
    bool EncerrarPedido() const { return FEncerrar; }

    // The menu tree's click on the node of that absolute index.
    void tvwMenuClick(int no);
    // The tab position of a slot's tool, -1 when closed; its form.
    int PosicaoSlot(ESlot slot) const;
    QWidget* FormSlot(ESlot slot) const { return FSlots[size_t(slot)]; }
    // Closes the tab at that position (the tab strip's close button): asks first when its form
    // has unsaved work; false when the user kept it. The fixed tabs never close.
    bool pcPrincipalClosePage(int posicao);
    // Closes every tool tab, asking as above; false (and the rest kept) when one was kept.
    bool FecharPages();
    // The year selector's choice.
    void cmbAnoExercicioClick(const QString& ano);
    // Looks for the exercise's tax program behind the progress window and tells the user, once,
    // when it is not on this computer.
    void LocalizarProgramaDoAno(const QString& ano);
    // The hidden action (Ctrl+Shift+Alt+C) that toggles the data-preparation mode.
    void actModoExecute();
    // The hidden telemetry test ("Inserção Rotinas Telemetria (exeto e-mail)", Ctrl+Shift+Alt+T):
    // the test record and the access events of every routine.
    void btnTesteTelemetriaClick();
    bool VersaoPreparacao() const { return FVersaoPreparacao; }
    // The exercise chosen in the year selector (made again at every change of year), for the
    // screens and the work opened from this window; background work keeps a copy.
    const TExercicio& Exercicio() const override { return FExercicio; }
    // The closing work after the tools are gone: panels freed, the sharing sync run again, the
    // telemetry upload stopped. Runs once.
    void Finalizar();
    // The sharing sync (when sharing is on), waited for with the window disabled.
    void SyncronizarXML();
    // Starts the online edition's sync program without waiting.
    void Sincronizador1Click();
    // The office's colour scheme (the "Tema" parameter); shows or hides the menu column.
    QString TemaEscritorio() const { return FParametros.FTema; }
    void AlternarMenuLateral();

    // IJanelaPrincipal
    int LocalizaDeclaracaoAtiva(const QString& cpf) const override;
    void AbrirAreaTrabalho(const QString& cpf, const QString& nome,
                           bool abrirBens = false) override;
    int PaginaFixaAtiva() const override;
    void AtivarMeuPainel() override;
    // The office's settings of the header menu: 1 "Dados da Empresa", 2 "Parâmetros para Análise
    // de Caixa"; the header is read again when the dialog closes.
    void AbrirParametros(int opcao);
    // The home panel's batch close (false) or reopen (true) of the transmitted analyses.
    void FecharAbrirAnalises(bool reabrir);
    QWidget* Painel() const { return FPainel; }
    void AtivarModuloMenu(const QString& modulo, const QString& filtra) override;
    void FecharAbaAnaliseCaixa() override;
    bool PainelEmPrimeiraExecucao() const override;
    // IJanelaPrincipalAnalise (LocalizaDeclaracaoAtiva above serves both)
    void AbreDeclaracaoConjuge(const QString& cpfConjuge, const QString& cpf) override;
    void FecharAbaAnaliseCaixaTitDep(int posicao) override;
    // The unification of declarations (menu node and the simulation editor's link).
    void AbreSimulacao() override;
    void MostrarCalculadora() override;

    QTabWidget* pcPrincipal = nullptr;
    QTreeWidget* tvwMenu = nullptr;
    QLineEdit* edtPesquisaMenu = nullptr;
    QComboBox* cmbAnoExercicio = nullptr;
    QLabel* lblEscritorio = nullptr;
    QLabel* imgLogo = nullptr;
    QPushButton* btnTesteTelemetria = nullptr;
    TEnvioTelemetria FTelemetria;
    QTimer TimerInformativo;

signals:
    // The window closed (its closing work done): the program ends.
    void Fechada();

public slots:
    // Esc and the dialog machinery never hide the main window: they ask to close it.
    void reject() override { close(); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void MontarTela();
    QWidget* MontarCabecalho();
    QWidget* MontarMenuLateral();
    void Inicia();
    void AtualizarCabecalho();
    void CarregarLogotipo();
    void CarregarIndiceDeclaracoes();
    void CriarAbasFixas();
    void PreencherAnos();
    void PintarArvore();
    void PesquisarMenu();
    void TimerInformativoTimer();
    void pcPrincipalChange(int posicao);
    void AtualizarMeuPainel();
    IPainelInicial* PainelInicial() const;
    // Opens or activates a tool's tab; the tool works on the context's exercise (without one,
    // on the window's).
    void AbrirFerramenta(ESlot slot, EFerramenta ferramenta, const QString& legenda);
    void AbrirFerramenta(ESlot slot, EFerramenta ferramenta, const QString& legenda,
                         const TContextoFerramenta& contexto);
    void AbrirAnaliseCaixa();
    void AbreSeparacao();
    void GerarPlanilhaUnificada();
    // The one close path of a tool tab.
    bool FecharPagina(QWidget* pagina, bool perguntar, bool liberarDepois = false);
    bool FecharFerramentas();
    void AbrirEndereco(const QString& nome);
    void MostrarJanela(QDialog* janela);

    TOpcoesPrincipal FOpcoes;
    SlotPrincipal::TSlots FSlots;
    std::array<QTreeWidgetItem*, QTDE_NOS> FNos{};
    std::unique_ptr<TIndiceDeclaracoes> xmlDeclarantes;
    QPointer<QWidget> FPainel;
    QPointer<QWidget> FDashboard;
    QPointer<QWidget> FPontelar;
    bool FVersaoPreparacao = false;
    TExercicio FExercicio;
    TParametros FParametros;
    bool FEncerrar = false;
    bool FFinalizado = false;
    QString FAnoAtual;
};
