// The fee receipts screen.

#include "TfrmFaturamentoRecibo.h"

#include "TFrmReciboEmail.h"
#include "TfrmStellum.h"

#include <billing/pagamentos/TTiposPagtoDAO.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <controls/VariantePrograma.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOButton.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <data/TParametros.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/ServicoDialogos.h>
#include <registry/TAgrupamentoContribuintes.h>
#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/telas/TAgrupamentoTela.h>
#include <registry/telas/TFrmMOAtrelarTabPreco.h>
#include <registry/telas/TListaAgrupadaTela.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The log source passed to RegistrarLog throughout this screen. The second argument there names
// the step, so a failed save in GravarOpcoes is logged under "FormClose" and a failed load in the
// constructor under "FormCreate".
const QString ORIGEM = QStringLiteral("TfrmFaturamentoRecibo");
const QString SELECIONE = QStringLiteral("Selecione...");
const QString MSG_EMAIL_SEM_SELECAO =
    QStringLiteral("Selecione o(s) contribuinte(s) para a envio de recibo por e-mail.");
const QString MSG_EMAIL_SEM_ENDERECO =
    QStringLiteral("Existe contribuinte(s) selecionados sem e-mail cadastrado.\r"
                   "Cadastre o e-mail ou selecione apenas quem tenha e-mail cadastrado.");
const QString MSG_SEM_PDF =
    QStringLiteral("Não foi gerado o pdf de honorário para este contribuinte.");
const QString MSG_STELLUM =
    QStringLiteral("Selecione os contribuintes para a exportação do recibo de honorários.");
const QString MSG_ENDERECO = QStringLiteral("Endereço não configurado neste computador.");
const QString SUCESSO = QStringLiteral("Arquivo(s) gerado(s)com sucesso na pasta");
// The payment kinds of which one item at most may be ticked.
const QStringList TIPOS_UNICOS = {QStringLiteral("Pix"),
                                  QStringLiteral("Boleto"),
                                  QStringLiteral("Cartão de Débito"),
                                  QStringLiteral("Cartão de Crédito"),
                                  QStringLiteral("Dinheiro"),
                                  QStringLiteral("Transferência Bancária"),
                                  QStringLiteral("Outros")};
// Flat-view widths of the visible columns.
const int LARGURAS[] = {20, 113, 100, 285, 195, 195, 150};
// Keeps the payment kind apart from the item's visible text. TipoPagtoMudou compares kinds through
// this role, so two items with different texts can still count as the same kind.
constexpr int PAPEL_TIPO = Qt::UserRole + 1;

// The payment-type combo: tells when its list drops down.
class TComboTipos final : public TMOFlatComboBox
{
public:
    using TMOFlatComboBox::TMOFlatComboBox;
    // May be left empty. MontarTela points it to AbrirListaTipos.
    std::function<void()> AoAbrir;
    void showPopup() override
    {
        // Runs before the base class opens the list, so a tick made by the callback is already
        // there when the items are first painted.
        if (AoAbrir)
            AoAbrir();
        TMOFlatComboBox::showPopup();
    }
};

// Ticks the item under the mouse and keeps the list open.
class TAlternarItem final : public QObject
{
public:
    // The list becomes the QObject parent, so the filter is deleted together with the view.
    // Neither pointer is owned here.
    TAlternarItem(QAbstractItemView* lista, QStandardItemModel* modelo)
        : QObject(lista), FLista(lista), FModelo(modelo)
    {}

protected:
    // Returning true consumes the mouse release. Without that the combo box would take it as a
    // choice, make the item current and close the list after a single tick. Other events pass
    // through untouched.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* m = static_cast<QMouseEvent*>(e);
        const QModelIndex i = FLista->indexAt(m->position().toPoint());
        // A release on the empty area below the last item hits no index and is left to the default
        // handling.
        if (!i.isValid())
            return false;
        QStandardItem* item = FModelo->itemFromIndex(i);
        // Each toggle makes the model emit itemChanged, which brings control to TipoPagtoMudou.
        // The duplicate check and the text on the closed combo both hang on that signal.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return true;
    }

private:
    QAbstractItemView* FLista;
    QStandardItemModel* FModelo;
};

TMOButton* Botao(const QString& legenda, const QString& nome, QWidget* pai)
{
    auto* b = new TMOButton(legenda, pai);
    b->setObjectName(nome);
    b->setMinimumSize(120, 30);
    b->SetEnabled(true);
    return b;
}

QLabel* Rotulo(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(false);
    return l;
}

}   // namespace

