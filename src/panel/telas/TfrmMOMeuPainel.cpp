// The home panel.

#include "TfrmMOMeuPainel.h"

#include <panel/AtualizacaoPainel.h>
#include <panel/StatusPainel.h>
#include <panel/TFechamentoAnalises.h>

#include <analysis/telas/TFrmRelatorioLote.h>
#include <common/ArquivoConfiguracao.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/RotinasProcesso.h>
#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <controls/VariantePrograma.h>
#include <controls/telas/TFrmAvisoProcessamento.h>
#include <controls/telas/TFrmMOProgresso.h>
#include <controls/telas/TMOFlatButton.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <office/telas/MarcacaoCalendario.h>
#include <office/telas/TfrmCompromisso.h>
#include <platform/Processos.h>
#include <platform/ServicoDialogos.h>
#include <registry/TAgrupamentoContribuintes.h>
#include <registry/TCargaContribuintesRFB.h>
#include <registry/TContribuinte.h>
#include <registry/TSituacaoRfb.h>
#include <registry/telas/TAgrupamentoTela.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

using namespace painel;

namespace {

// The caption doubles as the state of the refresh: AlterarDescBotaoAtualizar starts no check while
// the button reads ATUALIZANDO, and btnAtualizarClick reloads the registry only when it reads
// ATUALIZAR. Setting any other text on the button therefore changes what a click does.
const QString ATUALIZAR = QStringLiteral("Atualizar");
const QString ATUALIZANDO = QStringLiteral("Atualizando...");

// One counter button: the filter code, the Qt object name and the label under the number. The code
// is also the button's id in FBotoes and its index in FBotaoPorCodigo, so it must fit that array.
struct TBotaoContador
{
    int FCodigo;
    const char* FNome;
    const char* FRotulo;
};

// The order here is the order of the buttons from left to right. MontarTela creates them from this
// table and AtualizarContadores writes their captions from it.
const TBotaoContador BOTOES[] = {
    {FILTRO_TODAS, "btnTodas", "Todas"},
    {FILTRO_SALDO_NEGATIVO, "btnSaldoNegativo", "Saldo Negativo"},
    {FILTRO_COM_PENDENCIA, "btnComPendencia", "Pendências Internas"},
    {FILTRO_NAO_INICIADAS, "btnNaoIniciadas", "Não Iniciadas"},
    {FILTRO_EM_ANDAMENTO, "btnEmAndamento", "Em Andamento"},
    {FILTRO_FINALIZADAS, "btnFinalizadas", "Finalizadas"},
    {FILTRO_MALHA_FINA, "btnMalhaFina", "Malha Fina"},
};

// The warning of a pressed button without rows ("" for none).
QString AvisoSemLinhas(int filtro)
{
    // FILTRO_TODAS and FILTRO_SALDO_NEGATIVO fall to the default, so an empty list under them
    // brings up no message; callers test isEmpty before showing one.
    switch (filtro) {
    case FILTRO_COM_PENDENCIA: return QStringLiteral("Não existe declarações com pendência!");
    case FILTRO_NAO_INICIADAS: return QStringLiteral("Não existe declarações não iniciada!");
    case FILTRO_EM_ANDAMENTO: return QStringLiteral("Não existe declarações em andamento");
    case FILTRO_FINALIZADAS: return QStringLiteral("Não existe declaração finalizada");
    case FILTRO_MALHA_FINA: return QStringLiteral("Não existe declarações em Malha Fina");
    default: return {};
    }
}

// The close/reopen run's progress in the progress window.
class TProgressoJanela final : public IProgressoFechamento
{
public:
    // Holds the window by reference, so the window must outlive this object; FecharAbrirAnalise
    // declares the window first for that. The callback may be empty, and Processar tests it at
    // each step.
    TProgressoJanela(TFrmMOProgresso& janela, std::function<void(TFrmMOProgresso*)> aoProgredir)
        : FJanela(janela), FAoProgredir(std::move(aoProgredir))
    {}
    void DefinirTotal(int total) override
    {
        // The time counts from here: the questions before it are not the run.
        FJanela.ReiniciarTempo();
        FJanela.SetValorMaximo(total);
        FJanela.show();
    }
    void Concluir() override { FJanela.hide(); }
    void DefinirPasso(int passo) override
    {
        FJanela.SetValorPosicao(passo);
        Processar();
    }
    void DefinirTexto(const QString& texto) override { FJanela.SetTituloProgresso(texto); }
    bool Cancelado() const override { return FJanela.Cancelar(); }
    void DefinirMensagens(const QString& cpf, const QString& etapa) override
    {
        FJanela.SetMensagem01(cpf);
        FJanela.SetMensagem02(etapa);
        Processar();
    }
    void LimparCancelamento() override { FJanela.SetCancelar(false); }

private:
    // The run occupies the main thread, so events are pumped here to repaint the window and let a
    // click on it through. That also lets timers and other clicks of the panel run in the middle
    // of the work, which is why FecharAbrirAnalise stops the refresh timer and disables the panels
    // beforehand.
    void Processar()
    {
        if (FAoProgredir)
            FAoProgredir(&FJanela);
        QCoreApplication::processEvents();
    }
    TFrmMOProgresso& FJanela;
    std::function<void(TFrmMOProgresso*)> FAoProgredir;
};

}   // namespace

// The order matters: the mode is settled first because MontarTela chooses the model's columns and
// actions by it, and the timers are connected before Inicia, which may start FSondagem straight
// away.
TfrmMOMeuPainel::TfrmMOMeuPainel(IAnfitriaoPainel& anfitriao, TOpcoesPainel opcoes, QWidget* pai)
    : TFrmMOAtualizar(pai), FAnfitriao(anfitriao), FOpcoes(std::move(opcoes))
{
    setObjectName(QStringLiteral("frmMOMeuPainel"));
    setWindowFlags(Qt::Widget);
    FModo2019 = FOpcoes.FModo2019 || Programa2019();
    // The 2019 panel has no data-preparation mode: its list always shows.
    FVersaoPreparacao = !FModo2019 && FAnfitriao.Exercicio().Preparacao();
    // The default loader is put in only when the options bring none, so the later calls to
    // FCarregarRegistro need no test. It asks the host for the exercise at the time of each call,
    // not once at construction.
    if (!FOpcoes.FCarregarRegistro) {
        FOpcoes.FCarregarRegistro = [this](const QString& ano) {
            return TCargaContribuintesRFB::CarregaContribuintesRFB(FAnfitriao.Exercicio(), ano,
                                                                   true, nullptr);
        };
    }
    tmAtualContribuintes.setInterval(FOpcoes.FIntervaloMs);
    connect(&tmAtualContribuintes, &QTimer::timeout, this,
            [this] { AlterarDescBotaoAtualizar(); });
    TimerMudaCorGrid.setInterval(FOpcoes.FDestaqueMs);
    connect(&TimerMudaCorGrid, &QTimer::timeout, this, [this] { TimerMudaCorGridTimer(); });
    FSondagem.setInterval(FOpcoes.FSondagemAvisoMs);
    connect(&FSondagem, &QTimer::timeout, this, [this] { EsperarMarcador(); });
    MontarTela();
    Inicia();
}

