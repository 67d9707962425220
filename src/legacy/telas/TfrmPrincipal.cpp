// The 2019 program's main window.

#include "TfrmPrincipal.h"

#include "TfrmAjuda.h"

#include "TPlannerCompromissos.h"
#include <analysis/telas/TfrmAnalise.h>
#include <analysis/telas/TfrmAnaliseCaixa.h>
#include <common/Log.h>
#include <common/Relogio.h>
#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/TfrmDownload.h>
#include <controls/telas/TfrmMOFormBase.h>
#include <controls/telas/TfrmSobre.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <legacy/ContagemDeclaracoes.h>
#include <legacy/TImportacaoIndices.h>
#include <legacy/TResumoInicio.h>
#include <legacy/TTelemetria2019.h>
#include <office/agenda/TCompromisso.h>
#include <office/agenda/TModeloCompromissosDia.h>
#include <office/telas/MarcacaoCalendario.h>
#include <office/telas/TfrmCompromisso.h>
#include <online/TTelemetria.h>
#include <panel/telas/TfrmMOMeuPainel.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/ServicoDialogos.h>
#include <platform/SistemaOperacional.h>
#include <registry/TAgrupamentoContribuintes.h>
#include <registry/TContribuinte.h>
#include <registry/TGrupo.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/telas/TAgrupamentoTela.h>
#include <shell/VerificaVersaoProduto.h>
#include <shell/telas/TFrmCalculadora.h>
#include <shell/telas/TfrmMOPrincipal.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>
#include <tuple>

namespace {

// Runs an action on every mouse press on the watched widget (which then handles it as usual).
class TAoClicar final : public QObject
{
public:
    // `pai` becomes the filter's owner. The calls in this source pass the watched widget itself,
    // so the filter and whatever its action captured go away together with that widget.
    TAoClicar(std::function<void()> acao, QObject* pai) : QObject(pai), FAcao(std::move(acao)) {}

protected:
    // Reacts to the press of whichever mouse button. Qt delivers the second press of a double
    // click as MouseButtonDblClick, so a double click runs the action once. The base result,
    // false, lets the press carry on to the widget.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonPress && FAcao)
            FAcao();
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> FAcao;
};

const QString MSG_IRPF_NAO_LOCALIZADO =
    QStringLiteral("Não foi localizada a instalação do IRPF!\".");

}   // namespace

namespace legado {

namespace {

const QString PROMPT = QStringLiteral("Pesquisar...");

// What a menu entry does when clicked. Each row of ENTRADAS carries one of these and tvwMenuClick
// switches on it, so a new value needs a case there. Titulo has to stay first: being zero, it is
// what a zero-filled row of the table would hold.
enum class EAcao
{
    Titulo,   // a heading: nothing
    Nada,
    Emails,
    Planilha,
    Cartas,
    Agenda,
    Transferencia,
    AnaliseCaixa,
    Darf,
    Protocolo,
    Ecac,
    Unificacao,
    Separacao,
    Situacao,
    Central,
    TabelaPrecos,
    Recibos,
    Pagamentos,
    PlanilhaUnificada
};

// One row of the side menu. Texto is a UTF-8 literal that goes through U() before it is shown or
// compared.
struct TEntrada
{
    const char* Texto;
    int Nivel;   // 0 a heading or a top entry, 1 under the heading above
    EAcao Acao;
    bool Bloqueada;   // does nothing in the data-preparation mode
};

// The row's index is its identity: MontarMenu stores it in the tree item and tvwMenuClick reads
// the row back with it. Order matters too, since a level 1 row hangs under the closest heading
// before it. AtivarModuloMenu finds rows by Texto, so changing a caption also changes the name by
// which other code reaches the entry.
const TEntrada ENTRADAS[TfrmPrincipal::QTDE_ENTRADAS] = {
    {"Cadastros e Tabelas", 0, EAcao::Titulo, false},
    {"Dados dos contribuintes", 1, EAcao::Emails, false},
    {"Grupos de Contribuintes", 1, EAcao::Nada, false},
    {"Preparação das Declarações", 0, EAcao::Titulo, false},
    {"Planilha de Dados", 1, EAcao::Planilha, false},
    {"Cartas e Etiquetas", 1, EAcao::Cartas, false},
    {"Compromissos", 0, EAcao::Agenda, false},
    {"Declarações", 0, EAcao::Titulo, false},
    {"Transferências", 1, EAcao::Transferencia, true},
    {"Análise de Caixa", 1, EAcao::AnaliseCaixa, true},
    {"DARFs", 1, EAcao::Darf, true},
    {"Protocolos", 1, EAcao::Protocolo, true},
    {"Obter Declarações via eCAC", 1, EAcao::Ecac, true},
    {"Unificação de Declarações", 1, EAcao::Unificacao, true},
    {"Separação de Declarações", 1, EAcao::Separacao, true},
    {"Situação da Declaração na RFB", 1, EAcao::Situacao, true},
    {"Central de Simulações", 0, EAcao::Central, true},
    {"Faturamento", 0, EAcao::Titulo, false},
    {"Tabela de Preços", 1, EAcao::TabelaPrecos, true},
    {"Emissão de Recibos", 1, EAcao::Recibos, true},
    {"Controle de Pagamentos", 1, EAcao::Pagamentos, true},
    {"Gerencial", 0, EAcao::Titulo, false},
    {"Planilha de Dados Unificados", 1, EAcao::PlanilhaUnificada, false},
};

QString U(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Reads a named address from the machine's settings. A value that is not there and one made of
// blanks both come back as an empty string, so the caller has a single "not configured" case.
QString Endereco(const QString& nome)
{
    return ConfiguracoesMaquina()
        .Ler(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Enderecos"), nome)
        .value_or(QString())
        .trimmed();
}

// A modal window of the menu, shown through the dialog service and freed afterwards.
int Exibir(QDialog* janela)
{
    // The guarded pointer covers a dialog that is destroyed while it is on screen, for instance by
    // a delete-on-close attribute or together with its parent. It is null by then, and deleting
    // null does nothing. The result is taken before the delete.
    const QPointer<QDialog> guarda(janela);
    const int r = Dialogos().ExibirJanela(janela);
    delete guarda.data();
    return r;
}

}   // namespace

// FGeral and FParametros are built from the member FExercicio, not from the parameter, which has
// been moved from by then. C++ initializes members in the order they are declared, so FExercicio
// has to stay declared ahead of both.
TfrmPrincipal::TfrmPrincipal(TExercicio exercicio, TOpcoesPrincipal2019 opcoes, QWidget* parent)
    : QWidget(parent), FExercicio(std::move(exercicio)), FOpcoes(opcoes), FGeral(FExercicio),
      FParametros(FExercicio)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    // Read before MontarTela, because MontarMenu uses the flag to grey the blocked entries as it
    // creates them.
    FVersaoPreparacao = FExercicio.Preparacao();
    CriarGuidSecao();
    const QString geral = FGeral.Arquivo();
    // An empty path is handed over when the general settings file does not exist yet. A failed
    // load does not leave the constructor: the error is shown and logged, FEncerrar is raised, and
    // the widgets are still built, so the members the other methods use exist in either case.
    const ResultadoSimples p = FParametros.Carregar(QFileInfo::exists(geral) ? geral : QString());
    if (!p) {
        MostrarErro(p.Erro(), QStringLiteral("Atenção"));
        RegistrarLog(QStringLiteral("frmPrincipal"), QStringLiteral("FormCreate"),
                     QStringLiteral("Erro : ") + p.Erro());
        FEncerrar = true;
    }
    MontarTela();
}

TfrmPrincipal::~TfrmPrincipal()
{
    // closeEvent stops the upload as well. This call covers a window destroyed without having been
    // closed, so that no upload goes on running after its owner is gone.
    FTelemetria.Parar();
}

// Builds the window from the outside in: header, side menu, then the page tabs with the home page.
// The home page is added first and so gets index 0, which other code counts on: AtivarMeuPainel
// selects 0, FecharPagina refuses to close it, and closeEvent walks the pages down to 1.
void TfrmPrincipal::MontarTela()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MontarCabecalho());
    auto* corpo = new QHBoxLayout();
    corpo->setSpacing(0);
    corpo->addWidget(MontarMenu());
    pcPrincipal = new QTabWidget(this);
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    pcPrincipal->setTabsClosable(true);
    connect(pcPrincipal, &QTabWidget::tabCloseRequested, this,
            [this](int posicao) { pcPrincipalClosePage(posicao); });
    // The corner button takes pcPrincipal as its parent, so the tab widget has to exist before
    // MontarBotaoPaginasFechadas is called.
    pcPrincipal->setCornerWidget(MontarBotaoPaginasFechadas(), Qt::TopRightCorner);
    corpo->addWidget(pcPrincipal, 1);
    layout->addLayout(corpo, 1);

    // "Meu Painel": the earlier home screen and the current one, each on a tab of its own.
    pgcMeuPainel = new QTabWidget(pcPrincipal);
    pgcMeuPainel->setObjectName(QStringLiteral("pgcMeuPainel"));
    pgcMeuPainel->addTab(MontarTelaAnterior(pgcMeuPainel), QStringLiteral("Tela Anterior"));
    QWidget* atual = nullptr;
    if (const TFabricaPainel painel = FabricaPainel())
        atual = painel(*this, pgcMeuPainel);
    // Stored before a notice label may take the place of a missing panel. Without a panel the
    // member therefore stays null, and the code that casts it to TfrmMOMeuPainel simply skips its
    // work.
    FPainelAtual = atual;
    // A click in the taxpayer grid, while the last registry refresh found no tax program of the
    // year, says so.
    if (auto* painel = qobject_cast<TfrmMOMeuPainel*>(atual); painel && painel->grdContribuintes)
        painel->grdContribuintes->viewport()->installEventFilter(new TAoClicar(
            [this] {
                if (!FIRPFInstalado)
                    MostrarAviso(MSG_IRPF_NAO_LOCALIZADO);
            },
            painel->grdContribuintes->viewport()));
    if (!atual) {
        auto* aviso = new QLabel(ServicoNaoInstalado(NomePainelInicial()), pgcMeuPainel);
        aviso->setAlignment(Qt::AlignCenter);
        atual = aviso;
    }
    // "Tela Atual": the home panel beside the appointment tab.
    pgcHome = new QTabWidget(pgcMeuPainel);
    pgcHome->setObjectName(QStringLiteral("pgcHome"));
    tbsDeclaracoes = new QWidget(pgcHome);
    tbsDeclaracoes->setObjectName(QStringLiteral("tbsDeclaracoes"));
    auto* declaracoes = new QVBoxLayout(tbsDeclaracoes);
    declaracoes->setContentsMargins(0, 0, 0, 0);
    atual->setParent(tbsDeclaracoes);
    declaracoes->addWidget(atual);
    pgcHome->addTab(tbsDeclaracoes, QStringLiteral("Declarações"));
    pgcHome->addTab(MontarAbaCompromissos(pgcHome), QStringLiteral("Compromissos (0)"));
    auto* telaAtual = new QWidget(pgcMeuPainel);
    telaAtual->setObjectName(QStringLiteral("tbsTelaAtual"));
    auto* lAtual = new QVBoxLayout(telaAtual);
    lAtual->setContentsMargins(0, 0, 0, 0);
    lAtual->setSpacing(2);
    lAtual->addWidget(MontarResumoAtual(telaAtual));
    pgcHome->setParent(telaAtual);
    lAtual->addWidget(pgcHome, 1);
    pgcMeuPainel->addTab(telaAtual, QStringLiteral("Tela Atual"));
    pcPrincipal->addTab(pgcMeuPainel, QStringLiteral("Meu Painel"));
    // The home page has no close button.
    for (auto lado : {QTabBar::LeftSide, QTabBar::RightSide})
        if (QWidget* b = pcPrincipal->tabBar()->tabButton(0, lado))
            b->hide();
    resize(1280, 720);
}

namespace {

// The taxpayer list is read-only: its rows carry no tick boxes.
class TSemMarcas final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call fills the option from the model and sets the check flag when the model reports
    // a check state, so the flag has to be cleared after it. Only the painting changes; the model
    // keeps its check states.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    }
};

}   // namespace

