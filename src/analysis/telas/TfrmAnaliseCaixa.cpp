// The taxpayer's workspace of five base years.

#include "TfrmAnaliseCaixa.h"

#include "IFaturamentoAnalise.h"
#include "IJanelaPrincipalAnalise.h"
#include "IServicosAreaTrabalho.h"
#include "TGraficosEvolucao.h"

#include <analysis/IServicosSimulacao.h>
#include <analysis/TAnaliseCaixa.h>
#include <analysis/TDeclaracaoEscolhida.h>
#include <analysis/evolucao/LayoutEvolucao.h>
#include <common/ConfigGraficos.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <data/TParametros.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Names this routine twice in a log entry: as the entry's routine and as the start of the step
// text, so a stop at step 03 reads "CarregarDeclaracoes - Passo : 03".
const QString ROTINA = QStringLiteral("CarregarDeclaracoes");

// An exercise year of the workspace: letter 0 is the workspace's own exercise, 1 to 5 the ones
// before it.
QString Exercicio(const TExercicio& exercicio, int letra)
{
    // The clamp covers both ends: zero or a negative letter gives the workspace's own exercise,
    // and 7 gives the same answer as 5. ExercicioSlot reaches letter 5 at most, for slot 4 with
    // its shift of one.
    return letra <= 0 ? exercicio.Exercicio() : exercicio.ExercicioAnterior(std::min(letra, 5));
}

// Turns an exercise into a base year (n = 1) or the year before that (n = 2): "2024" gives "2023"
// and "2022". Text that is not a number counts as 0, so the result would be negative.
QString AnoMenos(const QString& ano, int n)
{
    return QString::number(ano.toInt() - n);
}

}   // namespace

// The order matters. FEncontrado must be known before PreencherFiltro, which picks its years by
// it. MontarTela creates the combo and the tabs that PreencherFiltro and AjustaAbas then fill and
// show. No declaration is read here; the first show starts that.
TfrmAnaliseCaixa::TfrmAnaliseCaixa(const TExercicio& exercicio, const QString& cpf, int numero,
                                   IJanelaPrincipalAnalise* janela, QWidget* pai)
    : TfrmMOFormBase(pai), FCPF(cpf), FNumero(numero), FExercicio(exercicio), FJanela(janela)
{
    setObjectName(QStringLiteral("frmAnaliseCaixa"));
    TParametros parametros(FExercicio);
    // A failure leaves the default options; the analyses report it on their first calculation.
    (void)parametros.Carregar(QString());
    // Each slot pairs one declaration with one analysis for the life of the form. Reloads clear
    // and refill these same objects, so the raw pointers handed to the screens and to Slots() stay
    // good.
    for (size_t i = 0; i < 5; ++i) {
        FDeclaracoes[i] = std::make_unique<TDeclaracao>();
        FAnalises[i] = std::make_unique<TAnaliseCaixa>(FExercicio, parametros.FParametrosCaixa);
    }
    FEncontrado = ProgramaAtualEncontrado();
    MontarTela();
    PreencherFiltro();
    FAnoExibicao = TAnoExibicao::aeAno1;
    FAbaExibicao = TAbaExibicao::beNenhum;
    AjustaAbas();
}

// The year screens are children of the pages, which Qt would delete only in the base destructor,
// after the declarations held as members are gone. They are therefore closed and deleted by hand
// here, and the notes are saved first, while their widgets exist.
TfrmAnaliseCaixa::~TfrmAnaliseCaixa()
{
    SalvarAnotacao();
    // The screens go first: they read the declarations while closing.
    for (TfrmAnalise*& t : FTelas) {
        // Null where the year had no declaration, since CarregarAnalise creates a screen only for
        // a year it found.
        if (t) {
            t->close();
            delete t;
            t = nullptr;
        }
    }
}

// Asks afresh at each call. The constructor keeps the answer in FEncontrado, which DefinirAnoBase
// can later override, so the rest of the form reads the field and not this method.
bool TfrmAnaliseCaixa::ProgramaAtualEncontrado() const
{
    return Irpf_ExerA_Existe(FExercicio.AnoTrabalho());
}

// Slot 0 is the newest year. When the current program is absent the five slots move back by one:
// for exercise 2024 they cover 2024 to 2020 when it is found and 2023 to 2019 when it is not.
QString TfrmAnaliseCaixa::ExercicioSlot(int slot) const
{
    return Exercicio(FExercicio, slot + (FEncontrado ? 0 : 1));
}

// Overrides the shift found at construction. The workspace's own base year sets no shift, the one
// before it sets a shift of one, and a different year leaves everything as it was. No declaration
// is loaded: CarregarAnalise reads the shifted exercises at the next load, so this belongs before
// the first show.
void TfrmAnaliseCaixa::DefinirAnoBase(const QString& anoBase)
{
    if (anoBase == FExercicio.AnoBase())
        FEncontrado = true;
    else if (anoBase == FExercicio.AnoBaseAnterior(1))
        FEncontrado = false;
    else
        return;
    // Both the filter's years and the tab captions depend on FEncontrado, so they are rebuilt
    // together. The captions carry base years, one less than the exercise.
    PreencherFiltro();
    for (int s = 0; s < 5; ++s)
        PageControl2->setTabText(s, AnoMenos(ExercicioSlot(s), 1));
}

void TfrmAnaliseCaixa::MontarTela()
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(MontarCabecalho());
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // The selected tab in the office scheme's editing colours.
    Aparencia::CorPageControl(PageControl2);
    l->addWidget(PageControl2, 1);
    // The year pages go in first because the slot number is used as the tab index elsewhere, as in
    // AjustaAbas, AbaDeAnoAtiva and the setTabText calls. A tab inserted before them would break
    // that match.
    for (int s = 0; s < 5; ++s)
        PageControl2->addTab(MontarPaginaAno(s), QString());
    auto pagina = [this](const QString& nome, const QString& legenda) {
        auto* p = new QWidget;
        p->setObjectName(nome);
        PageControl2->addTab(p, legenda);
        return p;
    };
    tabAgenda = pagina(QStringLiteral("tabAgenda"), QStringLiteral("Agenda"));
    TabSheet9 = pagina(QStringLiteral("TabSheet9"), QStringLiteral("Anotações"));
    tabFaturamento = pagina(QStringLiteral("tabFaturamento"), QStringLiteral("Faturamento"));
    tabPendencias = pagina(QStringLiteral("tabPendencias"), QStringLiteral("Pendências"));
    TabSheet1 = MontarEvolucaoPatrimonial();
    PageControl2->addTab(TabSheet1, QStringLiteral("Evolução patrimonial"));
    TabSheet2 = MontarEvolucaoCaixa();
    PageControl2->addTab(TabSheet2, QStringLiteral("Evolução do saldo de caixa"));
    tabEvolPatrAtivRural = MontarEvolucaoRural();
    PageControl2->addTab(tabEvolPatrAtivRural, QStringLiteral("Evolução da Atividade Rural"));
    tbsEvolFaturamento =
        pagina(QStringLiteral("tbsEvolFaturamento"), QStringLiteral("Evolução do Faturamento"));
    // AjustaAbas leaves this tab out of the ones it shows and hides, so a change of year does not
    // bring it back.
    PageControl2->setTabVisible(PageControl2->indexOf(tabFaturamento), false);
    MontarAbasEscritorio();
    // Connected after all the pages are in. Adding the first tab already emits currentChanged, and
    // the handler touches grids and splitters that do not exist until the evolution pages are
    // built.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        // The fee evolution needs the taxpayer's price table; without one the first year
        // page comes back. With it, the fee of the exercise in the filter is computed again
        // first, so the evolution shows it as the price table gives it now.
        if (PageControl2->currentWidget() == tbsEvolFaturamento) {
            if (GetTabelaContribuinte()) {
                FaturamentoAnalise().ReFazerFaturamento(FCPF, FiltroAno());
                CriaFormEvolucaoFaturamento();
            } else {
                // Changing the page fires this handler again from inside itself. It goes no
                // deeper, because the year page is not the fee evolution page. FAnoExibicao counts
                // from 0, as the year tabs do.
                PageControl2->setCurrentIndex(static_cast<int>(FAnoExibicao));
            }
        }
        AjustePosicionamento();
        AjustaGrids();
        // Last on purpose: AjustePosicionamento has just set three of the heights from the row
        // counts, and the taxpayer's stored heights must replace them.
        CarregaConfigGraficos();
    });
    connect(pagEvolPatrimonial, &QTabWidget::currentChanged, this,
            [this] { AjustePosicionamento(); });

    // F2 goes to the calculator from any page: a shortcut of the whole form, as the grids
    // would take the key as "edit".
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::WidgetWithChildrenShortcut);
    // The main window is optional; without one the key does nothing.
    connect(f2, &QShortcut::activated, this, [this] {
        if (FJanela)
            FJanela->MostrarCalculadora();
    });
}

