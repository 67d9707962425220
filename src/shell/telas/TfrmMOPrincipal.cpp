// The main window: menu tree, tool tabs, year selector and closing.

#include "TfrmMOPrincipal.h"

#include "ExercicioPrincipal.h"
#include "TFrmCalculadora.h"

#include <analysis/telas/TfrmAnalise.h>
#include <billing/telas/TfrmFaturamentoBaixa.h>

#include <common/Documentos.h>
#include <common/Log.h>
#include <controls/Ganchos.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TFrmInformativoFiscor.h>
#include <controls/telas/TfrmMOFormBase.h>
#include <controls/telas/TfrmMsgAcessoRemoto.h>
#include <controls/telas/TfrmPontelar.h>
#include <controls/telas/TfrmSobre.h>
#include <controls/telas/TrabalhoEmSegundoPlano.h>
#include <darf/TCentralDarf.h>
#include <darf/telas/TfrmDarf.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <panel/telas/IPainelDashboard.h>
#include <panel/telas/IPainelInicial.h>
#include <platform/CaminhoArquivo.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>
#include <registry/TContribuinte.h>
#include <shell/AnosExercicio.h>
#include <shell/DashboardDesatualizado.h>
#include <shell/TCompartilhamento.h>
#include <shell/VerificaVersaoProduto.h>
#include <simulation/unificacao/TSimulacao.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Runs the program's main window: a menu table drives the tree, a click opens a tool in a tab, and
// each tool has a slot that says whether it is open. The constructor builds the widgets and then
// Inicia loads parameters, declarations index, years and the fixed tabs. FExercicio is the year
// everything works on; changing it closes the tools first, because they were opened on the old
// one. Every way of closing a tool goes through FecharPagina, except the final clean-up in
// Finalizar, which asks nothing.
const QString ROTINA = QStringLiteral("frmPrincipal");

// Decides which path tvwMenuClick takes. Ferramenta opens straight from the table, while
// AnaliseCaixa, Simulacao and Separacao first ask which taxpayer to work on and so have methods of
// their own.
enum class EAcao
{
    Portal,
    Grupo,
    Ferramenta,
    AnaliseCaixa,
    Simulacao,
    Separacao,
    Planilha
};

// One row of the menu. Slot and tool are stored as plain ints so that -1 can mean none;
// tvwMenuClick casts them back to their enums just for Ferramenta rows, which must therefore have
// both filled.
struct TNo
{
    const char* FLegenda;
    int FPai;   // index of the group heading, -1 at the top
    EAcao FAcao;
    // Name of the access event. AbrirFerramenta finds it by matching slot and tool, so a row
    // without a slot must have its event registered by the method that opens it.
    const char* FEvento;
    bool FRecusadoPreparacao;
    int FSlot;          // TfrmMOPrincipal::ESlot, -1 when none
    int FFerramenta;    // EFerramenta, -1 when none
    const char* FAba;   // tab caption (leading blanks are part of it)
};

using P = TfrmMOPrincipal;
using F = EFerramenta;

// The position of a row is its identity: parents are given by index (4 is "Declarações", 12 is
// "Faturamento"), the tree items carry it, and AtivarModuloMenu uses 7 for "DARFs" and 16 for
// "Controle de Pagamentos". Inserting a row shifts all of these. A heading must also come before
// its children, because the tree is built in one pass.
const TNo NOS[P::QTDE_NOS] = {
    {"Portal Fiscor", -1, EAcao::Portal, "", false, -1, -1, ""},
    {"Dados dos contribuintes", -1, EAcao::Ferramenta, "DadosContribuintes", false, P::Email,
     int(F::Emails), "Dados dos Contribuintes"},
    {"Preparação de dados", -1, EAcao::Ferramenta, "PreparacaoDados", false, P::Prep,
     int(F::Preparacao), "Preparação da declaração"},
    {"Compromissos", -1, EAcao::Ferramenta, "Compromissos", false, P::Agenda, int(F::Agenda),
     "Agenda de Compromissos"},
    {"Declarações", -1, EAcao::Grupo, "", false, -1, -1, ""},
    {"Transferências", 4, EAcao::Ferramenta, "Transferencias", true, P::Transf,
     int(F::Transferencia), " Transferência de valores"},
    {"Análise de Caixa", 4, EAcao::AnaliseCaixa, "AnaliseCaixa", true, -1, int(F::AnaliseCaixa),
     ""},
    {"DARFs", 4, EAcao::Ferramenta, "Darfs", true, P::Darf, int(F::Darf), "DARFs"},
    {"Protocolos", 4, EAcao::Ferramenta, "Protocolos", true, P::Prot, int(F::Protocolo),
     " Emissão de Protocolo"},
    {"Unificação de Declarações", 4, EAcao::Simulacao, "UnificacaoDeclaracoes", true, P::Simul,
     int(F::Simulacao), "Simulação de IRRF"},
    {"Separação de Declarações", 4, EAcao::Separacao, "SeparacaoDeclaracao", true, P::SimSeparacao,
     int(F::SimulacaoSeparacao), "Simulação da Separação"},
    {"Situação da Declaração na RFB", 4, EAcao::Ferramenta, "SituacaodaDeclaracaoRFB", true,
     P::AlteraSituacao, int(F::AtualizarSituacao), " Situação da Declaração na RFB"},
    {"Faturamento", -1, EAcao::Grupo, "", false, -1, -1, ""},
    {"Tabela de Preços", 12, EAcao::Ferramenta, "TabelaPrecos", false, P::TabelaPrecos,
     int(F::TabelaPrecos), "Tabela de Preços"},
    {"Tipos de Pagamentos", 12, EAcao::Ferramenta, "TipoPagamentos", false, P::TiposPagamentos,
     int(F::TiposPagamento), "Tipos de Pagamentos"},
    {"Emissão de Recibos", 12, EAcao::Ferramenta, "EmissaoRecibos", true, P::Rec,
     int(F::FaturamentoRecibo), " Emissão de Recibo"},
    {"Controle de Pagamentos", 12, EAcao::Ferramenta, "ControlePagamentos", true, P::Baixa,
     int(F::FaturamentoBaixa), " Controle de Pagamentos"},
    {"Planilha de Dados Unificados", -1, EAcao::Planilha, "PlanilhaDadosUnificados", false, -1, -1,
     ""},
};