// Builds "Tela Anterior": the taxpayer list on the left, the appointments and the four counts on
// the right. The list's rows pass through up to three models: FLista holds the data, FOrdenada
// sorts it, and FGruposLista sits on top while the list is grouped. A row number seen in the view
// is therefore not a row of FLista; LinhaLista does the translation.
QWidget* TfrmPrincipal::MontarTelaAnterior(QWidget* pai)
{
    splTelaAnterior = new QSplitter(Qt::Horizontal, pai);
    splTelaAnterior->setObjectName(QStringLiteral("splTelaAnterior"));
    pnlContribuintes = new QWidget(splTelaAnterior);
    pnlContribuintes->setObjectName(QStringLiteral("pnlContribuintes"));
    auto* lista = new QVBoxLayout(pnlContribuintes);
    auto* titulo = new QHBoxLayout();
    lblTituloDeclaracao = new QLabel(QStringLiteral("  Declarações"), pnlContribuintes);
    lblTituloDeclaracao->setObjectName(QStringLiteral("pnlTituloDeclaracao"));
    titulo->addWidget(lblTituloDeclaracao, 1);
    // The title bar's images: ungroup, group and refresh.
    const auto imagem = [this, titulo](const QString& nome, QStyle::StandardPixmap figura,
                                       const QString& dica) {
        auto* b = new QToolButton(pnlContribuintes);
        b->setObjectName(nome);
        b->setIcon(style()->standardIcon(figura));
        b->setToolTip(dica);
        b->setAutoRaise(true);
        titulo->addWidget(b);
        return b;
    };
    connect(imagem(QStringLiteral("imgDesagrupar"), QStyle::SP_FileDialogListView,
                   QStringLiteral("Desagrupar relação de contribuintes.")),
            &QToolButton::clicked, this, [this] { AgruparLista(false); });
    connect(imagem(QStringLiteral("imgAgrupar"), QStyle::SP_FileDialogDetailedView,
                   QStringLiteral("Agrupar relação de contribuintes.")),
            &QToolButton::clicked, this, [this] { AgruparLista(true); });
    connect(imagem(QStringLiteral("imgAtualizar"), QStyle::SP_BrowserReload,
                   QStringLiteral("Atualizar relação de declarações removendo qualquer filtro "
                                  "aplicado.")),
            &QToolButton::clicked, this, [this] { AtualizarLista(); });
    lista->addLayout(titulo);
    FLista = new TModeloGradeContribuintes(this);
    lvwContribuintes = new QTreeView(pnlContribuintes);
    lvwContribuintes->setObjectName(QStringLiteral("lvwContribuintes"));
    FOrdenada = new QSortFilterProxyModel(this);
    FOrdenada->setSourceModel(FLista);
    FOrdenada->setSortCaseSensitivity(Qt::CaseInsensitive);
    lvwContribuintes->setModel(FOrdenada);
    lvwContribuintes->setRootIsDecorated(false);
    lvwContribuintes->setUniformRowHeights(true);
    // Stops the user from folding a branch. The expandAll in AjustarColunasLista still works, as
    // it does not go through the user's clicks.
    lvwContribuintes->setItemsExpandable(false);   // the groups stay open, as headings
    lvwContribuintes->header()->setStretchLastSection(false);
    lvwContribuintes->header()->setSortIndicatorShown(true);
    lvwContribuintes->header()->setSectionsClickable(true);
    // The header's clicks are handled here instead of by the view's own sorting, because
    // OrdenarLista keeps the column and direction that are reapplied after grouping. In the
    // grouped list a click on section 2 sorts by column 1, and one on section 0 gives -1 and is
    // ignored.
    connect(lvwContribuintes->header(), &QHeaderView::sectionClicked, this, [this](int secao) {
        // In the grouped list the first column holds the headings.
        const int coluna = ListaAgrupada() ? secao - 1 : secao;
        if (coluna >= 0)
            OrdenarLista(coluna);
    });
    lvwContribuintes->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwContribuintes->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwContribuintes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view's resize and mouse events arrive at its viewport, so that is what the window watches.
    // eventFilter uses the resize to give the name column its width.
    lvwContribuintes->viewport()->installEventFilter(this);
    lvwContribuintes->setItemDelegate(new TSemMarcas(lvwContribuintes));
    FGruposLista = new TAgrupamentoContribuintes(this);
    FAgrupamentoLista =
        new TAgrupamentoTela(lvwContribuintes, FOrdenada, FGruposLista, nullptr, 3, 0, this);
    // Evaluated at the moment of the call, so it follows the current order. FOrdenacao may be -1
    // when no column is chosen, and column 0 stands in for it.
    FAgrupamentoLista->FColunaNome = [this] { return std::max(FOrdenacao, 0); };
    FAgrupamentoLista->FAjustarColunas = [this] { AjustarColunasLista(); };
    FAgrupamentoLista->FVoltarPlano = [this] {
        FAgrupamentoLista->MostrarPlano();
        lvwContribuintes->setRootIsDecorated(false);
    };
    // Follow-up work for a switch between the plain and the grouped list. The order is applied
    // first and the columns adjusted last, because sorting makes the groups again and
    // AjustarColunasLista is what opens them. The menu action written to here is created further
    // down, so no switch may be triggered before this method has finished.
    FAgrupamentoLista->FAposTrocar = [this] {
        lvwContribuintes->setRootIsDecorated(false);   // headings without a branch to fold
        ReaplicarOrdemLista();
        AjustarColunasLista();
        mniAgruparContribuintes->setText(ListaAgrupada()
                                             ? QStringLiteral("&Desagrupar contribuintes")
                                             : QStringLiteral("&Agrupar contribuintes"));
    };

    popupdec = new QMenu(this);
    popupdec->setObjectName(QStringLiteral("popupdec"));
    // Works on the current row, not on the mouse position. A heading or an empty selection gives
    // -1 and nothing happens.
    mniSimulacao = popupdec->addAction(QStringLiteral("Simulação"), this, [this] {
        const int linha = LinhaLista(lvwContribuintes->currentIndex());
        if (linha >= 0)
            SimulacaoDaLista(FLista->Cpf(linha), FLista->Texto(linha, 1));
    });
    // Disabled until ClicarLista finds a taxpayer row selected.
    mniSimulacao->setEnabled(false);
    popupdec->addSeparator();
    mniAgruparContribuintes = popupdec->addAction(QStringLiteral("Agrupar contribuintes"), this,
                                                  [this] { AgruparLista(!ListaAgrupada()); });
    mniSeparadorTransmitida = popupdec->addSeparator();
    mniDefinirTransmitida = popupdec->addAction(
        QStringLiteral("Definir a declaração como transmitida."), this, [this] {
            const int linha = LinhaLista(lvwContribuintes->currentIndex());
            if (linha >= 0)
                DefinirTransmitida(linha);
        });
    lvwContribuintes->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvwContribuintes, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& ponto) {
                // Which entries are visible and enabled depends on the row, so the menu is
                // prepared before it opens. The point comes in viewport coordinates, hence the
                // mapping through the viewport and not through the view.
                PrepararPopupLista();
                popupdec->exec(lvwContribuintes->viewport()->mapToGlobal(ponto));
            });
    connect(lvwContribuintes, &QAbstractItemView::clicked, this, [this] { ClicarLista(); });
    // A double click on a group heading yields -1 from LinhaLista and opens nothing.
    connect(lvwContribuintes, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) {
                const int linha = LinhaLista(i);
                if (linha >= 0)
                    AbrirAreaTrabalho(FLista->Cpf(linha), FLista->Texto(linha, 1));
            });
    lista->addWidget(lvwContribuintes, 1);

    auto* compromissos = new QWidget(splTelaAnterior);
    compromissos->setObjectName(QStringLiteral("pnlCompromissos"));
    auto* direita = new QVBoxLayout(compromissos);
    pnlTituloCompromisso = new QLabel(QStringLiteral(" Compromissos"), compromissos);
    pnlTituloCompromisso->setObjectName(QStringLiteral("pnlTituloCompromisso"));
    direita->addWidget(pnlTituloCompromisso);
    auto* botoes = new QHBoxLayout();
    const auto botao = [this, compromissos, botoes](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, compromissos);
        b->setObjectName(nome);
        botoes->addWidget(b);
        return b;
    };
    // The view codes used throughout the window are the strings "1" for a day, "2" for a week and
    // "3" for a month. The same string is kept in FPainelCompromissoAtivo and written to the
    // settings on closing.
    connect(botao(QStringLiteral("btnDia"), QStringLiteral("Dia")), &QPushButton::clicked, this,
            [this] { MostrarAgenda(QStringLiteral("1")); });
    connect(botao(QStringLiteral("btnSemana"), QStringLiteral("Semana")), &QPushButton::clicked,
            this, [this] { MostrarAgenda(QStringLiteral("2")); });
    connect(botao(QStringLiteral("btnMes"), QStringLiteral("Mês")), &QPushButton::clicked, this,
            [this] { MostrarAgenda(QStringLiteral("3")); });
    connect(botao(QStringLiteral("btnNovoCompromisso"), QStringLiteral("Inserir")),
            &QPushButton::clicked, this, [this] { InserirCompromisso(); });
    botoes->addStretch();
    direita->addLayout(botoes);
    scrPlanner = new QScrollArea(compromissos);
    scrPlanner->setWidgetResizable(true);
    plnCompromissos = new TPlannerCompromissos(scrPlanner);
    plnCompromissos->setObjectName(QStringLiteral("plnCompromissos"));
    scrPlanner->setWidget(plnCompromissos);
    // Scrolling normally repaints just the strip that comes into sight. This asks for the whole
    // planner to be painted at each move. qOverload<> picks the update() without parameters among
    // its overloads.
    connect(scrPlanner->verticalScrollBar(), &QScrollBar::valueChanged, plnCompromissos,
            qOverload<>(&QWidget::update));
    connect(plnCompromissos, &TPlannerCompromissos::CompromissoAcionado, this,
            [this](const QString& id) { AlterarCompromisso(id, false); });
    direita->addWidget(scrPlanner, 1);
    // The month: the same painted widget in its month form.
    pnmCompromissos = new TPlannerCompromissos(compromissos);
    pnmCompromissos->setObjectName(QStringLiteral("pnmCompromissos"));
    // The month widget gets a date even though it starts hidden, because its Data() is read while
    // another view is on screen: InserirCompromisso and the refresh timer both take their date
    // from it.
    pnmCompromissos->DefinirMes(AgoraLocal().date());
    pnmCompromissos->hide();
    connect(pnmCompromissos, &TPlannerCompromissos::MesAlterado, this,
            [this](const QDate& dia) { CarregarMes(dia, true); });
    // A double click on a date opens that day; one on an appointment changes it.
    connect(pnmCompromissos, &TPlannerCompromissos::DataAcionada, this,
            [this](const QDate& dia) { MostrarAgenda(QStringLiteral("1"), dia); });
    connect(pnmCompromissos, &TPlannerCompromissos::CompromissoAcionado, this,
            [this](const QString& id) { AlterarCompromisso(id, true); });
    direita->addWidget(pnmCompromissos, 1);
    tmrRefreshCompromissos = new QTimer(this);
    tmrRefreshCompromissos->setObjectName(QStringLiteral("tmrRefreshCompromissos"));
    // The delay gathers bursts. AvisoAgenda calls start() at each change of the agenda, which
    // restarts a running timer, so several changes less than 100 ms apart end in a single reload.
    tmrRefreshCompromissos->setInterval(100);
    connect(tmrRefreshCompromissos, &QTimer::timeout, this,
            [this] { tmrRefreshCompromissosTimer(); });
    auto* resumo = new QWidget(compromissos);
    resumo->setObjectName(QStringLiteral("pnlResumo"));
    auto* linhas = new QGridLayout(resumo);
    linhas->addWidget(new QLabel(QStringLiteral(" Resumo das declarações"), resumo), 0, 0, 1, 2);
    // The order of these captions is shared with the counts in AtualizarLista and with TIPOS and
    // TITULOS in ClicarResumo, which are matched by index alone. A caption moved here has to move
    // in those places too.
    const QString legendas[] = {QStringLiteral("Declarações com saldo negativo"),
                                QStringLiteral("Declarações com status em aberto"),
                                QStringLiteral("Declarações com status fechado"),
                                QStringLiteral("Declarações com pendências")};
    for (int i = 0; i < 4; ++i) {
        lblResumo[size_t(i)] = new QLabel(legendas[i], resumo);
        // Clicks on the caption reach ClicarResumo through the window's eventFilter, which finds
        // the caption's index by comparing pointers.
        lblResumo[size_t(i)]->installEventFilter(this);
        lblContagem[size_t(i)] = new QLabel(QStringLiteral("0"), resumo);
        linhas->addWidget(lblResumo[size_t(i)], i + 1, 0);
        linhas->addWidget(lblContagem[size_t(i)], i + 1, 1);
    }
    direita->addWidget(resumo);
    splTelaAnterior->addWidget(pnlContribuintes);
    splTelaAnterior->addWidget(compromissos);
    return splTelaAnterior;
}

// Switches the right-hand side between day, week and month and remembers the choice. An invalid
// `dia` stands for today. The month has a widget of its own; day and week share plnCompromissos
// and differ in the number of positions.
void TfrmPrincipal::MostrarAgenda(const QString& visao, QDate dia)
{
    FPainelCompromissoAtivo = visao;
    if (!dia.isValid())
        dia = AgoraLocal().date();
    if (visao == QStringLiteral("3")) {
        pnmCompromissos->DefinirMes(dia);
        CarregarMes(dia, true);
        scrPlanner->hide();
        pnmCompromissos->show();
        pnmCompromissos->setFocus();
        return;
    }
    static const char* const DIAS[] = {"DOMINGO", "SEGUNDA", "TERÇA", "QUARTA",
                                       "QUINTA",  "SEXTA",   "SÁBADO"};
    // Qt numbers the days from Monday 1 to Sunday 7 while DIAS starts on Sunday, so the remainder
    // by 7 fits them together: Tuesday gives 2, "TERÇA", and Sunday gives 7 % 7 = 0, "DOMINGO".
    // The headings have one text more than there are positions, the first one empty.
    const bool umDia = visao == QStringLiteral("1");
    if (umDia)
        plnCompromissos->DefinirPosicoes(
            1, {QString(), QString::fromUtf8(DIAS[dia.dayOfWeek() % 7]) + QStringLiteral(" ( ")
                               + dia.toString(QStringLiteral("dd/MM/yyyy"))
                               + QStringLiteral(" )")});
    else {
        QStringList cabecalho{QString()};
        for (const char* d : DIAS)
            cabecalho << QString::fromUtf8(d);
        plnCompromissos->DefinirPosicoes(7, cabecalho);
    }
    pnmCompromissos->hide();
    scrPlanner->show();
    // Has to come after DefinirPosicoes: CarregarPlanner looks at the number of positions to
    // decide between the day's and the week's appointments.
    CarregarPlanner(dia);
    plnCompromissos->RolarPara(AgoraLocal().time());
    plnCompromissos->setFocus();
}