// Builds the top row only. The name, the CPF and the indicators stay blank until
// CarregarDadosContribuinte fills them, and the combo gets its years from PreencherFiltro.
QWidget* TfrmAnaliseCaixa::MontarCabecalho()
{
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("Panel18"));
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(4, 2, 4, 2);
    auto* rNome = new QLabel(QStringLiteral("Contribuinte:"), p);
    lblContribuinteNome = new QLabel(p);
    lblContribuinteNome->setObjectName(QStringLiteral("lblContribuinteNome"));
    QFont negrito = lblContribuinteNome->font();
    negrito.setBold(true);
    lblContribuinteNome->setFont(negrito);
    auto* rCpf = new QLabel(QStringLiteral("CPF:"), p);
    lblContribuinteCpf = new QLabel(p);
    lblContribuinteCpf->setObjectName(QStringLiteral("lblContribuinteCpf"));
    lblContribuinteCpf->setFont(negrito);
    cbbFiltroPorAno = new TMOFlatComboBox(p);
    cbbFiltroPorAno->setObjectName(QStringLiteral("cbbFiltroPorAno"));
    cbbFiltroPorAno->setMinimumWidth(130);
    // activated comes only from a choice made by the user, so a selection set by code, as
    // PreencherFiltro does, does not change the page shown.
    connect(cbbFiltroPorAno, &QComboBox::activated, this,
            [this](int i) { cbbFiltroPorAnoClick(i); });
    pnlIndicadores = new QWidget(p);
    pnlIndicadores->setObjectName(QStringLiteral("pnlIndicadores"));
    auto* li = new QHBoxLayout(pnlIndicadores);
    li->setContentsMargins(0, 0, 0, 0);
    btnMaisAcoes = new QToolButton(p);
    btnMaisAcoes->setObjectName(QStringLiteral("btnMaisAcoes"));
    btnMaisAcoes->setText(QStringLiteral("Mais Ações"));
    btnMaisAcoes->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btnMaisAcoes);
    actAgenda = menu->addAction(QStringLiteral("Agenda"), this, [this] { actAgendaExecute(); });
    actAgenda->setObjectName(QStringLiteral("actAgenda"));
    actAnotacoes =
        menu->addAction(QStringLiteral("Anotações"), this, [this] { actAnotacoesExecute(); });
    actAnotacoes->setObjectName(QStringLiteral("actAnotacoes"));
    actPendencias =
        menu->addAction(QStringLiteral("Pendências"), this, [this] { actPendenciasExecute(); });
    actPendencias->setObjectName(QStringLiteral("actPendencias"));
    btnMaisAcoes->setMenu(menu);
    l->addWidget(rNome);
    l->addWidget(lblContribuinteNome);
    l->addSpacing(16);
    l->addWidget(rCpf);
    l->addWidget(lblContribuinteCpf);
    l->addSpacing(16);
    l->addWidget(cbbFiltroPorAno);
    l->addWidget(btnMaisAcoes);
    l->addStretch(1);
    l->addWidget(pnlIndicadores);
    return p;
}

// Each page has two alternative contents in one layout: the "not found" panel built here and the
// analysis screen that CarregarAnalise adds later. The slot must be 0 to 4, as it indexes the
// three name tables and the member arrays.
QWidget* TfrmAnaliseCaixa::MontarPaginaAno(int slot)
{
    // Fixed object names by slot, not years: "tab2014" is the newest year's page whatever that
    // year is. The year the user sees comes from ExercicioSlot through the tab caption.
    static const char* const PAGINAS[] = {"tab2014", "tab2013", "tab2012", "tab2011", "tab2010"};
    static const char* const PAINEIS[] = {"Panel2", "Panel6", "Panel7", "Panel8", "Panel9"};
    static const char* const LINKS[] = {"lbCliqueAqui", "Label1", "Label11", "Label14", "Label16"};
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(PAGINAS[slot]));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    auto* painel = new QWidget(p);
    painel->setObjectName(QString::fromLatin1(PAINEIS[slot]));
    auto* lp = new QVBoxLayout(painel);
    lp->addStretch(1);
    auto* aviso = new QLabel(
        QStringLiteral("Não foi localizada a declaração desse contribuinte para esse ano base ou "
                       "não existe o programa DIRPF referente esse exercício instalado no "
                       "equipamento."),
        painel);
    aviso->setWordWrap(true);
    aviso->setAlignment(Qt::AlignCenter);
    auto* link = new QLabel(QStringLiteral("<a href=\"#\">Clique aqui</a> e informe o local de "
                                           "armazenamento das suas declarações para que o Fiscor "
                                           "busque as informações automaticamente."),
                            painel);
    link->setObjectName(QString::fromLatin1(LINKS[slot]));
    link->setWordWrap(true);
    link->setAlignment(Qt::AlignCenter);
    // The link's address leads nowhere. Activating it by mouse or keyboard only emits
    // linkActivated, which opens the file choice.
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(link, &QLabel::linkActivated, this, [this] { lbCliqueAquiClick(); });
    lp->addWidget(aviso);
    lp->addWidget(link);
    lp->addStretch(1);
    // Hidden until a load has looked for the declaration, so the page does not claim it is missing
    // while nothing has been searched yet.
    painel->hide();
    l->addWidget(painel);
    FPaginasAno[size_t(slot)] = p;
    FPaineisNaoEncontrado[size_t(slot)] = painel;
    return p;
}

