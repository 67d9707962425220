#pragma once
// The taxpayer's workspace: the declarations of five base years side by side, each with its
// analysis screen, the cash-balance, asset and rural-activity evolutions of the five years and
// the office's tabs of that taxpayer. The main window holds up to five of them, one per slot.

#include "IAnfitriaoAnalise.h"
#include "TfrmAnalise.h"

#include <analysis/evolucao/TEvolucaoCaixa.h>
#include <analysis/evolucao/TEvolucaoPatrimonial.h>
#include <analysis/evolucao/TEvolucaoTipos.h>
#include <controls/telas/TfrmMOFormBase.h>
#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <array>
#include <memory>

class IJanelaPrincipalAnalise;
class QAction;
class QChartView;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolButton;
class TAnaliseCaixa;
class TDeclaracao;
class TGraficosEvolucao;
class TMOFlatComboBox;
class TAbaPendencias;
struct TRDadosPosGraficos;

// Which year page the workspace shows: value k shows the page of index k (newest first).
enum class TAnoExibicao
{
    aeAno1,
    aeAno2,
    aeAno3,
    aeAno4,
    aeAno5
};

class TfrmAnaliseCaixa : public TfrmMOFormBase, public IAnfitriaoAnalise
{
    Q_OBJECT
public:
    // `numero` is the main window's slot (0 to 4); the analysis screens reach the main window
    // through `janela` (null: nothing is asked). The workspace keeps its own copy of
    // `exercicio`, the exercise of its newest year.
    TfrmAnaliseCaixa(const TExercicio& exercicio, const QString& cpf, int numero,
                     IJanelaPrincipalAnalise* janela, QWidget* pai = nullptr);
    ~TfrmAnaliseCaixa() override;

    int Numero() const { return FNumero; }
    const TExercicio& ExercicioTrabalho() const { return FExercicio; }
    const QString& CPF() const { return FCPF; }
    // Opens the current year's analysis screen on its assets tab (the home panel sets it).
    bool lAbreBens = false;

    // The open sequence: the five year pages, the header and every evolution. Runs once on
    // its own after the first show; the reload after a chosen declaration runs it again.
    void CarregarDeclaracoes();
    // One year page, 0 (newest) to 4.
    void CarregarAnalise(int slot);
    void CarregarDadosContribuinte();
    void CarregarEvolucaoAnalise(bool refazerGrade);
    void AtualizarGraficoAnalise(int linha);
    void CarregarEvolucaoPatrimonial();
    void AtualizarGrafico(int linha);
    void CarregarEvolucaoPatrimonialAtivRural();
    void AtualizarGraficoAtivRural(int linha);
    void CarregarEvolucaoPatrimAtivRural();
    void AtualizarGraficoEvolPatrAtivRuralBR(int linha);
    void AtualizarGraficoEvolPatrAtivRuralEX(int linha);

    // "Clique aqui" of a year page without a declaration: copies the files the user picks
    // (checked against the taxpayer and the page's year) where the tax program keeps them, then
    // reloads the whole workspace, also when nothing was picked; a refused file stops the
    // rest and the reload.
    void lbCliqueAquiClick();
    // False when a file was refused (told to the user).
    bool SelecionaArquivosXML();

    // The stored layout of this taxpayer: the heights of the grid boxes above the charts.
    void CarregaConfigGraficos();
    // Stores the present heights under this taxpayer (his file read first, so only this
    // form's sections change).
    void AjustaGraficos();
    // This taxpayer's stored layout as his file holds it now (the defaults when none).
    TRDadosPosGraficos LerConfigGraficos() const;
    // Even column widths of the evolution grids.
    void AjustaGrids();
    // Column widths by the width of each grid's box, and boxes as high as their rows.
    void AjustePosicionamento();

    // The by-type pages: the type lists from the five declarations, their selection grids
    // with the stored ticks (rural types all ticked at opening), the results and their pies.
    void CarregarTiposEvolPatrimonial();
    void CarregarTiposRuraisEvolPatrimonial(bool marcar);
    // "T" (assets) or "R" (rural assets): the result grid from the ticked rows.
    void AtualizaSelecao(const QString& tipo);
    void CarregarGraficoTipo(const QString& tipo);
    // "Marcar todos" / "Desmarcar todos".
    void CheckAll(const QString& tipo, bool marcar);

    TAnoExibicao AnoExibicao() const { return FAnoExibicao; }
    void DefinirAnoExibicao(TAnoExibicao ano) { FAnoExibicao = ano; }
    TAbaExibicao AbaExibicao() const { return FAbaExibicao; }
    void DefinirAbaExibicao(TAbaExibicao aba) { FAbaExibicao = aba; }
    // Shows the chosen year page alone and the chosen office tab.
    void AjustaAbas();
    void actAgendaExecute();
    void actAnotacoesExecute();
    void actPendenciasExecute();