// FDestruindo goes up first, so that a result delivered during the wait below finds it set and
// skips UpdateUI on a panel being taken apart.
TfrmMOMeuPainel::~TfrmMOMeuPainel()
{
    FDestruindo = true;
    tmAtualContribuintes.stop();
    if (FTrabalho) {
        // A check still running: its main-thread step is delivered here and does nothing.
        FTrabalho->Abandonar();
        // A plain wait could hang: the worker's last step has to run on this thread. Waits of 5 ms
        // therefore alternate with delivering the calls posted to this object, until the thread
        // ends.
        while (FTrabalho && !FTrabalho->wait(5))
            QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
    // Deleting null does nothing, so no test is needed when no notice is open.
    delete FAviso.data();
}

QString TfrmMOMeuPainel::Ano() const
{
    return FAnfitriao.Exercicio().Exercicio();
}

// Builds the widgets once, in the constructor; pnlBotoes, pnlDetalhe, pnlGrade and btnAtualizar
// must already exist. Most signals are connected at the end, so filling the combos and setting the
// fonts here does not start a load.
void TfrmMOMeuPainel::MontarTela()
{
    // Top bar: search, combos, "Limpar Filtros", calendar, batch reports, refresh and stamp.
    auto* barra = new QHBoxLayout(pnlBotoes);
    barra->setContentsMargins(4, 4, 4, 4);
    barra->setSpacing(4);
    edtPesquisa = new QLineEdit(pnlBotoes);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setPlaceholderText(QStringLiteral("Pesquise pelo CPF ou nome do contribuinte"));
    edtPesquisa->setMaxLength(60);
    edtPesquisa->setFixedSize(278, 25);
    QFont fp = edtPesquisa->font();
    fp.setPointSize(9);   // the hint whole in the box
    edtPesquisa->setFont(fp);
    cbxGrupos = new QComboBox(pnlBotoes);
    cbxGrupos->setObjectName(QStringLiteral("cbxGrupos"));
    // The width follows the minimum length set below and not the longest item, so a long group
    // name cannot push the rest of the bar aside.
    cbxGrupos->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbxGrupos->setMinimumContentsLength(12);
    // Filtros tells these two entries by position: 0 is no group filter and 1 is the taxpayers
    // without a group. They must stay first and in this order, here and in MontaComboGrupos.
    cbxGrupos->addItem(QStringLiteral("Selecionar grupo"), 0);
    cbxGrupos->addItem(SEM_GRUPO, -1);
    cmbSituacaoRFB = new QComboBox(pnlBotoes);
    cmbSituacaoRFB->setObjectName(QStringLiteral("cmbSituacaoRFB"));
    cmbSituacaoRFB->addItems(ItensSituacaoRfb());
    cmbSituacaoRFB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbSituacaoRFB->setMinimumContentsLength(14);
    lblLimparFiltros = new QPushButton(QStringLiteral("Limpar Filtros"), pnlBotoes);
    lblLimparFiltros->setObjectName(QStringLiteral("lblLimparFiltros"));
    lblLimparFiltros->setFlat(true);
    lblLimparFiltros->setCursor(Qt::PointingHandCursor);
    lblLimparFiltros->setStyleSheet(QStringLiteral("color: #1f5fa8; text-decoration: underline;"));
    btnCalendario = new QToolButton(pnlBotoes);
    btnCalendario->setObjectName(QStringLiteral("btnCalendario"));
    btnCalendario->setText(QStringLiteral("Agenda"));
    btnCalendario->setToolTip(QStringLiteral("Compromissos"));
    btnRelatorioLote = new QToolButton(pnlBotoes);
    btnRelatorioLote->setObjectName(QStringLiteral("btnRelatorioLote"));
    btnRelatorioLote->setText(QStringLiteral("Relatórios"));
    btnRelatorioLote->setToolTip(QStringLiteral("Gerar Relatórios em Lote"));
    lblUltimaAtualizaco = new QLabel(QStringLiteral("Última atualização em:"), pnlBotoes);
    lblUltimaAtualizaco->setObjectName(QStringLiteral("lblUltimaAtualizaco"));
    btnAtualizar->setMinimumSize(86, 30);
    barra->addWidget(edtPesquisa);
    barra->addWidget(cbxGrupos);
    barra->addWidget(cmbSituacaoRFB);
    barra->addWidget(lblLimparFiltros);
    barra->addStretch(1);
    barra->addWidget(btnCalendario);
    barra->addWidget(btnRelatorioLote);
    barra->addWidget(lblUltimaAtualizaco);
    barra->addWidget(btnAtualizar);
    pnlBotoes->setFixedHeight(44);

    // The counters.
    pnlContadores = pnlDetalhe;
    pnlDetalhe->setFixedHeight(58);
    auto* contadores = new QHBoxLayout(pnlDetalhe);
    contadores->setContentsMargins(4, 2, 4, 2);
    FBotoes = new QButtonGroup(this);
    // Being exclusive, the group raises the previous button when another is checked, so code
    // elsewhere only checks the one it wants.
    FBotoes->setExclusive(true);
    for (const TBotaoContador& b : BOTOES) {
        auto* botao = new QPushButton(pnlDetalhe);
        botao->setObjectName(QString::fromLatin1(b.FNome));
        botao->setCheckable(true);
        botao->setMinimumHeight(50);
        contadores->addWidget(botao);
        FBotoes->addButton(botao, b.FCodigo);
        FBotaoPorCodigo[size_t(b.FCodigo)] = botao;
        // Connected to clicked, which setChecked does not emit: the code can put a button down to
        // show the filter in force without loading the list again. The code is captured by value
        // because the lambda outlives the loop.
        connect(botao, &QPushButton::clicked, this, [this, c = b.FCodigo] { PressionarBotao(c); });
    }
    btnTodas = FBotaoPorCodigo[FILTRO_TODAS];
    btnSaldoNegativo = FBotaoPorCodigo[FILTRO_SALDO_NEGATIVO];
    btnComPendencia = FBotaoPorCodigo[FILTRO_COM_PENDENCIA];
    btnNaoIniciadas = FBotaoPorCodigo[FILTRO_NAO_INICIADAS];
    btnEmAndamento = FBotaoPorCodigo[FILTRO_EM_ANDAMENTO];
    btnFinalizadas = FBotaoPorCodigo[FILTRO_FINALIZADAS];
    btnMalhaFina = FBotaoPorCodigo[FILTRO_MALHA_FINA];

    // The list, the totals, the notice and the calendar.
    auto* grade = new QVBoxLayout(pnlGrade);
    grade->setContentsMargins(4, 0, 4, 0);
    chkAll = new QCheckBox(pnlGrade);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkAll->setToolTip(QStringLiteral("Marcar e desmarcar todos"));
    FModelo = FModo2019 ? new TModeloPainel(TModeloPainel::EConjuntoColunas::Ano2019, this)
                        : new TModeloPainel(this);
    FAgrupamento = new TAgrupamentoContribuintes(this);
    grdContribuintes = new QTreeView(pnlGrade);
    grdContribuintes->setObjectName(QStringLiteral("grdContribuintes"));
    // In this mode a sorting proxy stands between the model and the view, so a row number of the
    // view is not a row number of FModelo. The 2019 methods read CPF and name from the cells of
    // the index for that reason.
    if (FModo2019) {
        // Sorted by a click on a heading, ignoring case.
        FOrdenacao = new QSortFilterProxyModel(this);
        FOrdenacao->setSourceModel(FModelo);
        FOrdenacao->setSortCaseSensitivity(Qt::CaseInsensitive);
        FOrdenacao->setSortRole(Qt::DisplayRole);
        grdContribuintes->setModel(FOrdenacao);
        // Set before sorting is enabled, because enabling it sorts at once by the column the
        // indicator shows.
        grdContribuintes->header()->setSortIndicator(TModeloPainel::C19_NOME, Qt::AscendingOrder);
        grdContribuintes->setSortingEnabled(true);
        grdContribuintes->header()->setSectionsClickable(true);
        grdContribuintes->header()->setStretchLastSection(false);
        // The small type the columns' widths were made for: a CPF and "Não Inicializada" fit.
        QFont fonte = grdContribuintes->font();
        fonte.setPointSize(8);
        grdContribuintes->setFont(fonte);
    } else {
        grdContribuintes->setModel(FModelo);
    }
    grdContribuintes->setRootIsDecorated(false);
    grdContribuintes->setUniformRowHeights(true);
    grdContribuintes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContribuintes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy the context menu is made of the view's own actions, in the order they were
    // added; enabling or disabling an action is enough to change the menu.
    grdContribuintes->setContextMenuPolicy(Qt::ActionsContextMenu);
    grdContribuintes->setAlternatingRowColors(true);
    if (!FModo2019) {
        // Eight widths, one for each column in model order. The loop runs to QTDE_COLUNAS, so a
        // new column needs a width here or the loop reads past the end.
        const int larguras[] = {38, 30, 98, 427, 137, 130, 143, 167};
        for (int c = 0; c < TModeloPainel::QTDE_COLUNAS; ++c)
            grdContribuintes->setColumnWidth(c, larguras[c]);
    }
    actAgrupar = new QAction(QStringLiteral("Agrupar Contribuinte"), grdContribuintes);
    actExpandir = new QAction(QStringLiteral("Expandir Grupos"), grdContribuintes);
    actContrair = new QAction(QStringLiteral("Contrair Grupos"), grdContribuintes);
    actDesagrupar = new QAction(QStringLiteral("Desagrupar Contribuinte"), grdContribuintes);
    // The list starts flat: there is nothing to expand, contract or ungroup until
    // AgruparContribuinte runs.
    actExpandir->setEnabled(false);
    actContrair->setEnabled(false);
    actDesagrupar->setEnabled(false);
    grdContribuintes->addActions({actAgrupar, actExpandir, actContrair, actDesagrupar});
    connect(actAgrupar, &QAction::triggered, this, [this] { AgruparContribuinte(); });
    connect(actExpandir, &QAction::triggered, this, [this] { ExpandirGrupos(); });
    connect(actContrair, &QAction::triggered, this, [this] { ContrairGrupos(); });
    connect(actDesagrupar, &QAction::triggered, this, [this] { DesagruparContribuinte(); });
    if (FModo2019) {
        actSimulacao = new QAction(QStringLiteral("Simulação"), grdContribuintes);
        actSimulacao->setObjectName(QStringLiteral("actSimulacao"));
        grdContribuintes->insertAction(actAgrupar, actSimulacao);
        connect(actSimulacao, &QAction::triggered, this, [this] {
            const auto [cpf, nome] = ContribuinteAtual2019();
            if (!cpf.isEmpty())
                FAnfitriao.AbrirSimulacao(cpf, nome);
        });
        actTransmitida =
            new QAction(QStringLiteral("Definir a Declaração como Transmitida"), grdContribuintes);
        actTransmitida->setObjectName(QStringLiteral("actTransmitida"));
        grdContribuintes->addAction(actTransmitida);
        connect(actTransmitida, &QAction::triggered, this, [this] { DefinirTransmitida2019(); });
        // Created only in the 2019 mode. Agrupado, ConfiguraGrid and LocalizarNaGrade use the null
        // pointer to recognise the other mode. It works on the proxy and not on FModelo, so the
        // groups follow the sort order.
        FAgrupamentoTela =
            new TAgrupamentoTela(grdContribuintes, FOrdenacao, FAgrupamento, nullptr,
                                 TModeloPainel::C19_GRUPO, TModeloPainel::C19_CPF, this);
        FAgrupamentoTela->UsarAcoes(actAgrupar, actExpandir, actContrair, actDesagrupar);
        FAgrupamentoTela->FColunaNome = [] { return int(TModeloPainel::C19_NOME); };
        // These are the widths of LayoutDesagrupado with 19 put in front for the group column:
        // 175, at position 3 there, is at position 4 here. A change to one list has to be made in
        // the other.
        FAgrupamentoTela->FAjustarColunas = [this] {
            // The group column inserted at the left moves every column one place.
            AplicarLarguras(
                {19, 21, 0, 83, 175, 115, 0, 0, 0, 87, 85, 87, 0, 0, 0, 0, 0, 0, 0, 0});
            EsticarColuna(TAgrupamentoContribuintes::ColunaDaOrigem(TModeloPainel::C19_NOME));
        };
        // The flat model goes back first, since LayoutDesagrupado sorts and sizes by the flat
        // column numbers.
        FAgrupamentoTela->FVoltarPlano = [this] {
            FAgrupamentoTela->MostrarPlano();
            LayoutDesagrupado();
        };
        // After a click on a heading sorts the grid, its first cell is the current one.
        connect(grdContribuintes->header(), &QHeaderView::sortIndicatorChanged, this, [this] {
            QAbstractItemModel* m = grdContribuintes->model();
            if (m->rowCount() > 0)
                grdContribuintes->setCurrentIndex(m->index(0, 0));
        });
    }

    auto* totais = new QHBoxLayout;
    lblNaoTransmitidas = new QLabel(QStringLiteral("Não Transmitidas: 0"), pnlGrade);
    lblNaoTransmitidas->setObjectName(QStringLiteral("lblNaoTransmitidas"));
    lblEntregues = new QLabel(QStringLiteral("Entregues: 0"), pnlGrade);
    lblEntregues->setObjectName(QStringLiteral("lblEntregues"));
    lblEntregues->setToolTip(QStringLiteral("Todos os Status RFB diferente de Não Transmitida"));
    totais->addWidget(chkAll);
    totais->addStretch(1);
    totais->addWidget(lblNaoTransmitidas);
    totais->addSpacing(20);
    totais->addWidget(lblEntregues);
    lblAviso = new QLabel(pnlGrade);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    lblAviso->setAlignment(Qt::AlignCenter);
    lblAviso->setFont(QFont(QStringLiteral("Arial"), 14));
    lblAviso->hide();
    grade->addWidget(lblAviso);
    grade->addWidget(grdContribuintes, 1);
    grade->addLayout(totais);

    // A child of the panel outside every layout: it floats over the list, and AlternarCalendario
    // places it each time it opens.
    calCompromissos = new QCalendarWidget(this);
    calCompromissos->setObjectName(QStringLiteral("calCompromissos"));
    calCompromissos->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    calCompromissos->setGridVisible(true);
    calCompromissos->setFixedSize(280, 190);
    calCompromissos->hide();
    // The status combo is hidden but still read by Filtros; as the user cannot reach it, it stays
    // at its first entry unless SelecionarSituacaoRfb changes it.
    if (FModo2019) {
        for (QWidget* w : std::initializer_list<QWidget*>{cmbSituacaoRFB, lblLimparFiltros,
                                                          btnRelatorioLote, lblUltimaAtualizaco})
            w->hide();
        edtPesquisa->setFixedSize(364, 25);
        QFont fonte = edtPesquisa->font();
        fonte.setPointSize(12);
        edtPesquisa->setFont(fonte);
    }
    // The counter buttons were created without text; this gives them their first captions.
    AtualizarContadores();

    // textChanged also fires when code changes the text, so the methods that clear the box block
    // its signals first. The combos below use activated, which comes only from the user, so
    // setCurrentIndex in code loads nothing.
    connect(edtPesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { PesquisaMudou(t); });
    connect(cbxGrupos, &QComboBox::activated, this, [this] { CarreagaDadosGrid(); });
    connect(cmbSituacaoRFB, &QComboBox::activated, this, [this] { CarreagaDadosGrid(); });
    connect(lblLimparFiltros, &QPushButton::clicked, this, [this] { LimpaFiltros(); });
    connect(btnAtualizar, &QAbstractButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnCalendario, &QToolButton::clicked, this, [this] { AlternarCalendario(); });
    connect(btnRelatorioLote, &QToolButton::clicked, this, [this] { btnRelatorioLoteClick(); });
    connect(calCompromissos, &QCalendarWidget::activated, this,
            [this](const QDate& d) { IncluirCompromisso(d); });
    if (FModo2019)
        connect(calCompromissos, &QCalendarWidget::currentPageChanged, this,
                [this] { MarcarDiasCompromissos(); });
    connect(chkAll, &QCheckBox::clicked, this, [this](bool m) { chkAllClick(m); });
    connect(FModelo, &TModeloPainel::ChecadosMudaram, this, [this] { ChecadosMudaram(); });
    connect(grdContribuintes, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& i) { DuploClique(i); });
}