// The progress panel of an issue run: the taxpayer's name, the events processed between
// receipts, "Cancelar" stopping before the next one.
class TfrmFaturamentoRecibo::TProgressoPainel final : public IProgresso
{
public:
    // Holds only a reference to the screen. ImprimePDF creates it on its stack for one run, so it
    // never outlives the screen's widgets.
    explicit TProgressoPainel(TfrmFaturamentoRecibo& tela) : FTela(tela) {}
    void DefinirTotal(int) override
    {
        // The refusals are past: the panel shows from here.
        QWidget* p = FTela.pnlImpressao;
        // Centres the panel by hand because it belongs to no layout. With its fixed size of 460 by
        // 130, a screen of 1000 by 700 puts it at x 270, y 285.
        p->move((FTela.width() - p->width()) / 2, (FTela.height() - p->height()) / 2);
        p->show();
        p->raise();
        // Events are processed during the run, so a second click on this button would otherwise
        // start a run inside the current one. ImprimePDF enables it again when the run returns.
        FTela.btnImprimir->SetEnabled(false);
    }
    // The panel has no bar or counter; progress shows only as the changing name.
    void DefinirPasso(int) override {}
    // The run holds the GUI thread, so the label repaints only because events are processed here.
    // AoPassar, when set, is called after that, once for each text.
    void DefinirTexto(const QString& texto) override
    {
        FTela.lblContribuinte->setText(texto);
        QApplication::processEvents();
        if (FTela.AoPassar)
            FTela.AoPassar();
    }
    // Events are processed before the flag is read, so a click on "Cancelar" still waiting in the
    // queue is delivered first and counts for this check.
    bool Cancelado() const override
    {
        QApplication::processEvents();
        return FTela.FCancelado;
    }

private:
    TfrmFaturamentoRecibo& FTela;
};

// FContribuinte is built from the member FExercicio, so FExercicio must stay declared before it in
// the class. A failed load of the parameters is only logged and the screen is still built. The
// list itself is not loaded here but on the first show.
TfrmFaturamentoRecibo::TfrmFaturamentoRecibo(const TExercicio& exercicio, QWidget* pai,
                                             TEnvioRecibosEmail::TEnviar enviar)
    : TfrmMOFormBase(pai), FExercicio(exercicio), FEnviar(std::move(enviar)),
      FContribuinte(std::make_unique<TContribuinte>(FExercicio)),
      FParametros(std::make_unique<TParametros>(exercicio))
{
    SetTitulo(QStringLiteral("Controle de Recibos de Honorário"));
    const ResultadoSimples p = FParametros->Carregar(
        QDir(FExercicio.Pasta()).filePath(QStringLiteral("Dados/Geral.xml")));
    if (!p)
        RegistrarLog(ORIGEM, QStringLiteral("FormCreate"), p.Erro());
    MontarTela();
}

TfrmFaturamentoRecibo::~TfrmFaturamentoRecibo()
{
    // Closing the tab keeps the receipt options.
    GravarOpcoes();
    // The child widgets are deleted by the base class destructor, after this class's members are
    // gone. A signal sent during that teardown would run a lambda on destroyed members, so every
    // child is cut off from this object first.
    const auto filhos = findChildren<QObject*>();
    for (QObject* filho : filhos)
        disconnect(filho, nullptr, this, nullptr);
}