    // Slot 0 (newest) to 4: its declaration, analysis and screen (null when the year's file
    // was not found).
    TDeclaracao& DeclaracaoSlot(int slot) const { return *FDeclaracoes.at(size_t(slot)); }
    TAnaliseCaixa& AnaliseSlot(int slot) const { return *FAnalises.at(size_t(slot)); }
    TfrmAnalise* TelaSlot(int slot) const { return FTelas.at(size_t(slot)); }
    // Exercise year of a slot.
    QString ExercicioSlot(int slot) const;
    // The base year the opener chose: the newest slot is the current exercise for the current
    // base year (AnoBaseA), the previous exercise for the year before (AnoBaseB); any other year
    // leaves the choice by the tax program of the exercise. Call it before the first load
    // (which runs after the first show).
    void DefinirAnoBase(const QString& anoBase);

    TEvolucaoCaixa& EvolucaoCaixa() { return FEvolucaoCaixa; }
    TEvolucaoPatrimonial& EvolucaoPatrimonial() { return FEvolucaoPatrimonial; }
    TEvolucaoAtivRural& EvolucaoAtivRural() { return FEvolucaoAtivRural; }
    TEvolucaoApuracaoRural& EvolucaoRuralBrasil() { return FRuralBrasil; }
    TEvolucaoApuracaoRural& EvolucaoRuralExterior() { return FRuralExterior; }

    // The evolution reports of the three evolution tabs. With `sDiretorioSalvar` set every PDF
    // and spreadsheet goes into that folder, nothing is opened and no message is shown.
    QString sDiretorioSalvar;
    void btnGerarPDFClick();
    void btnGerarPDFAnaliseClick();
    void butGeraPDFAtivRuralClick();
    void btnExportarClick();
    void btnExcelClick();
    void butExpExcelAtivRuralClick();
    void MOButton1Click();
    void EmailEvolSaldoCxClick();
    void btnEmailEvoAtivRuralClick();
    void btnPublicarEvPatClick();
    void btnPublicarEvCaixaClick();
    void btnPublicarEvAtivRuralClick();
    // Hands the PDF to the portal's virtual printer on behalf of the taxpayer.
    void PublicarDocumento(const QString& arquivo);

    // The host of the analysis screens.
    void AtualizarEvolucoes() override;
    // The office's cash-analysis options read again into the five years' analyses.
    void AtualizarParametros();
    void ExecutaFechamentoAbaAnaliseCaixa() override;
    QString TotalHonorario() const override;
    QString FiltroAno() const override;
    bool AbaDeAnoAtiva() const override;
    void DefinirNomeContribuinte(const QString& nome) override;
    bool GetTabelaContribuinte() override;
    void AtualizaEvolucaoFaturamento() override;

    // The office's tabs. The fee sheet: laid out, filled from the newest declaration, the
    // price table and the registry, and computed (its inputs written back to the registry).
    void ConfigurarGrideFaturamento();
    void CarregarFaturamento();
    void CalcularFaturamento();
    // The fee evolution page, made anew at each visit (the earlier one goes).
    void CriaFormEvolucaoFaturamento();
    // The price-table check without any dialog (the batch).
    bool TestaTabelaContribuinte();
    // The portal's access token: the stored one while valid, else a refreshed one or the
    // login window's. Empty when none was obtained (`FCancelouLogin` tells a cancelled
    // login); an attempted login without a token fails with its message.
    Resultado<QString> TrataLogin();
    bool FCancelouLogin = false;
    // The note: loaded (its row created when missing) at opening, saved on leaving the box
    // and on closing; a failed save is logged and shown.
    void CarregarAnotacao();
    void SalvarAnotacao();
    void btnAnotacaoImprimirClick();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void MontarTela();
    // The report buttons of an evolution tab: 0 assets, 1 cash balance, 2 rural activity.
    QWidget* MontarBotoesEvolucao(int aba);
    void MontarAbasEscritorio();
    void CarregarAbasEscritorio();
    bool eventFilter(QObject* objeto, QEvent* e) override;
    bool FAjustandoColunas = false;
    // The five-column widths of the evolution grids, fitted to their boxes as they stand.
    void AjustarColunasEvolucoes();
    QWidget* MontarCabecalho();
    QWidget* MontarPaginaAno(int slot);
    QWidget* MontarEvolucaoCaixa();
    QWidget* MontarEvolucaoPatrimonial();
    QWidget* MontarEvolucaoRural();
    QSplitter* MontarPaginaTipos(const QString& tipo);
    void PreencherSelecao(const QString& tipo);
    void MarcasDaSelecao(const QString& tipo);
    QSplitter* MontarGradeGraficos(QTableView*& grade, TGradeEvolucao& modelo, const QString& nome,
                                   TGraficosEvolucao*& graficos);
    void DefinirAlturaCaixa(QSplitter* divisor, int altura);
    void PreencherFiltro();
    void cbbFiltroPorAnoClick(int indice);
    void AplicarLarguras(QTableView* grade, const TGradeEvolucao& modelo);
    void SelecionarLinhas(QTableView* grade, int linha, int quantas);
    // Makes row `linha` current when a reload left the grid without a current row.
    void ManterLinhaDoGrafico(QTableView* grade, int linha);
    TSlotsEvolucao Slots() const;
    bool ProgramaAtualEncontrado() const;

