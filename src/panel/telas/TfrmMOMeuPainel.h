#pragma once
// The home panel, tab "Meu Painel": the exercise's taxpayers with the seven counter buttons, the
// search, group and status filters, the two totals, the check marks and the batch reports, the
// workspace on a double click, the month calendar that adds an appointment, the grouping by
// group, the "Atualizar" button and the periodic background check.

#include "IAnfitriaoPainel.h"
#include "IPainelInicial.h"

#include <panel/TModeloPainel.h>

#include <controls/telas/TFrmMOAtualizar.h>
#include <platform/Resultado.h>

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QToolButton;
class QTreeView;
class TAgrupamentoContribuintes;
class TAgrupamentoTela;
class TFrmAvisoProcessamento;
class TFrmMOProgresso;
class TMyThread;

// The program's values; tests shorten the times and replace the slow parts.
struct TOpcoesPainel
{
    int FIntervaloMs = 55000;     // the background check
    int FPausaFimMs = 1000;       // after each check
    int FPausaOcupadoMs = 2000;   // when another copy is reloading the registry
    int FSondagemAvisoMs = 50;    // the wait for another copy's INC.TXT
    int FDestaqueMs = 10000;      // the red check column
    // The registry reload from the tax program of the exercise.
    std::function<ResultadoSimples(const QString& ano)> FCarregarRegistro;
    // The worker's count of stale taxpayers (off the main thread); by default the tax
    // program's index of the exercise against the registry.
    std::function<int()> FContagem;
    // Called at each step of the close/reopen run with its progress window.
    std::function<void(TFrmMOProgresso*)> FAoProgredir;
    // The 2019 program's panel (also whenever that program runs): no background check, marker,
    // check marks, batch reports, status combo or totals; "Todas" is the sum of the not started,
    // in progress and finished, the counters change only with a "Todas" load, a counter at 0
    // is not loaded, and the search moves to a row instead of filtering.
    bool FModo2019 = false;
};

class TfrmMOMeuPainel : public TFrmMOAtualizar, public IPainelInicial
{
    Q_OBJECT
public:
    // The 2019 panel's filters (the six row filters and "Todas", in the counter buttons' order)
    // and the grid-layout requests of ConfiguraGrid.
    enum TFiltro
    {
        tfTodas,
        tfSaldoNegativo,
        tfComPendencia,
        tfNaoIniciadas,
        tfEmAndamento,
        tfFinalizadas,
        tfMalhaFina,
        tfGrupo,
        tfExpandir,
        tfContrair,
        tfDesagrupar
    };

    TfrmMOMeuPainel(IAnfitriaoPainel& anfitriao, TOpcoesPainel opcoes = {},
                    QWidget* pai = nullptr);
    ~TfrmMOMeuPainel() override;

    // IPainelInicial
    void CarreagaDadosGrid() override;
    void MontaComboGrupos() override;
    void LimpaFiltros() override;
    bool DashFiltra() const override { return lDashFiltra; }
    bool LimparPrimeiraExec() override;
    bool EmPrimeiraExecucao() const override { return lPrimeiraExec; }
    void DefinirVersaoPreparacao(bool preparacao) override;
    void PressionarAtualizar() override;
    bool FecharAbrirAnalise(bool reabrir, QString& erro) override;

    // Opens the taxpayer's workspace (on the assets when asked).
    void AnalisedeCaixa(const QString& cpf, const QString& nome, bool abrirBens) override;
    void MarcarFiltroDashboard() override { lDashFiltra = true; }
    void FiltrarCpfAusente() override { lCpfAusenteFiltra = true; }
    // A kind below 0 keeps the one chosen before.
    void FiltrarTipoTributacao(int tipo) override
    {
        lTipoTribFiltra = true;
        if (tipo >= 0)
            iTipoTributacao = tipo;
    }
    void SelecionarSituacaoRfb(int indice) override;
    void PressionarFiltro(int codigo) override { PressionarBotao(codigo); }
    ResultadoSimples AtualizarPeloDashboard() override;
    void DefinirAoRecarregar(std::function<void()> aoRecarregar) override
    {
        FAoRecarregar = std::move(aoRecarregar);
    }
    // The last-update stamp: label and the user's key.
    void AtualizaInformaAtualizacao();
    // A tick of the refresh timer.
    void AlterarDescBotaoAtualizar();
    void btnAtualizarClick();
    // The counter button of that code (1..7) pressed.
    void PressionarBotao(int filtro);
    // 2019: the list behind a count of the window's declaration summary: that button's rows
    // over every group (`soVencidas` with "Com Pendência": only the overdue taxpayers).
    void ListarPeloResumo(int filtro, bool soVencidas = false);
    void btnRelatorioLoteClick();
    void AgruparContribuinte();
    void ExpandirGrupos();
    void ContrairGrupos();
    void DesagruparContribuinte();
    // 2019: lays the grid out for a row filter (the 19 columns, ungrouped), emptied first with
    // `limpar`, or runs a grouping request.
    void ConfiguraGrid(TFiltro filtro, bool limpar);