// Runs once, from the constructor, and creates widgets without loading data. The grid, its model
// and the filter combo must exist before FLista, which takes all three. The signals are connected
// last, so setting the initial states calls no handler.
void TfrmFaturamentoRecibo::MontarTela()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 10);
    raiz->setSpacing(8);

    auto* topo = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Contribuintes ( 0 )"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    Label1->setFont(negrito);
    edtContribuintePesquisa = new QLineEdit(this);
    edtContribuintePesquisa->setObjectName(QStringLiteral("edtContribuintePesquisa"));
    cbxFiltroGrupos = new TMOFlatComboBox(this);
    cbxFiltroGrupos->setObjectName(QStringLiteral("cbxFiltroGrupos"));
    cbxFiltroGrupos->addItems(
        {QStringLiteral("Mostrar Contribuintes"), QStringLiteral("Mostrar Grupos")});
    cbxFiltroGrupos->setMinimumWidth(170);
    topo->addWidget(Label1);
    topo->addSpacing(20);
    topo->addWidget(edtContribuintePesquisa, 1);
    topo->addSpacing(10);
    topo->addWidget(cbxFiltroGrupos);
    raiz->addLayout(topo);

    FModelo = new TModeloGradeContribuintes(this);
    grdContribuinte = new QTreeView(this);
    grdContribuinte->setObjectName(QStringLiteral("grdContribuinte"));
    // The grid lines are the style sheet's; the search starts on the name.
    FLista = new TListaAgrupadaTela(
        grdContribuinte, FModelo, cbxFiltroGrupos, ColunaRecibo::GRUPO, ColunaRecibo::NOME, this,
        {.Bordas = false, .ColunaPesquisa = ColunaRecibo::NOME, .MenuAoRecarregar = false});
    // Stops the proxy from sorting again whenever a cell changes, for instance while the situation
    // column is filled row by row. In return, the order has to be asked for explicitly after a
    // load, as MontaInformacoes does with sortByColumn.
    FLista->Ordenacao()->setDynamicSortFilter(false);
    grdContribuinte->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContribuinte->setSelectionMode(QAbstractItemView::SingleSelection);
    grdContribuinte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContribuinte->header()->setSortIndicatorShown(true);
    grdContribuinte->setStyleSheet(
        QStringLiteral("QTreeView { gridline-color: #C0C0C0; border: 1px solid #C0C0C0; }"));
    raiz->addWidget(grdContribuinte, 1);

    // The receipt's options.
    auto* opcoes = new QHBoxLayout;
    auto* grpDescServ = new QGroupBox(QStringLiteral("Descrição dos serviços"), this);
    grpDescServ->setObjectName(QStringLiteral("grpDescServ"));
    auto* ld = new QHBoxLayout(grpDescServ);
    rbCompleta = new QRadioButton(QStringLiteral("Completa"), grpDescServ);
    rbSimplificada = new QRadioButton(QStringLiteral("Simplificada"), grpDescServ);
    rbCompleta->setObjectName(QStringLiteral("rbCompleta"));
    rbSimplificada->setObjectName(QStringLiteral("rbSimplificada"));
    // The starting choice, which stands when the parameters hold no value. MontaInformacoes
    // replaces it when one is stored.
    rbSimplificada->setChecked(true);
    ld->addWidget(rbCompleta);
    ld->addWidget(rbSimplificada);
    auto* grpVias = new QGroupBox(QStringLiteral("Quantidade de vias"), this);
    grpVias->setObjectName(QStringLiteral("grpVias"));
    auto* lv = new QHBoxLayout(grpVias);
    rbUmaVia = new QRadioButton(QStringLiteral("1 via"), grpVias);
    rbDuasVias = new QRadioButton(QStringLiteral("2 vias"), grpVias);
    rbUmaVia->setObjectName(QStringLiteral("rbUmaVia"));
    rbDuasVias->setObjectName(QStringLiteral("rbDuasVias"));
    rbUmaVia->setChecked(true);
    lv->addWidget(rbUmaVia);
    lv->addWidget(rbDuasVias);
    auto* grpTipos = new QGroupBox(QStringLiteral("Dados para pagamento"), this);
    auto* lt = new QHBoxLayout(grpTipos);
    chkExibirRec = new QCheckBox(QStringLiteral("Exibir no Recibo"), grpTipos);
    chkExibirRec->setObjectName(QStringLiteral("chkExibirRec"));
    // Stays disabled until PreencheChkCombobox finds at least one payment type. The combo beside
    // it then follows this box's tick.
    chkExibirRec->setEnabled(false);
    auto* combo = new TComboTipos(grpTipos);
    chkcmbTipoPagtos = combo;
    chkcmbTipoPagtos->setObjectName(QStringLiteral("chkcmbTipoPagtos"));
    chkcmbTipoPagtos->setEnabled(false);
    chkcmbTipoPagtos->setMinimumWidth(220);
    FTipos = new QStandardItemModel(this);
    chkcmbTipoPagtos->setModel(FTipos);
    chkcmbTipoPagtos->setPlaceholderText(SELECIONE);
    // With no current item the closed combo shows its placeholder, and the placeholder is where
    // TipoPagtoMudou writes the ticked types. A current index would hide that text.
    chkcmbTipoPagtos->setCurrentIndex(-1);
    // The filter sits on the viewport, not on the view, because that is the widget which receives
    // an item view's mouse events.
    chkcmbTipoPagtos->view()->viewport()->installEventFilter(
        new TAlternarItem(chkcmbTipoPagtos->view(), FTipos));
    combo->AoAbrir = [this] { AbrirListaTipos(); };
    imgDuvidas = new QToolButton(grpTipos);
    imgDuvidas->setObjectName(QStringLiteral("imgDuvidas"));
    imgDuvidas->setText(QStringLiteral("?"));
    imgDuvidas->setToolTip(QStringLiteral("Dados para pagamento no recibo"));
    lt->addWidget(chkExibirRec);
    lt->addWidget(chkcmbTipoPagtos, 1);
    lt->addWidget(imgDuvidas);
    opcoes->addWidget(grpDescServ);
    opcoes->addWidget(grpVias);
    opcoes->addWidget(grpTipos, 1);
    raiz->addLayout(opcoes);

    // The help on the payment data.
    pnMensagem = new QFrame(this);
    pnMensagem->setObjectName(QStringLiteral("pnMensagem"));
    pnMensagem->setFrameShape(QFrame::Box);
    pnMensagem->setStyleSheet(QStringLiteral("#pnMensagem { background: #FFFFE1; }"));
    auto* lm = new QVBoxLayout(pnMensagem);
    auto* cab = new QHBoxLayout;
    auto* titulo = Rotulo(QStringLiteral("Informação"), pnMensagem);
    titulo->setFont(negrito);
    auto* fecharMensagem = new QToolButton(pnMensagem);
    fecharMensagem->setObjectName(QStringLiteral("btnFecharMensagem"));
    fecharMensagem->setText(QStringLiteral("X"));
    cab->addWidget(titulo);
    cab->addStretch();
    cab->addWidget(fecharMensagem);
    lm->addLayout(cab);
    for (const QString& linha :
         {QStringLiteral("Para utilizar esta funcionalidade cadastre os tipos de pagamentos."),
          QStringLiteral("Em seguida, habilite e selecione o tipo de pagamento desejado."),
          QStringLiteral("Isso possibilitará que seja exibido os dados para pagamento no"),
          QStringLiteral("recibo.")})
        lm->addWidget(Rotulo(linha, pnMensagem));
    auto* saiba = new QHBoxLayout;
    saiba->addWidget(Rotulo(QStringLiteral("Saiba mais clicando "), pnMensagem));
    // The link target is just a marker. The label does not open it but emits linkActivated, and
    // AbrirAjuda finds the real address.
    lblAqui = new QLabel(QStringLiteral("<a href=\"ajuda\">aqui</a>"), pnMensagem);
    lblAqui->setObjectName(QStringLiteral("lblAqui"));
    lblAqui->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    saiba->addWidget(lblAqui);
    saiba->addStretch();
    lm->addLayout(saiba);
    pnMensagem->hide();
    raiz->addWidget(pnMensagem);

    auto* botoes = new QHBoxLayout;
    btnImprimir = Botao(QStringLiteral("Imprimir / PDF"), QStringLiteral("btnImprimir"), this);
    btnVisualizar = Botao(QStringLiteral("Visualizar"), QStringLiteral("btnVisualizar"), this);
    btnEnviarEmail =
        Botao(QStringLiteral("&Enviar E-Mail"), QStringLiteral("btnEnviarEmail"), this);
    btnStellum = Botao(QStringLiteral("Exportar Stellum"), QStringLiteral("btnStellum"), this);
    btnAtualizar = Botao(QStringLiteral("Atualizar"), QStringLiteral("btnAtualizar"), this);
    for (TMOButton* b : {btnImprimir, btnVisualizar, btnEnviarEmail, btnStellum})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnAtualizar);
    raiz->addLayout(botoes);

    // The progress of an issue run, over the list.
    pnlImpressao = new QFrame(this);
    pnlImpressao->setObjectName(QStringLiteral("pnlImpressao"));
    pnlImpressao->setFrameShape(QFrame::Box);
    pnlImpressao->setStyleSheet(QStringLiteral("#pnlImpressao { background: white; }"));
    // The fixed size lets DefinirTotal centre the panel correctly before it has ever been shown or
    // laid out.
    pnlImpressao->setFixedSize(460, 130);
    auto* li = new QVBoxLayout(pnlImpressao);
    auto* aguarde = Rotulo(QStringLiteral("Por favor aguarde..."), pnlImpressao);
    aguarde->setFont(negrito);
    li->addWidget(aguarde);
    li->addWidget(
        Rotulo(QStringLiteral("Gerando Planilha de Dados em PDF do(a) Sr(a)"), pnlImpressao));
    lblContribuinte = Rotulo(QString(), pnlImpressao);
    lblContribuinte->setObjectName(QStringLiteral("lblContribuinte"));
    li->addWidget(lblContribuinte);
    MOFlatButton1 = new TMOFlatButton(QStringLiteral("Cancelar"), pnlImpressao);
    MOFlatButton1->setObjectName(QStringLiteral("MOFlatButton1"));
    MOFlatButton1->setMinimumSize(100, 26);
    auto* lc = new QHBoxLayout;
    lc->addStretch();
    lc->addWidget(MOFlatButton1);
    li->addLayout(lc);
    pnlImpressao->hide();

    // The 2019 program's group and ungroup buttons above the grid.
    if (Programa2019())
        raiz->insertWidget(raiz->indexOf(grdContribuinte),
                           Grupos()->BotoesAgrupamento(grdContribuinte->parentWidget(), true));
    // When grouped, the grid has an extra first column, so the name's position must go through
    // ColunaDaOrigem before it can be sorted on.
    FLista->FAjustarColunas = [this](int d) {
        // The sort rebuilds the groups: the widths come after it.
        if (d == 1)
            grdContribuinte->sortByColumn(
                TAgrupamentoContribuintes::ColunaDaOrigem(ColunaRecibo::NOME), Qt::AscendingOrder);
        AjustarColunas();
    };

    popup = FLista->MontarMenu(this, true, [this](bool marcar) { MarcarTodos(marcar); });
    popup->setObjectName(QStringLiteral("popup"));
    acMarcarTodos = FLista->AcaoMarcar();
    acDesmarcarTodos = FLista->AcaoDesmarcar();
    Grupos()->MenuAgrupamento(true, false, false, false);

    connect(edtContribuintePesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { FLista->Pesquisar(t); });
    connect(chkExibirRec, &QCheckBox::toggled, this,
            [this](bool marcado) { chkcmbTipoPagtos->setEnabled(marcado); });
    // itemChanged also fires for changes made by code, not just by the mouse. FMudandoTipo is what
    // keeps those from being handled as a user's tick.
    connect(FTipos, &QStandardItemModel::itemChanged, this,
            [this](QStandardItem* item) { TipoPagtoMudou(item->row()); });
    connect(imgDuvidas, &QToolButton::clicked, this, [this] {
        pnMensagem->show();
        imgDuvidas->setEnabled(false);
    });
    connect(fecharMensagem, &QToolButton::clicked, this, [this] {
        pnMensagem->hide();
        imgDuvidas->setEnabled(true);
    });
    connect(lblAqui, &QLabel::linkActivated, this, [this] { AbrirAjuda(); });
    connect(btnImprimir, &TMOButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVisualizar, &TMOButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnEnviarEmail, &TMOButton::clicked, this, [this] { btnEnviarEmailClick(); });
    connect(btnStellum, &TMOButton::clicked, this, [this] { btnStellumClick(); });
    connect(btnAtualizar, &TMOButton::clicked, this, [this] { MontaInformacoes(); });
    // Only raises the flag and hides the panel. The run itself goes on until it next asks
    // Cancelado, so the receipt in progress is not broken off here.
    connect(MOFlatButton1, &TMOFlatButton::clicked, this, [this] {
        FCancelado = true;
        pnlImpressao->hide();
    });
}