// Start-up runs in two halves. Outside the 2019 mode the first half needs the processing marker;
// when it cannot be created, this method returns with the panel unfinished and EsperarMarcador
// runs the second half later. Until then FIniciado is not set and FormShow does nothing.
void TfrmMOMeuPainel::Inicia()
{
    FResumo = {};
    FContadores2019 = {};
    AtualizarContadores();
    if (FModo2019) {
        // No marker: the 2019 panel does no background work.
        IniciaDepoisDoMarcador();
        return;
    }
    ValidaArquivoProcessamentoRede(AgoraLocal());
    // When this status is on, the marker is not asked for and the start goes straight on.
    if (!GetStatusRoboServico()) {
        lProcess = CriarMarcadorInc();
        if (!lProcess) {
            // Another copy is working: wait for its marker to go (or turn stale).
            FAviso = new TFrmAvisoProcessamento(this);
            FAviso->show();
            FSondagem.start();
            return;
        }
    }
    IniciaDepoisDoMarcador();
}

// One tick of the wait. While the marker cannot be created the method just returns and the next
// tick tries again, with the stale check repeated first so that a marker left behind does not hold
// the panel for ever.
void TfrmMOMeuPainel::EsperarMarcador()
{
    ValidaArquivoProcessamentoRede(AgoraLocal());
    if (!CriarMarcadorInc())
        return;
    // Stopped before the second half, which may show a message: a tick arriving while that is open
    // would start the second half again.
    FSondagem.stop();
    delete FAviso.data();
    IniciaDepoisDoMarcador();
}