// Loads the planner for the day, or for the week, according to the positions it currently has.
// When the query fails the error is shown, and the earlier items, date and title stay as they
// were.
void TfrmPrincipal::CarregarPlanner(const QDate& dia)
{
    const Resultado<QList<TItemPlanner>> itens = TCompromisso::CarregarPlanner(
        FExercicio, plnCompromissos->Posicoes() == 1 ? EFiltroAgenda::Dia : EFiltroAgenda::Semana,
        dia);
    if (!itens) {
        MostrarErro(itens.Erro());
        return;
    }
    plnCompromissos->DefinirData(dia);
    plnCompromissos->DefinirItens(itens.Valor());
    pnlTituloCompromisso->setText(
        QStringLiteral(" Compromissos ( %1 )").arg(itens.Valor().size()));
}

// `titular` says whether the count also goes into the title above the planner. It is false when
// the month is refreshed while the day or week view is the one on screen, so the title keeps that
// view's count.
void TfrmPrincipal::CarregarMes(const QDate& dia, bool titular)
{
    const Resultado<QList<TItemPlanner>> itens =
        TCompromisso::CarregarPlannerMonthView(FExercicio, dia);
    if (!itens) {
        MostrarErro(itens.Erro());
        return;
    }
    pnmCompromissos->DefinirItens(itens.Valor());
    if (titular)
        pnlTituloCompromisso->setText(
            QStringLiteral(" Compromissos ( %1 )").arg(itens.Valor().size()));
}

void TfrmPrincipal::InserirCompromisso()
{
    // Cleared before the dialog opens and read after it closes. In between, AvisoAgenda sets it
    // when a saved appointment is reported, so closing the form without saving skips the planner's
    // reload.
    bIncluidoCompromisso = false;
    auto* janela = new TfrmCompromisso(FExercicio, 0, AgoraLocal().date(), this);
    janela->setWindowTitle(QStringLiteral("Incluir compromisso"));
    Dialogos().ExibirJanela(janela);
    delete janela;
    // isHidden tells whether the planner itself was hidden in favour of the month. isVisible would
    // also be false whenever the whole tab is out of sight.
    if (bIncluidoCompromisso && !scrPlanner->isHidden())
        CarregarPlanner(AgoraLocal().date());
    // The title names the view on screen; the calendar of "Tela Atual" follows.
    CarregarMes(pnmCompromissos->Data(), scrPlanner->isHidden());
    ListaCompromissos();
}

void TfrmPrincipal::AlterarCompromisso(const QString& id, bool mes)
{
    // The id comes as text from the planner. Something that is not a number is dropped, and so is
    // 0, because TfrmCompromisso takes 0 as a new appointment and would open an insert under the
    // title of a change.
    bool numero = false;
    const qint64 codigo = id.toLongLong(&numero);
    if (!numero || codigo == 0)
        return;
    auto* janela = new TfrmCompromisso(FExercicio, codigo, AgoraLocal().date(), this);
    janela->setWindowTitle(QStringLiteral("Alterar compromisso (") + id + QLatin1Char(')'));
    Dialogos().ExibirJanela(janela);
    delete janela;
    // Reloads the view the double click came from: the month widget passes true, the day and week
    // planner false.
    if (mes)
        CarregarMes(pnmCompromissos->Data(), true);
    else
        CarregarPlanner(AgoraLocal().date());
}

void TfrmPrincipal::tmrRefreshCompromissosTimer()
{
    // Stopped first, which makes the repeating timer fire once per request. The active view is
    // then loaded again, with the month widget's date in all three views.
    tmrRefreshCompromissos->stop();
    const QDate dia = pnmCompromissos->Data();
    if (FPainelCompromissoAtivo == QStringLiteral("1")
        || FPainelCompromissoAtivo == QStringLiteral("2")) {
        plnCompromissos->DefinirPosicoes(FPainelCompromissoAtivo == QStringLiteral("1") ? 1 : 7,
                                         plnCompromissos->Cabecalho());
        CarregarPlanner(dia);
    } else if (FPainelCompromissoAtivo == QStringLiteral("3"))
        CarregarMes(dia, true);
    plnCompromissos->RolarPara(AgoraLocal().time());
}

// Receives the notices about the agenda. The first two answer InserirCompromisso, which waits on
// its dialog and then reads the flag. A changed agenda marks the calendar at once but leaves the
// heavier reload of the planner to the timer.
void TfrmPrincipal::AvisoAgenda(EAvisoAgenda aviso)
{
    switch (aviso) {
    case EAvisoAgenda::CompromissoSalvo: bIncluidoCompromisso = true; break;
    case EAvisoAgenda::CompromissoCancelado: bIncluidoCompromisso = false; break;
    case EAvisoAgenda::AgendaAlterada:
        MarcarDiasEmVolta();
        tmrRefreshCompromissos->start();
        break;
    }
}

// Marks three times: the shown month, the next one, and the shown one again after turning back.
// With March on show the steps are March, April, March. The flag is essential, since turning the
// page emits currentPageChanged, whose handler pmwCalendarioMesAlterado ends by calling this
// method; without it the two would call each other without end.
void TfrmPrincipal::MarcarDiasEmVolta()
{
    // The days around the next month marked, then those of the month shown again.
    FMovendoCalendario = true;
    ListaCompromissos();
    pmwCalendario->showNextMonth();
    ListaCompromissos();
    pmwCalendario->showPreviousMonth();
    ListaCompromissos();
    FMovendoCalendario = false;
}

void TfrmPrincipal::ListaCompromissos()
{
    MarcarDiasCompromissos(FExercicio, *pmwCalendario, QStringLiteral("frmPrincipal"));
}

// -- "Tela Atual": the appointment tab ------------------------------------------------------

namespace {

// A column of a grid that takes the width the others leave, never less than its standard one.
class TColunaElastica : public QObject
{
public:
    // The grid owns this object and its viewport is the thing watched, since the viewport's width
    // already leaves out the frame and a visible scroll bar.
    TColunaElastica(QTableView* grade, int coluna) : QObject(grade), FGrade(grade), FColuna(coluna)
    {
        grade->viewport()->installEventFilter(this);
    }
    // Takes the viewport's width less the other visible columns. With 800 pixels and 500 used by
    // the others the column gets 300. When the rest falls below the standard width, even below
    // zero, the standard width wins and the grid scrolls sideways.
    void Ajustar()
    {
        int resto = FGrade->viewport()->width();
        for (int c = 0; c < FGrade->model()->columnCount(); ++c)
            if (c != FColuna && !FGrade->isColumnHidden(c))
                resto -= FGrade->columnWidth(c);
        FGrade->setColumnWidth(FColuna, qMax(TModeloCompromissosDia::LARGURAS[FColuna], resto));
    }
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            Ajustar();
        return QObject::eventFilter(objeto, e);
    }

private:
    QTableView* FGrade;
    int FColuna;
};

}   // namespace

// Builds the "Compromissos" tab: a calendar above a grid with the chosen day's appointments. Both
// calendar signals are ignored while FMovendoCalendario is set, which is how the methods that move
// the calendar themselves avoid loading the grid at each step.
QWidget* TfrmPrincipal::MontarAbaCompromissos(QWidget* pai)
{
    tbsCompromisso = new QWidget(pai);
    tbsCompromisso->setObjectName(QStringLiteral("tbsCompromisso"));
    auto* layout = new QVBoxLayout(tbsCompromisso);
    auto* barra = new QHBoxLayout();
    btnInsCompromisso = new QPushButton(QStringLiteral("Inserir"), tbsCompromisso);
    btnInsCompromisso->setObjectName(QStringLiteral("btnInsCompromisso"));
    connect(btnInsCompromisso, &QPushButton::clicked, this, [this] { btnInsCompromissoClick(); });
    // The button and the calendar above, the grid below with the whole width.
    barra->addWidget(btnInsCompromisso, 0, Qt::AlignTop);
    pmwCalendario = new QCalendarWidget(tbsCompromisso);
    pmwCalendario->setObjectName(QStringLiteral("pmwCalendario"));
    pmwCalendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    pmwCalendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    pmwCalendario->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    connect(pmwCalendario, &QCalendarWidget::selectionChanged, this, [this] {
        if (!FMovendoCalendario)
            pmwCalendarioSelecionar(pmwCalendario->selectedDate());
    });
    connect(pmwCalendario, &QCalendarWidget::currentPageChanged, this, [this](int ano, int mes) {
        if (!FMovendoCalendario)
            pmwCalendarioMesAlterado(ano, mes);
    });
    barra->addWidget(pmwCalendario, 0, Qt::AlignTop);
    barra->addStretch();
    layout->addLayout(barra);
    FCompromissosDia = new TModeloCompromissosDia(this);
    // The grid shows the sorted proxy, so the row number handed to grdCompromissoDblClick belongs
    // to the proxy and the data has to be read through it.
    FCompromissosOrdenados = new QSortFilterProxyModel(this);
    FCompromissosOrdenados->setSourceModel(FCompromissosDia);
    FCompromissosOrdenados->setSortCaseSensitivity(Qt::CaseInsensitive);
    grdCompromisso = new QTableView(tbsCompromisso);
    grdCompromisso->setObjectName(QStringLiteral("grdCompromisso"));
    grdCompromisso->setModel(FCompromissosOrdenados);
    grdCompromisso->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCompromisso->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCompromisso->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCompromisso->verticalHeader()->hide();
    grdCompromisso->setSortingEnabled(true);
    connect(grdCompromisso, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { grdCompromissoDblClick(i.row()); });
    layout->addWidget(grdCompromisso, 1);
    return tbsCompromisso;
}

// Fills the grid with one day's appointments. A failed query shows its error and leaves the former
// rows in place. Each load goes back to the order by taxpayer, so an order the user chose by
// clicking the header lasts until the next load.
void TfrmPrincipal::CarregarGradeCompromissos(const QDate& dia)
{
    const Resultado<QList<TLinhaCompromisso>> linhas =
        TCompromisso::CarregaGridCompromissoHome(FExercicio, dia);
    if (!linhas) {
        MostrarErro(linhas.Erro());
        return;
    }
    FCompromissosDia->Carregar(linhas.Valor());
    // Sorted by the taxpayer, the standard widths, the two ids hidden.
    grdCompromisso->sortByColumn(TModeloCompromissosDia::Contribuinte, Qt::AscendingOrder);
    // A standard width of 0 is the sign for a hidden column. Hidden columns stay in the model,
    // which is how a double click can still read the appointment's id.
    for (int c = 0; c < TModeloCompromissosDia::Colunas; ++c) {
        const int largura = TModeloCompromissosDia::LARGURAS[c];
        grdCompromisso->setColumnHidden(c, largura == 0);
        if (largura > 0)
            grdCompromisso->setColumnWidth(c, largura);
    }
    // After the first filling the taxpayer's column takes what the grid has left.
    if (!FColunaElastica)
        FColunaElastica =
            new TColunaElastica(grdCompromisso, TModeloCompromissosDia::Contribuinte);
    // The class is local to this source, so the member has a more general type and is cast back
    // here. The cast relies on the member holding nothing but the object made just above. It is
    // made once and belongs to the grid.
    static_cast<TColunaElastica*>(FColunaElastica)->Ajustar();
}

// Puts the month's count in the tab's caption. The last day is found as the day before the next
// month's first, which takes care of month lengths: for February 2024 it goes from 2024-02-01 to
// 2024-03-01 and back one day to 2024-02-29.
void TfrmPrincipal::TitularAbaCompromissos(const QDate& dia)
{
    const QDate primeiro(dia.year(), dia.month(), 1);
    const Resultado<int> n = TCompromisso::getQtContribuinteAgenda(
        FExercicio, primeiro.toString(Qt::ISODate),
        primeiro.addMonths(1).addDays(-1).toString(Qt::ISODate));
    if (!n) {
        MostrarErro(n.Erro());
        return;
    }
    // The tab is looked up by its page and not by a fixed index, so the caption stays right if the
    // tabs change places.
    if (QTabWidget* abas = pgcHome)
        abas->setTabText(abas->indexOf(tbsCompromisso),
                         QStringLiteral("Compromissos (%1)").arg(n.Valor()));
}