    QString FCPF;
    int FNumero = 0;
    TExercicio FExercicio;
    IJanelaPrincipalAnalise* FJanela = nullptr;
    bool FCarregada = false;
    bool FEncontrado = false;
    TAnoExibicao FAnoExibicao = TAnoExibicao::aeAno1;
    TAbaExibicao FAbaExibicao = TAbaExibicao::beNenhum;

    std::array<std::unique_ptr<TDeclaracao>, 5> FDeclaracoes;
    std::array<std::unique_ptr<TAnaliseCaixa>, 5> FAnalises;
    std::array<bool, 5> FEncontrados{};
    std::array<TfrmAnalise*, 5> FTelas{};

    TEvolucaoCaixa FEvolucaoCaixa;
    TEvolucaoPatrimonial FEvolucaoPatrimonial;
    TEvolucaoAtivRural FEvolucaoAtivRural;
    TEvolucaoApuracaoRural FRuralBrasil{false};
    TEvolucaoApuracaoRural FRuralExterior{true};
    TEvolucaoTipos FEvolucaoTipos{QStringLiteral("T")};
    TEvolucaoTipos FEvolucaoTiposRurais{QStringLiteral("R")};
    QList<TTipoEncontrado> FTipos;
    QList<TLinhaSelecaoTipo> FSelecaoTipos;
    QList<TLinhaSelecaoTipo> FSelecaoTiposRurais;
    bool FAnotacaoCarregada = false;

public:
    // Named as the screen's parts are known (tests and the reports reach them by name too).
    QLabel* lblContribuinteNome = nullptr;
    QLabel* lblContribuinteCpf = nullptr;
    TMOFlatComboBox* cbbFiltroPorAno = nullptr;
    QWidget* pnlIndicadores = nullptr;
    QWidget* fIndicadores = nullptr;
    QToolButton* btnMaisAcoes = nullptr;
    QAction* actAgenda = nullptr;
    QAction* actAnotacoes = nullptr;
    QAction* actPendencias = nullptr;
    QTabWidget* PageControl2 = nullptr;
    std::array<QWidget*, 5> FPaginasAno{};
    std::array<QWidget*, 5> FPaineisNaoEncontrado{};
    QWidget* tabAgenda = nullptr;
    QWidget* TabSheet9 = nullptr;
    QWidget* tabFaturamento = nullptr;
    QWidget* tabPendencias = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* tabEvolPatrAtivRural = nullptr;
    QWidget* tbsEvolFaturamento = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblValorMinimo = nullptr;
    QTableWidget* grdAnFaturamento = nullptr;
    QPlainTextEdit* edAnotacao = nullptr;
    QPushButton* btnAnotacaoImprimir = nullptr;
    QWidget* fFrmEvolucaoFaturamento = nullptr;
    QWidget* fAbaAgenda = nullptr;
    TAbaPendencias* fAbaPendencias = nullptr;
    QTabWidget* pagEvolPatrimonial = nullptr;
    QTabWidget* pagRural = nullptr;
    QCheckBox* chkExcluirLinhasZeradas = nullptr;
    QTableView* grdEvolucaoAnalise = nullptr;
    QTableView* grdEvolucaoPatrimonial = nullptr;
    QTableView* grdEvolucaoPatrimonialAtivRural = nullptr;
    QTableView* grdEvolPatrAtivRuralBrasil = nullptr;
    QTableView* grdEvolPatrAtivRuralExterior = nullptr;
    TGraficosEvolucao* FGraficosCaixa = nullptr;
    TGraficosEvolucao* FGraficosPatrimonio = nullptr;
    TGraficosEvolucao* FGraficosAtivRural = nullptr;
    TGraficosEvolucao* FGraficosRuralBrasil = nullptr;
    TGraficosEvolucao* FGraficosRuralExterior = nullptr;
    // The splitters under the grid boxes of the general asset, general rural, cash, rural
    // Brazil and rural abroad evolutions.
    QTabWidget* pagDeclaracoes = nullptr;
    QTabWidget* pagRuralGeral = nullptr;
    QTableWidget* grdTipo5 = nullptr;
    QTableWidget* grdTipo6 = nullptr;
    QTableView* grdTipo = nullptr;
    QTableView* grdTiposBensRurais = nullptr;
    QWidget* pnGraficos = nullptr;
    QWidget* pnGraficosRural = nullptr;
    QLabel* lblSemDadosTipos = nullptr;
    QLabel* lblSemDadosTiposRurais = nullptr;
    QChartView* tcPizzaAnoAtual = nullptr;
    QChartView* tcPizzaGeral = nullptr;
    QChartView* tcPizzaAnoAtualRural = nullptr;
    QChartView* tcPizzaGeralRural = nullptr;
    QSplitter* pnSuperior02 = nullptr;
    QSplitter* pnSuperior01 = nullptr;
    QSplitter* brdSuperior03 = nullptr;
    QSplitter* brdSuperior04 = nullptr;
    QSplitter* brdGrid01 = nullptr;
    QSplitter* brdGrid06_1 = nullptr;
    QSplitter* brdGrid06 = nullptr;
};