// The second half of the start. The filter is set before the load, which reads it through Filtros;
// the event is recorded after the load, because its number comes from FResumo. FIniciado is set
// just before FormShow, which returns at once without it.
void TfrmMOMeuPainel::IniciaDepoisDoMarcador()
{
    {
        const QSignalBlocker b(FBotoes);
        btnTodas->setChecked(true);
    }
    iFiltro = FILTRO_TODAS;
    // The 2019 panel keeps no configuration keys: neither the index's state nor the user's
    // last refresh.
    if (!FVersaoPreparacao && !FModo2019) {
        // An empty path means that no tax program folder was found, and the index is then not
        // looked at.
        const QString programa = DIR_IRPF(FAnfitriao.Exercicio().AnoTrabalho(), Ano().toInt());
        if (!programa.isEmpty())
            IndiceDeclaracoesAlterado(TIndiceDeclaracoes::CaminhoIndice(programa));
    }
    AtualizaInformaAtualizacao();
    // Puts the grid in its flat layout with the 2019 widths before the rows come in.
    if (FModo2019)
        ConfiguraGrid(tfTodas, true);
    if (!FVersaoPreparacao) {
        CarreagaDadosGrid();
        MontaComboGrupos();
    }
    lPrimeiraExec = true;
    {
        // Without the blocker, clearing the text would call PesquisaMudou and load the list again.
        const QSignalBlocker b(edtPesquisa);
        edtPesquisa->clear();
    }
    FAnfitriao.RegistrarEvento(QStringLiteral("QuantidadeDeTransmitidas"),
                               QString::number(FResumo.FTransmitidas));
    // The marker is given up only after the list and the groups have been read, so another copy
    // keeps waiting until then.
    if (!FModo2019)
        ApagarMarcadorInc();
    FIniciado = true;
    FormShow();
}

void TfrmMOMeuPainel::showEvent(QShowEvent* e)
{
    TFrmMOAtualizar::showEvent(e);
    AjustarColunaNome();
}

void TfrmMOMeuPainel::resizeEvent(QResizeEvent* e)
{
    TFrmMOAtualizar::resizeEvent(e);
    AjustarColunaNome();
}

// Brings the widgets into line with the mode: the list with its controls, or the preparation
// notice in its place. It can be called again at any time, and DefinirVersaoPreparacao does so.
// The calendar button stays on in both cases.
void TfrmMOMeuPainel::FormShow()
{
    if (!FIniciado)
        return;
    const bool ativo = !FVersaoPreparacao;
    edtPesquisa->setEnabled(ativo);
    cbxGrupos->setEnabled(ativo);
    btnAtualizar->setEnabled(ativo);
    pnlContadores->setEnabled(ativo);
    cmbSituacaoRFB->setEnabled(ativo);
    btnCalendario->setEnabled(true);
    grdContribuintes->setVisible(ativo);
    chkAll->setVisible(ativo && !FModo2019);
    lblNaoTransmitidas->setVisible(ativo && !FModo2019);
    lblEntregues->setVisible(ativo && !FModo2019);
    lblUltimaAtualizaco->setVisible(ativo && !FModo2019);
    lblAviso->setVisible(!ativo);
    // The automatic check runs only while the list is shown, and not at all in the 2019 mode.
    if (ativo) {
        if (!FModo2019)
            tmAtualContribuintes.start();
    } else {
        tmAtualContribuintes.stop();
        lblAviso->setText(
            QStringLiteral("<span style=\"color:#800000\">ATENÇÃO</span><br><br>A lista de "
                           "contribuintes somente será apresentada quando o programa gerador da "
                           "declaração de IRPF ")
            + Ano()
            + QStringLiteral(" for disponibilizado pela RFB, e o sistema for atualizado com os "
                             "ajustes.<br>Os contribuintes estão disponíveis em Preparação de "
                             "Dados."));
    }
}

// Reads and clears in one step: after a true answer, further calls return false until the start of
// the panel or the next automatic check sets the flag again.
bool TfrmMOMeuPainel::LimparPrimeiraExec()
{
    const bool era = lPrimeiraExec;
    lPrimeiraExec = false;
    return era;
}

// Asking for preparation has no effect in the 2019 mode. Entering it empties the model; leaving it
// only turns the controls back on, and the rows come with the next load.
void TfrmMOMeuPainel::DefinirVersaoPreparacao(bool preparacao)
{
    FVersaoPreparacao = preparacao && !FModo2019;
    if (FVersaoPreparacao)
        FModelo->Fechar();
    FormShow();
}

// Goes through click so that the button's state counts: on a disabled button, as during a refresh,
// it does nothing.
void TfrmMOMeuPainel::PressionarAtualizar()
{
    btnAtualizar->click();
}

// Gathers what the loads ask for from the widgets and the flags, so a caller must set iFiltro and
// the combos before loading. A filter of zero or less counts as FILTRO_TODAS.
TFiltrosPainel TfrmMOMeuPainel::Filtros() const
{
    TFiltrosPainel f;
    f.FAno = Ano();
    // In the 2019 mode the search text does not narrow the list: LocalizarNaGrade moves to a
    // matching row instead.
    if (!FModo2019)
        f.FPesquisa = edtPesquisa->text();
    f.FSituacao = cmbSituacaoRFB->currentIndex();
    // The position decides before the data: 0 leaves the filter off, 1 gives -1, and from 2 on the
    // item's data is the group id. An entry at position 3 with data 7 gives FGrupo = 7.
    const int grupo = cbxGrupos->currentIndex();
    if (grupo == 1)
        f.FGrupo = -1;
    else if (grupo > 1)
        f.FGrupo = cbxGrupos->currentData().toInt();
    f.FFiltro = iFiltro <= 0 ? FILTRO_TODAS : iFiltro;
    f.FTipoTributacao = lTipoTribFiltra;
    f.FTipo = iTipoTributacao;
    f.FCpfAusente = lCpfAusenteFiltra;
    // The overdue restriction counts only together with the pending filter; with any other button
    // it is dropped.
    f.FSoVencidas = FSoVencidas && f.FFiltro == FILTRO_COM_PENDENCIA;
    return f;
}

// Loads the rows for the current filters and passes the summary on to the counters. The summary
// may come back with another filter than the one asked for, so iFiltro is taken from it and
// AtualizarContadores then puts the matching button down.
void TfrmMOMeuPainel::CarreagaDadosGrid()
{
    auto r = FModelo->Carregar(FAnfitriao.Exercicio(), Filtros(), false, FVersaoPreparacao);
    if (!r) {
        // After a failure the counters go to zero, so they do not show the numbers of an earlier
        // load. Sorting and grouping are skipped.
        FResumo = {};
        AtualizarContadores();
        RegistrarLog(QStringLiteral("frmMOMeuPainel"), QStringLiteral("CarreagaDadosGrid"),
                     QStringLiteral("Erro : ") + r.Erro());
        MostrarInformacao(QStringLiteral("Houve falha no carregamento da tabela de Contribuintes,")
                          + QStringLiteral("\rnecessário atualizar campos!"));
        return;
    }
    FResumo = r.Valor();
    iFiltro = FResumo.FFiltro;
    GuardarContadores2019();
    AtualizarContadores();
    // The grouping is built from the model's rows, so it has to be built again after each load.
    if (FAgrupado)
        FAgrupamento->DefinirOrigem(FModelo, TModeloPainel::COL_GRUPO);
    AjustarColunaNome();
    OrdenarPorNome();
}

// In the 2019 mode the counters stay as they were at the last load of the whole list. A load under
// another button does not replace them, so the captions, and the test in PressionarBotao for an
// empty button, keep speaking of the full list.
void TfrmMOMeuPainel::GuardarContadores2019()
{
    if (FModo2019 && FResumo.FFiltro == FILTRO_TODAS && !FResumo.FBotaoVazio)
        FContadores2019 = FResumo;
}