// Loads the data on the first show only. Coming back to the screen keeps the ticks and the order,
// and a fresh load then takes the "Atualizar" button. The flag is set before loading, so a show
// event arriving during the load does not start another.
void TfrmFaturamentoRecibo::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    if (!FMostrado) {
        FMostrado = true;
        MontaInformacoes();
    }
}

void TfrmFaturamentoRecibo::resizeEvent(QResizeEvent* e)
{
    TfrmMOFormBase::resizeEvent(e);
    PosicionaPesquisaFiltro();
}

// Keeps the progress panel centred when the screen is resized during a run. While hidden it needs
// no move, since DefinirTotal places it before showing. The null check covers a call made before
// MontarTela has created the panel.
void TfrmFaturamentoRecibo::PosicionaPesquisaFiltro()
{
    if (pnlImpressao && pnlImpressao->isVisible())
        pnlImpressao->move((width() - pnlImpressao->width()) / 2,
                           (height() - pnlImpressao->height()) / 2);
}

// The full reload, used by the first show and by "Atualizar". Failures while reading the
// parameters or the list are logged and the remaining steps still run, so the count in the title
// is whatever the model holds afterwards.
void TfrmFaturamentoRecibo::MontaInformacoes()
{
    // Every reload starts from the flat view.
    Grupos()->MostrarPlano();
    Grupos()->MenuAgrupamento(true, false, false, false);
    // Re-arms the automatic tick in AbrirListaTipos, since PreencheChkCombobox below rebuilds the
    // payment types unticked.
    lStart = true;
    const ResultadoSimples p = FParametros->Atualizar();
    if (!p)
        RegistrarLog(ORIGEM, QStringLiteral("MontaInformacoes"), p.Erro());

    const Resultado<int> carga =
        FContribuinte->CarregaGridContribuinteBaseChkSepTelaDarf(*FModelo, {}, true, true);
    if (!carga)
        RegistrarLog(ORIGEM, QStringLiteral("MontaInformacoes"), carga.Erro());
    Label1->setText(QStringLiteral("Contribuintes ( ") + QString::number(FModelo->Quantidade())
                    + QStringLiteral(" )"));
    // Must come after the list is loaded, because it writes one cell in each row already in the
    // model.
    CarregarValorStatusAnaliseCaixa();
    // The plain proxy has to be on the grid before the sort, as the column number given next is
    // the flat one, without the shift of the grouped view.
    grdContribuinte->setModel(FLista->Ordenacao());
    grdContribuinte->sortByColumn(ColunaRecibo::NOME, Qt::AscendingOrder);
    AjustarColunas();

    Aparencia::MontaEditPadrao(edtContribuintePesquisa);
    edtContribuintePesquisa->setPlaceholderText(
        QStringLiteral("Pesquise pelo CPF ou nome do contribuinte"));
    cbxFiltroGrupos->setCurrentIndex(0);
    PosicionaPesquisaFiltro();

    const TReciboParametros& r = FParametros->FRecibo;
    // "0" selects the complete description and any other number the simplified one, matching what
    // GravarOpcoes writes. An empty value leaves the current choice alone.
    if (!r.FDescServico.isEmpty())
        (r.FDescServico.toInt() == 0 ? rbCompleta : rbSimplificada)->setChecked(true);
    // Same coding: "0" is one copy, "1" is two. The stored number is therefore an option's
    // position, not the quantity of copies.
    if (!r.FQtdVias.isEmpty())
        (r.FQtdVias.toInt() == 0 ? rbUmaVia : rbDuasVias)->setChecked(true);
    PreencheChkCombobox();
}