// Builds a grid above its charts and gives both back through the reference parameters. The
// splitter is returned without a parent; the tab or layout the caller puts it in takes it over.
QSplitter* TfrmAnaliseCaixa::MontarGradeGraficos(QTableView*& grade, TGradeEvolucao& modelo,
                                                 const QString& nome, TGraficosEvolucao*& graficos)
{
    auto* divisor = new QSplitter(Qt::Vertical);
    divisor->setObjectName(QStringLiteral("spl") + nome);
    grade = new QTableView(divisor);
    grade->setObjectName(QStringLiteral("grd") + nome);
    // The view does not own its model. The models are members of the form and are refilled in
    // place, so this link is made once.
    grade->setModel(&modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(18);
    grade->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grade->setWordWrap(false);
    grade->viewport()->setProperty("ajustarColunas", true);
    grade->viewport()->installEventFilter(this);
    graficos = new TGraficosEvolucao(nome, divisor);
    divisor->addWidget(grade);
    divisor->addWidget(graficos);
    // Extra height goes to the charts, while the grid keeps the height given by
    // DefinirAlturaCaixa.
    divisor->setStretchFactor(0, 0);
    divisor->setStretchFactor(1, 1);
    divisor->setChildrenCollapsible(false);
    // splitterMoved comes from a drag and not from setSizes, so restoring the stored heights does
    // not write them back to the file. A drag refits the columns and stores the new heights.
    connect(divisor, &QSplitter::splitterMoved, this, [this] {
        AjustaGrids();
        AjustaGraficos();
    });
    return divisor;
}

// Builds the "by type" page for either kind: "R" for the rural assets, and a different value gives
// the declaration's own. The ticked list is on the left, its result on the right and two pies
// below. The same kind letter selects the widgets and data in the methods that refresh the page.
QSplitter* TfrmAnaliseCaixa::MontarPaginaTipos(const QString& tipo)
{
    const bool rural = tipo == QLatin1String("R");
    auto* divisor = new QSplitter(Qt::Vertical);
    divisor->setObjectName(rural ? QStringLiteral("pnSuperior01")
                                 : QStringLiteral("pnSuperior02"));
    divisor->setChildrenCollapsible(false);
    auto* superior = new QSplitter(Qt::Horizontal, divisor);
    auto* selecao = new QTableWidget(superior);
    selecao->setObjectName(rural ? QStringLiteral("grdTipo6") : QStringLiteral("grdTipo5"));
    selecao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    selecao->setSelectionMode(QAbstractItemView::NoSelection);
    selecao->verticalHeader()->hide();
    selecao->verticalHeader()->setDefaultSectionSize(18);
    // With this policy Qt builds the context menu from the actions added to the grid, so the mark
    // and unmark entries need no menu of their own.
    selecao->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* marcar = new QAction(QStringLiteral("Marcar todos"), selecao);
    auto* desmarcar = new QAction(QStringLiteral("Desmarcar todos"), selecao);
    connect(marcar, &QAction::triggered, this, [this, tipo] { CheckAll(tipo, true); });
    connect(desmarcar, &QAction::triggered, this, [this, tipo] { CheckAll(tipo, false); });
    selecao->addActions({marcar, desmarcar});
    // The kind is captured by value because the handler outlives this call's parameter. Only
    // column 0 holds check boxes, so changes in the other columns are ignored.
    connect(selecao, &QTableWidget::itemChanged, this, [this, tipo](QTableWidgetItem* item) {
        if (item->column() != 0)
            return;
        // The ticks go from the grid to the list first. AjustaGraficos then stores the list and
        // AtualizaSelecao computes from it, so either one run earlier would work with the ticks
        // from before the click.
        MarcasDaSelecao(tipo);
        AjustaGraficos();
        AtualizaSelecao(tipo);
    });
    auto* resultado = new QTableView(superior);
    resultado->setObjectName(rural ? QStringLiteral("grdTiposBensRurais")
                                   : QStringLiteral("grdTipo"));
    resultado->setModel(rural ? &FEvolucaoTiposRurais : &FEvolucaoTipos);
    resultado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultado->verticalHeader()->hide();
    resultado->verticalHeader()->setDefaultSectionSize(18);
    superior->addWidget(selecao);
    superior->addWidget(resultado);
    superior->setStretchFactor(0, 1);
    superior->setStretchFactor(1, 2);
    auto* graficos = new QWidget(divisor);
    graficos->setObjectName(rural ? QStringLiteral("pnGraficosRural")
                                  : QStringLiteral("pnGraficos"));
    auto* lg = new QHBoxLayout(graficos);
    lg->setContentsMargins(0, 0, 0, 0);
    auto* semDados = new QLabel(
        QStringLiteral("Não existem dados para serem mostrados nos gráficos."), graficos);
    semDados->setObjectName(rural ? QStringLiteral("lblSemDadosRural")
                                  : QStringLiteral("lblSemDados"));
    semDados->setAlignment(Qt::AlignCenter);
    semDados->setStyleSheet(QStringLiteral("color: #35B494; font: bold 10pt \"Arial\";"));
    auto* pizzaAno = new QChartView(new QChart, graficos);
    auto* pizzaGeral = new QChartView(new QChart, graficos);
    for (QChartView* v : {pizzaAno, pizzaGeral}) {
        v->setRenderHint(QPainter::Antialiasing);
        AplicarVisualEvolucao(v->chart());
    }
    lg->addWidget(semDados);
    lg->addWidget(pizzaAno);
    lg->addWidget(pizzaGeral);
    divisor->addWidget(superior);
    divisor->addWidget(graficos);
    divisor->setStretchFactor(1, 1);
    connect(divisor, &QSplitter::splitterMoved, this, [this] {
        AjustaGrids();
        AjustaGraficos();
    });
    // The widgets are kept in separate members for each kind. Both sets must exist before
    // AjustaGraficos or AjustePosicionamento runs, since these read the two pages together
    // whichever is showing.
    if (rural) {
        grdTipo6 = selecao;
        grdTiposBensRurais = resultado;
        pnGraficosRural = graficos;
        lblSemDadosTiposRurais = semDados;
        tcPizzaAnoAtualRural = pizzaAno;
        tcPizzaGeralRural = pizzaGeral;
        pnSuperior01 = divisor;
    } else {
        grdTipo5 = selecao;
        grdTipo = resultado;
        pnGraficos = graficos;
        lblSemDadosTipos = semDados;
        tcPizzaAnoAtual = pizzaAno;
        tcPizzaGeral = pizzaGeral;
        pnSuperior02 = divisor;
    }
    return divisor;
}

// Redraws the tick grid from the list in memory. Grid row i is list row i, which is the match
// MarcasDaSelecao relies on when it reads the ticks back, so the grid must not be sorted or
// filtered on its own.
void TfrmAnaliseCaixa::PreencherSelecao(const QString& tipo)
{
    const bool rural = tipo == QLatin1String("R");
    QTableWidget* g = rural ? grdTipo6 : grdTipo5;
    const QList<TLinhaSelecaoTipo>& linhas = rural ? FSelecaoTiposRurais : FSelecaoTipos;
    // Filling cells fires itemChanged. Without the block the handler would read a half-filled
    // grid, take the missing rows as unticked and store that.
    const QSignalBlocker b(g);
    g->clear();
    if (rural) {
        g->setColumnCount(2);
        g->setHorizontalHeaderLabels({QStringLiteral("Cod."), QStringLiteral("Descrição")});
        g->setColumnWidth(0, 50);
        g->setColumnWidth(1, 200);
    } else {
        g->setColumnCount(3);
        g->setHorizontalHeaderLabels(
            {QStringLiteral("Cod."), QStringLiteral("Grupo"), QStringLiteral("Descrição")});
        g->setColumnWidth(0, 40);
        g->setColumnWidth(1, 40);
        g->setColumnWidth(2, 240);
    }
    g->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const TLinhaSelecaoTipo& l = linhas.at(i);
        auto* codigo = new QTableWidgetItem(l.FCodigo);
        // A type without FTemCaixa stays readable but cannot be ticked. Its check state is not set
        // either, because setting one would make Qt draw a box.
        codigo->setFlags(l.FTemCaixa ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable
                                     : Qt::ItemIsEnabled);
        if (l.FTemCaixa)
            codigo->setCheckState(l.FMarcada ? Qt::Checked : Qt::Unchecked);
        g->setItem(i, 0, codigo);
        // The rural grid has no group column, so the description lands in column 1 there and in
        // column 2 in the other grid.
        int c = 1;
        if (!rural)
            g->setItem(i, c++, new QTableWidgetItem(l.FGrupo));
        g->setItem(i, c, new QTableWidgetItem(l.FDescricao));
    }
}

// The way back from PreencherSelecao: copies the grid's check boxes into the list. Rows without a
// box, or without an item yet, count as unticked, and the loop stops at the shorter of grid and
// list.
void TfrmAnaliseCaixa::MarcasDaSelecao(const QString& tipo)
{
    const bool rural = tipo == QLatin1String("R");
    QTableWidget* g = rural ? grdTipo6 : grdTipo5;
    QList<TLinhaSelecaoTipo>& linhas = rural ? FSelecaoTiposRurais : FSelecaoTipos;
    for (int i = 0; i < linhas.size() && i < g->rowCount(); ++i)
        linhas[i].FMarcada =
            linhas.at(i).FTemCaixa && g->item(i, 0) && g->item(i, 0)->checkState() == Qt::Checked;
}

// Loads the types of the five years, then lays the taxpayer's stored ticks over them. It fills
// only the left-hand list; AtualizaSelecao must follow to compute the result and the pies.
void TfrmAnaliseCaixa::CarregarTiposEvolPatrimonial()
{
    const auto tipos = evolucao_tipos::CarregarTiposEvolPatrimonial(FExercicio, Slots());
    if (!tipos.Ok())
        RegistrarLog(QStringLiteral("CarregarTiposEvolPatrimonial"), FCPF,
                     QStringLiteral("Erro : ") + tipos.Erro());
    // After a failure, already logged, the list is empty. The grid is then emptied too and does
    // not go on showing an earlier load.
    FTipos = tipos.ValorOu({});
    // This taxpayer's stored ticks.
    const TRDadosPosGraficos d = LerConfigGraficos();
    // Starts with all marks at zero, so a position the stored array does not cover counts as
    // unticked. The marks go by row position, as AjustaGraficos writes them.
    TMarcasTipos marcas{};
    std::copy(d.DT_Item.begin(), d.DT_Item.end(), marcas.begin());
    FSelecaoTipos = evolucao_tipos::SelecaoTipos(FTipos, marcas);
    PreencherSelecao(QStringLiteral("T"));
}

// The rural counterpart. Here the types and the selection come from one call, which takes the wish
// to tick everything along with the stored ticks. A failure is logged and leaves an empty list.
void TfrmAnaliseCaixa::CarregarTiposRuraisEvolPatrimonial(bool marcar)
{
    const TRDadosPosGraficos d = LerConfigGraficos();
    TMarcasTipos marcas{};
    std::copy(d.RT_Item.begin(), d.RT_Item.end(), marcas.begin());
    const auto selecao = evolucao_tipos::SelecaoTiposRurais(FExercicio, Slots(), marcar, marcas);
    if (!selecao.Ok())
        RegistrarLog(QStringLiteral("CarregarTiposRuraisEvolPatrimonial"), FCPF,
                     QStringLiteral("Erro : ") + selecao.Erro());
    FSelecaoTiposRurais = selecao.ValorOu({});
    PreencherSelecao(QStringLiteral("R"));
}

// Recomputes the result grid and the pies from the list in memory, not from the check boxes. After
// a click, MarcasDaSelecao must therefore have run already.
void TfrmAnaliseCaixa::AtualizaSelecao(const QString& tipo)
{
    const bool rural = tipo == QLatin1String("R");
    TEvolucaoTipos& g = rural ? FEvolucaoTiposRurais : FEvolucaoTipos;
    g.Carregar(FExercicio, Slots(), AnosEvolucao(FExercicio, FEncontrado),
               rural ? FSelecaoTiposRurais : FSelecaoTipos);
    AplicarLarguras(rural ? grdTiposBensRurais : grdTipo, g);
    CarregarGraficoTipo(tipo);
    // Runs after AplicarLarguras and sets the description and year columns again for the room
    // available, so the model's own widths give way to these.
    AjustePosicionamento();
}