void TfrmMOMeuPainel::AtualizarContadores()
{
    for (const TBotaoContador& b : BOTOES) {
        QPushButton* botao = FBotaoPorCodigo[size_t(b.FCodigo)];
        int contador = FResumo.Contador(b.FCodigo);
        QString rotulo = QString::fromUtf8(b.FRotulo);
        if (FModo2019) {
            const TResumoPainel& c = FContadores2019;
            // The total is the sum of the three stages: with 5 not started, 3 in progress and 2
            // finished the button shows 10, whatever filter the list is under.
            contador = b.FCodigo == FILTRO_TODAS
                           ? c.FNaoIniciadas + c.FEmAndamento + c.FFinalizadas
                           : c.Contador(b.FCodigo);
            if (b.FCodigo == FILTRO_COM_PENDENCIA)
                rotulo = QStringLiteral("Com Pendência");
        }
        botao->setText(QString::number(contador) + QLatin1Char('\n') + rotulo);
    }
    lblNaoTransmitidas->setText(QStringLiteral("Não Transmitidas: ")
                                + QString::number(FResumo.FNaoTransmitidas));
    lblEntregues->setText(QStringLiteral("Entregues: ") + QString::number(FResumo.FEntregues));
    // The button is made to follow iFiltro, so a filter changed by a load and not by a click is
    // also shown.
    QPushButton* atual = FBotaoPorCodigo[size_t(iFiltro <= 0 ? FILTRO_TODAS : iFiltro)];
    if (atual && !atual->isChecked()) {
        const QSignalBlocker b(FBotoes);
        atual->setChecked(true);
    }
}

// Two fixed widths, chosen when the panel is shown or resized: at 1100 pixels or more the name
// gets 420, at 1099 it gets 345. Grouped and 2019 layouts have widths of their own, which this
// must not overwrite.
void TfrmMOMeuPainel::AjustarColunaNome()
{
    if (!grdContribuintes || FAgrupado || FModo2019)
        return;
    grdContribuintes->setColumnWidth(TModeloPainel::COL_NOME,
                                     grdContribuintes->width() >= 1100 ? 420 : 345);
}

// The common way to change the filter, for clicks as well as for LimpaFiltros, ListarPeloResumo
// and an emptied search. It sets iFiltro, loads with the button flag on, and leaves the warning
// for last, when the counters and the list are already up to date.
void TfrmMOMeuPainel::PressionarBotao(int filtro)
{
    if (filtro == FILTRO_TODAS && FVersaoPreparacao)
        return;
    if (FModo2019 && filtro != FILTRO_TODAS && FContadores2019.Contador(filtro) < 1) {
        // Nothing to list: the button in force goes down again, the list stays.
        {
            // The click has already put the new button down, so the old one must be checked again
            // by hand; iFiltro was not touched and still names it.
            const QSignalBlocker b(FBotoes);
            FBotaoPorCodigo[size_t(iFiltro <= 0 ? FILTRO_TODAS : iFiltro)]->setChecked(true);
        }
        const QString aviso = AvisoSemLinhas(filtro);
        if (!aviso.isEmpty())
            MostrarAviso(aviso);
        return;
    }
    iFiltro = filtro;
    {
        const QSignalBlocker b(FBotoes);
        FBotaoPorCodigo[size_t(filtro)]->setChecked(true);
    }
    // The subtraction turns a filter code into a TFiltro, FILTRO_TODAS giving 0. The row filters
    // of TFiltro must therefore keep the order of the FILTRO_ codes. The model is closed here
    // before the new rows are loaded.
    if (FModo2019)
        ConfiguraGrid(TFiltro(filtro - FILTRO_TODAS), true);
    auto r = FModelo->Carregar(FAnfitriao.Exercicio(), Filtros(), true, FVersaoPreparacao);
    if (!r) {
        MostrarErro(r.Erro());
        return;
    }
    FResumo = r.Valor();
    // With no rows under the button the totals below the list go to zero and iFiltro stays at the
    // button pressed; otherwise the filter reported by the load is taken.
    if (FResumo.FBotaoVazio) {
        FResumo.FNaoTransmitidas = 0;
        FResumo.FEntregues = 0;
    } else {
        iFiltro = FResumo.FFiltro;
    }
    GuardarContadores2019();
    AtualizarContadores();
    if (FAgrupado)
        FAgrupamento->DefinirOrigem(FModelo, TModeloPainel::COL_GRUPO);
    OrdenarPorNome();
    if (FResumo.FBotaoVazio) {
        const QString aviso = AvisoSemLinhas(filtro);
        if (!aviso.isEmpty())
            MostrarAviso(aviso);
    }
}

// Opens a list asked for from outside the counters, with the group filter off. FSoVencidas is up
// only during this one press, so later loads by search or combo show all the pending ones again.
void TfrmMOMeuPainel::ListarPeloResumo(int filtro, bool soVencidas)
{
    {
        const QSignalBlocker b(cbxGrupos);
        cbxGrupos->setCurrentIndex(0);
    }
    FSoVencidas = soVencidas;
    PressionarBotao(filtro);
    FSoVencidas = false;
}

// Outside the 2019 mode each change of the text loads the list again. Emptying the box also
// returns to the button of all declarations, dropping the filter that was pressed.
void TfrmMOMeuPainel::PesquisaMudou(const QString& texto)
{
    if (FModo2019) {
        LocalizarNaGrade(texto);
        return;
    }
    CarreagaDadosGrid();
    if (texto.isEmpty())
        PressionarBotao(FILTRO_TODAS);
}

void TfrmMOMeuPainel::LocalizarNaGrade(const QString& texto)
{
    // The first character chooses the column: a digit the CPF, anything else the name.
    if (texto.size() == 1)
        FColunaPesquisa = texto.at(0).isDigit() ? TModeloPainel::C19_CPF : TModeloPainel::C19_NOME;
    if (texto.isEmpty() || FColunaPesquisa < 0 || !FAgrupamentoTela)
        return;
    // The grouped view has an extra column at the left, so the column number is translated before
    // searching.
    const int coluna = FAgrupamentoTela->Agrupado()
                           ? TAgrupamentoContribuintes::ColunaDaOrigem(FColunaPesquisa)
                           : FColunaPesquisa;
    FAgrupamentoTela->Localizar(coluna, [&texto](const QString& valor) {
        return valor.startsWith(texto, Qt::CaseInsensitive);
    });
}

// Rebuilds the combo and ends on the first entry, so a group the user had chosen is dropped and
// the next load shows every group. If the groups cannot be read, the two fixed entries remain.
void TfrmMOMeuPainel::MontaComboGrupos()
{
    const QSignalBlocker b(cbxGrupos);
    cbxGrupos->clear();
    cbxGrupos->addItem(QStringLiteral("Selecionar grupo"), 0);
    cbxGrupos->addItem(SEM_GRUPO, -1);
    auto grupos = GruposDoAno(FAnfitriao.Exercicio(), Ano());
    if (grupos) {
        for (const auto& [id, descricao] : grupos.Valor()) {
            // Groups with the same description appear once, under the id that came first.
            if (cbxGrupos->findText(descricao, Qt::MatchExactly) < 0)
                cbxGrupos->addItem(descricao, id);
        }
    }
    cbxGrupos->setCurrentIndex(0);
}

// Resets every filter with a single load: the combos report only choices of the user and the
// search box is blocked, so just the last call reads the list.
void TfrmMOMeuPainel::LimpaFiltros()
{
    lDashFiltra = false;
    lTipoTribFiltra = false;
    lCpfAusenteFiltra = false;
    cbxGrupos->setCurrentIndex(0);
    cmbSituacaoRFB->setCurrentIndex(0);
    {
        const QSignalBlocker b(edtPesquisa);
        edtPesquisa->clear();
    }
    PressionarBotao(FILTRO_TODAS);
    // In preparation mode PressionarBotao returns before touching the filter, so it is reset here.
    if (FVersaoPreparacao)
        iFiltro = FILTRO_TODAS;
}

void TfrmMOMeuPainel::AtualizaInformaAtualizacao()
{
    const QDateTime agora = AgoraLocal();
    sDatahoraAtu = FormatarHorarioConfiguracao(agora);
    lblUltimaAtualizaco->setText(QStringLiteral("Última atualização em: \n") + sDatahoraAtu);
    if (!FModo2019)
        GravarUltimaAtualizacaoUsuario(agora);
}