QString U(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Whether the preparation mode paints the node grey.
bool RecusadoNaPreparacao(int no)
{
    return no >= 0 && no < P::QTDE_NOS && NOS[no].FRecusadoPreparacao;
}

// A setting that does not exist gives an empty string, the same as a blank one, so the caller has
// one case to handle.
QString Endereco(const QString& nome)
{
    return ConfiguracoesMaquina()
        .Ler(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Enderecos"), nome)
        .value_or(QString())
        .trimmed();
}

const QStringList LINHAS_NOVIDADE = {
    QStringLiteral("Não será mais necessário instalar "),
    QStringLiteral("anualmente novas versões do Fiscor."),
    QString(),
    QStringLiteral("Os anos/exercícios a partir de 2025 "),
    QStringLiteral("serão adicionados automaticamente "),
    QStringLiteral("nesta mesma versão do Fiscor, bastando "),
    QStringLiteral("apenas mantê-lo atualizado"),
};

}   // namespace

// The widgets must exist before Inicia, which fills the year list, paints the tree and adds tabs.
// The window is also published in the hooks before Inicia, so that what runs during start-up can
// already reach it.
TfrmMOPrincipal::TfrmMOPrincipal(TOpcoesPrincipal opcoes, QWidget* pai)
    : TfrmMOForm(pai), FOpcoes(std::move(opcoes)), FExercicio(IniciarExercicioPrincipal()),
      FParametros(FExercicio)
{
    setWindowFlags(Qt::Window);
    // Without a folder in the options, the executable's own is used; Inicia looks for
    // "Dados/Geral.xml" under it.
    if (FOpcoes.FPastaPrograma.isEmpty())
        FOpcoes.FPastaPrograma = QCoreApplication::applicationDirPath();
    // FormCreate
    FVersaoPreparacao = FExercicio.Preparacao();
    MontarTela();
    // The controls reach the office's theme and the side menu through the open main window.
    if (const auto ganchos = ServicosPrograma().Obter<TGanchosPrincipal>())
        ganchos->FJanela = this;
    Inicia();
}

TfrmMOPrincipal::~TfrmMOPrincipal()
{
    // Does nothing when closeEvent has already cleaned up, and does the work when the window is
    // destroyed without having been closed.
    Finalizar();
    const auto ganchos = ServicosPrograma().Obter<TGanchosPrincipal>();
    // Cleared only while it still points here, so a newer main window that has taken the hook
    // keeps it.
    if (ganchos && ganchos->FJanela == this)
        ganchos->FJanela = nullptr;
}

void TfrmMOPrincipal::AlternarMenuLateral()
{
    if (QWidget* lateral = findChild<QWidget*>(QStringLiteral("pnlMenu"))) {
        lateral->setVisible(!lateral->isVisible());
        // The dashboard is told through isHidden, which reflects the explicit show or hide,
        // whereas isVisible would also be false while the window itself is not on screen. The cast
        // gives null when a plain notice stands in the dashboard's place.
        if (auto* dashboard = dynamic_cast<IPainelDashboard*>(FDashboard.data()))
            dashboard->DefinirMenuPrincipal(!lateral->isHidden());
    }
}

void TfrmMOPrincipal::MontarTela()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(MontarCabecalho());
    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(0);
    corpo->addWidget(MontarMenuLateral());
    pcPrincipal = new QTabWidget(this);
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    pcPrincipal->setTabsClosable(true);
    pcPrincipal->setDocumentMode(true);
    corpo->addWidget(pcPrincipal, 1);
    raiz->addLayout(corpo, 1);

    // The signals are connected before any tab exists, so adding the first fixed tab already
    // reaches pcPrincipalChange, which has to cope with a panel and a dashboard that are still
    // null.
    connect(pcPrincipal, &QTabWidget::tabCloseRequested, this,
            [this](int posicao) { pcPrincipalClosePage(posicao); });
    connect(pcPrincipal, &QTabWidget::currentChanged, this,
            [this](int posicao) { pcPrincipalChange(posicao); });

    auto* actModo = new QAction(this);
    actModo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_C));
    actModo->setShortcutContext(Qt::WindowShortcut);
    addAction(actModo);
    connect(actModo, &QAction::triggered, this, [this] { actModoExecute(); });

    // The support's telemetry check: a hidden button, pressed by Ctrl+Shift+Alt+T.
    btnTesteTelemetria =
        new QPushButton(QStringLiteral("Inserção Rotinas Telemetria (exeto e-mail)"), this);
    btnTesteTelemetria->setObjectName(QStringLiteral("btnTesteTelemetria"));
    btnTesteTelemetria->hide();
    connect(btnTesteTelemetria, &QPushButton::clicked, this,
            [this] { btnTesteTelemetriaClick(); });
    auto* actTeste = new QAction(this);
    actTeste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_T));
    actTeste->setShortcutContext(Qt::WindowShortcut);
    addAction(actTeste);
    // The shortcut goes through the button's click, which works on a hidden button as long as it
    // is enabled.
    connect(actTeste, &QAction::triggered, btnTesteTelemetria, &QPushButton::click);

    // Fires once per start; Inicia decides whether it starts at all.
    TimerInformativo.setSingleShot(true);
    connect(&TimerInformativo, &QTimer::timeout, this, [this] { TimerInformativoTimer(); });
}