// Fills the situation column from the set of closed analyses, looked up by CPF. The early return
// covers a model that has no such column.
void TfrmFaturamentoRecibo::CarregarValorStatusAnaliseCaixa()
{
    if (FModelo->columnCount() <= ColunaRecibo::SITUACAO)
        return;
    FModelo->DefinirTitulo(ColunaRecibo::SITUACAO, QStringLiteral("Situação Análise de Caixa"));
    const Resultado<QHash<QString, bool>> fechadas = TEmissaoRecibos::AnalisesFechadas(FExercicio);
    if (!fechadas)
        RegistrarLog(ORIGEM, QStringLiteral("CarregarValorStatusAnaliseCaixa"), fechadas.Erro());
    for (int i = 0; i < FModelo->Quantidade(); ++i) {
        // The result is tested before Valor is read, so a failed query is never unpacked. After a
        // failure, or for a CPF not in the hash, the row reads "Em Aberto".
        const bool fechada =
            fechadas && fechadas.Valor().value(FModelo->Texto(i, ColunaRecibo::CPF), false);
        FModelo->DefinirTexto(i, ColunaRecibo::SITUACAO,
                              fechada ? QStringLiteral("Fechada") : QStringLiteral("Em Aberto"));
    }
}

// Sets widths and visibility for both views. The grouped view has one extra column on the left, so
// d turns a grid column into its model column: when grouped, grid column 4 is model column 3 and
// gets width 285.
void TfrmFaturamentoRecibo::AjustarColunas()
{
    const bool agrupado = Agrupado();
    const int d = agrupado ? 1 : 0;
    const int colunas = grdContribuinte->model() ? grdContribuinte->model()->columnCount() : 0;
    // The name takes what the other columns leave (a stretched column takes no width).
    QHeaderView* cabecalho = grdContribuinte->header();
    // Clears the stretch left by the previous view first. The name sits at a different position
    // when grouped, and without the reset the old section would stay stretched as well.
    cabecalho->setSectionResizeMode(QHeaderView::Interactive);
    // Checked because the header must not be given a section that does not exist, as when the grid
    // has no model or too few columns.
    if (colunas > ColunaGrade(ColunaRecibo::NOME))
        cabecalho->setSectionResizeMode(ColunaGrade(ColunaRecibo::NOME), QHeaderView::Stretch);
    for (int c = 0; c < colunas; ++c) {
        const int origem = c - d;
        // Columns past SITUACAO hold data the screen uses but does not show. The group column is
        // hidden only while the list is grouped.
        grdContribuinte->setColumnHidden(c, origem > ColunaRecibo::SITUACAO
                                                || (agrupado && origem == ColunaRecibo::GRUPO));
        // The range check keeps the extra column, whose origem is -1, out of the array. LARGURAS
        // must have an entry for every column up to SITUACAO, so a new visible column needs a
        // width there too.
        if (origem >= 0 && origem <= ColunaRecibo::SITUACAO)
            grdContribuinte->setColumnWidth(c, LARGURAS[origem]);
    }
    if (agrupado)
        grdContribuinte->setColumnWidth(0, 19);
}