// Translates an index of the view into a row of FModelo, or -1 when there is none, as for an
// invalid index or a group heading. Callers must test for -1 before asking the model for a CPF or
// a name.
int TfrmMOMeuPainel::LinhaOrigem(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return -1;
    if (!FAgrupado)
        return indice.row();
    if (TAgrupamentoContribuintes::EhCabecalho(indice))
        return -1;
    QModelIndex origem = FAgrupamento->MapearParaOrigem(indice);
    // The column added by the grouping has no counterpart in the model, so a click on it maps to
    // nothing; the neighbouring cell of the same row is tried instead.
    if (!origem.isValid())
        origem = FAgrupamento->MapearParaOrigem(indice.siblingAtColumn(1));
    return origem.isValid() ? origem.row() : -1;
}

void TfrmMOMeuPainel::DuploClique(const QModelIndex& indice)
{
    if (FModo2019) {
        DuploClique2019(indice);
        return;
    }
    const int linha = LinhaOrigem(indice);
    if (linha < 0)
        return;
    // The column is brought back to the model's numbering, one less when grouped, so that a double
    // click on the check column does not open the analysis.
    const int coluna = FAgrupado ? indice.column() - 1 : indice.column();
    if (coluna == TModeloPainel::COL_CHECAR)
        return;
    AnalisedeCaixa(FModelo->Cpf(linha), FModelo->Nome(linha), false);
}

// CPF and name of the current row, read from its cells so that sorting and grouping make no
// difference. The pair is empty without a current row, on a group heading, or when the CPF cell
// holds anything but digits; callers test the CPF.
QPair<QString, QString> TfrmMOMeuPainel::ContribuinteAtual2019() const
{
    const QModelIndex indice = grdContribuintes->currentIndex();
    const bool agrupado = Agrupado();
    if (!indice.isValid() || (agrupado && TAgrupamentoContribuintes::EhCabecalho(indice)))
        return {};
    const int desloc = agrupado ? 1 : 0;
    const QString cpf =
        indice.siblingAtColumn(TModeloPainel::C19_CPF + desloc).data().toString().trimmed();
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    if (!digitos.match(cpf).hasMatch())
        return {};
    return {cpf, indice.siblingAtColumn(TModeloPainel::C19_NOME + desloc).data().toString()};
}

void TfrmMOMeuPainel::DefinirTransmitida2019()
{
    const QString cpf = ContribuinteAtual2019().first;
    if (cpf.isEmpty() || !MarcarTransmitidaAposConfirmar(FAnfitriao.Exercicio(), cpf))
        return;
    NotificarEvento(QStringLiteral("SituacaoRFB"));
    // The click refreshes the statuses and loads the list again, so the new one appears at once.
    btnAtualizar->click();
}

// True only when the user confirmed and the status was recorded. An error is shown here, so the
// caller need not tell a refusal from a failure.
bool TfrmMOMeuPainel::MarcarTransmitidaAposConfirmar(const TExercicio& exercicio,
                                                     const QString& cpf)
{
    if (!PerguntarSimNao(QStringLiteral("Confirma a marcação da declaração como transmitida à "
                                        "RFB para o contribuinte selecionado ?")))
        return false;
    const ResultadoSimples r =
        TSituacaoRfb::MarcaStatusEnvioDeclaracao(exercicio, cpf, QStringLiteral("Transmitida"));
    if (!r)
        MostrarErro(r.Erro());
    return r.Ok();
}

void TfrmMOMeuPainel::DuploClique2019(const QModelIndex& indice)
{
    // CPF and name from the row's cells, one column further right when grouped.
    const bool agrupado = Agrupado();
    if (!indice.isValid() || (agrupado && TAgrupamentoContribuintes::EhCabecalho(indice)))
        return;
    const int desloc = agrupado ? 1 : 0;
    const QString cpf =
        indice.siblingAtColumn(TModeloPainel::C19_CPF + desloc).data().toString().trimmed();
    QString nome = indice.siblingAtColumn(TModeloPainel::C19_NOME + desloc).data().toString();
    // Only a CPF of digits opens; a taxpayer the registry has no name for is imported from the
    // tax program first.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    if (!digitos.match(cpf).hasMatch())
        return;
    // A failed import is only logged; the analysis opens all the same.
    if (nome.trimmed().isEmpty() && !FVersaoPreparacao) {
        const ResultadoSimples r = FOpcoes.FCarregarRegistro(Ano());
        if (!r)
            RegistrarLog(QStringLiteral("frmMOMeuPainel"),
                         QStringLiteral("AtualizarContribuintes"),
                         QStringLiteral("Erro : ") + r.Erro());
    }
    AnalisedeCaixa(cpf, nome, false);
}

// The single way to an analysis from both kinds of double click. The 2019 mode passes a base year
// and leaves abrirBens unused; the other mode passes abrirBens and no year.
void TfrmMOMeuPainel::AnalisedeCaixa(const QString& cpf, const QString& nome, bool abrirBens)
{
    if (FModo2019) {
        // The window gives its first slot the current base year; the others get the one chosen
        // here: the current one while the exercise's tax program holds declarations.
        const TExercicio exercicio = FAnfitriao.Exercicio();
        FAnfitriao.AbrirAreaTrabalhoAnoBase(cpf, nome,
                                            Irpf_ExerA_Existe(exercicio.AnoTrabalho())
                                                ? exercicio.AnoBase()
                                                : exercicio.AnoBaseAnterior(1));
        return;
    }
    // The 2019 program records no event of its own here.
    if (!FModo2019)
        FAnfitriao.RegistrarEvento(QStringLiteral("AnaliseCaixa"), QString());
    FAnfitriao.AbrirAreaTrabalho(cpf, nome, abrirBens);
}

void TfrmMOMeuPainel::chkAllClick(bool marcado)
{
    FModelo->MarcarTodos(marcado);
}

// Keeps the "all" box in step with the rows; it listens to clicked, so setting it here does not
// mark the rows in turn. The first change of a check also ends the highlight that
// btnRelatorioLoteClick turned on, without waiting for its timer.
void TfrmMOMeuPainel::ChecadosMudaram()
{
    const QSignalBlocker b(chkAll);
    chkAll->setChecked(FModelo->TodosChecados());
    if (lMudaDraw) {
        lMudaDraw = false;
        FModelo->DefinirDestaque(false);
        TimerMudaCorGrid.stop();
    }
}

void TfrmMOMeuPainel::btnRelatorioLoteClick()
{
    if (FVersaoPreparacao) {
        MostrarInformacao(QStringLiteral("Opção desabilitada para versão de preparação de dados"),
                          QStringLiteral("Aviso"));
        return;
    }
    FAnfitriao.RegistrarEvento(QStringLiteral("RelatorioLote"), QString());
    // With nobody checked, the highlight goes on before the message and its timer starts after it,
    // so the time spent reading is not taken from the highlight.
    if (FModelo->ContarCamposChecados() == 0) {
        FModelo->DefinirDestaque(true);
        lMudaDraw = true;
        MostrarInformacao(QStringLiteral("É necessário selecionar o(s) contribuinte(s) no meu "
                                         "painel, para seguir com a geração do(s) relatório(s)."));
        TimerMudaCorGrid.start();
        return;
    }
    TFrmRelatorioLote lote(FAnfitriao.Exercicio(), FModelo->Checados(), this);
    Dialogos().ExibirJanela(&lote);
    // After a normal run the taxpayers done are unchecked.
    if (lote.lGerou()) {
        FModelo->MarcarTodos(false);
        // The box is cleared by hand as well, so it is right even if it was out of step with the
        // rows.
        const QSignalBlocker b(chkAll);
        chkAll->setChecked(false);
    }
}

// Ends the highlight after one period. The flag may already be down, when a check changed in the
// meantime, and then the model is left alone.
void TfrmMOMeuPainel::TimerMudaCorGridTimer()
{
    TimerMudaCorGrid.stop();
    if (lMudaDraw) {
        lMudaDraw = false;
        FModelo->DefinirDestaque(false);
    }
}

void TfrmMOMeuPainel::AlternarCalendario()
{
    if (calCompromissos->isVisible()) {
        calCompromissos->hide();
        return;
    }
    const QPoint p = btnCalendario->mapTo(this, QPoint(0, 40));
    // Keeps the calendar inside the panel. In a panel 1000 wide, a button at 900 gives min(900,
    // 720) = 720, so the 280 pixels fit; in one narrower than the calendar the limit is negative
    // and the outer qMax gives 0.
    calCompromissos->move(qMax(0, qMin(p.x(), width() - calCompromissos->width())), p.y());
    calCompromissos->setSelectedDate(QDate::currentDate());
    calCompromissos->show();
    if (FModo2019)
        MarcarDiasCompromissos();
    else
        calCompromissos->raise();
}