// Selects today and shows its month with the calendar's signals ignored, then loads the grid and
// the caption once. Without the flag, the selection and the page change could each load the grid
// before the final load. The marks are left to the callers, which renew them right after this
// call.
void TfrmPrincipal::IrParaHoje()
{
    const QDate hoje = AgoraLocal().date();
    FMovendoCalendario = true;
    pmwCalendario->setSelectedDate(hoje);
    // Setting the page separately makes today's month appear even when today was already the
    // selected day and the selection therefore did not change.
    pmwCalendario->setCurrentPage(hoje.year(), hoje.month());
    FMovendoCalendario = false;
    CarregarGradeCompromissos(hoje);
    TitularAbaCompromissos(hoje);
}

void TfrmPrincipal::pmwCalendarioSelecionar(const QDate& dia)
{
    CarregarGradeCompromissos(dia);
}

void TfrmPrincipal::pmwCalendarioMesAlterado(int ano, int mes)
{
    // The selected day moves into the month shown.
    const QDate antes = pmwCalendario->selectedDate();
    const QDate primeiro(ano, mes, 1);
    // The day of the month is kept where the new month has it and otherwise cut to its last day:
    // from 31 January to February 2023 it is min(31, 28) = 28. Without a valid selection it is the
    // 1st.
    const QDate dia(ano, mes, qMin(antes.isValid() ? antes.day() : 1, primeiro.daysInMonth()));
    // Selecting a day emits selectionChanged, which would load the grid for the same day as the
    // explicit call below.
    FMovendoCalendario = true;
    pmwCalendario->setSelectedDate(dia);
    FMovendoCalendario = false;
    CarregarGradeCompromissos(dia);
    TitularAbaCompromissos(dia);
    // Last, after the flag was lowered above: this method raises and lowers the same flag itself,
    // and called any earlier it would lower it too soon.
    MarcarDiasEmVolta();
}

void TfrmPrincipal::btnInsCompromissoClick()
{
    // The new appointment starts on the day chosen (a past one becomes today).
    auto* janela = new TfrmCompromisso(FExercicio, 0, pmwCalendario->selectedDate(), this);
    janela->setWindowTitle(QStringLiteral("Incluir compromisso"));
    Exibir(janela);
    // After the dialog the tab returns to today, whichever day was selected before. The marks are
    // made again next, as a new appointment may fall on a day that had none.
    IrParaHoje();
    MarcarDiasEmVolta();
}

void TfrmPrincipal::grdCompromissoDblClick(int linha)
{
    // `linha` counts in the sorted order on screen. The id is read through the proxy from its
    // hidden column, and 0 is refused because the form would take it as a new appointment.
    if (linha < 0 || linha >= FCompromissosOrdenados->rowCount())
        return;
    bool numero = false;
    const qint64 id = FCompromissosOrdenados->index(linha, TModeloCompromissosDia::Id)
                          .data()
                          .toString()
                          .toLongLong(&numero);
    if (!numero || id == 0)
        return;
    auto* janela = new TfrmCompromisso(FExercicio, id, AgoraLocal().date(), this);
    janela->setWindowTitle(QStringLiteral("Editar Compromisso"));
    Exibir(janela);
    IrParaHoje();
    // A changed date or a deleted appointment moves its mark too.
    MarcarDiasEmVolta();
}

// The full refresh of "Tela Anterior". The order is fixed by the data: the registry is brought up
// to date first, the groups and the list are read from it, and the four counts are worked out from
// the rows just loaded.
void TfrmPrincipal::AtualizarLista()
{
    AtualizarContribuintes();
    // The list's groups from the group register, then the list.
    FGruposLista->DefinirGruposListView(TGrupo(FExercicio).CarregarGroupListView());
    TContribuinte contribuinte(FExercicio);
    const ResultadoSimples r = contribuinte.CarregarListViewInicio(*FLista, true, true);
    if (!r)
        MostrarErro(r.Erro());
    AjustarColunasLista();
    lblTituloDeclaracao->setText(QStringLiteral(" Declarações ( %1 )").arg(FLista->Quantidade()));
    // Counts over the model as it is now, so it has to run before a filter narrows the rows.
    // ClicarResumo keeps to this by calling AtualizarLista first and filtering afterwards.
    const TResumoInicio resumo = TResumoInicio::Calcular(FExercicio, *FLista);
    const int contagens[] = {resumo.SaldoNegativo, resumo.EmAberto, resumo.Fechadas,
                             resumo.ComPendencias};
    for (int i = 0; i < 4; ++i) {
        lblContagem[size_t(i)]->setText(QString::number(contagens[i]));
        QFont fonte = lblResumo[size_t(i)]->font();
        // A count above 0 makes its caption a link.
        fonte.setItalic(contagens[i] > 0);
        fonte.setUnderline(contagens[i] > 0);
        lblResumo[size_t(i)]->setFont(fonte);
        lblResumo[size_t(i)]->setStyleSheet(contagens[i] > 0 ? QStringLiteral("color: #000080")
                                                             : QStringLiteral("color: black"));
        lblResumo[size_t(i)]->setCursor(contagens[i] > 0 ? Qt::PointingHandCursor
                                                         : Qt::ArrowCursor);
    }
    // A failure here goes to the log and not to the user, as the list and its counts are already
    // on screen.
    const Resultado<bool> alerta = TResumoInicio::RegistrarAlerta(FExercicio, resumo);
    if (!alerta)
        RegistrarLog(QStringLiteral("frmPrincipal"), QStringLiteral("AtualizarPainelResumo"),
                     QStringLiteral("Erro : ") + alerta.Erro());
    // The rows were loaded again, so what the last click enabled no longer applies until
    // ClicarLista looks at a row once more.
    mniSimulacao->setEnabled(false);
}

void TfrmPrincipal::OrdenarLista(int coluna)
{
    // A second click on the same column turns the order round, but just for columns 0 to 3. Column
    // 1 clicked three times goes ascending, descending, ascending, while column 5 stays ascending
    // however often it is clicked. A different column starts ascending.
    FAscendente = coluna == FOrdenacao && coluna <= 3 ? !FAscendente : true;
    FOrdenacao = coluna;
    const Qt::SortOrder ordem = FAscendente ? Qt::AscendingOrder : Qt::DescendingOrder;
    // The arrow is placed in the header's own numbering, one further to the right while the list
    // is grouped. The sort below works on FOrdenada, which has no heading column and takes the
    // plain number.
    lvwContribuintes->header()->setSortIndicator(coluna + (ListaAgrupada() ? 1 : 0), ordem);
    FOrdenada->sort(coluna, ordem);
    if (ListaAgrupada())
        AjustarColunasLista();   // the groups were made again
}

// Filters the list to the rows behind one of the four counts, 0 to 3 in the order of the captions.
// The count is read from the label, so a caption showing 0 does nothing.
void TfrmPrincipal::ClicarResumo(int qual)
{
    if (qual < 0 || qual > 3 || lblContagem[size_t(qual)]->text().toInt() <= 0)
        return;
    static const char* const TIPOS[] = {"SaldoNegativo", "EmAberto", "Fechado", "ComPendencias"};
    static const char* const TITULOS[] = {
        " Declarações com saldo negativo ( %1 )", " Declarações em aberto ( %1 )",
        " Declarações fechadas ( %1 )", " Declarações com pendências ( %1 )"};
    // The whole list comes first so that the counts are current, then the filtered load replaces
    // its rows. The title is written after both, because AtualizarLista writes the unfiltered one.
    AtualizarLista();
    TContribuinte contribuinte(FExercicio);
    const ResultadoSimples r = contribuinte.CarregarListViewInicioFiltro(
        QString::fromLatin1(TIPOS[qual]), *FLista, true, true);
    if (!r)
        MostrarErro(r.Erro());
    AjustarColunasLista();
    lblTituloDeclaracao->setText(QString::fromUtf8(TITULOS[qual]).arg(FLista->Quantidade()));
    // Forgetting the column makes the next call see a change of column. Otherwise a list already
    // sorted by name would have its order reversed instead of starting ascending.
    FOrdenacao = -1;
    OrdenarLista(1);
}

void TfrmPrincipal::DefinirTransmitida(int linha)
{
    // The CPF is copied out before the question is asked, since a row number means nothing once
    // the list has been loaded again. An empty CPF or a refused confirmation ends here with
    // nothing changed.
    const QString cpf = FLista->Cpf(linha);
    if (cpf.isEmpty() || !TfrmMOMeuPainel::MarcarTransmitidaAposConfirmar(FExercicio, cpf))
        return;
    TTelemetria2019(FExercicio).SituacaoRFB();
    TContribuinte contribuinte(FExercicio);
    contribuinte.CarregarListViewInicio(*FLista, true, true);
    AjustarColunasLista();
}

// The list by group --------------------------------------------------------------------------

namespace {

// The list's columns: CPF, name, e-mail (hidden), group, id (hidden), then the icons; the
// status at the tax authority is the eleventh detail.
constexpr int COLUNA_NOME = 1;
constexpr int COLUNA_STATUS = 11;
constexpr int LARGURA_FIXA = 310;   // what the name column leaves to the others
// Lower limit for the name column: a list 800 pixels wide gives it 800 - 310 = 490, while one of
// 500 would give 190 and gets 220 instead.
constexpr int LARGURA_MINIMA_NOME = 220;

}   // namespace

bool TfrmPrincipal::ListaAgrupada() const
{
    return FAgrupamentoLista->Agrupado();
}

void TfrmPrincipal::AgruparLista(bool agrupar)
{
    if (agrupar)
        FAgrupamentoLista->Agrupar();
    else
        FAgrupamentoLista->Desagrupar();
}

// Turns an index of the view into a row of FLista, or -1 when it is invalid or a group heading.
// Grouped, the path is group model, sorted proxy, source; plain, it starts at the sorted proxy.
// Code that reads FLista from a click has to pass through here, or sorting would make it pick
// another taxpayer.
int TfrmPrincipal::LinhaLista(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return -1;
    QModelIndex i = indice;
    if (ListaAgrupada()) {
        if (TAgrupamentoContribuintes::EhCabecalho(i))
            return -1;
        // Column 0 of the grouped list belongs to the headings, so the index is moved to column 1,
        // the first one that carries data, before it is mapped.
        i = FGruposLista->MapearParaOrigem(i.siblingAtColumn(1));
        if (!i.isValid())
            return -1;
    }
    return FOrdenada->mapToSource(i).row();
}

// Sets titles, widths and visibility for both forms of the list. `d` is the shift caused by the
// heading column: the CPF is view column 0 in the plain list and 1 in the grouped one.
void TfrmPrincipal::AjustarColunasLista()
{
    const QString titulos[] = {QStringLiteral("CPF"), QStringLiteral("Contribuinte"),
                               QStringLiteral("E-mail"), QStringLiteral("Grupo"),
                               QStringLiteral("ID")};
    for (int c = 0; c < 5 && c < FLista->columnCount(); ++c)
        FLista->DefinirTitulo(c, titulos[c]);
    const int d = ListaAgrupada() ? 1 : 0;
    if (d == 1)
        lvwContribuintes->setColumnWidth(0, 19);
    // The model's widths are applied first, with 0 meaning hidden. The e-mail (2) and the id (4)
    // stay hidden whatever their width.
    for (int c = 0; c < FLista->columnCount(); ++c) {
        const int largura = FLista->Largura(c);
        lvwContribuintes->setColumnHidden(c + d, largura == 0 || c == 2 || c == 4);
        if (largura > 0)
            lvwContribuintes->setColumnWidth(c + d, largura);
    }
    // The CPF and the name get their own widths after the loop, which has just given them the
    // model's. Moved above the loop, these two calls would be overwritten.
    lvwContribuintes->setColumnWidth(d, 120);
    lvwContribuintes->setColumnWidth(
        COLUNA_NOME + d, std::max(LARGURA_MINIMA_NOME, lvwContribuintes->width() - LARGURA_FIXA));
    // The groups are headings, always open.
    if (d == 1)
        lvwContribuintes->expandAll();
}

// Applies the remembered column and direction without turning the direction round, unlike
// OrdenarLista. The range check matters because the column may come from the settings file, or be
// -1 for none.
void TfrmPrincipal::ReaplicarOrdemLista()
{
    if (FOrdenacao < 0 || FOrdenacao >= FLista->columnCount())
        return;
    const Qt::SortOrder ordem = FAscendente ? Qt::AscendingOrder : Qt::DescendingOrder;
    lvwContribuintes->header()->setSortIndicator(FOrdenacao + (ListaAgrupada() ? 1 : 0), ordem);
    FOrdenada->sort(FOrdenacao, ordem);
}

// Sets the popup's entries from the current row. The simulation is switched off first, so every
// early exit leaves it off; a list with one taxpayer or none counts as such an exit.
void TfrmPrincipal::ClicarLista()
{
    mniSimulacao->setEnabled(false);
    const int linha = LinhaLista(lvwContribuintes->currentIndex());
    if (linha < 0 || FLista->Quantidade() <= 1)
        return;
    mniSimulacao->setEnabled(true);
    // Compared by icon: the row already showing the "transmitted" image cannot be marked as
    // transmitted again.
    mniDefinirTransmitida->setEnabled(
        FLista->Icone(linha, COLUNA_STATUS)
        != FLista->Imagem(TModeloGradeContribuintes::ESinal::Transmitida));
}