    int Filtro() const { return iFiltro; }
    bool Modo2019() const { return FModo2019; }
    const painel::TResumoPainel& Resumo() const { return FResumo; }
    bool PrimeiraExec() const { return lPrimeiraExec; }
    bool Processo() const { return lProcess; }
    bool Agrupado() const;
    TModeloPainel* Modelo() const { return FModelo; }
    QTimer& TimerAtualizacao() { return tmAtualContribuintes; }
    // Taken from the window by the dashboard.
    bool lDashFiltra = false;
    bool lTipoTribFiltra = false;
    int iTipoTributacao = 0;
    bool lCpfAusenteFiltra = false;
    bool FSoVencidas = false;   // 2019: the summary's overdue list being loaded

    QLineEdit* edtPesquisa = nullptr;
    QComboBox* cbxGrupos = nullptr;
    QComboBox* cmbSituacaoRFB = nullptr;
    QPushButton* lblLimparFiltros = nullptr;
    QToolButton* btnCalendario = nullptr;
    QToolButton* btnRelatorioLote = nullptr;
    QLabel* lblUltimaAtualizaco = nullptr;
    QPushButton* btnTodas = nullptr;
    QPushButton* btnSaldoNegativo = nullptr;
    QPushButton* btnComPendencia = nullptr;
    QPushButton* btnNaoIniciadas = nullptr;
    QPushButton* btnEmAndamento = nullptr;
    QPushButton* btnFinalizadas = nullptr;
    QPushButton* btnMalhaFina = nullptr;
    QWidget* pnlContadores = nullptr;
    QTreeView* grdContribuintes = nullptr;
    QCheckBox* chkAll = nullptr;
    QLabel* lblNaoTransmitidas = nullptr;
    QLabel* lblEntregues = nullptr;
    QLabel* lblAviso = nullptr;
    QCalendarWidget* calCompromissos = nullptr;
    QAction* actAgrupar = nullptr;
    QAction* actExpandir = nullptr;
    QAction* actContrair = nullptr;
    QAction* actDesagrupar = nullptr;
    QAction* actTransmitida = nullptr;   // the 2019 panel only
    QAction* actSimulacao = nullptr;     // the 2019 panel only
    QPointer<TFrmAvisoProcessamento> FAviso;
    QTimer TimerMudaCorGrid;

    // Asks, then marks the taxpayer's declaration "Transmitida"; false when the user declined or
    // the mark failed (its message already shown). Shared by both 2019 lists.
    static bool MarcarTransmitidaAposConfirmar(const TExercicio& exercicio, const QString& cpf);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void MontarTela();
    void Inicia();
    void IniciaDepoisDoMarcador();
    void EsperarMarcador();
    void FormShow();
    void AtualizarContadores();
    void AjustarColunaNome();
    int LinhaOrigem(const QModelIndex& indice) const;
    void DuploClique(const QModelIndex& indice);
    void AlternarCalendario();
    void IncluirCompromisso(const QDate& dia);
    void PesquisaMudou(const QString& texto);
    void LocalizarNaGrade(const QString& texto);
    // 2019: widths of a column list (0 hides), a column stretched over the width left, the
    // flat grid by name, the load's end, the calendar's appointment days.
    void AplicarLarguras(const QList<int>& larguras);
    void EsticarColuna(int coluna);
    void LayoutDesagrupado();
    void OrdenarPorNome();
    // Marks the current row's declaration as transmitted, after the user confirms.
    void DefinirTransmitida2019();
    // The CPF and name of the grid's current data row ("" when none or not all digits).
    QPair<QString, QString> ContribuinteAtual2019() const;
    void DuploClique2019(const QModelIndex& indice);
    void MarcarDiasCompromissos();
    // 2019: the counters follow only the loads of "Todas".
    void GuardarContadores2019();
    void chkAllClick(bool marcado);
    void ChecadosMudaram();
    void TimerMudaCorGridTimer();
    void UpdateUI(int resultado);
    void RecarregarDepoisDaAtualizacao();
    void FimDoCiclo();
    void HabilitarBotoes(bool habilitar);
    painel::TFiltrosPainel Filtros() const;
    QString Ano() const;

    IAnfitriaoPainel& FAnfitriao;
    TOpcoesPainel FOpcoes;
    TModeloPainel* FModelo = nullptr;
    TAgrupamentoContribuintes* FAgrupamento = nullptr;
    QSortFilterProxyModel* FOrdenacao = nullptr;    // 2019: the flat grid, sortable
    TAgrupamentoTela* FAgrupamentoTela = nullptr;   // 2019: the grid's grouping
    QButtonGroup* FBotoes = nullptr;
    std::array<QPushButton*, 8> FBotaoPorCodigo{};
    painel::TResumoPainel FResumo;
    painel::TResumoPainel FContadores2019;   // of the last "Todas" load
    bool FModo2019 = false;
    int FColunaPesquisa = -1;   // 2019: the column the search moves in
    QTimer tmAtualContribuintes;
    QTimer FSondagem;
    QPointer<TMyThread> FTrabalho;
    bool FDestruindo = false;
    int iFiltro = 0;
    bool FVersaoPreparacao = false;
    bool lPrimeiraExec = false;
    bool lProcess = true;
    bool lMudaDraw = false;
    bool FAgrupado = false;
    bool FIniciado = false;
    bool FRecarregando = false;
    QString sDatahoraAtu;
    QString FLegendaBotao;
    std::function<void()> FAoRecarregar;
};