// Bears the name of the free function it calls; without the leading :: the name would be looked up
// in the class first and find this method.
void TfrmMOMeuPainel::MarcarDiasCompromissos()
{
    ::MarcarDiasCompromissos(FAnfitriao.Exercicio(), *calCompromissos,
                             QStringLiteral("frmMOMeuPainel"));
}

void TfrmMOMeuPainel::IncluirCompromisso(const QDate& dia)
{
    auto* janela = new TfrmCompromisso(FAnfitriao.Exercicio(), 0, dia, this);
    janela->setWindowTitle(QStringLiteral("Incluir compromisso"));
    Dialogos().ExibirJanela(janela);
    delete janela;
    calCompromissos->hide();
}

// Each mode keeps this state in its own place: the 2019 mode in the grouping helper, the other in
// FAgrupado, which AgruparContribuinte does not set in the 2019 mode. Code that serves both must
// ask here.
bool TfrmMOMeuPainel::Agrupado() const
{
    return FAgrupamentoTela ? FAgrupamentoTela->Agrupado() : FAgrupado;
}

// The 2019 grid's single switch for grouping and layout; without the helper it does nothing.
// limpar empties the model first, so it is passed as true only where a load follows, and false
// where the rows must stay.
void TfrmMOMeuPainel::ConfiguraGrid(TFiltro filtro, bool limpar)
{
    if (!FAgrupamentoTela)
        return;
    if (limpar)
        FModelo->Fechar();
    switch (filtro) {
    case tfGrupo: FAgrupamentoTela->Agrupar(); break;
    case tfExpandir: FAgrupamentoTela->ExpandirGrupos(); break;
    case tfContrair: FAgrupamentoTela->ContrairGrupos(); break;
    case tfDesagrupar:
        // When the grid is already flat, only the layout, the menu and the current row are
        // restored.
        if (FAgrupamentoTela->Agrupado()) {
            FAgrupamentoTela->Desagrupar();
        } else {
            LayoutDesagrupado();
            FAgrupamentoTela->MenuAgrupamento(true, false, false, false);
            if (FOrdenacao->rowCount() > 0)
                grdContribuintes->setCurrentIndex(FOrdenacao->index(0, 0));
        }
        break;
    default:
        // A row filter: the flat grid with the columns' own widths.
        FAgrupamentoTela->MostrarPlano();
        FAgrupamentoTela->MenuAgrupamento(true, false, false, false);
        AplicarLarguras(TModeloPainel::Larguras2019());
        break;
    }
}

// A width of zero hides the column: {21, 0, 83} shows the first at 21, hides the second and shows
// the third at 83. Columns beyond the list keep their state, and the list must not be longer than
// the view's columns.
void TfrmMOMeuPainel::AplicarLarguras(const QList<int>& larguras)
{
    for (int c = 0; c < larguras.size(); ++c) {
        grdContribuintes->setColumnHidden(c, larguras.at(c) == 0);
        if (larguras.at(c) > 0)
            grdContribuintes->setColumnWidth(c, larguras.at(c));
    }
}

// Gives one column the space the visible others leave free. With 1000 pixels and 600 taken, a
// column of 175 grows to 400; with 900 taken the 100 left are fewer than 175 and it stays. It only
// widens, so the base widths must be applied before it.
void TfrmMOMeuPainel::EsticarColuna(int coluna)
{
    int resto = grdContribuintes->viewport()->width();
    const int colunas = grdContribuintes->model()->columnCount();
    for (int c = 0; c < colunas; ++c) {
        if (c != coluna && !grdContribuintes->isColumnHidden(c))
            resto -= grdContribuintes->columnWidth(c);
    }
    if (resto > grdContribuintes->columnWidth(coluna))
        grdContribuintes->setColumnWidth(coluna, resto);
}

void TfrmMOMeuPainel::LayoutDesagrupado()
{
    grdContribuintes->sortByColumn(TModeloPainel::C19_NOME, Qt::AscendingOrder);
    AplicarLarguras({21, 0, 83, 175, 115, 0, 0, 0, 87, 85, 87, 0, 0, 0, 0, 0, 0, 0, 0});
    EsticarColuna(TModeloPainel::C19_NOME);
}

void TfrmMOMeuPainel::OrdenarPorNome()
{
    if (!FOrdenacao)
        return;
    // Grouped, the view holds the grouping and not the proxy, so the proxy is sorted directly by
    // its own column number. Flat, the sort goes through the view, which also moves the arrow in
    // the heading.
    if (FAgrupamentoTela->Agrupado())
        FOrdenacao->sort(TModeloPainel::C19_NOME, Qt::AscendingOrder);
    else
        grdContribuintes->sortByColumn(TModeloPainel::C19_NOME, Qt::AscendingOrder);
}

// The origin is set before the view receives the grouping. All groups start contracted, so
// "Expandir" is on and "Contrair" off; btnAtualizarClick later reads that state to restore the
// view.
void TfrmMOMeuPainel::AgruparContribuinte()
{
    if (FModo2019) {
        ConfiguraGrid(tfGrupo, false);
        return;
    }
    FAgrupado = true;
    FAgrupamento->DefinirOrigem(FModelo, TModeloPainel::COL_GRUPO);
    grdContribuintes->setModel(FAgrupamento);
    grdContribuintes->setRootIsDecorated(true);
    grdContribuintes->setColumnHidden(
        TAgrupamentoContribuintes::ColunaDaOrigem(TModeloPainel::COL_GRUPO), true);
    grdContribuintes->setColumnWidth(
        TAgrupamentoContribuintes::ColunaDaOrigem(TModeloPainel::COL_NOME), 464);
    grdContribuintes->collapseAll();
    actAgrupar->setEnabled(false);
    actDesagrupar->setEnabled(true);
    actExpandir->setEnabled(true);
    actContrair->setEnabled(false);
}

void TfrmMOMeuPainel::ExpandirGrupos()
{
    if (FModo2019) {
        ConfiguraGrid(tfExpandir, false);
        return;
    }
    grdContribuintes->expandAll();
    actContrair->setEnabled(true);
    actExpandir->setEnabled(false);
}

void TfrmMOMeuPainel::ContrairGrupos()
{
    if (FModo2019) {
        ConfiguraGrid(tfContrair, false);
        return;
    }
    grdContribuintes->collapseAll();
    actContrair->setEnabled(false);
    actExpandir->setEnabled(true);
}

// Undoes AgruparContribuinte: the flag goes down first, so that the loads and LinhaOrigem treat
// view rows as model rows again.
void TfrmMOMeuPainel::DesagruparContribuinte()
{
    if (FModo2019) {
        ConfiguraGrid(tfDesagrupar, false);
        return;
    }
    FAgrupado = false;
    grdContribuintes->setModel(FModelo);
    grdContribuintes->setRootIsDecorated(false);
    grdContribuintes->setColumnHidden(TModeloPainel::COL_GRUPO, false);
    actAgrupar->setEnabled(true);
    actDesagrupar->setEnabled(false);
    grdContribuintes->setColumnWidth(TModeloPainel::COL_NOME, 364);
}

// The refresh.

void TfrmMOMeuPainel::AlterarDescBotaoAtualizar()
{
    const IAnfitriaoPainel::EPagina pagina = FAnfitriao.PaginaAtiva();
    if (pagina == IAnfitriaoPainel::EPagina::Outra || btnAtualizar->text() == ATUALIZANDO)
        return;
    // Stopped for the whole cycle, and FimDoCiclo starts it again, so two checks do not overlap.
    tmAtualContribuintes.stop();
    lPrimeiraExec = true;
    // A copy, because it is moved into the thread below and the option must still be there for the
    // next tick.
    TMyThread::TContagem contagem = FOpcoes.FContagem;
    if (!contagem) {
        // The tax program's folder is looked up here, on the main thread; the worker only reads
        // the index and the registry.
        const QString ano = Ano();
        const QString programa = DIR_IRPF(FAnfitriao.Exercicio().AnoTrabalho(), ano.toInt());
        // Captures copies and not the panel, so the worker does not depend on widgets or on the
        // host while it counts.
        contagem = [exercicio = FAnfitriao.Exercicio(), ano, programa] {
            return ContarDesatualizados(exercicio, ano, programa);
        };
    }
    FTrabalho = new TMyThread(FAnfitriao.Exercicio(), this, std::move(contagem), [this](int n) {
        if (!FDestruindo)
            UpdateUI(n);
    });
    FTrabalho->start();
}