void TfrmPrincipal::PrepararPopupLista()
{
    // A right click selects the row under it, as a click does.
    ClicarLista();
    const int linha = LinhaLista(lvwContribuintes->currentIndex());
    // A negative icon means the row has no status at the tax authority. Just those rows offer the
    // entry, and the separator above it comes and goes with it so that no loose line remains.
    const bool semStatus = linha >= 0 && FLista->Icone(linha, COLUNA_STATUS) < 0;
    mniSeparadorTransmitida->setVisible(semStatus);
    mniDefinirTransmitida->setVisible(semStatus);
}

QWidget* TfrmPrincipal::MontarCabecalho()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("Header"));
    header->setFixedHeight(53);
    header->setAutoFillBackground(true);
    auto* linha = new QHBoxLayout(header);
    auto* menu = new QToolButton(header);
    menu->setObjectName(QStringLiteral("Image2"));
    menu->setText(QStringLiteral("☰"));
    menu->setAutoRaise(true);
    // The header is built before the menu panel. The lambda reads pnlMenu at the time of the
    // click, when it exists.
    connect(menu, &QToolButton::clicked, this,
            [this] { pnlMenu->setVisible(!pnlMenu->isVisible()); });
    linha->addWidget(menu);
    imgLogo = new QLabel(header);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setToolTip(QStringLiteral("Clique aqui para ir ao início."));
    imgLogo->setText(QStringLiteral("Tarvel Fiscor"));
    imgLogo->setCursor(Qt::PointingHandCursor);
    imgLogo->installEventFilter(this);
    linha->addWidget(imgLogo);
    linha->addStretch();
    lblEscritorio = new QLabel(header);
    lblEscritorio->setObjectName(QStringLiteral("lblEscritorio"));
    linha->addWidget(lblEscritorio);
    btnConfiguracao = new QToolButton(header);
    btnConfiguracao->setObjectName(QStringLiteral("btnConfiguracao"));
    btnConfiguracao->setText(QStringLiteral("⚙"));
    btnConfiguracao->setToolTip(QStringLiteral("Pressione ALT+M para acessar o menu suspenso."));
    btnConfiguracao->setPopupMode(QToolButton::InstantPopup);
    linha->addWidget(btnConfiguracao);
    // Creates pmPerfil, so it has to run before the menu is handed to the button on the next line.
    MontarPerfil();
    btnConfiguracao->setMenu(pmPerfil);
    // Alt+M drops the profile menu down wherever the focus is in the window.
    auto* altM = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_M), this);
    altM->setContext(Qt::WindowShortcut);
    connect(altM, &QShortcut::activated, btnConfiguracao, &QToolButton::showMenu);
    return header;
}

QWidget* TfrmPrincipal::MontarMenu()
{
    pnlMenu = new QWidget(this);
    pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    pnlMenu->setFixedWidth(247);
    auto* coluna = new QVBoxLayout(pnlMenu);
    coluna->setContentsMargins(4, 4, 4, 4);
    auto* pesquisa = new QHBoxLayout();
    edtPesquisaMenu = new QLineEdit(pnlMenu);
    edtPesquisaMenu->setObjectName(QStringLiteral("edtPesquisaMenu"));
    edtPesquisaMenu->setPlaceholderText(PROMPT);
    connect(edtPesquisaMenu, &QLineEdit::returnPressed, this, [this] { PesquisarAjuda(); });
    pesquisa->addWidget(edtPesquisaMenu);
    auto* lupa = new QToolButton(pnlMenu);
    lupa->setObjectName(QStringLiteral("imgPesquisa"));
    lupa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    lupa->setToolTip(QStringLiteral("Pesquisar na ajuda"));
    lupa->setAutoRaise(true);
    connect(lupa, &QToolButton::clicked, this, [this] { PesquisarAjuda(); });
    pesquisa->addWidget(lupa);
    coluna->addLayout(pesquisa);

    tvwMenu = new QTreeWidget(pnlMenu);
    tvwMenu->setObjectName(QStringLiteral("tvwMenu"));
    tvwMenu->setHeaderHidden(true);
    tvwMenu->setRootIsDecorated(false);
    tvwMenu->setIndentation(21);
    tvwMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvwMenu->setSelectionBehavior(QAbstractItemView::SelectRows);
    QFont fonte(QStringLiteral("Tahoma"), 10);
    tvwMenu->setFont(fonte);
    tvwMenu->setStyleSheet(QStringLiteral("QTreeView::item { height: 40px; }"));
    // The heading that following level 1 rows are attached to. A heading replaces it, while a
    // plain top entry clears it: after "Compromissos" a level 1 row without a new heading would
    // land at the top level instead of under the previous group.
    QTreeWidgetItem* titulo = nullptr;
    for (int i = 0; i < QTDE_ENTRADAS; ++i) {
        const TEntrada& e = ENTRADAS[i];
        auto* item =
            e.Nivel == 0 || !titulo ? new QTreeWidgetItem(tvwMenu) : new QTreeWidgetItem(titulo);
        item->setText(0, U(e.Texto));
        // The index into ENTRADAS travels with the item; the click handler takes it from here and
        // never looks at the text.
        item->setData(0, Qt::UserRole, i);
        if (e.Acao == EAcao::Titulo) {
            QFont negrito = fonte;
            negrito.setBold(true);
            item->setFont(0, negrito);
            titulo = item;
        } else if (e.Nivel == 0) {
            titulo = nullptr;
        }
        // Grey is only the look. The item can still be clicked, and tvwMenuClick is what refuses
        // it.
        if (FVersaoPreparacao && e.Bloqueada)
            item->setForeground(0, palette().color(QPalette::Disabled, QPalette::Text));
        FEntradas[size_t(i)] = item;
    }
    // Needed because the branches have no marks to open them with, so collapsed children would be
    // hard to reach.
    tvwMenu->expandAll();
    connect(tvwMenu, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { tvwMenuClick(item->data(0, Qt::UserRole).toInt()); });
    coluna->addWidget(tvwMenu, 1);
    return pnlMenu;
}

void TfrmPrincipal::MontarPerfil()
{
    pmPerfil = new QMenu(this);
    pmPerfil->setObjectName(QStringLiteral("pmPerfil"));
    // The office's settings, from the settings form when this installation has it.
    const auto parametros = [this](int opcao) {
        // The settings form is supplied from elsewhere and may not be there. An empty function
        // leads to a message instead of a call, which would throw.
        const auto exibir = ParametrosSistema();
        if (!exibir) {
            MostrarInformacao(ServicoNaoInstalado(NomeParametrosSistema()));
            return;
        }
        exibir(this, opcao);
        // The office's data: the preparation kit, when open, reads them again too.
        QWidget* preparacao = FSlots[size_t(Prep)].data();
        // The kit is reached by method name, so this source needs no knowledge of its class. The
        // lookup comes first because invoking a name the object does not have fails with a
        // warning. Option 1 is the office's data; the other option has nothing for the kit to read
        // again.
        if (opcao == 1 && preparacao
            && preparacao->metaObject()->indexOfMethod("RelerParametros()") >= 0)
            QMetaObject::invokeMethod(preparacao, "RelerParametros");
        // The window's own copy of the parameters is read again before the header is drawn, since
        // the logo and the office's name are taken from it.
        FParametros.Atualizar();
        AtualizarCabecalho();
    };
    mniPersonalizacao =
        pmPerfil->addAction(QStringLiteral("Personalização"), this, [this] { Personalizacao(); });
    mniPersonalizacao->setObjectName(QStringLiteral("mniPersonalizacao"));
    mniPersonalizacao->setVisible(false);
    pmPerfil->addAction(QStringLiteral("Dados da Empresa"), this, [parametros] { parametros(1); });
    pmPerfil->addAction(QStringLiteral("Parâmetros para Análise de Caixa"), this,
                        [parametros] { parametros(2); });
    pmPerfil->addSeparator();
    pmPerfil->addAction(QStringLiteral("Configuração de e-mail"), this, [this] {
        if (const auto configurar = ConfiguracaoEmail())
            configurar(this);
        else
            MostrarInformacao(ServicoNaoInstalado(QStringLiteral("Conta de e-mail do remetente")));
    });
    QAction* calculadora =
        pmPerfil->addAction(QStringLiteral("Calculadora"), this, [this] { MostrarCalculadora(); });
    calculadora->setShortcut(QKeySequence(Qt::Key_F2));
    pmPerfil->addAction(QStringLiteral("Base de Conhecimento"), this,
                        [this] { AbrirEndereco(QStringLiteral("BaseConhecimento")); });
    pmPerfil->addAction(QStringLiteral("Acesso Remoto"), this, [this] { AcessoRemoto(); });
    QAction* ajuda = pmPerfil->addAction(QStringLiteral("Ajuda"));
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));
    ajuda->setVisible(false);
    ajuda->setEnabled(false);
    pmPerfil->addAction(QStringLiteral("Treinamento"), this,
                        [this] { AbrirEndereco(QStringLiteral("Treinamento")); });
    pmPerfil->addSeparator();
    pmPerfil->addAction(QStringLiteral("Sobre o Tarvel Fiscor"), this,
                        [this] { Exibir(new TfrmSobre(FExercicio.Pasta(), this)); });
    QAction* novidades = pmPerfil->addAction(QStringLiteral("Novidades"));
    novidades->setVisible(false);
}