// Draws two pies from the result grid: the first compares the types, the second the totals of the
// years. With no data both charts are hidden and the label takes their place. AtualizaSelecao must
// have loaded the grid before.
void TfrmAnaliseCaixa::CarregarGraficoTipo(const QString& tipo)
{
    const bool rural = tipo == QLatin1String("R");
    const TEvolucaoTipos& g = rural ? FEvolucaoTiposRurais : FEvolucaoTipos;
    QChartView* ano = rural ? tcPizzaAnoAtualRural : tcPizzaAnoAtual;
    QChartView* geral = rural ? tcPizzaGeralRural : tcPizzaGeral;
    QLabel* semDados = rural ? lblSemDadosTiposRurais : lblSemDadosTipos;
    const bool vazio = g.SemDados();
    semDados->setVisible(vazio);
    ano->setVisible(!vazio);
    geral->setVisible(!vazio);
    if (vazio)
        return;
    // Qt deletes the old series here, and the chart takes ownership of each one added. No pointer
    // to a series may be kept between two calls.
    ano->chart()->removeAllSeries();
    DefinirTituloEvolucao(ano->chart(), g.TituloPizzaTipos());
    auto* tipos = new QPieSeries;
    const QStringList rotulos = g.RotulosPizzaTipos();
    const QList<double> valores = g.ValoresPizzaTipos();
    for (int i = 0; i < rotulos.size(); ++i) {
        // A pie has no negative slices, so each is drawn by its size alone: values of -300 and 100
        // give slices of 75% and 25%.
        QPieSlice* f = tipos->append(rotulos.at(i), std::abs(valores.at(i)));
        // The colours start again when there are more types than colours.
        f->setColor(TEvolucaoTipos::CoresTipos().at(i % TEvolucaoTipos::CoresTipos().size()));
    }
    ano->chart()->addSeries(tipos);
    geral->chart()->removeAllSeries();
    DefinirTituloEvolucao(geral->chart(), g.TituloPizzaGeral());
    auto* anos = new QPieSeries;
    // The last row holds the totals. Linhas() counts the heading as row 0, so the last one is
    // Linhas() - 1.
    const QList<double> totais = g.ValoresGrafico(g.Linhas() - 1);
    for (int k = 0; k < totais.size(); ++k) {
        // Row 0 of the grid is the heading, and column 0 holds the row captions. Total k therefore
        // takes its label from column k + 1.
        QPieSlice* f = anos->append(g.Celula(0, k + 1), std::abs(totais.at(k)));
        // Unlike the type colours this index does not wrap, so there must be a colour for each
        // year the grid returns.
        f->setColor(TGraficosEvolucao::CoresAnos().at(k));
    }
    geral->chart()->addSeries(anos);
}

// Ticks or unticks the whole kind in both places: the list in memory, where only types with a box
// can be ticked, and the taxpayer's file.
void TfrmAnaliseCaixa::CheckAll(const QString& tipo, bool marcar)
{
    const bool rural = tipo == QLatin1String("R");
    QList<TLinhaSelecaoTipo>& linhas = rural ? FSelecaoTiposRurais : FSelecaoTipos;
    for (TLinhaSelecaoTipo& l : linhas)
        l.FMarcada = marcar && l.FTemCaixa;
    // All 100 stored ticks of the kind, whatever the grid holds.
    const ResultadoSimples r = AlterarConfigGraficosContrib(
        FExercicio.Pasta(), FCPF, [rural, marcar](TRDadosPosGraficos& d) {
            (rural ? d.RT_Item : d.DT_Item).fill(marcar ? 1 : 0);
        });
    if (!r.Ok())
        RegistrarLog(QStringLiteral("CheckAll"), FCPF, QStringLiteral("Erro : ") + r.Erro());
    // The grid is redrawn with its signals blocked, so the result is computed once by the next
    // call and not once for each row.
    PreencherSelecao(tipo);
    AtualizaSelecao(tipo);
    // Stores the list over the block fill above. With 12 rows, 3 of them without a box, "mark all"
    // ends with those 3 at 0, the other 9 at 1 and positions 13 to 100 still at 1.
    AjustaGraficos();
}

QWidget* TfrmAnaliseCaixa::MontarEvolucaoCaixa()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet2"));
    auto* l = new QVBoxLayout(p);
    chkExcluirLinhasZeradas = new QCheckBox(QStringLiteral("Excluir linhas zeradas"), p);
    chkExcluirLinhasZeradas->setObjectName(QStringLiteral("chkExcluirLinhasZeradas"));
    // clicked answers the user only, not a state set by code. The false keeps the column widths
    // and box heights, as only the rows change.
    connect(chkExcluirLinhasZeradas, &QCheckBox::clicked, this,
            [this] { CarregarEvolucaoAnalise(false); });
    // The report buttons share the check box's row.
    auto* linha = new QHBoxLayout;
    linha->addWidget(chkExcluirLinhasZeradas);
    linha->addWidget(MontarBotoesEvolucao(1), 1);
    l->addLayout(linha);
    brdGrid01 = MontarGradeGraficos(grdEvolucaoAnalise, FEvolucaoCaixa,
                                    QStringLiteral("EvolucaoAnalise"), FGraficosCaixa);
    l->addWidget(brdGrid01, 1);
    // Grid rows count from 0 and leave out the heading, while the evolution tables count the
    // heading as row 0. The first row on screen is thus table row 1; the other evolution grids do
    // the same.
    connect(grdEvolucaoAnalise, &QTableView::clicked, this,
            [this](const QModelIndex& i) { AtualizarGraficoAnalise(i.row() + 1); });
    return p;
}

// Two books, one inside the other: "Declaração" and "Rural" outside, each with a "Geral" evolution
// page and a "Tipo" page. The widgets behind them are stored in members because the sizing methods
// address all of them at once.
QWidget* TfrmAnaliseCaixa::MontarEvolucaoPatrimonial()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSheet1"));
    auto* l = new QVBoxLayout(p);
    pagEvolPatrimonial = new QTabWidget(p);
    pagEvolPatrimonial->setObjectName(QStringLiteral("pagEvolPatrimonial"));
    l->addWidget(pagEvolPatrimonial);
    pagEvolPatrimonial->setCornerWidget(MontarBotoesEvolucao(0), Qt::TopRightCorner);
    brdSuperior03 =
        MontarGradeGraficos(grdEvolucaoPatrimonial, FEvolucaoPatrimonial,
                            QStringLiteral("EvolucaoPatrimonial"), FGraficosPatrimonio);
    pagDeclaracoes = new QTabWidget;
    pagDeclaracoes->setObjectName(QStringLiteral("pagDeclaracoes"));
    pagDeclaracoes->addTab(brdSuperior03, QStringLiteral("Geral"));
    pagDeclaracoes->addTab(MontarPaginaTipos(QStringLiteral("T")), QStringLiteral("Tipo"));
    pagEvolPatrimonial->addTab(pagDeclaracoes, QStringLiteral("Declaração"));
    connect(grdEvolucaoPatrimonial, &QTableView::clicked, this,
            [this](const QModelIndex& i) { AtualizarGrafico(i.row() + 1); });
    brdSuperior04 =
        MontarGradeGraficos(grdEvolucaoPatrimonialAtivRural, FEvolucaoAtivRural,
                            QStringLiteral("EvolucaoPatrimonialAtivRural"), FGraficosAtivRural);
    pagRuralGeral = new QTabWidget;
    pagRuralGeral->setObjectName(QStringLiteral("pagRuralGeral"));
    pagRuralGeral->addTab(brdSuperior04, QStringLiteral("Geral"));
    pagRuralGeral->addTab(MontarPaginaTipos(QStringLiteral("R")), QStringLiteral("Tipo"));
    pagEvolPatrimonial->addTab(pagRuralGeral, QStringLiteral("Rural"));
    connect(grdEvolucaoPatrimonialAtivRural, &QTableView::clicked, this,
            [this](const QModelIndex& i) { AtualizarGraficoAtivRural(i.row() + 1); });
    // Connected once the tabs are in, because the first addTab emits currentChanged. At that
    // moment the splitters of the cash and rural activity pages, which AjustaGraficos reads, have
    // not been built.
    connect(pagDeclaracoes, &QTabWidget::currentChanged, this, [this] {
        AjustaGrids();
        AjustaGraficos();
        AtualizaSelecao(QStringLiteral("T"));
    });
    connect(pagRuralGeral, &QTabWidget::currentChanged, this,
            [this] { AtualizaSelecao(QStringLiteral("R")); });
    return p;
}

QWidget* TfrmAnaliseCaixa::MontarEvolucaoRural()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tabEvolPatrAtivRural"));
    auto* l = new QVBoxLayout(p);
    pagRural = new QTabWidget(p);
    pagRural->setObjectName(QStringLiteral("pagRural"));
    l->addWidget(pagRural);
    pagRural->setCornerWidget(MontarBotoesEvolucao(2), Qt::TopRightCorner);
    // Take care with the names: brdGrid06_1 is the Brazil box and brdGrid06 the one for abroad.
    // The stored heights and the column sizing follow the same pairing.
    brdGrid06_1 =
        MontarGradeGraficos(grdEvolPatrAtivRuralBrasil, FRuralBrasil,
                            QStringLiteral("EvolPatrAtivRuralBrasil"), FGraficosRuralBrasil);
    pagRural->addTab(brdGrid06_1, QStringLiteral("Brasil"));
    brdGrid06 =
        MontarGradeGraficos(grdEvolPatrAtivRuralExterior, FRuralExterior,
                            QStringLiteral("EvolPatrAtivRuralExterior"), FGraficosRuralExterior);
    pagRural->addTab(brdGrid06, QStringLiteral("Exterior"));
    connect(grdEvolPatrAtivRuralBrasil, &QTableView::clicked, this,
            [this](const QModelIndex& i) { AtualizarGraficoEvolPatrAtivRuralBR(i.row() + 1); });
    connect(grdEvolPatrAtivRuralExterior, &QTableView::clicked, this,
            [this](const QModelIndex& i) { AtualizarGraficoEvolPatrAtivRuralEX(i.row() + 1); });
    return p;
}