QWidget* TfrmMOPrincipal::MontarCabecalho()
{
    auto* cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    cabecalho->setStyleSheet(QStringLiteral("#pnlCabecalho { background: #222F39; }"
                                            "QLabel { color: white; }"));
    auto* l = new QHBoxLayout(cabecalho);
    auto* btnMenuLateral = new QToolButton(cabecalho);
    btnMenuLateral->setText(QStringLiteral("Menu"));
    btnMenuLateral->setObjectName(QStringLiteral("lblMenu"));
    imgLogo = new QLabel(cabecalho);
    imgLogo->setFixedHeight(40);
    lblEscritorio = new QLabel(cabecalho);
    lblEscritorio->setObjectName(QStringLiteral("lblEscritorio"));
    QFont f = lblEscritorio->font();
    f.setPointSize(12);
    f.setBold(true);
    lblEscritorio->setFont(f);
    auto* btnAjuda = new QPushButton(QStringLiteral("Ajuda"), cabecalho);
    auto* btnSuporte = new QPushButton(QStringLiteral("Suporte"), cabecalho);
    // Neither button may take Enter or the focus, so the keyboard stays with the tool in the open
    // tab.
    for (QPushButton* b : {btnAjuda, btnSuporte}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto* btnMenu = new QToolButton(cabecalho);
    btnMenu->setObjectName(QStringLiteral("btnMenu"));
    btnMenu->setText(QStringLiteral("&Menu"));
    btnMenu->setToolTip(QStringLiteral("Pressione ALT+M para acessar o menu suspenso."));
    btnMenu->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btnMenu);
    menu->setObjectName(QStringLiteral("mnuPrincipal"));
    menu->addAction(QStringLiteral("Dados da Empresa"), this, [this] { AbrirParametros(1); });
    menu->addAction(QStringLiteral("Parâmetros para Análise de Caixa"), this,
                    [this] { AbrirParametros(2); });
    menu->addAction(QStringLiteral("Configuração de e-mail"), this, [this] {
        // Looked up at the moment of the click, so the menu entry exists even when no e-mail
        // service is installed and then explains that. The access is registered only when the
        // window can really open.
        const auto configurar = ConfiguracaoEmail();
        if (!configurar) {
            MostrarInformacao(ServicoNaoInstalado(QStringLiteral("Conta de e-mail do remetente")));
            return;
        }
        RegistrarEnvioEmail(QStringLiteral("Tela Principal"));
        configurar(this);
    });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Sincronizador"), this, [this] { Sincronizador1Click(); });
    menu->addAction(QStringLiteral("Calculadora"), this, [this] { MostrarCalculadora(); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Base de Conhecimento"), this,
                    [this] { AbrirEndereco(QStringLiteral("BaseConhecimento")); });
    menu->addAction(QStringLiteral("Acesso Remoto"), this,
                    [this] { MostrarJanela(new TfrmMsgAcessoRemoto(this)); });
    menu->addAction(QStringLiteral("Ajuda"), this,
                    [this] { AbrirEndereco(QStringLiteral("Ajuda")); });
    menu->addAction(QStringLiteral("Treinamento"), this,
                    [this] { AbrirEndereco(QStringLiteral("Treinamento")); });
    menu->addAction(QStringLiteral("Sobre o Tarvel Fiscor"), this,
                    [this] { MostrarJanela(new TfrmSobre(Exercicio().Pasta(), this)); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Fechar Análises Transmitidas"), this,
                    [this] { FecharAbrirAnalises(false); });
    menu->addAction(QStringLiteral("Abrir Análises Transmitidas"), this,
                    [this] { FecharAbrirAnalises(true); });
    btnMenu->setMenu(menu);

    l->addWidget(btnMenuLateral);
    l->addWidget(imgLogo);
    l->addWidget(lblEscritorio, 1);
    l->addWidget(btnAjuda);
    l->addWidget(btnSuporte);
    l->addWidget(btnMenu);
    connect(btnAjuda, &QPushButton::clicked, this,
            [this] { AbrirEndereco(QStringLiteral("Ajuda")); });
    connect(btnSuporte, &QPushButton::clicked, this,
            [this] { AbrirEndereco(QStringLiteral("Suporte")); });
    connect(btnMenuLateral, &QToolButton::clicked, this, [this] { AlternarMenuLateral(); });
    return cabecalho;
}

QWidget* TfrmMOPrincipal::MontarMenuLateral()
{
    auto* lateral = new QWidget(this);
    lateral->setObjectName(QStringLiteral("pnlMenu"));
    lateral->setFixedWidth(260);
    lateral->setStyleSheet(QStringLiteral("#pnlMenu { background: #222F39; }"
                                          "QLabel { color: white; }"));
    auto* l = new QVBoxLayout(lateral);
    edtPesquisaMenu = new QLineEdit(lateral);
    edtPesquisaMenu->setObjectName(QStringLiteral("edtPesquisaMenu"));
    edtPesquisaMenu->setPlaceholderText(QStringLiteral("Pesquisar..."));
    edtPesquisaMenu->setStyleSheet(QStringLiteral("QLineEdit { background: #233442; color: "
                                                  "white; border: none; padding: 4px; }"));
    tvwMenu = new QTreeWidget(lateral);
    tvwMenu->setObjectName(QStringLiteral("tvwMenu"));
    tvwMenu->setHeaderHidden(true);
    tvwMenu->setRootIsDecorated(false);
    tvwMenu->setIndentation(21);
    tvwMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvwMenu->setFont(QFont(QStringLiteral("Tahoma"), 10));
    tvwMenu->setStyleSheet(QStringLiteral("QTreeWidget { background: #222F39; border: none; }"
                                          "QTreeWidget::item { height: 40px; }"));
    // FNos is filled as the loop goes, and a child takes its parent from it, so the parent's index
    // must be lower than its own. For "DARFs", index 7 with parent 4, FNos[4] is already there.
    // The index stored under UserRole is what the click handler reads back.
    for (int i = 0; i < QTDE_NOS; ++i) {
        QTreeWidgetItem* item = NOS[i].FPai < 0 ? new QTreeWidgetItem(tvwMenu)
                                                : new QTreeWidgetItem(FNos[size_t(NOS[i].FPai)]);
        item->setText(0, U(NOS[i].FLegenda));
        item->setData(0, Qt::UserRole, i);
        FNos[size_t(i)] = item;
    }
    tvwMenu->expandAll();
    connect(tvwMenu, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        tvwMenuClick(item->data(0, Qt::UserRole).toInt());
    });
    connect(edtPesquisaMenu, &QLineEdit::textChanged, this, [this] { PesquisarMenu(); });
    connect(edtPesquisaMenu, &QLineEdit::returnPressed, this, [this] { PesquisarMenu(); });

    auto* lblAno = new QLabel(QStringLiteral("Ano Exercício"), lateral);
    cmbAnoExercicio = new QComboBox(lateral);
    cmbAnoExercicio->setObjectName(QStringLiteral("cmbAnoExercicio"));
    // textActivated comes from the user's choice and not from filling the list in code. It is also
    // sent when the same year is picked again, which then runs the whole change of year.
    connect(cmbAnoExercicio, &QComboBox::textActivated, this,
            [this](const QString& ano) { cmbAnoExercicioClick(ano); });
    auto* lblNovidade = new QLabel(LINHAS_NOVIDADE.join(QLatin1Char('\n')), lateral);
    lblNovidade->setObjectName(QStringLiteral("pnlNovidade"));
    lblNovidade->setWordWrap(true);
    lblNovidade->hide();
    auto* btnNovidade = new QToolButton(lateral);
    btnNovidade->setText(QStringLiteral("?"));
    btnNovidade->setCheckable(true);
    connect(btnNovidade, &QToolButton::toggled, lblNovidade, &QWidget::setVisible);

    l->addWidget(edtPesquisaMenu);
    l->addWidget(tvwMenu, 1);
    l->addWidget(lblNovidade);
    auto* linhaAno = new QHBoxLayout;
    linhaAno->addWidget(lblAno);
    linhaAno->addWidget(btnNovidade);
    l->addLayout(linhaAno);
    l->addWidget(cmbAnoExercicio);
    return lateral;
}

// Start-up in dependency order: parameters before the header that shows them, the index and years
// before the panels that may use them, and background work last. Two failures set FEncerrar and
// stop here, namely unreadable parameters and a home panel that cannot be built; the others are
// reported or logged and start-up goes on.
void TfrmMOPrincipal::Inicia()
{
    for (auto& slot : FSlots)
        slot.clear();
    setWindowState(windowState() | Qt::WindowMaximized);
    CriarGuidSecao();

    const QString geral = JuntarCaminho(
        {FOpcoes.FPastaPrograma, QStringLiteral("Dados"), QStringLiteral("Geral.xml")});
    // The path is passed only when the file exists; otherwise Carregar gets an empty one and no
    // file is named to it.
    const ResultadoSimples p = FParametros.Carregar(QFileInfo::exists(geral) ? geral : QString());
    if (!p) {
        MostrarAviso(p.Erro());
        RegistrarLog(ROTINA, QStringLiteral("FormCreate"), QStringLiteral("Erro : ") + p.Erro());
        FEncerrar = true;
        return;
    }
    CarregarIndiceDeclaracoes();
    setWindowTitle(::Titulo());
    AtualizarCabecalho();
    PreencherAnos();
    PintarArvore();

    // The version beside the program, in the Update folder the launcher downloads into.
    const ResultadoSimples vp = VerificaVersaoProduto(FOpcoes.FPastaPrograma, ProductVersion());
    // A failed version check is written to the log and does not hold up the program.
    if (!vp)
        RegistrarLog(ROTINA, QStringLiteral("VerificaVersaoProduto"), vp.Erro());

    // The sharing mode is read from its own XML and copied into the parameters before they are
    // saved, so that the saved copy agrees with it when SyncronizarXML runs next.
    FParametros.FCompartilharXML.FServicoSincronizacao =
        TCompartilhamento::LerModo(TCompartilhamento::CaminhoDefaultXml());
    const ResultadoSimples s = FParametros.Salvar();
    if (!s)
        RegistrarLog(ROTINA, QStringLiteral("Compartilhamento"), s.Erro());
    SyncronizarXML();

    CriarAbasFixas();
    if (FEncerrar)
        return;
    // The upload needs the option on, no debugger and an installed hook.
    if (FOpcoes.FTelemetria && !TEnvioTelemetria::SobDepurador()) {
        // The upload keeps a copy of the exercise the window started on.
        const auto ganchos = ServicosPrograma().Obter<TGanchosPrincipal>();
        // The exercise is captured by value because the work goes on beside the window, whose own
        // FExercicio may be replaced by a change of year. The atomic flag is how Finalizar asks
        // the upload to stop.
        if (ganchos && ganchos->FTelemetria)
            FTelemetria.Iniciar([envio = ganchos->FTelemetria, exercicio = FExercicio](
                                    const std::atomic_bool& parar) { envio(exercicio, parar); });
    }
    // A negative interval turns the notice off; zero shows it as soon as the event loop runs.
    if (FOpcoes.FIntervaloNoticiasMs >= 0)
        TimerInformativo.start(FOpcoes.FIntervaloNoticiasMs);
    pcPrincipal->setCurrentIndex(0);
}

void TfrmMOPrincipal::btnTesteTelemetriaClick()
{
    // The test record, then every access event of the menu and the e-CAC one, in table order.
    static const char* const EVENTOS[] = {"InsercaoTeste",
                                          "DadosContribuintes",
                                          "PreparacaoDados",
                                          "Compromissos",
                                          "Transferencias",
                                          "AnaliseCaixa",
                                          "Darfs",
                                          "Protocolos",
                                          "ObterDeclaracaoECAC",
                                          "UnificacaoDeclaracoes",
                                          "SeparacaoDeclaracao",
                                          "SituacaodaDeclaracaoRFB",
                                          "TabelaPrecos",
                                          "EmissaoRecibos",
                                          "ControlePagamentos",
                                          "PlanilhaDadosUnificados"};
    for (const char* evento : EVENTOS)
        RegistrarEvento(QString::fromLatin1(evento));
}

// Loads the index of declarations from the current tax program, or from the previous exercise's
// when the current one has no folder or no index file. With neither, xmlDeclarantes stays as it
// was, so its users must accept a null index.
void TfrmMOPrincipal::CarregarIndiceDeclaracoes()
{
    QString pasta = FOpcoes.FCaminhoIrpfAtual;
    // Three ways of not having an index count the same: no folder, the text that stands for a
    // folder not found, and a folder without the index file.
    if (pasta.isEmpty() || pasta == DiretorioIrpfNaoEncontrado()
        || !QFileInfo::exists(TIndiceDeclaracoes::CaminhoIndice(pasta))) {
        const QString anterior =
            GetIrpfPath(FExercicio.AnoTrabalho(), FExercicio.ExercicioAnterior(1), false);
        // The folder is replaced only by a real one. If the current folder exists without an index
        // and there is no previous program, the current one stays, and reading it below reports
        // the problem to the user.
        if (!anterior.isEmpty() && anterior != DiretorioIrpfNaoEncontrado())
            pasta = anterior;
    }
    if (pasta.isEmpty() || pasta == DiretorioIrpfNaoEncontrado())
        return;   // no tax program: the start-up work told the user already
    auto indice = TIndiceDeclaracoes::Ler(pasta);
    if (indice) {
        xmlDeclarantes = std::make_unique<TIndiceDeclaracoes>(std::move(indice.Valor()));
        return;
    }
    const QString caminho = TIndiceDeclaracoes::CaminhoIndice(pasta);
    // Reached only when a folder was found but its index could not be read; the user sees the
    // path, and the log gets the error alone.
    MostrarAviso(QStringLiteral("Erro ao acessar o arquivo ") + caminho + QStringLiteral("\rErro:")
                 + indice.Erro());
    RegistrarLog(ROTINA, QStringLiteral("FormCreate"), QStringLiteral("Erro : ") + indice.Erro());
}

void TfrmMOPrincipal::AtualizarCabecalho()
{
    CarregarLogotipo();
    lblEscritorio->setText(FParametros.FEscritorio.FNome);
}

// The option picks what the dialog shows: the menu passes 1 for "Dados da Empresa" and 2 for the
// analysis parameters. What follows the dialog assumes it has finished, since it reads back what
// was saved there.
void TfrmMOPrincipal::AbrirParametros(int opcao)
{
    const auto parametros = ParametrosSistema();
    if (!parametros) {
        MostrarInformacao(ServicoNaoInstalado(NomeParametrosSistema()));
        return;
    }
    parametros(this, opcao);
    // The office's data as the dialog left them: the header, the logo, and the preparation
    // kit's copy when its tab is open and it offers to read them again.
    const ResultadoSimples r = FParametros.Atualizar();
    // A failed reload is logged and the refresh continues with the parameters already in memory.
    if (!r)
        RegistrarLog(ROTINA, QStringLiteral("Parametros"), r.Erro());
    AtualizarCabecalho();
    // The theme chosen there, or a scheme edited there, reaches every open screen.
    Aparencia::AplicarEsquemaNasTelasAbertas();
    if (QWidget* preparacao = FSlots[size_t(Prep)].data()) {
        // The preparation tool is known here only as a widget, so its method is called by name,
        // after checking that the name exists; a tool without it is simply left alone.
        if (preparacao->metaObject()->indexOfMethod("RelerParametros()") >= 0)
            QMetaObject::invokeMethod(preparacao, "RelerParametros");
    }
}

void TfrmMOPrincipal::CarregarLogotipo()
{
    // Cleared first, so that an office whose logo was removed, or whose file is missing or
    // unreadable, does not keep showing the old picture.
    imgLogo->clear();
    const QString arquivo = FParametros.FEscritorio.FArquivoLogo;
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return;
    QPixmap logo(arquivo);
    if (!logo.isNull())
        imgLogo->setPixmap(logo.scaledToHeight(40, Qt::SmoothTransformation));
}

// Adds the tabs that stay for the whole run, in the order "Pontelar", "Meu Painel", "Dashboard",
// at positions 0, 1 and 2. Tools are added after them, and the code that closes by position counts
// on the fixed ones being in front.
void TfrmMOPrincipal::CriarAbasFixas()
{
    // The close button sits left or right depending on the platform's style, so both sides are
    // emptied.
    auto semFechar = [this](int posicao) {
        pcPrincipal->tabBar()->setTabButton(posicao, QTabBar::RightSide, nullptr);
        pcPrincipal->tabBar()->setTabButton(posicao, QTabBar::LeftSide, nullptr);
    };
    auto* pontelar = new TfrmPontelar(pcPrincipal);
    FPontelar = pontelar;
    semFechar(pcPrincipal->addTab(pontelar, QStringLiteral("Pontelar")));

    QWidget* painel = nullptr;
    if (TFabricaPainel fabrica = FabricaPainel()) {
        painel = fabrica(*this, pcPrincipal);
        // An installed panel that fails to build ends start-up, because the window depends on it.
        // A panel that is not installed is different: a label with the explanation takes the tab
        // and the program goes on.
        if (!painel) {
            MostrarErro(QStringLiteral("Erro ao abrir \"Meu Painel\":\r") + FalhaAoMontarTela());
            FEncerrar = true;
            return;
        }
    } else {
        auto* aviso = new QLabel(ServicoNaoInstalado(NomePainelInicial()), pcPrincipal);
        aviso->setAlignment(Qt::AlignCenter);
        painel = aviso;
    }
    FPainel = painel;
    semFechar(pcPrincipal->addTab(painel, QStringLiteral("Meu Painel")));

    QWidget* dashboard = nullptr;
    const TFabricaPainel fabricaDashboard = FabricaDashboard();
    if (fabricaDashboard)
        dashboard = fabricaDashboard(*this, pcPrincipal);
    // Unlike the home panel, a dashboard that fails is not fatal. The label says which case it is:
    // the factory exists but returned nothing, or there is no factory.
    if (!dashboard) {
        auto* aviso = new QLabel(fabricaDashboard ? FalhaAoMontarTela()
                                                  : ServicoNaoInstalado(NomeDashboard()),
                                 pcPrincipal);
        aviso->setAlignment(Qt::AlignCenter);
        dashboard = aviso;
    }
    FDashboard = dashboard;
    semFechar(pcPrincipal->addTab(dashboard, QStringLiteral("Dashboard")));
}

bool TfrmMOPrincipal::PainelEmPrimeiraExecucao() const
{
    const IPainelInicial* p = PainelInicial();
    return p && p->EmPrimeiraExecucao();
}

IPainelInicial* TfrmMOPrincipal::PainelInicial() const
{
    // Gives null when the tab holds the explanatory label or the panel has been destroyed, so each
    // caller tests the result before using it.
    return dynamic_cast<IPainelInicial*>(FPainel.data());
}

void TfrmMOPrincipal::AtualizarMeuPainel()
{
    if (IPainelInicial* p = PainelInicial()) {
        p->CarreagaDadosGrid();
        p->MontaComboGrupos();
    }
}

// Tells which data panel is in front: 1 for the home panel, 2 for the dashboard, and 0 for
// anything else, which includes "Pontelar" and the tools. The null test keeps an empty tab widget
// from matching a panel that does not exist.
int TfrmMOPrincipal::PaginaFixaAtiva() const
{
    QWidget* pagina = pcPrincipal->currentWidget();
    if (pagina && pagina == FPainel)
        return 1;
    if (pagina && pagina == FDashboard)
        return 2;
    return 0;
}

void TfrmMOPrincipal::AtivarMeuPainel()
{
    if (FPainel)
        pcPrincipal->setCurrentWidget(FPainel);
}

void TfrmMOPrincipal::FecharAbrirAnalises(bool reabrir)
{
    IPainelInicial* p = PainelInicial();
    if (!p) {
        MostrarInformacao(ServicoNaoInstalado(NomePainelInicial()));
        return;
    }
    // Filled by the panel when it returns false, and shown to the user as the reason.
    QString erro;
    if (!p->FecharAbrirAnalise(reabrir, erro))
        MostrarInformacao(QStringLiteral("Falha no processo de atualização: \r\n") + erro);
}

void TfrmMOPrincipal::PreencherAnos()
{
    // Clearing and refilling would otherwise emit change signals for years nobody chose.
    const QSignalBlocker b(cmbAnoExercicio);
    cmbAnoExercicio->clear();
    cmbAnoExercicio->addItems(AnosExercicio(FExercicio.Preparacao()));
    cmbAnoExercicio->setCurrentIndex(0);
    // Remembered as the year to go back to when the user refuses to close a tool during a change
    // of year.
    FAnoAtual = cmbAnoExercicio->currentText();
}

// Colours the whole tree again from two inputs, the search text and the preparation mode. An item
// is white by default, blue-grey when the search does not match it, and dark grey when the mode
// refuses it.
void TfrmMOPrincipal::PintarArvore()
{
    const QString busca = edtPesquisaMenu->text();
    for (int i = 0; i < QTDE_NOS; ++i) {
        QColor cor = Qt::white;
        if (!busca.isEmpty() && !U(NOS[i].FLegenda).contains(busca, Qt::CaseInsensitive))
            cor = QColor(0x80, 0x9D, 0xB3);
        // Tested last so that it wins over the search: with "darf" typed in preparation mode,
        // "DARFs" matches and still turns dark grey.
        if (FVersaoPreparacao && RecusadoNaPreparacao(i))
            cor = QColor(0x4B, 0x4B, 0x4B);
        FNos[size_t(i)]->setForeground(0, cor);
    }
}

// Opens the groups that hold a match and then repaints. Groups are never collapsed here, and
// nothing is hidden: what does not match is just dimmed by PintarArvore.
void TfrmMOPrincipal::PesquisarMenu()
{
    const QString busca = edtPesquisaMenu->text();
    for (int i = 0; i < QTDE_NOS; ++i) {
        if (!busca.isEmpty() && U(NOS[i].FLegenda).contains(busca) && NOS[i].FPai >= 0)
            FNos[size_t(NOS[i].FPai)]->setExpanded(true);
    }
    PintarArvore();
}

// Single entry for a menu choice, also called by AtivarModuloMenu with a fixed index to obtain the
// refusal message. The refusal is tested before the switch, so no action has to check the
// preparation mode itself.
void TfrmMOPrincipal::tvwMenuClick(int no)
{
    if (no < 0 || no >= QTDE_NOS)
        return;
    const TNo& n = NOS[no];
    if (n.FAcao == EAcao::Grupo)
        return;
    if (n.FRecusadoPreparacao && FVersaoPreparacao) {
        MostrarInformacao(QStringLiteral("Opção desabilitada para versão de preparação de dados"),
                          QStringLiteral("Aviso"));
        return;
    }
    switch (n.FAcao) {
    case EAcao::Portal: AbrirEndereco(QStringLiteral("Portal")); return;
    case EAcao::Ferramenta:
        AbrirFerramenta(ESlot(n.FSlot), EFerramenta(n.FFerramenta), U(n.FAba));
        // The kit opens, or comes forward, on its first page.
        if (ESlot(n.FSlot) == Prep && FSlots[size_t(Prep)]) {
            if (auto* paginas =
                    FSlots[size_t(Prep)]->findChild<QTabWidget*>(QStringLiteral("pcPreparacao")))
                paginas->setCurrentIndex(0);
        }
        break;
    case EAcao::AnaliseCaixa: AbrirAnaliseCaixa(); break;
    case EAcao::Simulacao: AbreSimulacao(); break;
    case EAcao::Separacao: AbreSeparacao(); break;
    case EAcao::Planilha: GerarPlanilhaUnificada(); break;
    case EAcao::Grupo: break;
    }
}

int TfrmMOPrincipal::PosicaoSlot(ESlot slot) const
{
    return SlotPrincipal::Posicao(*pcPrincipal, FSlots, slot);
}

void TfrmMOPrincipal::AbrirFerramenta(ESlot slot, EFerramenta ferramenta, const QString& legenda)
{
    // Uses a context with nothing but the window's exercise; the longer form fills in the window
    // and the base year.
    AbrirFerramenta(slot, ferramenta, legenda, TContextoFerramenta(Exercicio()));
}

// Opens a tool in its slot or brings the open one forward. An open tool keeps the data it was
// created with: the new context is not applied to it, so a caller who needs a new filter must set
// it on the form afterwards, as AtivarModuloMenu does.
void TfrmMOPrincipal::AbrirFerramenta(ESlot slot, EFerramenta ferramenta, const QString& legenda,
                                      const TContextoFerramenta& contexto)
{
    const TFabricaFerramenta fabrica = FabricaFerramenta(ferramenta);
    if (!fabrica) {
        MostrarInformacao(ServicoNaoInstalado(NomeFerramenta(ferramenta)));
        return;
    }
    // The access is registered from the menu row with the same slot and tool, before the test for
    // an open tab, so coming back to it counts too. The cash analysis row has slot -1 and never
    // matches, which is why AbrirAnaliseCaixa registers its own event.
    for (const TNo& n : NOS) {
        if (n.FSlot == int(slot) && n.FFerramenta == int(ferramenta))
            RegistrarEvento(U(n.FEvento));
    }
    if (FSlots[size_t(slot)]) {
        pcPrincipal->setCurrentWidget(FSlots[size_t(slot)]);
        return;
    }
    // Works on a copy because the caller's context is const. The window is always this one, while
    // a base year chosen by the caller is kept and only an empty one is replaced.
    TContextoFerramenta c = contexto;
    c.FJanela = this;
    if (c.FAnoBase.isEmpty())
        c.FAnoBase = FExercicio.AnoBase();
    const int posicao = SlotPrincipal::Abrir(*pcPrincipal, FSlots, slot, fabrica, c, legenda);
    // A negative position means no tab was created, so the slot must not be read after it.
    if (posicao < 0)
        return;
    QWidget* form = FSlots[size_t(slot)];
    // A tool not built on the base forms takes the office's scheme here (the others when shown).
    if (!qobject_cast<TfrmMOForm*>(form))
        Aparencia::AplicarEsquemaAtual(form);
    pcPrincipal->setCurrentIndex(posicao);
}

// Asks for the taxpayer and opens the workspace on it. The event is registered before the
// question, so an access counts even when the user gives up.
void TfrmMOPrincipal::AbrirAnaliseCaixa()
{
    if (!FerramentaInstalada(EFerramenta::AnaliseCaixa, true))
        return;
    RegistrarEvento(QStringLiteral("AnaliseCaixa"));
    TContextoFerramenta escolha(Exercicio());
    // Giving up in the selection and returning no CPF end the same way, with nothing opened.
    if (!SelecaoContribuinte()(0, escolha) || escolha.FCpf.isEmpty())
        return;
    AbrirAreaTrabalho(escolha.FCpf, escolha.FNome);
}

void TfrmMOPrincipal::AbrirAreaTrabalho(const QString& cpf, const QString& nome, bool abrirBens)
{
    if (!FerramentaInstalada(EFerramenta::AnaliseCaixa))
        return;
    // The workspace keeps its own copy of the window's exercise.
    const auto livre = SlotPrincipal::AreaLivre(*pcPrincipal, FSlots, LocalizaDeclaracaoAtiva(cpf),
                                                Exercicio(), cpf, nome, abrirBens);
    // AreaLivre receives the position of a tab already open for this CPF, or -1. When it returns
    // nothing there is no slot to open into, so no new workspace is made.
    if (livre)
        AbrirFerramenta(livre->Slot, EFerramenta::AnaliseCaixa, livre->Legenda, livre->Contexto);
}

// Finds the workspace tab of a taxpayer by its caption: the first eleven characters must be the
// CPF's digits, without punctuation. Workspace captions have to keep that prefix, or an open
// declaration will no longer be found here.
int TfrmMOPrincipal::LocalizaDeclaracaoAtiva(const QString& cpf) const
{
    int encontrada = -1;
    for (int i = 0; i < pcPrincipal->count(); ++i) {
        if (pcPrincipal->tabText(i).left(11) == cpf)
            encontrada = i;
    }
    if (encontrada < 0)
        return -1;
    // A matching caption is not enough; the position must belong to one of the workspace slots,
    // otherwise the answer is -1 as if nothing had been found.
    for (ESlot slot : SlotPrincipal::AREAS) {
        if (PosicaoSlot(slot) == encontrada)
            return encontrada;
    }
    return -1;
}

void TfrmMOPrincipal::AbreSimulacao()
{
    if (!FerramentaInstalada(EFerramenta::Simulacao, true))
        return;
    RegistrarEvento(QStringLiteral("UnificacaoDeclaracoes"));
    TContextoFerramenta escolha(Exercicio());
    // The selection runs first and fills the context; the preparation then gets it together with
    // whether a simulation is already open, and either one can stop the opening.
    if (!SelecaoContribuinte()(1, escolha)
        || !SlotPrincipal::PrepararSimulacao(escolha, !FSlots[size_t(Simul)].isNull()))
        return;
    AbrirFerramenta(Simul, EFerramenta::Simulacao, QStringLiteral("Simulação de IRRF"), escolha);
}

void TfrmMOPrincipal::AbreSeparacao()
{
    if (!FerramentaInstalada(EFerramenta::SimulacaoSeparacao, true))
        return;
    RegistrarEvento(QStringLiteral("SeparacaoDeclaracao"));
    TContextoFerramenta escolha(Exercicio());
    // The number tells the shared selection what it is for: 0 for the cash analysis, 1 for the
    // joining simulation and 2 for this separation.
    if (!SelecaoContribuinte()(2, escolha))
        return;
    if (!PrepararSeparacao(escolha, !FSlots[size_t(SimSeparacao)].isNull()))
        return;
    AbrirFerramenta(SimSeparacao, EFerramenta::SimulacaoSeparacao,
                    QStringLiteral("Simulação da Separação"), escolha);
}

// Checks and completes the selection before a separation opens, and returns false when it must
// not. The steps run from cheap to costly: stored data, open simulation, then the spouse's check,
// which loads the declaration. The context's id and dependants are rewritten at the end, when
// nothing can refuse any more.
bool TfrmMOPrincipal::PrepararSeparacao(TContextoFerramenta& escolha, bool simulacaoAberta)
{
    bool numero = false;
    // Text that is not a number becomes 0, which from here on means no stored separation.
    int id = escolha.FId.toInt(&numero);
    if (!numero)
        id = 0;
    // One dependant in the registry: the holder's stored separation, when there is one.
    if (escolha.FNrDependente == 1) {
        TSeparacao guardada(escolha.FExercicio);
        const auto lida = guardada.LerSeparacao(escolha.FCpf);
        // Two conditions: the read worked, and it found a record. Only then do the stored count
        // and id replace those of the selection.
        if (lida && lida.Valor()) {
            escolha.FNrCpfs = guardada.FQtdeDependente;
            id = guardada.FUnificacaoId;
        }
    }
    // With neither dependants nor a stored separation there is nothing to separate, and the method
    // leaves without a message.
    if (escolha.FNrCpfs <= 0 && id <= 0)
        return false;
    if (simulacaoAberta) {
        MostrarInformacao(QStringLiteral("Já existe uma simulação em andamento."));
        return false;
    }
    // The spouse of a joint declaration must be in the registry first.
    {
        // The braces release the loaded declaration before the dependants are read.
        TDeclaracao declaracao;
        declaracao.CarregarXml(DeclaracaoSeparacao(
            JuntarCaminho({GetIrpfPath(escolha.FExercicio.AnoTrabalho(),
                                       escolha.FExercicio.Exercicio(), false),
                           QStringLiteral("aplicacao"), QStringLiteral("dados")}),
            escolha.FExercicio.Exercicio(), escolha.FCpf));
        QString conjuge = declaracao.DadosContribuinte().CPFConjuge();
        // The declaration may hold the CPF with dots and a dash; the registry search and the file
        // lookup are given the digits alone.
        conjuge.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
        conjuge = conjuge.trimmed();
        if (!conjuge.isEmpty()) {
            TContribuinte registro(escolha.FExercicio);
            const auto noRegistro = registro.PesquisarCpf(conjuge);
            // The refusal needs all three: the registry answered, it does not have the spouse, and
            // the spouse has a declaration in the current program. When the registry search itself
            // fails, the separation is not blocked.
            if (noRegistro && noRegistro.Valor().isEmpty()
                && getExisteDeclaracaoAtual(escolha.FExercicio.AnoTrabalho(), conjuge)) {
                const QString quebra = QStringLiteral("\n\r");
                MostrarAviso(QStringLiteral("O conjuge da declaração conjunta não se encontra na "
                                            "relação de CPFs do Fiscor.")
                             + quebra
                             + QStringLiteral("No 'Meu Painel' na aba de 'Declarações' atualize "
                                              "a relação de CPFs")
                             + quebra
                             + QStringLiteral("antes de executar a 'Separação de Declarações' "
                                              "para esse contribuinte."));
                return false;
            }
        }
    }
    escolha.FId = QString::number(id);
    // For a stored separation the saved dependants replace the selected ones, and the count is
    // taken from that list. With id 7 and two saved dependants, the context leaves with FId "7"
    // and FNrCpfs 2; if the read fails, the list is empty and the count 0.
    if (id > 0) {
        TSeparacao guardada(escolha.FExercicio);
        const auto deps = guardada.getSeparacaoDependente(id);
        escolha.FDependentes.clear();
        for (const TSeparacaoDependente& d : deps.ValorOu({}))
            escolha.FDependentes << QStringList{d.Codigo, d.Nome, FormatarCpf(d.Cpf), d.DtNasc};
        escolha.FNrCpfs = int(escolha.FDependentes.size());
    }
    return true;
}

void TfrmMOPrincipal::GerarPlanilhaUnificada()
{
    const auto planilha = PlanilhaUnificada();
    if (!planilha) {
        MostrarInformacao(ServicoNaoInstalado(NomePlanilhaUnificada()));
        return;
    }
    // Registered before the confirmation, so the access counts even when the user answers no.
    RegistrarEvento(QStringLiteral("PlanilhaDadosUnificados"));
    if (ConfirmarPlanilhaUnificada())
        planilha(this);
}

bool TfrmMOPrincipal::ConfirmarPlanilhaUnificada()
{
    const QString pergunta =
        QStringLiteral("Confirma a geração da planilha que unifica as principais informações dos "
                       "contribuintes?\n - Dados de Identificação\n - Dados Pessoais\n"
                       " - Informações da Declaração\n - Informações do Caixa\n"
                       " - Informações do Imposto de Renda/DARF\n - Informações do Honorário");
    return PerguntarSimNao(pergunta);
}

// Lets another screen jump to a tool with a filter already applied. The modules known are "Darfs"
// and "Pagamentos"; other names do nothing.
void TfrmMOPrincipal::AtivarModuloMenu(const QString& modulo, const QString& filtra)
{
    if (modulo == QStringLiteral("Darfs")) {
        // The DARF centre opened (or activated) in its tab, showing the taxpayers to pay or to
        // be refunded.
        if (RecusadoNaPreparacao(7) && FVersaoPreparacao) {
            // Goes through the menu click, which in preparation mode shows the refusal message and
            // opens nothing.
            tvwMenuClick(7);
            return;
        }
        AbrirFerramenta(Darf, EFerramenta::Darf, QStringLiteral("DARFs"));
        auto* darf = qobject_cast<TfrmDarf*>(FSlots[size_t(Darf)].data());
        // Null when the tool is not installed or did not open; the filter has nothing to act on
        // then.
        if (!darf)
            return;
        darf->sFiltroExterno = filtra;
        if (filtra == QStringLiteral("Restituir")) {
            darf->SelecionarOpcao(darf->opcRestituir);
            darf->FiltraColuna(ColunaDarf::RESTITUIR);
        } else if (filtra == QStringLiteral("Pagar")) {
            darf->SelecionarOpcao(darf->opcPagar);
            darf->FiltraColuna(ColunaDarf::PAGAR);
        }
    } else if (modulo == QStringLiteral("Pagamentos")) {
        // The payment control opened (or activated) on the receipts to receive or received.
        constexpr int NO_PAGAMENTOS = 16;
        if (RecusadoNaPreparacao(NO_PAGAMENTOS) && FVersaoPreparacao) {
            tvwMenuClick(NO_PAGAMENTOS);
            return;
        }
        // Must be read before AbrirFerramenta, which fills the slot. A new form gets the filter
        // through its context, while one that was already open ignores the context and has its
        // status set below.
        const bool aberta = !FSlots[size_t(Baixa)].isNull();
        TContextoFerramenta contexto(Exercicio());
        contexto.FFiltro = filtra;
        AbrirFerramenta(Baixa, EFerramenta::FaturamentoBaixa, U(NOS[NO_PAGAMENTOS].FAba),
                        contexto);
        auto* baixa = qobject_cast<TfrmFaturamentoBaixa*>(FSlots[size_t(Baixa)].data());
        if (!baixa || !aberta)
            return;
        if (filtra == QStringLiteral("Receber"))
            baixa->DefinirStatus(TStatusRecibo::AReceber);
        else if (filtra == QStringLiteral("Pago"))
            baixa->DefinirStatus(TStatusRecibo::Recebidos);
    }
}

// Closes a tool's tab and returns whether it is gone. False means the user refused or the page is
// not a tool. With perguntar false, unsaved changes are discarded without a question, so that is
// for callers that have already dealt with them.
bool TfrmMOPrincipal::FecharPagina(QWidget* pagina, bool perguntar, bool liberarDepois)
{
    const int posicao = pcPrincipal->indexOf(pagina);
    // A page no longer in the tab widget counts as closed, so closing twice is harmless.
    if (!pagina || posicao < 0)
        return true;
    bool ferramenta = false;
    for (const auto& slot : FSlots)
        ferramenta = ferramenta || slot == pagina;
    if (!ferramenta)
        return false;   // the fixed tabs never close
    auto* form = qobject_cast<TfrmMOFormBase*>(pagina);
    if (perguntar && form && form->TemAlteracoesPendentes()) {
        const QString texto = QStringLiteral("Existem alterações não salvas em \"")
                              + pcPrincipal->tabText(posicao).trimmed()
                              + QStringLiteral("\". Deseja fechar mesmo assim?");
        if (!PerguntarSimNao(texto))
            return false;
    }
    // Blocks clicks on the tabs while a page is being taken apart, since that can take a while.
    pcPrincipal->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The slot is emptied before the tab is removed, because the removal activates another tab and
    // runs pcPrincipalChange; by then the tool already counts as closed.
    for (auto& slot : FSlots) {
        if (slot == pagina)
            slot.clear();
    }
    // removeTab takes the page out without destroying it, so it is still to be hidden and deleted
    // here.
    pcPrincipal->removeTab(posicao);
    pagina->hide();
    // Deferred deletion is for a close requested from inside the page: destroying it at once would
    // remove the object whose method is still running. Otherwise it is destroyed immediately, so
    // its resources are free on return.
    if (liberarDepois)
        pagina->deleteLater();
    else
        delete pagina;
    QApplication::restoreOverrideCursor();
    pcPrincipal->setEnabled(true);
    return true;
}

bool TfrmMOPrincipal::pcPrincipalClosePage(int posicao)
{
    return FecharPagina(pcPrincipal->widget(posicao), true);
}

// Closes the tools one by one and stops at the first refusal. Tabs closed before that stay closed,
// so a refused change of year may leave fewer tools open than before.
bool TfrmMOPrincipal::FecharFerramentas()
{
    // Goes from the last tab to the first, because removing one shifts the positions after it.
    for (int i = pcPrincipal->count() - 1; i >= 0; --i) {
        QWidget* pagina = pcPrincipal->widget(i);
        if (pagina == FPontelar || pagina == FPainel || pagina == FDashboard)
            continue;
        // Brings the tab forward first, so the user sees the work the question is about.
        pcPrincipal->setCurrentIndex(i);
        if (!FecharPagina(pagina, true))
            return false;
    }
    return true;
}

bool TfrmMOPrincipal::FecharPages()
{
    return FecharFerramentas();
}

void TfrmMOPrincipal::FecharAbaAnaliseCaixa()
{
    // Position 0 is excluded here; the other fixed tabs are kept by the slot test in FecharPagina.
    // The deletion is deferred, since the page in front may be the one asking.
    if (pcPrincipal->currentIndex() > 0)
        FecharPagina(pcPrincipal->currentWidget(), false, true);
}

void TfrmMOPrincipal::AbreDeclaracaoConjuge(const QString& cpfConjuge, const QString&)
{
    AbrirAreaTrabalho(cpfConjuge, TfrmAnalise::getNomeContribuinte(FExercicio, cpfConjuge));
}

void TfrmMOPrincipal::FecharAbaAnaliseCaixaTitDep(int posicao)
{
    // Positions below ABAS_FIXAS are the fixed tabs and those past the end no longer exist; both
    // are ignored.
    if (posicao >= ABAS_FIXAS && posicao < pcPrincipal->count())
        FecharPagina(pcPrincipal->widget(posicao), false, true);
}

// Moves the program to another year. The tools are closed first, then exercise, shared model and
// remembered year change together, and after that the tax program is looked for and the home panel
// refreshed.
void TfrmMOPrincipal::cmbAnoExercicioClick(const QString& ano)
{
    if (ano.isEmpty())
        return;
    // One refusal cancels the change: the list goes back to FAnoAtual, with signals blocked, and
    // the exercise has not been touched.
    if (!FecharFerramentas()) {
        const QSignalBlocker b(cmbAnoExercicio);
        cmbAnoExercicio->setCurrentText(FAnoAtual);
        return;
    }
    // The new exercise on the same data module; a year without its database stays on the
    // previous year's file.
    TExercicio novo =
        TExercicio(ano.toInt(), FExercicio.TemDados() ? &FExercicio.Dados() : nullptr)
            .ComPreparacao(FVersaoPreparacao)
            .ComLocalizadorIrpf(&PastaProgramaIrpf);
    // Tested on the new year's own path before any substitution. If 2026 has no database file yet,
    // the exercise is 2026 but its data still come from the file in use until now.
    const bool semBanco = !QFileInfo::exists(novo.CaminhoBanco());
    if (semBanco)
        novo = novo.ComBanco(FExercicio.CaminhoBanco());
    FExercicio = novo;
    // Comes right after the assignment, so that the shared model does not stay on the previous
    // exercise while the panels reload.
    ModeloSegueExercicio(FExercicio);
    FAnoAtual = ano;
    {
        const QSignalBlocker b(cmbAnoExercicio);
        cmbAnoExercicio->setCurrentText(ano);
    }
    LocalizarProgramaDoAno(ano);
    if (semBanco)
        AtualizarMeuPainel();
    // "Meu Painel" comes forward whatever tab was active, and its refresh reads the new year's
    // taxpayers from that year's tax program.
    if (!FVersaoPreparacao) {
        pcPrincipal->setCurrentWidget(FPainel);
        if (IPainelInicial* p = PainelInicial())
            p->PressionarAtualizar();
    }
}

// Builds the path of a declaration file, one folder per CPF. The years are compared as text, which
// is right for four digits: "2019" gives the CPF followed by ".xml", and "2020" or later adds
// "-0000000000" before the extension.
QString TfrmMOPrincipal::DeclaracaoSeparacao(const QString& dados, const QString& ano,
                                             const QString& cpf)
{
    // The tax programs before 2020 named the file by the CPF alone.
    const QString nome = ano < QStringLiteral("2020") ? cpf + QStringLiteral(".xml")
                                                      : cpf + QStringLiteral("-0000000000.xml");
    return ResolverCaminho(JuntarCaminho({dados, cpf, nome}));
}

void TfrmMOPrincipal::LocalizarProgramaDoAno(const QString& ano)
{
    // The tax program of the new exercise is looked for once, off the window's thread; every
    // lookup of the grids then answers from what was found (or not found) here.
    EsquecerLocalizacaoIrpf();
    bool encontrado = false;
    // The worker writes encontrado through a reference, so the variable must outlive it, and it is
    // read only after the call reports that the work was concluded. The exercise goes in by copy,
    // which keeps the worker off the window's own.
    const bool concluido = ExecutarEmSegundoPlano(
        this, QStringLiteral("Localizando o programa IRPF ") + ano,
        [ano, exercicio = FExercicio, &encontrado](std::stop_token parada) {
            const QString pasta = DIR_IRPF(exercicio.AnoTrabalho(), ano.toInt(), parada);
            if (parada.stop_requested())
                return;
            exercicio.PastaIrpf(parada);
            // The folder from the first lookup is tried before the second, separate search, which
            // runs only when the first does not hold the program.
            encontrado = PastaTemProgramaIrpf(pasta, ano)
                         || PastaTemProgramaIrpf(LocalizarProgramaIrpf(ano, parada), ano);
        });
    // A search that was not concluded proves nothing, so no message is shown then; nor in
    // preparation mode.
    if (concluido && !encontrado && !FVersaoPreparacao)
        MostrarInformacao(QStringLiteral("O programa IRPF ") + ano
                          + QStringLiteral(" não foi encontrado neste computador."));
}

// Switches the preparation mode, reached by Ctrl+Shift+Alt+C. Here ligar true means preparation
// on, the state that greys out and refuses part of the menu. Exercise and flag change before
// PreencherAnos and PintarArvore, because the first reads the mode from the exercise and the
// second from the flag.
void TfrmMOPrincipal::actModoExecute()
{
    const bool ligar = !FExercicio.Preparacao();
    MostrarInformacao(ligar ? QStringLiteral("Habilitado modo Produção!")
                            : QStringLiteral("Habilitado modo Teste!"));
    // What opens from now on works in the new mode.
    FExercicio = FExercicio.ComPreparacao(ligar);
    ModeloSegueExercicio(FExercicio);
    FVersaoPreparacao = ligar;
    PreencherAnos();
    PintarArvore();
    const QString ano = FExercicio.Exercicio();
    const QString pasta = GetIrpfPath(FExercicio.AnoTrabalho(), ano, false);
    // Checked only on leaving preparation mode, because the normal mode then works with the tax
    // program's files.
    if (!ligar && (pasta.isEmpty() || pasta == DiretorioIrpfNaoEncontrado())) {
        MostrarInformacao(QStringList{
            QStringLiteral("Não foi possível encontrar a instalação do IRPF ") + ano,
            QStringLiteral("neste computador."),
            QStringLiteral("Verifique se o IRPF ") + ano
                + QStringLiteral(" está disponível e instalado."),
            QStringLiteral("Caso queira fazer uma busca automática após o Fiscor aberto,"),
            QStringLiteral("acesse: Configurações > Dados da Empresa > Declarações XML > E Clique "
                           "em REDEFINIR.")}
                              .join(QLatin1Char('\r')));
    }
    // The home panel shows itself again and its refresh reloads the list.
    if (IPainelInicial* p = PainelInicial()) {
        p->DefinirVersaoPreparacao(ligar);
        p->PressionarAtualizar();
    }
}

// Reacts to the tab that came forward, by click or by code. Going to "Meu Painel" refreshes its
// list and going to the dashboard may recompute its figures; the identity of the page decides, not
// its position.
void TfrmMOPrincipal::pcPrincipalChange(int posicao)
{
    if (posicao < 0)
        return;
    QWidget* pagina = pcPrincipal->widget(posicao);
    IPainelInicial* painel = PainelInicial();
    // A filter set from the dashboard survives moving between the two panels and is dropped when
    // any other tab comes forward.
    if (pagina != FPainel && pagina != FDashboard && painel && painel->DashFiltra())
        painel->LimpaFiltros();
    if (pagina == FPainel && FPainel && !FVersaoPreparacao) {
        // LimparPrimeiraExec returning true skips this refresh, so the first activation does not
        // load the list here.
        if (!painel || !painel->LimparPrimeiraExec())
            AtualizarMeuPainel();
    } else if (pagina == FDashboard && FDashboard) {
        RegistrarEvento(QStringLiteral("AcessoDashboard"));
        // The dashboard works on the home panel; it gathers its figures again when they are
        // stale, or, in data-preparation mode, once in the run.
        if (auto* dashboard = dynamic_cast<IPainelDashboard*>(FDashboard.data())) {
            // The panel is handed over before any update, since the dashboard works on it.
            dashboard->DefinirPainel(painel);
            if (const QWidget* lateral = findChild<QWidget*>(QStringLiteral("pnlMenu")))
                dashboard->DefinirMenuPrincipal(!lateral->isHidden());
            // In preparation mode a dashboard that has not yet run is updated without asking
            // whether it is stale; in the other cases the stored data decide.
            if ((FVersaoPreparacao && !dashboard->ExecucaoDash())
                || DashboardDesatualizado(Exercicio().Dados()))
                dashboard->AtualizarDashboard();
        }
    }
}

void TfrmMOPrincipal::TimerInformativoTimer()
{
    TimerInformativo.stop();
    MostrarJanela(new TFrmInformativoFiscor(LINHAS_NOVIDADE.join(QLatin1Char('\n')), this));
}

// Shows a dialog and then destroys it, so callers pass a new object and must not keep the pointer.
void TfrmMOPrincipal::MostrarJanela(QDialog* janela)
{
    Dialogos().ExibirJanela(janela);
    delete janela;
}

void TfrmMOPrincipal::MostrarCalculadora()
{
    MostrarJanela(new TFrmCalculadora(this));
}

void TfrmMOPrincipal::AbrirEndereco(const QString& nome)
{
    AbrirEnderecoConfigurado(Endereco(nome));
}

// Runs the sharing of XML files at start-up and again at the end. It does nothing unless sharing
// is marked "S" in the parameters. Failures go to the log and do not interrupt either moment.
void TfrmMOPrincipal::SyncronizarXML()
{
    if (FParametros.FCompartilharXML.FHabilitarCompartilhamento != QStringLiteral("S"))
        return;
    const auto comando = TCompartilhamento::ComandoSync(Exercicio());
    if (comando) {
        // The window takes no input while the command runs, and is enabled again before the result
        // is looked at, so a failure cannot leave it locked.
        setEnabled(false);
        const ResultadoSimples r = TCompartilhamento::Executar(comando.Valor());
        setEnabled(true);
        if (!r)
            RegistrarLog(ROTINA, QStringLiteral("SyncronizarXML"), r.Erro());
    } else {
        RegistrarLog(ROTINA, QStringLiteral("SyncronizarXML"), comando.Erro());
    }
    // A missing sync program still leaves the choice of the shared files to the user.
    if (const auto selecao = SelecaoArquivosXml())
        selecao(this);
}

void TfrmMOPrincipal::Sincronizador1Click()
{
    const QString programa = ConfiguracoesMaquina()
                                 .Ler(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor"),
                                      QStringLiteral("ProgramaSincronizadorOnline"))
                                 .value_or(QString());
    // An empty setting, a path that does not exist and a folder all give the same message.
    if (programa.isEmpty() || !QFileInfo(programa).isFile()) {
        MostrarInformacao(QStringLiteral("O sincronizador não está instalado neste computador."));
        return;
    }
    // Started detached, so the synchroniser keeps running after this program ends.
    QProcess::startDetached(programa, {QStringLiteral("FiscorVesta Sync")});
}

void TfrmMOPrincipal::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    // Each show opens one AI chat, reduced to its floating button, when the program has one.
    if (e->spontaneous() || FEncerrar)
        return;
    const auto ganchos = ServicosPrograma().Obter<TGanchosPrincipal>();
    if (ganchos && ganchos->FAbrirAssistente)
        ganchos->FAbrirAssistente(this);
}