void TfrmPrincipal::CarregarLogotipo()
{
    // Without the office's logo file the header keeps the one it has.
    const QString logo = FParametros.FEscritorio.FArquivoLogo;
    // The label changes only after a successful load, so an unreadable image leaves the present
    // one. The picture is fitted into 154 x 49 with its proportions kept: one of 300 x 100 is
    // bound by the height and becomes 147 x 49.
    QPixmap figura;
    if (!logo.isEmpty() && QFileInfo(logo).isFile() && figura.load(logo))
        imgLogo->setPixmap(figura.scaled(154, 49, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmPrincipal::Personalizacao()
{
    const auto exibir = ParametrosSistema();
    if (!exibir) {
        MostrarInformacao(ServicoNaoInstalado(NomeParametrosSistema()));
        return;
    }
    exibir(this, 0);
    // A failed reload is logged and the work goes on with the parameters held before.
    const ResultadoSimples r = FParametros.Atualizar();
    if (!r)
        RegistrarLog(QStringLiteral("frmPrincipal"), QStringLiteral("Personalizacao"),
                     QStringLiteral("Erro : ") + r.Erro());
    // Override cursors are stacked, so this needs exactly one restore. There is no return between
    // here and the restore at the end; one added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CarregarLogotipo();
    repaint();
    // The open tool forms show themselves again with what the settings changed; each keeps the
    // place its page gives it.
    for (const QPointer<QWidget>& slot : FSlots) {
        QWidget* form = slot.data();
        if (!form)
            continue;
        // A form's show handler may place itself anew. The geometry is noted before the event and
        // put back after it, so the form stays where its tab has it.
        const QRect lugar = form->geometry();
        QShowEvent exibicao;
        // Delivered directly, so the form's show handler runs before the next line without the
        // page being hidden and shown. The event may live on the stack because sendEvent does not
        // take it over.
        QCoreApplication::sendEvent(form, &exibicao);
        // Handling the event may destroy the form. The guarded pointer is looked at again before
        // each use, while `form` would by then point nowhere.
        if (slot)
            form->setGeometry(lugar);
        if (slot)
            form->repaint();
    }
    AtivarMeuPainel();
    QApplication::restoreOverrideCursor();
}

void TfrmPrincipal::AtualizarCabecalho()
{
    CarregarLogotipo();
    lblEscritorio->setText(FParametros.FEscritorio.FNome);
    // Gives the label room for its whole text plus 8 pixels, so that the header's layout cannot
    // cut the office's name when the window gets narrow.
    lblEscritorio->setMinimumWidth(
        lblEscritorio->fontMetrics().horizontalAdvance(lblEscritorio->text()) + 8);
}

void TfrmPrincipal::LerConfiguracoes()
{
    // On a failed read the method leaves with everything as the constructor and the first load set
    // it: no order is applied and the splitter keeps its sizes.
    const ResultadoSimples r = FGeral.LerArquivo();
    if (!r) {
        RegistrarLog(QStringLiteral("frmPrincipal"), QStringLiteral("FormShow"),
                     QStringLiteral("Erro : ") + r.Erro());
        return;
    }
    // A file without a saved view opens the week, "2". Only the sort column is saved, not its
    // direction, so a new run starts ascending.
    FPainelCompromissoAtivo =
        FGeral.FPainelCompromisso.isEmpty() ? QStringLiteral("2") : FGeral.FPainelCompromisso;
    FOrdenacao = FGeral.FOrdemDeclaracao;
    FAscendente = true;
    ReaplicarOrdemLista();
    bool ok = false;
    // Text that is not a number, 0 and negative values are passed over. With a window of 1280 and
    // a saved 400 the panels get 400 and 880; the right one is kept at 1 or more when the saved
    // width exceeds the window's.
    const int largura = FGeral.FLarguraPainelEsquerdo.toInt(&ok);
    if (ok && largura > 0)
        splTelaAnterior->setSizes({largura, std::max(1, width() - largura)});
}

void TfrmPrincipal::GravarConfiguracoes()
{
    // Errors here never stop the closing.
    if (!FGeral.Atualizar())
        return;
    // Three values are written back: the agenda's view, the width of the left panel and the sort
    // column. They are read from live widgets, so this has to run while the window still has them.
    FGeral.FPainelCompromisso = FPainelCompromissoAtivo;
    FGeral.FLarguraPainelEsquerdo = QString::number(pnlContribuintes->width());
    FGeral.FOrdemDeclaracao = FOrdenacao;
    const ResultadoSimples r = FGeral.Salvar();
    if (!r)
        RegistrarLog(QStringLiteral("frmPrincipal"), QStringLiteral("FormClose"),
                     QStringLiteral("Erro : ") + r.Erro());
}

void TfrmPrincipal::AtualizarContribuintes()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TImportacaoIndices::TResultado r =
        TImportacaoIndices::AtualizarContribuintes(FExercicio);
    // Restored before the messages, so that the user does not answer them under a wait cursor.
    QApplication::restoreOverrideCursor();
    // Read by the click filter on the home panel's grid, which warns at each click while this is
    // false.
    FIRPFInstalado = r.IrpfInstalado;
    for (const QString& falha : r.Falhas)
        MostrarAviso(falha);
}

// Records the events of a start and then begins the upload. The first run reports the registry
// totals and a later one the declaration counts. The version event is recorded before the upload
// is started, so it is there for it to send.
void TfrmPrincipal::EventosDeInicio()
{
    // The registry totals of the first run, before any other event of this run.
    const TTelemetria2019 telemetria(FExercicio);
    if (TTelemetria::PrimeiraExecucao(FExercicio)) {
        telemetria.TotalGeralDeContribuintes();
        telemetria.GruposDeContribuintes();
    } else {
        // Later starts: the counts of the year's declarations, when its tax program's index
        // reads.
        const QString programa = FExercicio.PastaIrpf();
        // Without a program folder a failure with an empty message is made up, so both "not
        // installed" and "index unreadable" skip the four events through the same test.
        const Resultado<TContagemDeclaracoes> c =
            programa.isEmpty()
                ? Resultado<TContagemDeclaracoes>::Falha(QString())
                : ContarDeclaracoes(FExercicio, TIndiceDeclaracoes::CaminhoIndice(programa));
        if (c) {
            telemetria.QuantidadeDeDeclaracoes(c.Valor().Quantidade);
            telemetria.TribucacaoDasDeclaracoes(c.Valor().Completas, c.Valor().Simplificadas);
            telemetria.DeclaracoesRetificadores(c.Valor().Originais, c.Valor().Retificadoras);
            telemetria.DeclaracoesMalhaFina(c.Valor().MalhaFina);
        }
    }
    // A new product version: noted in Update/vp.txt beside the program, and recorded.
    const QString pasta = FOpcoes.FPastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath()
                                                           : FOpcoes.FPastaPrograma;
    // Stays empty when the file cannot be opened, as on a folder that never had it. An empty text
    // differs from the running version, so that case is handled like an update.
    QString anterior;
    QFile vp(QDir(pasta).filePath(QStringLiteral("Update/vp.txt")));
    if (vp.open(QIODevice::ReadOnly))
        anterior = QString::fromUtf8(vp.readLine()).trimmed();
    vp.close();
    // The check runs only when the noted version differs, because && stops at the first false. The
    // event is recorded if the check also answers true.
    if (anterior != Versao() && VerificaVersaoProduto(pasta, Versao()))
        telemetria.EnviaUpdate(Versao(), ObterVersaoWindows());
    // The upload runs on a copy of its own.
    if (FOpcoes.FTelemetria && !TEnvioTelemetria::SobDepurador())
        FTelemetria.Iniciar(
            [telemetria](const std::atomic_bool& parar) { telemetria.EnviaTelemetria(parar); });
}

// Builds the strip of counts above "Tela Atual". Counts sit in grid columns 0, 3 and 5 with their
// captions one column further on, and the overdue count takes column 2 beside the pending ones.
// The labels start at zero and are filled by AtualizarResumoDeclaracoes.
QWidget* TfrmPrincipal::MontarResumoAtual(QWidget* pai)
{
    auto* barra = new QWidget(pai);
    auto* l = new QHBoxLayout(barra);
    l->setContentsMargins(4, 2, 4, 2);

    auto* resumo = new QGroupBox(QStringLiteral("Resumo das declarações"), barra);
    pnlResumoDeclaracoes = resumo;
    resumo->setObjectName(QStringLiteral("pnlResumoDeclaracoes"));
    auto* g = new QGridLayout(resumo);
    g->setContentsMargins(6, 2, 6, 2);
    g->setVerticalSpacing(0);
    // A count above zero lists, in the home panel below, the very rows it counted.
    const auto ligar = [this](QLabel* rotulo, int filtro, bool soVencidas) {
        rotulo->installEventFilter(new TAoClicar(
            [this, rotulo, filtro, soVencidas] {
                // Looked up at each click, so a panel that is missing or already gone makes the
                // click do nothing.
                auto* painel = qobject_cast<TfrmMOMeuPainel*>(FPainelAtual.data());
                // The label's text serves as the count. Numbers are written without leading zeros,
                // so a first character of 0 means zero: "0" and "0 vencida" are turned away, "10"
                // is not.
                if (!painel || rotulo->text().startsWith(QLatin1Char('0')))
                    return;
                // The panel's tab is brought forward first, or the list would change behind the
                // appointment tab.
                pgcHome->setCurrentWidget(tbsDeclaracoes);
                painel->ListarPeloResumo(filtro, soVencidas);
            },
            rotulo));
    };
    const auto contagem = [resumo, g, &ligar](const char* nome, const QString& legenda, int linha,
                                              int coluna, int filtro) {
        auto* rotulo = new QLabel(QStringLiteral("0"), resumo);
        rotulo->setObjectName(QString::fromLatin1(nome));
        rotulo->setMinimumWidth(28);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(rotulo, linha, coluna);
        g->addWidget(new QLabel(legenda, resumo), linha, coluna + 1);
        // A filter of 0 marks a count without a list behind it, and its label gets no click
        // action.
        if (filtro > 0)
            ligar(rotulo, filtro, false);
        return rotulo;
    };
    using namespace painel;
    lblResDecSaldoNegativo =
        contagem("lblResDecSaldoNegativo", QStringLiteral("Declarações com saldo negativo"), 0, 0,
                 FILTRO_SALDO_NEGATIVO);
    lblResDecPendencia =
        contagem("lblResDecPendencia", QStringLiteral("Declarações com pendências"), 1, 0,
                 FILTRO_COM_PENDENCIA);
    lblResDecPendVenc = new QLabel(QStringLiteral("0 vencida"), resumo);
    lblResDecPendVenc->setObjectName(QStringLiteral("lblResDecPendVenc"));
    lblResDecPendVenc->setStyleSheet(QStringLiteral("color: #FF0000;"));
    g->addWidget(lblResDecPendVenc, 1, 2);
    ligar(lblResDecPendVenc, FILTRO_COM_PENDENCIA, true);
    // Not started has no list of its own here: its rows are in the panel's "Não Iniciadas".
    lblResDecNaoIniciada =
        contagem("lblResDecNaoIniciada", QStringLiteral("Declarações não iniciadas"), 0, 3, 0);
    lblResDecAndamento = contagem("lblResDecAndamento", QStringLiteral("Declarações em andamento"),
                                  1, 3, FILTRO_EM_ANDAMENTO);
    lblResDecFinalizada =
        contagem("lblResDecFinalizada", QStringLiteral("Declarações finalizadas"), 0, 5,
                 FILTRO_FINALIZADAS);
    lblResDecmalhaFina =
        contagem("lblResDecmalhaFina", QStringLiteral("Declarações na malha fina"), 1, 5,
                 FILTRO_MALHA_FINA);
    l->addWidget(resumo, 1);

    // The portal integration is for coming versions: its counts stay at zero, unclickable.
    auto* portal = new QGroupBox(QStringLiteral("Interação com clientes"), barra);
    pnlPortal = portal;
    portal->setObjectName(QStringLiteral("pnlPortal"));
    const QString dica = QStringLiteral("Novidades para as próximas versões, aguarde.");
    auto* gp = new QGridLayout(portal);
    gp->setContentsMargins(6, 2, 6, 2);
    gp->setVerticalSpacing(0);
    gp->addWidget(new QLabel(QStringLiteral("Enviados"), portal), 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Recebidos"), portal), 0, 2);
    gp->addWidget(new QLabel(QStringLiteral("Planilha de Dados"), portal), 1, 0);
    auto* pendencias = new QLabel(QStringLiteral("Pendências"), portal);
    pendencias->setStyleSheet(QStringLiteral("color: palette(mid);"));
    pendencias->setToolTip(dica);
    gp->addWidget(pendencias, 2, 0);
    const char* const contagens[] = {"lblPlanilhasEnviadas", "lblPlanilhasRecebidas",
                                     "lblPendenciasEnviadas", "lblPendenciasRecebidas"};
    // The names run row by row, so i / 2 gives the row and i % 2 the column: i = 3,
    // "lblPendenciasRecebidas", goes to row 2, column 2. Row 0 and column 0 hold the captions.
    for (int i = 0; i < 4; ++i) {
        auto* c = new QLabel(QStringLiteral("0"), portal);
        c->setObjectName(QString::fromLatin1(contagens[i]));
        c->setAlignment(Qt::AlignCenter);
        c->setAutoFillBackground(true);
        c->setStyleSheet(QStringLiteral("background: palette(mid);"));
        c->setToolTip(dica);
        gp->addWidget(c, 1 + i / 2, 1 + i % 2);
    }
    portal->setEnabled(false);
    l->addWidget(portal);
    // Dresses the labels as empty counts, so it has to wait until they have been created above.
    IniResumoDeclaracoes();
    return barra;
}

// Returns the counts to a grey 0 with a plain cursor and hides the overdue label.
// AtualizarResumoDeclaracoes starts from this state and touches the colour and cursor of counts
// above zero only, which is how a count that fell to zero loses its link look.
void TfrmPrincipal::IniResumoDeclaracoes()
{
    for (QLabel* c : {lblResDecSaldoNegativo, lblResDecPendencia, lblResDecNaoIniciada,
                      lblResDecAndamento, lblResDecFinalizada, lblResDecmalhaFina}) {
        c->setText(QStringLiteral("0"));
        c->setStyleSheet(QStringLiteral("color: #999999;"));
        c->unsetCursor();
    }
    lblResDecPendVenc->hide();
}

void TfrmPrincipal::AtualizarResumoDeclaracoes()
{
    IniResumoDeclaracoes();
    // The home grid's pass reads again the declarations that changed since the last one and
    // stores what they say; the counts are the panel's, so that each matches its list.
    TModeloGradeContribuintes grade;
    TContribuinte contribuinte(FExercicio);
    // The grid filled here is thrown away at the end of the method. When this pass fails the error
    // is logged and the counts are still read, from what was stored before.
    const Resultado<TContadoresInicio> r =
        contribuinte.CarregaGridHome(grade, true, Irpf_ExerA_Existe(FExercicio.AnoTrabalho()));
    if (!r)
        RegistrarLog(QStringLiteral("frmPrincipal"), QStringLiteral("CarregaGridHome"), r.Erro());
    const Resultado<painel::TResumoInicio2019> resumo =
        painel::ResumoInicio2019(FExercicio, FExercicio.Exercicio());
    // Leaves the strip as the reset made it: zeros in grey rather than the figures of an earlier
    // refresh.
    if (!resumo) {
        RegistrarLog(QStringLiteral("frmPrincipal"), QStringLiteral("AtualizarResumoDeclaracoes"),
                     resumo.Erro());
        return;
    }
    const painel::TResumoInicio2019& c = resumo.Valor();
    const QString vermelho = QStringLiteral("#FF2F2F");
    // Label, count, colour above zero, and whether it gets the hand cursor. The last value has to
    // agree with MontarResumoAtual: the count of those not started is false because it was created
    // with filter 0 and has no click action.
    const std::tuple<QLabel*, int, QString, bool> rotulos[] = {
        {lblResDecSaldoNegativo, c.FSaldoNegativo, vermelho, true},
        {lblResDecPendencia, c.FPendencias, vermelho, true},
        {lblResDecNaoIniciada, c.FNaoIniciadas, QStringLiteral("#000000"), false},
        {lblResDecAndamento, c.FEmAndamento, QStringLiteral("#BD8E1B"), true},
        {lblResDecFinalizada, c.FFinalizadas, QStringLiteral("#00A600"), true},
        {lblResDecmalhaFina, c.FMalhaFina, vermelho, true}};
    for (const auto& [rotulo, contagem, cor, ligado] : rotulos) {
        rotulo->setText(QString::number(contagem));
        if (contagem > 0) {
            rotulo->setStyleSheet(QStringLiteral("color: %1;").arg(cor));
            if (ligado)
                rotulo->setCursor(Qt::PointingHandCursor);
        }
    }
    // One is singular, the other numbers plural. For zero the text is written but the label is
    // hidden just below.
    lblResDecPendVenc->setText(c.FVencidas == 1
                                   ? QStringLiteral("1 vencida")
                                   : QString::number(c.FVencidas) + QStringLiteral(" vencidas"));
    lblResDecPendVenc->setVisible(c.FVencidas > 0);
    lblResDecPendVenc->setCursor(Qt::PointingHandCursor);
}

// Does the first load of data, once. Qt sends further show events, for example after the window
// was minimized, and FMostrada keeps those from loading again.
void TfrmPrincipal::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (FMostrada)
        return;
    FMostrada = true;
    setWindowTitle(QStringLiteral("Tarvel Fiscor - Versão ") + Versao());
    // A sample window stops here: it has its widgets and title, but reads no data and records no
    // events.
    if (FOpcoes.FAmostra)
        return;
    for (auto& slot : FSlots)
        slot.clear();
    AtualizarCabecalho();
    // The list precedes the settings because the saved sort column is checked against the list's
    // columns. The settings precede the agenda because they supply the view to open.
    AtualizarLista();
    LerConfiguracoes();
    MostrarAgenda(FPainelCompromissoAtivo);
    // "Tela Atual"'s appointment tab: today's appointments and the month's days marked.
    IrParaHoje();
    ListaCompromissos();
    pcPrincipal->setCurrentIndex(0);
    AtualizarResumoDeclaracoes();
    EventosDeInicio();
}

// Closing has two stages. First the pages with unsaved work are asked about, and one "Não" cancels
// the closing; pages already agreed to by then stay closed. After that the remaining tool pages
// are destroyed, the settings saved and the upload stopped.
void TfrmPrincipal::closeEvent(QCloseEvent* e)
{
    if (!FFechada) {
        // Each tool page with unsaved work asks first; a "Não" keeps the window open.
        for (int i = pcPrincipal->count() - 1; i > 0; --i) {
            auto* form = qobject_cast<TfrmMOFormBase*>(pcPrincipal->widget(i));
            if (!form || !form->TemAlteracoesPendentes())
                continue;
            // Brings the page to the front so that the user sees what the question is about. The
            // loop runs from the last page down, so removing one does not move those still to be
            // visited.
            pcPrincipal->setCurrentIndex(i);
            if (!FecharPagina(form, true)) {
                e->ignore();
                return;
            }
        }
        // Set before the tear-down, so a second close event is accepted without destroying, saving
        // or emitting Fechada again.
        FFechada = true;
        for (auto& slot : FSlots) {
            if (slot) {
                QWidget* form = slot.data();
                slot.clear();
                // FReabertura is keyed by the widget's address. An entry left behind would outlive
                // the widget and could be matched by a later one created at the same address.
                FReabertura.remove(form);
                pcPrincipal->removeTab(pcPrincipal->indexOf(form));
                delete form;
            }
        }
        // After the tool pages but before the signal, so whoever listens to Fechada finds the
        // settings written and the upload stopped.
        GravarConfiguracoes();
        FTelemetria.Parar();
        emit Fechada();
    }
    e->accept();
}

// Gives F2 to the calculator when the key press was not used by the focused child. With Shift,
// Ctrl or Alt held it goes on to the base class.
void TfrmPrincipal::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        MostrarCalculadora();
        return;
    }
    QWidget::keyPressEvent(e);
}