bool TfrmFaturamentoRecibo::Agrupado() const
{
    // Before MontarTela has created FLista the answer is false, which stands for the flat view.
    return FLista && FLista->Agrupado();
}

TAgrupamentoTela* TfrmFaturamentoRecibo::Grupos() const
{
    // Needs FLista, so it cannot be called before MontarTela has created it.
    return FLista->Agrupamento();
}

// Turns a model column into the grid's column for the current view. Use it for calls on the grid
// or its header; FModelo takes the model column unchanged.
int TfrmFaturamentoRecibo::ColunaGrade(int coluna) const
{
    return Agrupado() ? TAgrupamentoContribuintes::ColunaDaOrigem(coluna) : coluna;
}

void TfrmFaturamentoRecibo::MarcarTodos(bool marcar)
{
    FLista->MarcarTodos(marcar);
}

QList<int> TfrmFaturamentoRecibo::LinhasNaOrdem() const
{
    return FLista->LinhasEmOrdem();
}

// Reads the source model and not the view, so sorting and grouping have no effect on the answer.
bool TfrmFaturamentoRecibo::AlgumMarcado() const
{
    for (int i = 0; i < FModelo->Quantidade(); ++i) {
        if (FModelo->Linha(i).Marcado)
            return true;
    }
    return false;
}

// Hands over the rows in the order shown on screen, unticked ones included. The Marcado field
// carries the choice, so the receiver has to test it.
QList<TLinhaEmissao> TfrmFaturamentoRecibo::LinhasEmissao() const
{
    QList<TLinhaEmissao> linhas;
    for (int i : LinhasNaOrdem())
        linhas << TLinhaEmissao{
            FModelo->Texto(i, ColunaRecibo::CPF), FModelo->Texto(i, ColunaRecibo::NOME),
            FModelo->Texto(i, ColunaRecibo::TABELA), FModelo->Linha(i).Marcado};
    return linhas;
}

// The same order and the same inclusion of unticked rows as LinhasEmissao, with the e-mail address
// added for the sending window.
QList<TLinhaEnvioRecibo> TfrmFaturamentoRecibo::LinhasEnvio() const
{
    QList<TLinhaEnvioRecibo> linhas;
    for (int i : LinhasNaOrdem())
        linhas << TLinhaEnvioRecibo{
            FModelo->Texto(i, ColunaRecibo::CPF), FModelo->Texto(i, ColunaRecibo::NOME),
            FModelo->Texto(i, ColunaRecibo::EMAIL), FModelo->Texto(i, ColunaRecibo::TABELA),
            FModelo->Linha(i).Marcado};
    return linhas;
}

TOpcoesRecibo TfrmFaturamentoRecibo::Opcoes() const
{
    TOpcoesRecibo o;
    o.Completa = rbCompleta->isChecked();
    o.DuasVias = rbDuasVias->isChecked();
    o.ExibirNoRecibo = chkExibirRec->isChecked();
    // The ticked types are passed on even when "Exibir no Recibo" is off, because switching that
    // off disables the combo but keeps its ticks. ExibirNoRecibo tells the two cases apart.
    o.TiposPagto = TiposMarcados();
    return o;
}

// Reads the radio buttons, so it must run while the child widgets still exist. Only the
// description and the number of copies are stored; the payment types are not, and start unticked
// after each load.
void TfrmFaturamentoRecibo::GravarOpcoes()
{
    FParametros->FRecibo.FDescServico =
        rbCompleta->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    FParametros->FRecibo.FQtdVias =
        rbUmaVia->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    const ResultadoSimples s = FParametros->Salvar();
    if (!s)
        RegistrarLog(ORIGEM, QStringLiteral("FormClose"), s.Erro());
}

// ---- payment types ---------------------------------------------------------------------------

void TfrmFaturamentoRecibo::PreencheChkCombobox()
{
    // Covers the whole rebuild, so that no change made to the items here is treated by
    // TipoPagtoMudou as a tick by the user.
    FMudandoTipo = true;
    FTipos->clear();
    TTiposPagtoDAO dao(FExercicio);
    const auto itens = dao.PreencheCheckCombobox();
    if (!itens)
        RegistrarLog(ORIGEM, QStringLiteral("PreencheChkCombobox"), itens.Erro());
    else
        for (const auto& [texto, tipo] : itens.Valor()) {
            auto* item = new QStandardItem(texto);
            // The items are neither selectable nor editable; a click can only change the tick.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            item->setData(tipo, PAPEL_TIPO);
            FTipos->appendRow(item);
        }
    chkcmbTipoPagtos->setCurrentIndex(-1);
    chkcmbTipoPagtos->setPlaceholderText(SELECIONE);
    // With no registered type, or after a failed query, there is nothing to show on the receipt
    // and the option cannot be switched on.
    chkExibirRec->setEnabled(FTipos->rowCount() > 0);
    FMudandoTipo = false;
}