// Offers five exercises below a heading item. With the current program found, workspace exercise
// 2024 and next exercise 2025, the list is 2024 to 2020; without it, and outside preparation, it
// is 2023 to 2019. These are exercises, while the tab captions show base years.
void TfrmAnaliseCaixa::PreencherFiltro()
{
    const int y = (FEncontrado || FExercicio.Preparacao() ? FExercicio.ProximoExercicio()
                                                          : FExercicio.Exercicio())
                      .toInt();
    const QSignalBlocker b(cbbFiltroPorAno);
    cbbFiltroPorAno->clear();
    cbbFiltroPorAno->addItem(QStringLiteral("Filtrar por ano"));
    for (int i = 1; i <= 5; ++i)
        cbbFiltroPorAno->addItem(QString::number(y - i));
    // Index 0 is the heading, so the newest year is item 1.
    cbbFiltroPorAno->setCurrentIndex(1);
}

// The year pages count from 0 and the filter's years from 1. The heading and item 1 both lead to
// the first page, and item 5 leads to page 4.
void TfrmAnaliseCaixa::cbbFiltroPorAnoClick(int indice)
{
    FAnoExibicao = static_cast<TAnoExibicao>(std::clamp(indice - 1, 0, 4));
    AjustaAbas();
}

// Shows one year page and at most one office tab, from the two state fields. The evolution tabs
// are left alone. Callers set the field first and call this afterwards.
void TfrmAnaliseCaixa::AjustaAbas()
{
    const int ano = static_cast<int>(FAnoExibicao);
    for (int s = 0; s < 5; ++s)
        PageControl2->setTabVisible(s, s == ano);
    // Each call goes back to the year page. A caller that wants an office tab in front has to
    // select it afterwards.
    PageControl2->setCurrentIndex(ano);
    QWidget* mostrar = nullptr;
    switch (FAbaExibicao) {
    case TAbaExibicao::beNenhum: break;
    case TAbaExibicao::beAgenda: mostrar = tabAgenda; break;
    case TAbaExibicao::beAnotacoes: mostrar = TabSheet9; break;
    case TAbaExibicao::bePendencia: mostrar = tabPendencias; break;
    default: return;   // the other values belong to the analysis screen
    }
    // With no office tab chosen, mostrar is null, matches none of the three and hides them all.
    for (QWidget* aba : {tabAgenda, TabSheet9, tabPendencias})
        PageControl2->setTabVisible(PageControl2->indexOf(aba), aba == mostrar);
}

void TfrmAnaliseCaixa::actAgendaExecute()
{
    // The choice is kept, so the tab stays visible when the user later picks another year in the
    // filter, although the year page then comes to the front.
    FAbaExibicao = TAbaExibicao::beAgenda;
    AjustaAbas();
    // Must follow AjustaAbas, which makes this tab visible and also moves the selection to the
    // year page.
    PageControl2->setCurrentWidget(tabAgenda);
    tabAgenda->setFocus();
}

void TfrmAnaliseCaixa::actAnotacoesExecute()
{
    FAbaExibicao = TAbaExibicao::beAnotacoes;
    AjustaAbas();
    PageControl2->setCurrentWidget(TabSheet9);
    TabSheet9->setFocus();
}

// Reached from the menu and also from the indicator panel, which receives this action as its
// callback.
void TfrmAnaliseCaixa::actPendenciasExecute()
{
    FAbaExibicao = TAbaExibicao::bePendencia;
    AjustaAbas();
    PageControl2->setCurrentWidget(tabPendencias);
    tabPendencias->setFocus();
}

// Captions and sizes are refreshed on each show, but the declarations load only on the first one.
void TfrmAnaliseCaixa::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    for (int s = 0; s < 5; ++s)
        PageControl2->setTabText(s, AnoMenos(ExercicioSlot(s), 1));
    AjustePosicionamento();
    // This taxpayer's heights from the first show.
    CarregaConfigGraficos();
    if (!FCarregada) {
        // Set before the timer is queued, so a second show that comes before it fires does not
        // queue another load. The timer is tied to the form and dies with it.
        FCarregada = true;
        // After the first show, as the openers do: the window is on screen while it loads.
        QTimer::singleShot(0, this, [this] { CarregarDeclaracoes(); });
    }
}

void TfrmAnaliseCaixa::resizeEvent(QResizeEvent* e)
{
    TfrmMOFormBase::resizeEvent(e);
    // First the equal widths, then the five-column layout over them. In the opposite order the
    // equal widths would replace the final ones.
    AjustaGrids();
    AjustePosicionamento();
}

// Gives the upper pane the wanted height and the rest to the lower one, with at least 1 pixel left
// over. Panes of 300 and 200 with a height of 180 become 180 and 320; with a height of 600 the
// request is 600 and 1.
void TfrmAnaliseCaixa::DefinirAlturaCaixa(QSplitter* divisor, int altura)
{
    const QList<int> t = divisor->sizes();
    const int total = std::max(t.value(0) + t.value(1), altura + 1);
    divisor->setSizes({altura, std::max(1, total - altura)});
}

// Returns the settings even when the read fails, after logging it, so callers need no error path.
// The log names CarregaConfigGraficos also when the call came from one of the two type loaders.
TRDadosPosGraficos TfrmAnaliseCaixa::LerConfigGraficos() const
{
    TRDadosPosGraficos d;
    const ResultadoSimples r = GetConfigGraficos(FExercicio.Pasta(), QStringLiteral("C"), FCPF, d);
    if (!r)
        RegistrarLog(QStringLiteral("CarregaConfigGraficos"), FCPF,
                     QStringLiteral("Erro : ") + r.Erro());
    return d;
}

void TfrmAnaliseCaixa::CarregaConfigGraficos()
{
    // Only this taxpayer's own file (an unknown CPF reads the defaults).
    const TRDadosPosGraficos d = LerConfigGraficos();
    // These seven pairs of splitter and field must match those in AjustaGraficos. A pair changed
    // in one place only would restore one box with another's height.
    DefinirAlturaCaixa(brdSuperior03, d.PosEvolPatr_Decl_Geral);
    DefinirAlturaCaixa(brdSuperior04, d.PosEvolPatr_Rural_Geral);
    DefinirAlturaCaixa(brdGrid01, d.PosEvolSldCaixa);
    DefinirAlturaCaixa(brdGrid06_1, d.PosEvolAtvRuralBrasil);
    DefinirAlturaCaixa(brdGrid06, d.PosEvolAtvRuralExterior);
    DefinirAlturaCaixa(pnSuperior02, d.PosEvolPatr_Decl_Tipo);
    DefinirAlturaCaixa(pnSuperior01, d.PosEvolPatr_Rural_Tipo);
}

// Saves the current heights and ticks for this taxpayer by changing the stored record in place. It
// writes both kinds of ticks each time, so both lists in memory must be up to date when it is
// called.
void TfrmAnaliseCaixa::AjustaGraficos()
{
    // This taxpayer's file as it stands, with this form's groups only: the analysis screens'
    // groups stay as they stored them.
    const ResultadoSimples r =
        AlterarConfigGraficosContrib(FExercicio.Pasta(), FCPF, [this](TRDadosPosGraficos& d) {
            d.PosEvolPatr_Decl_Geral = brdSuperior03->sizes().value(0);
            d.PosEvolPatr_Rural_Geral = brdSuperior04->sizes().value(0);
            d.PosEvolSldCaixa = brdGrid01->sizes().value(0);
            d.PosEvolAtvRuralBrasil = brdGrid06_1->sizes().value(0);
            d.PosEvolAtvRuralExterior = brdGrid06->sizes().value(0);
            d.PosEvolPatr_Decl_Tipo = pnSuperior02->sizes().value(0);
            d.PosEvolPatr_Rural_Tipo = pnSuperior01->sizes().value(0);
            // Ticks by row position, rows 1 to 100; rows past a grid's end keep their values.
            for (int i = 0; i < FSelecaoTipos.size() && i < 100; ++i)
                d.DT_Item[size_t(i)] = FSelecaoTipos.at(i).FMarcada ? 1 : 0;
            for (int i = 0; i < FSelecaoTiposRurais.size() && i < 100; ++i)
                d.RT_Item[size_t(i)] = FSelecaoTiposRurais.at(i).FMarcada ? 1 : 0;
        });
    // A failed write goes to the log only. The layout on screen stays as the user left it.
    if (!r.Ok())
        RegistrarLog(QStringLiteral("AjustaGraficos"), FCPF, QStringLiteral("Erro : ") + r.Erro());
}