void TfrmMOPrincipal::closeEvent(QCloseEvent* e)
{
    // The tools are asked while everything is still alive; one refusal keeps the window open with
    // nothing cleaned up.
    if (!FecharFerramentas()) {
        e->ignore();
        return;
    }
    Finalizar();
    e->accept();
    // Sent after the clean-up, so whoever listens finds the tools closed and the background work
    // already told to stop.
    emit Fechada();
}

// Receives the keys that the focused control did not use. F2 opens the calculator and F1 the help.
void TfrmMOPrincipal::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2) {
        MostrarCalculadora();
        return;
    }
    if (e->key() == Qt::Key_F1) {
        AbrirEndereco(QStringLiteral("Ajuda"));
        return;
    }
    // Esc never closes the main window, and Enter that no screen used presses no button.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    TfrmMOForm::keyPressEvent(e);
}

// Takes the window's content apart once, in an order that matters: tools, then panels, then the
// sharing of files, and the telemetry at the end. Unsaved changes are not asked about here;
// closeEvent does that before calling.
void TfrmMOPrincipal::Finalizar()
{
    if (FFinalizado)
        return;
    // Set before the work, so that a second call, from the destructor after a normal close,
    // returns at once.
    FFinalizado = true;
    TimerInformativo.stop();
    // The tools go before the panels because removing a tab can bring a panel forward and run
    // pcPrincipalChange, which uses it.
    for (auto& slot : FSlots) {
        if (slot) {
            const int posicao = pcPrincipal->indexOf(slot);
            if (posicao >= 0)
                pcPrincipal->removeTab(posicao);
            delete slot.data();
        }
        slot.clear();
    }
    // The pointers empty themselves when their widgets are destroyed, and deleting null does
    // nothing, so this also serves a start-up that stopped before the panels were built.
    delete FPainel.data();
    delete FDashboard.data();
    SyncronizarXML();
    // Waits a limited time, 5000, for the upload to stop, and a late one is noted in the log.
    if (!FTelemetria.Parar(5000))
        RegistrarLog(ROTINA, QStringLiteral("Telemetria"),
                     QStringLiteral("O envio da telemetria não terminou a tempo."));
}