// On the first opening after a load, a single registered type is ticked for the user. With two or
// more none is. lStart is then cleared, so a user who unticks that one type does not find it
// ticked again at the next opening.
void TfrmFaturamentoRecibo::AbrirListaTipos()
{
    if (lStart && FTipos->rowCount() == 1)
        FTipos->item(0)->setCheckState(Qt::Checked);
    lStart = false;
}

// Handles the tick of one item: it refuses a second item of a kind that may appear once, then
// rewrites the text on the closed combo. Unticking skips the check and only refreshes the text.
void TfrmFaturamentoRecibo::TipoPagtoMudou(int linha)
{
    if (FMudandoTipo)
        return;
    QStandardItem* item = FTipos->item(linha);
    if (item && item->checkState() == Qt::Checked) {
        const QString tipo = item->data(PAPEL_TIPO).toString();
        bool repetido = false;
        // The loop runs only for kinds listed in TIPOS_UNICOS; others may be ticked freely. With
        // "Pix" ticked on row 0, ticking another "Pix" on row 2 matches at i = 0, and row 2 is the
        // one undone.
        for (int i = 0; i < FTipos->rowCount() && TIPOS_UNICOS.contains(tipo); ++i)
            repetido = repetido
                       || (i != linha && FTipos->item(i)->checkState() == Qt::Checked
                           && FTipos->item(i)->data(PAPEL_TIPO).toString() == tipo);
        if (repetido) {
            // Undoing the tick emits itemChanged again. The flag makes that nested call return at
            // once.
            FMudandoTipo = true;
            item->setCheckState(Qt::Unchecked);
            FMudandoTipo = false;
            MostrarInformacao(QStringLiteral("Já existe um tipo de pagamento ") + tipo
                              + QStringLiteral(" marcado."));
        }
    }
    // Collected after the refusal, so a tick just undone does not appear in the text.
    const QStringList marcados = TiposMarcados();
    chkcmbTipoPagtos->setPlaceholderText(marcados.isEmpty() ? SELECIONE
                                                            : marcados.join(QStringLiteral(", ")));
    chkcmbTipoPagtos->update();
}

// Returns the visible texts in list order, not the kinds kept under PAPEL_TIPO. The same list
// feeds the combo's text and the receipt options.
QStringList TfrmFaturamentoRecibo::TiposMarcados() const
{
    QStringList marcados;
    for (int i = 0; i < FTipos->rowCount(); ++i) {
        if (FTipos->item(i)->checkState() == Qt::Checked)
            marcados << FTipos->item(i)->text();
    }
    return marcados;
}

void TfrmFaturamentoRecibo::AbrirAjuda()
{
    // The address comes from the machine's settings. A missing entry and one holding only blanks
    // both end up empty and get the message instead of an attempt to open them.
    const QString endereco = ConfiguracoesMaquina()
                                 .Ler(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Enderecos"),
                                      QStringLiteral("AjudaPagamentoRecibo"))
                                 .value_or(QString())
                                 .trimmed();
    if (endereco.isEmpty()) {
        MostrarInformacao(MSG_ENDERECO);
        return;
    }
    if (!Dialogos().AbrirEndereco(QUrl(endereco)))
        MostrarAviso(QStringLiteral("Não foi possível abrir o endereço ") + endereco);
}

// ---- the fee's questions ---------------------------------------------------------------------

bool TfrmFaturamentoRecibo::CancelarBaixa(const QString& pergunta)
{
    return PerguntarSimNao(pergunta);
}

bool TfrmFaturamentoRecibo::LimparVencimento(const QString& pergunta)
{
    return PerguntarSimNao(pergunta);
}

bool TfrmFaturamentoRecibo::AtrelarTabela(const QString& aviso, const QString& cpf)
{
    MostrarAviso(aviso);
    TFrmMOAtrelarTabPreco dialogo(FExercicio, this, cpf);
    // True needs both OK and at least one table assigned. Closing the dialog with OK after
    // assigning nothing still counts as a no.
    return Dialogos().ExibirJanela(&dialogo) == TMOFlatButton::mrOk && dialogo.Atribuidos() > 0;
}

void TfrmFaturamentoRecibo::Avisar(const QString& texto)
{
    MostrarAviso(texto);
}

// ---- the runs ----------------------------------------------------------------------------------