// Spreads the columns of six grids over their visible width. The rural type grid is not among
// them; AjustePosicionamento sizes that one.
void TfrmAnaliseCaixa::AjustaGrids()
{
    const auto aplicar = [](QTableView* g, int modo) {
        // The viewport leaves out the frame and the scroll bar, so the widths are shared out of
        // the room the columns really have.
        const QList<int> l =
            EquiSizeColumns(g->viewport()->width(), g->model()->columnCount(), modo);
        for (int c = 0; c < l.size(); ++c)
            g->setColumnWidth(c, l.at(c));
    };
    aplicar(grdEvolucaoPatrimonial, 2);
    aplicar(grdTipo, 1);
    aplicar(grdEvolucaoPatrimonialAtivRural, 1);
    aplicar(grdEvolucaoAnalise, 1);
    aplicar(grdEvolPatrAtivRuralBrasil, 1);
    aplicar(grdEvolPatrAtivRuralExterior, 1);
}

namespace {

// The box's width less what its frame and scroll bar take (the rule keeps 14 pixels for them;
// Qt's are wider), so the five columns and the caption fill the grid exactly.
void CincoColunas(QTableView* g, int largura, int divisor)
{
    // Adds the 14 pixels that the rule will take off again. With a box of 820 and a viewport of
    // 786, util is 800 and the rule works with 786. The box's own width is the upper limit.
    const int util = std::min(largura, g->viewport()->width() + 14);
    const QList<int> l = LargurasCincoColunas(util, divisor);
    for (int c = 0; c < l.size(); ++c)
        g->setColumnWidth(c, l.at(c));
}

}   // namespace

void TfrmAnaliseCaixa::AjustarColunasEvolucoes()
{
    CincoColunas(grdEvolucaoPatrimonial, brdSuperior03->width(), 7);
    CincoColunas(grdEvolucaoPatrimonialAtivRural, brdSuperior04->width(), 7);
    // A fifth of the width for each year would leave the description no room at all (its
    // width would come out negative): the balance grid shares its width as the assets' does.
    CincoColunas(grdEvolucaoAnalise, brdGrid01->width(), 7);
    // The divisor sets each year's share. With 7 the five years take about five sevenths of the
    // width; with 8 they take less, and these two grids keep more for the description.
    CincoColunas(grdEvolPatrAtivRuralBrasil, brdGrid06_1->width(), 8);
    CincoColunas(grdEvolPatrAtivRuralExterior, brdGrid06->width(), 8);
}

// Lays out columns, pie widths and three box heights from the current sizes and row counts. It
// stores nothing, so it can run on each resize, show or page change.
void TfrmAnaliseCaixa::AjustePosicionamento()
{
    const auto colunas = CincoColunas;
    {
        // A fixed description column and a seventh of the grid for each year: at a width of 1050
        // that is 200 plus five times 150, or 950 in all.
        const int v = grdTipo->width() / 7;
        grdTipo->setColumnWidth(0, 200);
        for (int c = 1; c <= 5; ++c)
            grdTipo->setColumnWidth(c, v);
    }
    colunas(grdTiposBensRurais, grdTiposBensRurais->width(), 7);
    for (QChartView* v : {tcPizzaAnoAtual, tcPizzaGeral})
        v->setFixedWidth(LarguraPizza(pnGraficos->width()));
    for (QChartView* v : {tcPizzaAnoAtualRural, tcPizzaGeralRural})
        v->setFixedWidth(LarguraPizza(pnGraficosRural->width()));
    AjustarColunasEvolucoes();
    // These three boxes are fitted to the number of rows loaded, so the call has to come after
    // their grids are filled. The boxes on the assets page are not touched here.
    DefinirAlturaCaixa(brdGrid01, AlturaCaixaGrade(FEvolucaoCaixa.Linhas()));
    DefinirAlturaCaixa(brdGrid06_1, AlturaCaixaGrade(FRuralBrasil.Linhas()));
    DefinirAlturaCaixa(brdGrid06, AlturaCaixaGrade(FRuralExterior.Linhas()));
}

// Gives the evolutions the five years as columns from oldest to newest, the reverse of the slots:
// column 0 takes slot 4 and column 4 takes slot 0. The pointers are only lent; the form keeps the
// objects.
TSlotsEvolucao TfrmAnaliseCaixa::Slots() const
{
    TSlotsEvolucao r;
    for (size_t c = 0; c < 5; ++c) {
        const size_t s = 4 - c;   // column 1 is the oldest slot
        r[c].FAnalise = FAnalises[s].get();
        r[c].FDeclaracao = FDeclaracoes[s].get();
        // The newest slot counts as linked even when no declaration was found, because
        // CarregarAnalise gives its analysis the empty declaration in that case. The two
        // conditions must stay alike.
        r[c].FVinculada = FEncontrados[s] || s == 0;
    }
    return r;
}