// One filter for three sources: the logo, the captions of the four counts and the viewport of the
// taxpayer list. The header is built first and its logo can send events before the list exists,
// hence the null test on lvwContribuintes. The events themselves are passed on, not consumed.
bool TfrmPrincipal::eventFilter(QObject* objeto, QEvent* e)
{
    // The logo goes back to the home page.
    if (objeto == imgLogo && e->type() == QEvent::MouseButtonRelease)
        AtivarMeuPainel();
    if (e->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 4; ++i)
            if (objeto == lblResumo[size_t(i)])
                ClicarResumo(i);
    // The name column takes what the list's width leaves to it.
    if (lvwContribuintes && objeto == lvwContribuintes->viewport() && e->type() == QEvent::Resize)
        lvwContribuintes->setColumnWidth(
            COLUNA_NOME + (ListaAgrupada() ? 1 : 0),
            std::max(LARGURA_MINIMA_NOME, lvwContribuintes->width() - LARGURA_FIXA));
    return QWidget::eventFilter(objeto, e);
}

int TfrmPrincipal::PosicaoSlot(ESlot slot) const
{
    return SlotPrincipal::Posicao(*pcPrincipal, FSlots, slot);
}

QString TfrmPrincipal::AnoBase() const
{
    return FExercicio.AnoBase();
}

// Carries out a menu entry given its index in ENTRADAS. Clicks in the tree and AtivarModuloMenu
// both come through here, so the block of the data-preparation mode holds for either way in.
void TfrmPrincipal::tvwMenuClick(int posicao)
{
    if (posicao < 0 || posicao >= QTDE_ENTRADAS)
        return;
    const TEntrada& e = ENTRADAS[posicao];
    // In the data-preparation mode the blocked entries do nothing, silently.
    if (e.Bloqueada && FVersaoPreparacao)
        return;
    // There is no default case, so a compiler that checks switches over enumerations can point out
    // an EAcao value without a branch.
    switch (e.Acao) {
    case EAcao::Titulo:
    case EAcao::Nada: return;
    case EAcao::Ecac:
        AbrirFerramenta(Ecac, EFerramenta::BaixarDeclaracoesEcac,
                        QStringLiteral(" Obter Declarações via eCAC"));
        return;
    case EAcao::Emails:
        AbrirFerramenta(Email, EFerramenta::Emails, QStringLiteral("Dados dos Contribuintes"));
        return;
    case EAcao::Planilha: AbrirPreparacao(QStringLiteral("Planilha")); return;
    case EAcao::Cartas: AbrirPreparacao(QStringLiteral("Cartas e Etiquetas")); return;
    case EAcao::Agenda:
        AbrirFerramenta(Agenda, EFerramenta::Agenda, QStringLiteral("Agenda de Compromissos"));
        return;
    case EAcao::Transferencia:
        AbrirFerramenta(Transf, EFerramenta::Transferencia,
                        QStringLiteral(" Transferência de valores"));
        return;
    case EAcao::AnaliseCaixa: AbrirAnaliseCaixa(); return;
    case EAcao::Darf:
        AbrirFerramenta(Darf, EFerramenta::Darf, QStringLiteral(" Emissão de DARF"));
        return;
    case EAcao::Protocolo:
        AbrirFerramenta(Prot, EFerramenta::Protocolo, QStringLiteral(" Emissão de Protocolo"));
        return;
    case EAcao::Unificacao: AbreSimulacao(); return;
    case EAcao::Separacao: AbreSeparacao(); return;
    case EAcao::Situacao:
        AbrirFerramenta(AlteraSituacao, EFerramenta::AtualizarSituacao,
                        QStringLiteral(" Situação da Declaração na RFB"));
        return;
    case EAcao::Central:
        AbrirFerramenta(Central, EFerramenta::CentralSimulacao,
                        QStringLiteral("Central de Simulações"));
        return;
    case EAcao::TabelaPrecos:
        AbrirFerramenta(TabelaPrecos, EFerramenta::TabelaPrecos,
                        QStringLiteral("Tabela de Preços"));
        return;
    case EAcao::Recibos:
        AbrirFerramenta(Rec, EFerramenta::FaturamentoRecibo, QStringLiteral(" Emissão de Recibo"));
        return;
    case EAcao::Pagamentos:
        AbrirFerramenta(Baixa, EFerramenta::FaturamentoBaixa,
                        QStringLiteral(" Controle de Pagamentos"));
        return;
    case EAcao::PlanilhaUnificada:
        if (const auto planilha = PlanilhaUnificada()) {
            // Asked before the tool starts, and the event is recorded after it, so a refusal
            // leaves no record.
            if (!TfrmMOPrincipal::ConfirmarPlanilhaUnificada())
                return;
            planilha(this);
            TTelemetria2019(FExercicio).UnificacaoDeDados();
        } else
            MostrarInformacao(ServicoNaoInstalado(NomePlanilhaUnificada()));
        return;
    }
}

void TfrmPrincipal::AbrirFerramenta(ESlot slot, EFerramenta ferramenta, const QString& legenda)
{
    AbrirFerramenta(slot, ferramenta, legenda, TContextoFerramenta(FExercicio));
}

// Opens a tool in its slot, or brings its page forward. A slot holds one page at a time, and when
// it is taken the new `contexto` is not applied. Callers for whom that matters look at the slot
// beforehand, as SimulacaoDaLista does.
void TfrmPrincipal::AbrirFerramenta(ESlot slot, EFerramenta ferramenta, const QString& legenda,
                                    const TContextoFerramenta& contexto)
{
    if (FSlots[size_t(slot)]) {
        pcPrincipal->setCurrentWidget(FSlots[size_t(slot)]);
        return;
    }
    const TFabricaFerramenta fabrica = FabricaFerramenta(ferramenta);
    if (!fabrica) {
        MostrarInformacao(ServicoNaoInstalado(NomeFerramenta(ferramenta)));
        return;
    }
    // Works on a copy: window and exercise are set to this window's own, and the base year is
    // filled in only when the caller left it empty.
    TContextoFerramenta c = contexto;
    c.FJanela = this;
    c.FExercicio = FExercicio;
    if (c.FAnoBase.isEmpty())
        c.FAnoBase = AnoBase();
    const int posicao = SlotPrincipal::Abrir(*pcPrincipal, FSlots, slot, fabrica, c, legenda);
    if (posicao >= 0) {
        // The reopening action keeps the caller's context, not the completed copy, so an empty
        // base year is filled in afresh when the page is opened again.
        MarcarPagina(posicao, [this, slot, ferramenta, legenda, contexto] {
            AbrirFerramenta(slot, ferramenta, legenda, contexto);
        });
        pcPrincipal->setCurrentIndex(posicao);
    }
}

void TfrmPrincipal::AbrirPreparacao(const QString& aba)
{
    AbrirFerramenta(Prep, EFerramenta::Preparacao, QStringLiteral("Preparação da declaração"));
    // Still null when the tool is not installed or no page came of it; AbrirFerramenta returns
    // nothing that would tell.
    QWidget* form = FSlots[size_t(Prep)];
    if (!form)
        return;
    // The entry chooses the kit's tab, also when its page was open already.
    if (auto* abas = form->findChild<QTabWidget*>(QStringLiteral("pcPreparacao"))) {
        // The tab is found by its caption, so the text passed by tvwMenuClick has to match the
        // kit's caption exactly. Without a match the kit stays on the tab it had.
        for (int i = 0; i < abas->count(); ++i)
            if (abas->tabText(i) == aba)
                abas->setCurrentIndex(i);
    }
}

void TfrmPrincipal::AbrirAnaliseCaixa()
{
    if (!FerramentaInstalada(EFerramenta::AnaliseCaixa, true))
        return;
    TContextoFerramenta escolha(FExercicio);
    // The number tells the choice dialog which tool asks: 0 here, 1 for the simulation, 2 for the
    // separation. A cancelled choice or an empty CPF opens nothing.
    if (!SelecaoContribuinte()(0, escolha) || escolha.FCpf.isEmpty())
        return;
    AbrirAreaTrabalho(escolha.FCpf, escolha.FNome);
}

void TfrmPrincipal::AbrirAreaTrabalho(const QString& cpf, const QString& nome, bool abrirBens)
{
    AbrirAreaTrabalhoNoAno(cpf, nome, abrirBens, QString());
}

void TfrmPrincipal::AbrirAreaTrabalhoAnoBase(const QString& cpf, const QString& nome,
                                             const QString& anoBase)
{
    AbrirAreaTrabalhoNoAno(cpf, nome, false, anoBase);
}

// The first slot always works on the current base year; the others on the one asked for, when
// there is one.
void TfrmPrincipal::AbrirAreaTrabalhoNoAno(const QString& cpf, const QString& nome, bool abrirBens,
                                           const QString& anoBase)
{
    if (!FerramentaInstalada(EFerramenta::AnaliseCaixa))
        return;
    // Looks for a place among the workspace slots, given the position of a tab already open for
    // this CPF, or -1. No result means nothing is to be opened here.
    auto livre = SlotPrincipal::AreaLivre(*pcPrincipal, FSlots, LocalizaDeclaracaoAtiva(cpf),
                                          FExercicio, cpf, nome, abrirBens);
    if (!livre)
        return;
    TContextoFerramenta& c = livre->Contexto;
    // With workspace number 0, or no year asked for, the current base year is used. Number 1 with
    // "2018" asked for works on "2018". The test reads as (number is 0 or no year) ? current :
    // asked.
    c.FAnoBase = c.FNumero == 0 || anoBase.isEmpty() ? AnoBase() : anoBase;
    AbrirFerramenta(livre->Slot, EFerramenta::AnaliseCaixa, livre->Legenda, c);
    // A chosen year sets the workspace's years before its first load.
    auto* area = qobject_cast<TfrmAnaliseCaixa*>(FSlots[size_t(livre->Slot)]);
    if (area && !anoBase.isEmpty())
        area->DefinirAnoBase(c.FAnoBase);
    // Opened again from the closed pages' list, a workspace takes a free slot as here.
    if (QWidget* pagina = FSlots[size_t(livre->Slot)])
        FReabertura.insert(pagina, [this, cpf, nome, abrirBens, anoBase] {
            // Replaces the action MarcarPagina stored a moment ago, which would have gone back to
            // the same slot, possibly taken by then. Going through the whole method again searches
            // for a free one.
            AbrirAreaTrabalhoNoAno(cpf, nome, abrirBens, anoBase);
        });
}