bool TfrmFaturamentoRecibo::ImprimePDF(bool imprimir)
{
    // The run reads the list with its groups open.
    Grupos()->ExpandirGrupos();
    // Cleared before the run, or a "Cancelar" from an earlier one would stop this run at its first
    // check.
    FCancelado = false;
    TEmissaoRecibos emissao(FExercicio, *this,
                            [](const QString& pergunta) { return PerguntarSimNao(pergunta); });
    TProgressoPainel painel(*this);
    TProgressoSilencioso silencioso;
    // Printing shows the panel; the run before an e-mail reports to the silent object. Both are
    // locals that last until the method ends, so the reference stays valid. The cast gives the two
    // branches a common type.
    IProgresso& progresso = imprimir ? static_cast<IProgresso&>(painel) : silencioso;
    const Resultado<TResultadoEmissao> r = emissao.Emitir(LinhasEmissao(), Opcoes(), progresso);
    // Done before the result is examined, so each of the exits below leaves the panel hidden and
    // the button enabled. It does no harm when the panel was never shown.
    pnlImpressao->hide();
    btnImprimir->SetEnabled(true);
    FCancelado = false;
    if (!r) {
        lResult = false;
        const QString erro = r.Erro();
        // Missing selection, table or payment type are things the user can put right and get a
        // warning or an information box. Anything else is shown as an error.
        if (erro == TEmissaoRecibos::MENSAGEM_SELECIONE)
            MostrarAviso(erro);
        else if (erro == TEmissaoRecibos::MENSAGEM_SEM_TABELA
                 || erro == TEmissaoRecibos::MENSAGEM_TIPO_PAGTO)
            MostrarInformacao(erro);
        else
            MostrarErro(erro);
        return false;
    }
    const TResultadoEmissao& e = r.Valor();
    // Giving up is the user's own choice, so no message is shown, but the caller still gets false
    // and must not go on.
    if (e.Desistiu) {
        lResult = false;
        return false;
    }
    if (!e.Avisos.isEmpty())
        MostrarAviso(e.Avisos.join(u'\n'));
    // Reports the number of files written, so a run that wrote three sends 3. Nothing is sent when
    // none was written.
    if (!e.Arquivos.isEmpty())
        NotificarEvento(QStringLiteral("PDFReciboHonorario"),
                        {{}, {qint64(e.Arquivos.size())}, {}});
    if (imprimir) {
        // The batch file is preferred. Without one, a single receipt is opened directly; with
        // several receipts and no batch file, neither the message nor the opening takes place.
        QString arquivo = e.Lote;
        if (arquivo.isEmpty() && e.Arquivos.size() == 1)
            arquivo = e.Arquivos.first();
        if (!arquivo.isEmpty()) {
            MostrarAviso(SUCESSO + QStringLiteral("\r\n") + QDir::toNativeSeparators(arquivo));
            Dialogos().AbrirArquivo(arquivo);
        }
    }
    // Warnings alone do not make the run fail: it returns true whenever it ended without an error
    // and without the user giving up.
    return true;
}

void TfrmFaturamentoRecibo::btnImprimirClick()
{
    // Registered at the click, before the run, so an attempt that is then refused or cancelled is
    // registered too.
    RegistrarImpressao(QStringLiteral("Faturamento Recibo"), chkExibirRec->isChecked());
    ImprimePDF(true);
}

// Returns the message to show, or an empty text when the e-mails may go ahead. One ticked row with
// a blank address holds back the whole batch: with five ticked and one lacking an e-mail, none is
// sent.
QString TfrmFaturamentoRecibo::ValidaSelecao() const
{
    if (!AlgumMarcado())
        return MSG_EMAIL_SEM_SELECAO;
    for (int i = 0; i < FModelo->Quantidade(); ++i) {
        if (FModelo->Linha(i).Marcado
            && FModelo->Texto(i, ColunaRecibo::EMAIL).trimmed().isEmpty())
            return MSG_EMAIL_SEM_ENDERECO;
    }
    return {};
}

void TfrmFaturamentoRecibo::btnEnviarEmailClick()
{
    // ImprimePDF only ever sets this to false, so it has to be reset here or one failure would
    // block later sendings.
    lResult = true;
    const QString mensagem = ValidaSelecao();
    if (!mensagem.isEmpty()) {
        MostrarAviso(mensagem);
        return;
    }
    // A receipt that could not be written stops here: the e-mails would carry older files.
    if (!ImprimePDF(false) || !lResult)
        return;
    TFrmReciboEmail janela(FExercicio, LinhasEnvio(), this, FEnviar);
    Dialogos().ExibirJanela(&janela);
}

// Opens the receipt already on disk for the current row, whatever is ticked, and creates nothing.
void TfrmFaturamentoRecibo::btnVisualizarClick()
{
    const int linha = FLista->LinhaAtual();
    const QString cpf = linha < 0 ? QString() : FModelo->Texto(linha, ColunaRecibo::CPF);
    // With no current row the CPF is empty, and the failure made here leads to the same message as
    // a missing file.
    const Resultado<QString> caminho = cpf.isEmpty()
                                           ? Resultado<QString>::Falha(MSG_SEM_PDF)
                                           : TEmissaoRecibos::CaminhoRecibo(FExercicio, cpf);
    // Having a path does not mean the receipt was ever issued, so the file itself is checked too.
    if (!caminho || !QFile::exists(caminho.Valor())) {
        MostrarAviso(MSG_SEM_PDF);
        return;
    }
    Dialogos().AbrirArquivo(caminho.Valor());
}

// Collects the ticked CPFs in the order shown on screen. With none ticked it stops at the message,
// so the export window does not open on an empty list.
void TfrmFaturamentoRecibo::btnStellumClick()
{
    QStringList cpfs;
    for (int i : LinhasNaOrdem()) {
        if (FModelo->Linha(i).Marcado)
            cpfs << FModelo->Texto(i, ColunaRecibo::CPF);
    }
    if (cpfs.isEmpty()) {
        MostrarAviso(MSG_STELLUM);
        return;
    }
    TfrmStellum janela(FExercicio, cpfs, this);
    Dialogos().ExibirJanela(&janela);
}