// Loads everything the workspace shows. The analyses come first because the evolutions read them
// through Slots(), and each grid is filled before its row is selected or charted. An exception
// ends the sequence at that step, leaving the later pages as they were.
void TfrmAnaliseCaixa::CarregarDeclaracoes()
{
    // Also set here, so that a load asked for before the first show is not repeated by showEvent.
    FCarregada = true;
    // Changed before each part and captured by reference in falhou, so the log names the part that
    // was running when the error came.
    QString passo = QStringLiteral("00");
    // The sequence fails silently for the user; the step and the error go to the day's log.
    auto falhou = [&](const QString& erro) {
        RegistrarLog(ROTINA, ROTINA + QStringLiteral(" - Passo : ") + passo,
                     QStringLiteral("Erro : ") + erro);
    };
    try {
        passo = QStringLiteral("01");
        for (int s = 0; s < 5; ++s)
            CarregarAnalise(s);
        passo = QStringLiteral("02");
        CarregarDadosContribuinte();
        // The step codes are labels and not a counter: the run goes 01, 02, 30, 31, 32, 03, 06 and
        // so on. Search for the code itself when reading a log.
        passo = QStringLiteral("30");
        CarregarAnotacao();
        passo = QStringLiteral("31");
        ConfigurarGrideFaturamento();
        CarregarFaturamento();
        passo = QStringLiteral("32");
        CarregarAbasEscritorio();
        passo = QStringLiteral("03");
        CarregarEvolucaoPatrimonial();
        SelecionarLinhas(grdEvolucaoPatrimonial, TEvolucaoPatrimonial::LINHA_VARIACAO, 6);
        passo = QStringLiteral("06");
        AtualizarGrafico(TEvolucaoPatrimonial::LINHA_VARIACAO);
        passo = QStringLiteral("07");
        CarregarEvolucaoPatrimonialAtivRural();
        SelecionarLinhas(grdEvolucaoPatrimonialAtivRural, 1, 6);
        passo = QStringLiteral("10");
        AtualizarGraficoAtivRural(1);
        passo = QStringLiteral("11");
        const TSlotsEvolucao colunas = Slots();
        // This grid reports trouble as text and not by an exception, so the error is logged and
        // the remaining steps still run.
        const QString erro =
            FEvolucaoCaixa.Carregar(colunas, AnosEvolucao(FExercicio, FEncontrado), true,
                                    chkExcluirLinhasZeradas->isChecked());
        AplicarLarguras(grdEvolucaoAnalise, FEvolucaoCaixa);
        if (!erro.isEmpty())
            falhou(erro);
        passo = QStringLiteral("12");
        SelecionarLinhas(grdEvolucaoAnalise, TEvolucaoCaixa::LINHA_SALDO, 5);
        passo = QStringLiteral("13");
        AtualizarGraficoAnalise(TEvolucaoCaixa::LINHA_SALDO);
        passo = QStringLiteral("14");
        CarregarEvolucaoPatrimAtivRural();
        passo = QStringLiteral("15");
        // Table rows 9 here and 8 for abroad are the charts' starting rows. AtualizarEvolucoes
        // uses the same two numbers when a grid has no current row, so they must be changed
        // together.
        AtualizarGraficoEvolPatrAtivRuralBR(9);
        SelecionarLinhas(grdEvolPatrAtivRuralBrasil, 9, 6);
        passo = QStringLiteral("17");
        AtualizarGraficoEvolPatrAtivRuralEX(8);
        SelecionarLinhas(grdEvolPatrAtivRuralExterior, 8, 6);
        passo = QStringLiteral("22");
        // The list of types has to be filled before AtualizaSelecao can compute from it.
        CarregarTiposEvolPatrimonial();
        passo = QStringLiteral("24");
        AtualizaSelecao(QStringLiteral("T"));
        passo = QStringLiteral("26");
        // Every rural type starts ticked, whatever was stored.
        CarregarTiposRuraisEvolPatrimonial(true);
        passo = QStringLiteral("28");
        AtualizaSelecao(QStringLiteral("R"));
        // Repeated at the end because the box heights depend on row counts known only now.
        AjustePosicionamento();
    } catch (const std::exception& e) {
        falhou(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        falhou(QStringLiteral("erro desconhecido"));
    }
}

// Loads one year from scratch: drops its old screen, clears and rereads the declaration, links the
// analysis, then shows either a new screen or the "not found" panel. It can be run again for the
// same slot.
void TfrmAnaliseCaixa::CarregarAnalise(int slot)
{
    const size_t s = size_t(slot);
    // Qt stacks override cursors, and the matching restore is the last line. A return added in
    // between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString exercicio = ExercicioSlot(slot);
    // A reload starts the page afresh: the earlier run's screen goes.
    if (FTelas[s]) {
        // Closed before being deleted, so its close handling runs, and removed before the
        // declaration it reads is cleared.
        FTelas[s]->close();
        delete FTelas[s];
        FTelas[s] = nullptr;
    }
    // Cleared and not replaced, because the analysis holds a pointer to this same object.
    FDeclaracoes[s]->LimparDados();
    // An interrupted unification or separation of this taxpayer is finished or put back before
    // the declaration is read.
    if (exercicio == FExercicio.Exercicio()) {
        // Done only for the workspace's own exercise. At most one slot has it, so a full load
        // resumes the operations once at most.
        const QStringList retomadas = ServicosSimulacao(FExercicio)->RetomarOperacoes({FCPF});
        if (!retomadas.isEmpty())
            MostrarAviso(retomadas.join(QLatin1Char('\n')));
    }
    const QString arquivo = BuscaDiretorioXML(FExercicio.AnoTrabalho(), exercicio, FCPF, false);
    // The three tests run in order and stop at the first failure, so an empty or missing path is
    // not opened. CarregarXml answers 0 when it succeeds.
    FEncontrados[s] = !arquivo.isEmpty() && QFileInfo::exists(arquivo)
                      && FDeclaracoes[s]->CarregarXml(arquivo) == 0;
    FAnalises[s]->FAno = exercicio;
    // Slot 0 is linked even to an empty declaration, in step with FVinculada in Slots(). The
    // result is not used here.
    if (FEncontrados[s] || slot == 0)
        (void)FAnalises[s]->SetDeclaracao(FDeclaracoes[s].get());
    FPaineisNaoEncontrado[s]->setVisible(!FEncontrados[s]);
    if (FEncontrados[s]) {
        auto* tela = new TfrmAnalise(FExercicio, FPaginasAno[s]);
        // Makes the form a plain child of the page and not a window of its own. Changing the flags
        // hides a widget, so it needs the show() further down.
        tela->setWindowFlags(Qt::Widget);
        // For exercise 2024 the screen gets base year 2023, and 2022 as the year before. All of
        // these values are set before show(), because the first show runs the screen's opening
        // sequence.
        tela->FAnoBase = AnoMenos(exercicio, 1);
        tela->FExercicio = exercicio;
        tela->FAnoAnterior = AnoMenos(exercicio, 2);
        tela->FValorHonorario = TotalHonorario();
        tela->DefinirDeclaracao(FDeclaracoes[s].get());
        tela->DefinirAnfitriao(this);
        tela->DefinirJanela(FJanela);
        TParametros parametros(FExercicio);
        // If the office's parameters cannot be read, the screen opens without the office's name
        // and logo.
        if (parametros.Carregar(QString()).Ok()) {
            tela->FNomeEmpresa = parametros.FEscritorio.FNome;
            tela->FCaminhoLogo = parametros.FEscritorio.FArquivoLogo;
        }
        FPaginasAno[s]->layout()->addWidget(tela);
        FTelas[s] = tela;
        if (lAbreBens)
            tela->actBensExecute();
        tela->show();
    }
    QApplication::restoreOverrideCursor();
}

// Copies the declarations the user picks for this taxpayer and returns false only when one is
// refused. Files copied before the refusal stay copied. Cancelling the dialog gives an empty list
// and returns true, so the caller reloads then as well.
bool TfrmAnaliseCaixa::SelecionaArquivosXML()
{
    QString inicial =
        ConfiguracoesMaquina()
            .Ler(QStringLiteral("SOFTWARE/Tarvel/TvFiscor"), QStringLiteral("PastaProgramasRFB"))
            .value_or(QString())
            .trimmed();
    const QStringList arquivos =
        Dialogos().EscolherArquivos(QStringLiteral("Selecione o arquivo XML correspondente"),
                                    inicial, QStringLiteral("Arquivo XML (*.xml)"));
    // The caption of the tab in front, which for a year page is the base year and not the
    // exercise.
    const QString anoAba = PageControl2->tabText(PageControl2->currentIndex());
    for (const QString& arquivo : arquivos) {
        const TCopiaDeclaracao c = CopiarDeclaracaoEscolhida(FExercicio, arquivo, FCPF, anoAba);
        switch (c.FSituacao) {
        case TCopiaDeclaracao::ESituacao::Copiada: break;
        // A file that does not exist is only reported; the loop goes on to the next one.
        case TCopiaDeclaracao::ESituacao::Inexistente: MostrarInformacao(c.FMensagem); break;
        case TCopiaDeclaracao::ESituacao::Recusada:
            // The files after a refused one are not looked at, and nothing is reloaded.
            MostrarErro(c.FMensagem);
            return false;
        }
    }
    return true;
}

void TfrmAnaliseCaixa::lbCliqueAquiClick()
{
    if (!SelecionaArquivosXML())
        return;
    // The analyses get the current options before the reload, so the new figures are computed with
    // them.
    AtualizarParametros();
    FDeclaracoes[0]->LimparDados();
    CarregarDeclaracoes();
    // The fee record follows the screen created last.
    for (int s = 4; s >= 0; --s) {
        if (FTelas[size_t(s)]) {
            FTelas[size_t(s)]->GerarAtualizarRegistroHonorario();
            break;
        }
    }
}

void TfrmAnaliseCaixa::CarregarDadosContribuinte()
{
    // The registry record's name and CPF; a taxpayer not registered shows the tax program's
    // name for him and the workspace's CPF.
    TContribuinte registro(FExercicio);
    const Resultado<QString> id = registro.PesquisarCpf(FCPF);
    // A search that works but returns an empty id means the taxpayer is not registered, and a
    // failed search is treated the same way.
    const bool registrado = id.Ok() && !id.Valor().isEmpty();
    lblContribuinteNome->setText(registrado ? registro.FNome
                                            : TfrmAnalise::getNomeContribuinte(FExercicio, FCPF));
    lblContribuinteCpf->setText(registrado && !registro.FCpf.isEmpty() ? registro.FCpf : FCPF);
    // Each run builds a new indicator panel; the earlier one goes.
    delete fIndicadores;
    // The service may return no panel; the area then stays empty. The callback lets the panel open
    // the pending items tab.
    fIndicadores = ServicosAreaTrabalho().CriarIndicadores(FExercicio, FCPF, pnlIndicadores,
                                                           [this] { actPendenciasExecute(); });
    if (fIndicadores) {
        pnlIndicadores->layout()->addWidget(fIndicadores);
        fIndicadores->show();
    }
}

// Sets only as many columns as the model has widths for; the others keep theirs.
void TfrmAnaliseCaixa::AplicarLarguras(QTableView* grade, const TGradeEvolucao& modelo)
{
    for (int c = 0; c < modelo.FLarguras.size(); ++c)
        grade->setColumnWidth(c, modelo.FLarguras.at(c));
}

// The row is a table row counted from 1, and the range is cut at the last one. In a grid of 12
// rows, row 9 with a count of 6 covers rows 9 to 12. A row past the end, or an empty grid, changes
// nothing.
void TfrmAnaliseCaixa::SelecionarLinhas(QTableView* grade, int linha, int quantas)
{
    QAbstractItemModel* m = grade->model();
    const int inicio = linha - 1;
    const int fim = std::min(m->rowCount() - 1, inicio + quantas - 1);
    if (inicio < 0 || inicio > fim)
        return;
    grade->selectionModel()->select(
        QItemSelection(m->index(inicio, 0), m->index(fim, m->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
    // The current cell is what LinhaDoGrafico reads later, so a redraw goes back to the first row
    // of the range.
    grade->setCurrentIndex(m->index(inicio, 0));
}

namespace {

// The table row a grid's chart shows (its current row), or `padrao` when none is current.
int LinhaDoGrafico(const QTableView* grade, int padrao)
{
    // Moves from the grid's count to the table's, where the heading is row 0.
    const QModelIndex i = grade->currentIndex();
    return i.isValid() ? i.row() + 1 : padrao;
}

}   // namespace

// Puts the charted row back when a reload has left the grid without a current cell. If there still
// is one, the user's place is not touched.
void TfrmAnaliseCaixa::ManterLinhaDoGrafico(QTableView* grade, int linha)
{
    if (!grade->currentIndex().isValid())
        SelecionarLinhas(grade, linha, 1);
}

// Reloads the cash balance evolution and redraws its chart. True also resets widths and heights,
// for new figures; the check box passes false, as it only hides or shows rows.
void TfrmAnaliseCaixa::CarregarEvolucaoAnalise(bool refazerGrade)
{
    // Read before the reload, which may clear the grid's current cell.
    const int linha = LinhaDoGrafico(grdEvolucaoAnalise, TEvolucaoCaixa::LINHA_SALDO);
    const QString erro =
        FEvolucaoCaixa.Carregar(Slots(), AnosEvolucao(FExercicio, FEncontrado), refazerGrade,
                                chkExcluirLinhasZeradas->isChecked());
    if (!erro.isEmpty())
        RegistrarLog(QStringLiteral("CarregarEvolucaoAnalise"), QString(),
                     QStringLiteral("Erro : ") + erro);
    if (refazerGrade) {
        AplicarLarguras(grdEvolucaoAnalise, FEvolucaoCaixa);
        AjustePosicionamento();
    }
    // The chart follows the table: its row drawn again from the figures of now.
    ManterLinhaDoGrafico(grdEvolucaoAnalise, linha);
    // If the row no longer exists, because the zero rows were taken out, the drawing method
    // ignores it and the chart keeps its last picture.
    AtualizarGraficoAnalise(LinhaDoGrafico(grdEvolucaoAnalise, linha));
}

void TfrmAnaliseCaixa::AtualizarGraficoAnalise(int linha)
{
    // Row 0 is the heading and cannot be charted. With Linhas() at 12 the valid rows are 1 to 11.
    // The other chart methods keep the same limits.
    if (linha <= 0 || linha >= FEvolucaoCaixa.Linhas())
        return;
    FGraficosCaixa->Desenhar(FEvolucaoCaixa.TituloGrafico(linha),
                             AnosEvolucao(FExercicio, FEncontrado),
                             FEvolucaoCaixa.ValoresGrafico(linha));
}

void TfrmAnaliseCaixa::CarregarEvolucaoPatrimonial()
{
    FEvolucaoPatrimonial.Carregar(Slots(), AnosEvolucao(FExercicio, FEncontrado));
    AplicarLarguras(grdEvolucaoPatrimonial, FEvolucaoPatrimonial);
}

void TfrmAnaliseCaixa::AtualizarGrafico(int linha)
{
    if (linha <= 0 || linha >= FEvolucaoPatrimonial.Linhas())
        return;
    FGraficosPatrimonio->Desenhar(FEvolucaoPatrimonial.TituloGrafico(linha),
                                  AnosEvolucao(FExercicio, FEncontrado),
                                  FEvolucaoPatrimonial.ValoresGrafico(linha));
}

void TfrmAnaliseCaixa::CarregarEvolucaoPatrimonialAtivRural()
{
    FEvolucaoAtivRural.Carregar(Slots(), AnosEvolucao(FExercicio, FEncontrado));
    AplicarLarguras(grdEvolucaoPatrimonialAtivRural, FEvolucaoAtivRural);
}

void TfrmAnaliseCaixa::AtualizarGraficoAtivRural(int linha)
{
    if (linha <= 0 || linha >= FEvolucaoAtivRural.Linhas())
        return;
    FGraficosAtivRural->Desenhar(FEvolucaoAtivRural.TituloGrafico(linha),
                                 AnosEvolucao(FExercicio, FEncontrado),
                                 FEvolucaoAtivRural.ValoresGrafico(linha));
}

// The two rural activity grids come from the same slots and are reloaded together. Their charts
// are not redrawn here; the callers do that after choosing the rows.
void TfrmAnaliseCaixa::CarregarEvolucaoPatrimAtivRural()
{
    FRuralBrasil.Carregar(Slots(), AnosEvolucao(FExercicio, FEncontrado));
    FRuralExterior.Carregar(Slots(), AnosEvolucao(FExercicio, FEncontrado));
    AplicarLarguras(grdEvolPatrAtivRuralBrasil, FRuralBrasil);
    AplicarLarguras(grdEvolPatrAtivRuralExterior, FRuralExterior);
}

void TfrmAnaliseCaixa::AtualizarGraficoEvolPatrAtivRuralBR(int linha)
{
    if (linha <= 0 || linha >= FRuralBrasil.Linhas())
        return;
    FGraficosRuralBrasil->Desenhar(FRuralBrasil.TituloGrafico(linha),
                                   AnosEvolucao(FExercicio, FEncontrado),
                                   FRuralBrasil.ValoresGrafico(linha));
}

void TfrmAnaliseCaixa::AtualizarGraficoEvolPatrAtivRuralEX(int linha)
{
    if (linha <= 0 || linha >= FRuralExterior.Linhas())
        return;
    FGraficosRuralExterior->Desenhar(FRuralExterior.TituloGrafico(linha),
                                     AnosEvolucao(FExercicio, FEncontrado),
                                     FRuralExterior.ValoresGrafico(linha));
}

// On failure the analyses keep the options they already have. This only hands the options over:
// the callers reload the evolutions or declarations to show the effect.
void TfrmAnaliseCaixa::AtualizarParametros()
{
    // The five years share the office's options: read once, given to each.
    const Resultado<TParametrosCaixa> p = TAnaliseCaixa::LerParametros(FExercicio);
    if (!p) {
        RegistrarLog(QStringLiteral("AtualizarParametros"), FCPF,
                     QStringLiteral("Erro : ") + p.Erro());
        return;
    }
    for (const std::unique_ptr<TAnaliseCaixa>& a : FAnalises)
        a->DefinirParametros(p.Valor());
}

// Refreshes the evolution tables without reading the declarations again. The charted rows are
// noted before the reload and put back after it. The cash balance needs no such step, because
// CarregarEvolucaoAnalise keeps its own row.
void TfrmAnaliseCaixa::AtualizarEvolucoes()
{
    // The analysis screen re-read the office's options: the evolutions follow them too.
    AtualizarParametros();
    const int patrimonio =
        LinhaDoGrafico(grdEvolucaoPatrimonial, TEvolucaoPatrimonial::LINHA_VARIACAO);
    const int rural = LinhaDoGrafico(grdEvolucaoPatrimonialAtivRural, 1);
    const int brasil = LinhaDoGrafico(grdEvolPatrAtivRuralBrasil, 9);
    const int exterior = LinhaDoGrafico(grdEvolPatrAtivRuralExterior, 8);
    CarregarEvolucaoPatrimonial();
    CarregarEvolucaoPatrimonialAtivRural();
    CarregarEvolucaoAnalise(true);
    CarregarEvolucaoPatrimAtivRural();
    // Every chart drawn again, at the row it showed, from the new figures.
    ManterLinhaDoGrafico(grdEvolucaoPatrimonial, patrimonio);
    AtualizarGrafico(LinhaDoGrafico(grdEvolucaoPatrimonial, patrimonio));
    ManterLinhaDoGrafico(grdEvolucaoPatrimonialAtivRural, rural);
    AtualizarGraficoAtivRural(LinhaDoGrafico(grdEvolucaoPatrimonialAtivRural, rural));
    ManterLinhaDoGrafico(grdEvolPatrAtivRuralBrasil, brasil);
    AtualizarGraficoEvolPatrAtivRuralBR(LinhaDoGrafico(grdEvolPatrAtivRuralBrasil, brasil));
    ManterLinhaDoGrafico(grdEvolPatrAtivRuralExterior, exterior);
    AtualizarGraficoEvolPatrAtivRuralEX(LinhaDoGrafico(grdEvolPatrAtivRuralExterior, exterior));
}

// Asks the main window for this taxpayer's tab and passes the answer straight to its close call.
// Without a main window it does nothing.
void TfrmAnaliseCaixa::ExecutaFechamentoAbaAnaliseCaixa()
{
    if (FJanela)
        FJanela->FecharAbaAreaTrabalho(FJanela->LocalizaDeclaracaoAtiva(FCPF));
}

// Returns the total as the label shows it, as text and not as a number, so it is only as recent as
// the label's last update.
QString TfrmAnaliseCaixa::TotalHonorario() const
{
    return lblTotal->text();
}

// Returns an exercise and not a base year, unlike the tab captions. The test also covers -1, an
// empty selection.
QString TfrmAnaliseCaixa::FiltroAno() const
{
    // The filter's heading item stands for the current exercise.
    if (cbbFiltroPorAno->currentIndex() <= 0)
        return FExercicio.Exercicio();
    return cbbFiltroPorAno->currentText();
}

// The year pages hold tabs 0 to 4 and the rest start at 5. The lower limit covers -1, Qt's answer
// when no tab is current.
bool TfrmAnaliseCaixa::AbaDeAnoAtiva() const
{
    return PageControl2->currentIndex() >= 0 && PageControl2->currentIndex() < 5;
}

// Changes the label only. The next CarregarDadosContribuinte replaces it with the name from the
// registry or the tax program.
void TfrmAnaliseCaixa::DefinirNomeContribuinte(const QString& nome)
{
    lblContribuinteNome->setText(nome);
}