// Position of the tab where this CPF is open, or -1. The match relies on the workspace captions
// beginning with the 11 characters of the CPF, so a caption of another form or a CPF with
// punctuation is not found.
int TfrmPrincipal::LocalizaDeclaracaoAtiva(const QString& cpf) const
{
    for (ESlot slot : SlotPrincipal::AREAS) {
        const int posicao = PosicaoSlot(slot);
        if (posicao >= 0 && pcPrincipal->tabText(posicao).left(11) == cpf)
            return posicao;
    }
    return -1;
}

void TfrmPrincipal::AbreSimulacao()
{
    if (!FerramentaInstalada(EFerramenta::Simulacao, true))
        return;
    TContextoFerramenta escolha(FExercicio);
    // The choice runs first and the preparation only after it was accepted. The preparation is
    // told whether a simulation page is already open, and either one answering false stops the
    // opening.
    if (!SelecaoContribuinte()(1, escolha)
        || !SlotPrincipal::PrepararSimulacao(escolha, !FSlots[size_t(Simul)].isNull()))
        return;
    AbrirFerramenta(Simul, EFerramenta::Simulacao, QStringLiteral("Simulação de IRRF"), escolha);
}

void TfrmPrincipal::SimulacaoDaLista(const QString& cpf, const QString& nome)
{
    if (!FerramentaInstalada(EFerramenta::Simulacao))
        return;
    // Without this test AbrirFerramenta would bring the open simulation forward, showing another
    // taxpayer than the one just clicked.
    if (FSlots[size_t(Simul)]) {
        MostrarInformacao(QStringLiteral("Já existe uma simulação em andamento."));
        return;
    }
    TContextoFerramenta contexto(FExercicio);
    contexto.FCpf = cpf;
    contexto.FNome = nome;
    AbrirFerramenta(Simul, EFerramenta::Simulacao, QStringLiteral("Simulação"), contexto);
}

void TfrmPrincipal::AbreSeparacao()
{
    // The second argument is true in the three methods that go on to call SelecaoContribuinte, and
    // is left out where the taxpayer is already known.
    if (!FerramentaInstalada(EFerramenta::SimulacaoSeparacao, true))
        return;
    TContextoFerramenta escolha(FExercicio);
    if (!SelecaoContribuinte()(2, escolha))
        return;
    if (!TfrmMOPrincipal::PrepararSeparacao(escolha, !FSlots[size_t(SimSeparacao)].isNull()))
        return;
    AbrirFerramenta(SimSeparacao, EFerramenta::SimulacaoSeparacao,
                    QStringLiteral("Simulação da Separação"), escolha);
}

void TfrmPrincipal::AbreDeclaracaoConjuge(const QString& cpfConjuge, const QString& cpf)
{
    Q_UNUSED(cpf);
    // The spouse's open workspace is only brought forward.
    const int aberta = LocalizaDeclaracaoAtiva(cpfConjuge);
    if (aberta >= 0) {
        pcPrincipal->setCurrentIndex(aberta);
        return;
    }
    AbrirAreaTrabalho(cpfConjuge, TfrmAnalise::getNomeContribuinte(FExercicio, cpfConjuge));
}

int TfrmPrincipal::PaginaFixaAtiva() const
{
    // 1 while the home page is in front, 0 for other pages or none.
    return pcPrincipal->currentIndex() == 0 ? 1 : 0;
}

void TfrmPrincipal::AtivarMeuPainel()
{
    pcPrincipal->setCurrentIndex(0);
}

// Opens an entry by its caption, ignoring case. Headings match as well but do nothing, and an
// unknown name passes without a message.
void TfrmPrincipal::AtivarModuloMenu(const QString& modulo, const QString& filtra)
{
    Q_UNUSED(filtra);
    for (int i = 0; i < QTDE_ENTRADAS; ++i)
        if (U(ENTRADAS[i].Texto).compare(modulo, Qt::CaseInsensitive) == 0)
            tvwMenuClick(i);
}

// Removes a page and returns whether it is gone. A null page or one that is no longer a tab counts
// as gone, the home page does not, and a "Não" to the question returns false with nothing changed.
bool TfrmPrincipal::FecharPagina(QWidget* pagina, bool perguntar)
{
    const int posicao = pagina ? pcPrincipal->indexOf(pagina) : -1;
    if (posicao <= 0)
        return posicao < 0;   // the home page never closes
    // A tool in the middle of an insert or an edit asks before its work is dropped.
    auto* form = qobject_cast<TfrmMOFormBase*>(pagina);
    if (perguntar && form && form->TemAlteracoesPendentes()) {
        const QString texto = QStringLiteral("Existem alterações não salvas em \"")
                              + pcPrincipal->tabText(posicao).trimmed()
                              + QStringLiteral("\". Deseja fechar mesmo assim?");
        if (!PerguntarSimNao(texto))
            return false;
    }
    // The tabs are switched off while the page is taken apart, so no click lands on a half-removed
    // page. The lines below have no early return, and both this and the cursor are put back at the
    // end.
    pcPrincipal->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Frees the tool's slot, otherwise the next click on its menu entry would go to the page being
    // removed instead of opening a new one.
    for (auto& slot : FSlots)
        if (slot == pagina)
            slot.clear();
    // take also removes the entry, whose key is about to become a dead pointer, and gives an empty
    // function for a page without one. The caption has to be read here, before removeTab. Newest
    // come first, and the eleventh drops off the end.
    if (auto reabrir = FReabertura.take(pagina)) {
        FPaginasFechadas.prepend({pcPrincipal->tabText(posicao).trimmed(), std::move(reabrir)});
        while (FPaginasFechadas.size() > 10)
            FPaginasFechadas.removeLast();
    }
    pcPrincipal->removeTab(posicao);
    pagina->hide();
    // removeTab does not delete the page. The deletion is put off to the event loop because the
    // request may come from the page's own code, for instance one of its buttons, which still has
    // to return.
    pagina->deleteLater();
    QApplication::restoreOverrideCursor();
    pcPrincipal->setEnabled(true);
    return true;
}

// For pages that are not made by a tool factory, such as the help. `reabrir` is what the closed
// pages' list will run to bring the page back.
int TfrmPrincipal::AdicionarPagina(QWidget* pagina, const QString& legenda,
                                   std::function<void()> reabrir)
{
    const int posicao = pcPrincipal->addTab(pagina, legenda);
    MarcarPagina(posicao, std::move(reabrir));
    return posicao;
}

void TfrmPrincipal::MarcarPagina(int posicao, std::function<void()> reabrir)
{
    for (auto lado : {QTabBar::LeftSide, QTabBar::RightSide})
        if (QWidget* b = pcPrincipal->tabBar()->tabButton(posicao, lado))
            b->setToolTip(QStringLiteral("Fechar"));
    // Entries live here while a page is open and move to FPaginasFechadas when FecharPagina closes
    // it.
    FReabertura.insert(pcPrincipal->widget(posicao), std::move(reabrir));
}

QWidget* TfrmPrincipal::MontarBotaoPaginasFechadas()
{
    auto* botao = new QToolButton(pcPrincipal);
    botao->setObjectName(QStringLiteral("btnPaginasFechadas"));
    botao->setToolTip(QStringLiteral("Páginas fechadas"));
    botao->setArrowType(Qt::DownArrow);
    botao->setAutoRaise(true);
    botao->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(botao);
    menu->setObjectName(QStringLiteral("mnuPaginasFechadas"));
    botao->setMenu(menu);
    // Filled again each time it opens. The actions carry a plain index into FPaginasFechadas,
    // which is right only for the list as it stands at that moment.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        if (FPaginasFechadas.isEmpty())
            menu->addAction(QStringLiteral("Nenhuma página fechada"))->setEnabled(false);
        for (int i = 0; i < FPaginasFechadas.size(); ++i)
            menu->addAction(FPaginasFechadas[i].Legenda, this,
                            [this, i] { ReabrirPaginaFechada(i); });
    });
    return botao;
}

QStringList TfrmPrincipal::PaginasFechadas() const
{
    QStringList legendas;
    for (const auto& p : FPaginasFechadas)
        legendas << p.Legenda;
    return legendas;
}

void TfrmPrincipal::ReabrirPaginaFechada(int i)
{
    if (i < 0 || i >= FPaginasFechadas.size())
        return;
    // Taken out of the list before it runs, because it opens pages and may come back to this
    // window's lists. The entry is therefore gone even when nothing gets opened.
    const auto reabrir = FPaginasFechadas.takeAt(i).Reabrir;
    reabrir();
}

void TfrmPrincipal::pcPrincipalClosePage(int posicao)
{
    FecharPagina(pcPrincipal->widget(posicao), true);
}

// Closes the page in front and refreshes the home panel and the counts, since the work just closed
// may have changed a declaration. Nothing happens on the home page or without pages.
void TfrmPrincipal::FecharAbaAnaliseCaixa()
{
    if (pcPrincipal->currentIndex() <= 0)
        return;
    FecharPagina(pcPrincipal->currentWidget());
    btnAtualizacaoClick();
}

void TfrmPrincipal::FecharAbaAnaliseCaixaTitDep(int posicao)
{
    // No refresh here, unlike the two methods beside it. A position without a tab gives a null
    // page, which FecharPagina accepts without doing anything.
    FecharPagina(pcPrincipal->widget(posicao));
}

void TfrmPrincipal::FecharAbaAreaTrabalho(int posicao)
{
    if (posicao <= 0 || posicao >= pcPrincipal->count())
        return;
    FecharPagina(pcPrincipal->widget(posicao));
    btnAtualizacaoClick();
}

// The panel's list goes first, then the counts above it. Without the panel the counts are still
// renewed.
void TfrmPrincipal::btnAtualizacaoClick()
{
    if (auto* painel = qobject_cast<TfrmMOMeuPainel*>(FPainelAtual.data()))
        painel->btnAtualizarClick();
    AtualizarResumoDeclaracoes();
}

void TfrmPrincipal::MostrarCalculadora()
{
    Exibir(new TFrmCalculadora(this));
}

void TfrmPrincipal::PesquisarAjuda()
{
    const QString texto = edtPesquisaMenu->text();
    // Without the help's pages the search would open a blank tab: the user is told instead.
    if (!QFileInfo(TfrmAjuda::ArquivoAjuda(FExercicio)).isFile()) {
        MostrarInformacao(QStringLiteral("A ajuda do Fiscor não está instalada neste computador (")
                          + QDir::toNativeSeparators(TfrmAjuda::ArquivoAjuda(FExercicio))
                          + QStringLiteral(")."));
        return;
    }
    // The help has a slot like the tools, but is created here and not by a factory. An open page
    // is used again for the next search.
    auto* ajuda = qobject_cast<TfrmAjuda*>(FSlots[size_t(Ajuda)].data());
    if (!ajuda) {
        ajuda = new TfrmAjuda(FExercicio, pcPrincipal);
        // The captured text is that of the search that opened the page; reopening puts it back in
        // the field and searches again. Later searches in the same page do not change it.
        AdicionarPagina(ajuda, QStringLiteral("Ajuda"), [this, texto] {
            edtPesquisaMenu->setText(texto);
            PesquisarAjuda();
        });
        // Registers the page so that the next search finds it and FecharPagina and closeEvent can
        // let it go.
        FSlots[size_t(Ajuda)] = ajuda;
    }
    pcPrincipal->setCurrentWidget(ajuda);
    ajuda->Pesquisar(texto);
    TTelemetria2019(FExercicio).UtilizacaoPesquisa();
}

void TfrmPrincipal::AbrirEndereco(const QString& nome)
{
    AbrirEnderecoConfigurado(Endereco(nome));
}

// Asks first, with "Sim" as the default answer, and starts the support program only on that
// answer. The event is recorded when the start reports success.
void TfrmPrincipal::AcessoRemoto()
{
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = QStringLiteral("Acesso Remoto");
    p.texto = QStringLiteral("Suporte solicitou Acesso Remoto?");
    p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
    p.padrao = RespostaDialogo::Sim;
    if (Dialogos().Mostrar(p) != RespostaDialogo::Sim)
        return;
    // The support program lives in the program folder's "Temp": started when the verified copy
    // is there, otherwise fetched (https, checked against its configured hash) and started.
    if (ChamarSuporteRemoto(this, TOpcoesSuporteRemoto::DaMaquina(FOpcoes.FPastaPrograma)))
        TTelemetria2019(FExercicio).AcessoRemoto();
}

}   // namespace legado