// Receives the count on the main thread. Zero or less means nothing to reload, or no usable count,
// and the cycle just ends after a pause; otherwise the registry is loaded here, blocking the
// window, and the list is read again.
void TfrmMOMeuPainel::UpdateUI(int resultado)
{
    if (resultado <= 0) {
        QTimer::singleShot(FOpcoes.FPausaFimMs, this, [this] { FimDoCiclo(); });
        return;
    }
    btnAtualizar->setEnabled(false);
    FLegendaBotao = btnAtualizar->text();
    btnAtualizar->setText(ATUALIZANDO);
    // The load below keeps the event loop from running, so the new caption has to be painted now
    // or it would not be seen.
    btnAtualizar->repaint();
    if (!IniciarAtualizacao(AgoraLocal())) {
        // Another copy is reloading the registry: only the list is read again.
        QTimer::singleShot(FOpcoes.FPausaOcupadoMs, this,
                           [this] { RecarregarDepoisDaAtualizacao(); });
        return;
    }
    const ResultadoSimples r = FOpcoes.FCarregarRegistro(Ano());
    // Closes what IniciarAtualizacao opened, whether the load worked or not, and comes before
    // anything that depends on the result. The branch that could not begin does not call it.
    EncerrarAtualizacao();
    if (!r)
        RegistrarLog(QStringLiteral("frmMOMeuPainel"), QStringLiteral("UpdateUI"), r.Erro());
    RecarregarDepoisDaAtualizacao();
}

// The common end of both branches of UpdateUI. The button is usable again right after the list is
// read, and the timer returns only after the pause, in FimDoCiclo.
void TfrmMOMeuPainel::RecarregarDepoisDaAtualizacao()
{
    CarreagaDadosGrid();
    btnAtualizar->setText(FLegendaBotao.isEmpty() ? ATUALIZAR : FLegendaBotao);
    btnAtualizar->setEnabled(true);
    AtualizaInformaAtualizacao();
    if (FAoRecarregar)
        FAoRecarregar();
    QTimer::singleShot(FOpcoes.FPausaFimMs, this, [this] { FimDoCiclo(); });
}

// Closes the cycle opened by AlterarDescBotaoAtualizar: the timer runs again unless the panel went
// into preparation mode meanwhile, and the flag raised at the tick comes down.
void TfrmMOMeuPainel::FimDoCiclo()
{
    if (!FVersaoPreparacao)
        tmAtualContribuintes.start();
    TrimAppMemorySize();
    lPrimeiraExec = false;
    btnAtualizar->setText(ATUALIZAR);
    btnAtualizar->setEnabled(true);
    btnAtualizar->repaint();
}

// The load is called by hand because setCurrentIndex does not emit activated.
void TfrmMOMeuPainel::SelecionarSituacaoRfb(int indice)
{
    cmbSituacaoRFB->setCurrentIndex(indice);
    CarreagaDadosGrid();
}

// Loads the registry at once, without the background count and without touching the button. The
// list is read again even if the load failed, and the error goes back to the caller without being
// shown here. In preparation mode only the time stamp changes.
ResultadoSimples TfrmMOMeuPainel::AtualizarPeloDashboard()
{
    tmAtualContribuintes.stop();
    ResultadoSimples r = FOpcoes.FCarregarRegistro(Ano());
    if (!FVersaoPreparacao) {
        CarreagaDadosGrid();
        AtualizaInformaAtualizacao();
        MontaComboGrupos();
    } else {
        AtualizaInformaAtualizacao();
    }
    if (!FVersaoPreparacao)
        tmAtualContribuintes.start();
    return r;
}

void TfrmMOMeuPainel::btnAtualizarClick()
{
    if (FModo2019) {
        // Ungrouped, the registry's tax-authority status texts brought up to date, then the
        // filter in force loaded again.
        if (FRecarregando)
            return;
        // Guards against a second click arriving while the first is still at work, for instance
        // through a message box opened by the load.
        FRecarregando = true;
        ConfiguraGrid(tfDesagrupar, false);
        if (!FVersaoPreparacao) {
            TContribuinte contribuinte(FAnfitriao.Exercicio());
            contribuinte.AtualizaStatusRFBNaoTransmitida();
            contribuinte.AtualizaStatusRFBTransmitida();
            // The layout is set again for the filter in force, so unlike the other mode this
            // refresh keeps the button that was pressed.
            ConfiguraGrid(TFiltro((iFiltro <= 0 ? FILTRO_TODAS : iFiltro) - FILTRO_TODAS), true);
            CarreagaDadosGrid();
        }
        FRecarregando = false;
        if (FAoRecarregar)
            FAoRecarregar();
        return;
    }
    // A click during a refresh skips the reload and goes straight to LimpaFiltros below. The list
    // is emptied first, so old rows are not shown while the registry is loaded.
    if (btnAtualizar->text() == ATUALIZAR && !FRecarregando) {
        FRecarregando = true;
        FModelo->Fechar();
        btnAtualizar->setEnabled(false);
        FLegendaBotao = btnAtualizar->text();
        btnAtualizar->setText(ATUALIZANDO);
        btnAtualizar->repaint();
        // If the update cannot be started, the registry is left alone and just the list is read
        // again below.
        if (IniciarAtualizacao(AgoraLocal())) {
            if (!FVersaoPreparacao) {
                const ResultadoSimples r = FOpcoes.FCarregarRegistro(Ano());
                if (!r)
                    RegistrarLog(QStringLiteral("frmMOMeuPainel"), QStringLiteral("Atualizar"),
                                 r.Erro());
                AtualizaInformaAtualizacao();
                MontaComboGrupos();
            }
            EncerrarAtualizacao();
        }
        CarreagaDadosGrid();
        // Loading rebuilt the groups, so their state is put back: "Expandir" enabled means they
        // were contracted before the refresh.
        if (FAgrupado) {
            if (actExpandir->isEnabled())
                grdContribuintes->collapseAll();
            else
                grdContribuintes->expandAll();
        }
        btnAtualizar->setText(FLegendaBotao);
        btnAtualizar->setEnabled(true);
        btnAtualizar->repaint();
        FRecarregando = false;
        if (FAoRecarregar)
            FAoRecarregar();
    }
    // Outside the 2019 mode a refresh ends without filters: with "Finalizadas" pressed and a group
    // chosen, the user comes back to all declarations. This loads the list once more, after the
    // load above.
    LimpaFiltros();
}

void TfrmMOMeuPainel::HabilitarBotoes(bool habilitar)
{
    pnlBotoes->setEnabled(habilitar);
    pnlContadores->setEnabled(habilitar);
}

// Closes or reopens the analyses of the taxpayers loaded in the model, with a progress window, and
// then refreshes the panel. It runs on the main thread while events are pumped, so the timer and
// the buttons are off until it is done.
bool TfrmMOMeuPainel::FecharAbrirAnalise(bool reabrir, QString& erro)
{
    tmAtualContribuintes.stop();
    HabilitarBotoes(false);
    TResultadoFechamento r;
    {
        TFrmMOProgresso progresso(this);
        progresso.setWindowTitle(QStringLiteral("Atualizando Status"));
        progresso.SetTitulo01(QStringLiteral("CPF:"));
        progresso.SetTitulo02(QStringLiteral("Status:"));
        TProgressoJanela acompanhamento(progresso, FOpcoes.FAoProgredir);
        TFechamentoAnalises fechamento(FAnfitriao.Exercicio(), Ano());
        r = fechamento.Executar(FModelo->Cpfs(), reabrir, acompanhamento);
        progresso.hide();
    }
    if (!r.FErro.isEmpty()) {
        // The caller may bring earlier text in erro: it is kept and the new message goes on the
        // next line, so it is not overwritten.
        if (!erro.isEmpty())
            erro += QStringLiteral("\r\n");
        erro += r.FErro;
    }
    // Enabled before the refresh, which ends by pressing a filter and may show a message of its
    // own.
    HabilitarBotoes(true);
    btnAtualizarClick();
    if (!FVersaoPreparacao)
        tmAtualContribuintes.start();
    return r.FOk;
}
