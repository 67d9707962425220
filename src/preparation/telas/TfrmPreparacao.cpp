/*
 * Lets the office tick taxpayers in a grid and turn their data into worksheets, letters and
 * labels, as PDF, on paper, in Excel, on the portal or by e-mail. Showing the form fills the
 * controls from the saved options; leaving certain fields, changing the year or closing copies
 * them back and saves. The ticked rows become a list that the button handlers pass to the
 * generators. Long runs work on the interface thread, so between taxpayers they process events and
 * check a shared interruption flag. Two more flags hold back signal handling during loads and
 * saving during the restore.
 */
#include "TfrmPreparacao.h"

#include "../SaidasPreparacao.h"
#include "IPortalPreparacao.h"
#include "TFrmMsgContrSemEmail.h"
#include "TfrmEditor.h"
#include "TfrmPlanilhaEmail.h"

#include <common/ArquivoConfiguracao.h>
#include <common/IProgresso.h>
#include <common/ImpressoraVirtual.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <controls/VariantePrograma.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TFrmProgresso.h>
#include <controls/telas/TMOButton.h>
#include <controls/telas/TPainelListaContribuintes.h>
#include <data/TParametros.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/CaminhoArquivo.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>
#include <preparation/NomesArquivosPreparacao.h>
#include <preparation/impressos/Etiquetas.h>
#include <preparation/impressos/PlanilhaImpressa.h>
#include <registry/TContribuinte.h>
#include <registry/TGrupo.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/telas/TAgrupamentoTela.h>
#include <registry/telas/TListaAgrupadaTela.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString ORIGEM = QStringLiteral("frmPreparacao");
const QString ROTINA = QStringLiteral("Preparação de Dados");
const QString INTERROMPER = QStringLiteral("Confirma a interrupção do processo ?");
const QString NENHUM = QStringLiteral("Não foi selecionado nenhum contribuinte.");
const QString SEM_PDF =
    QStringLiteral("Não foi gerado a declaração em pdf para este contribuinte.");
// The limit is applied three times: the saved text is cut to it on load, typing is refused once
// the field holds 504 characters, and the text is cut again on save. The last cut is needed
// because a paste can take the field past the limit in one step.
constexpr int MAX_OBSERVACAO = 504;
constexpr int MAX_LINHAS_OBSERVACAO = 8;

// Columns of the preparation grid as loaded (the node column comes in front when grouped).
constexpr int COL_MARCA = 0;
// These are positions in FModelo, so they go into its Texto calls as they are. A column of the
// grid needs one more while the list is grouped: the name is 3 in the model and 4 in the grouped
// grid.
constexpr int COL_CPF = 2;
constexpr int COL_NOME = 3;
constexpr int COL_EMAIL = 4;
constexpr int COL_GRUPO = 5;
constexpr int COL_RETIFICADORA = 10;
// Lies beyond COL_GRUPO, the last column AjustarColunas leaves visible. GruposClick compares it
// with the group picked in the combo box.
constexpr int COL_GRUPO_REPETIDO = 29;

// The options are stored as "S" or "N" text. CarregarParametros ticks a box on an exact "S" alone,
// so an empty or unknown value reads back as not ticked.
QString SN(bool v)
{
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

}   // namespace

// What a loop shows and asks through the screen.
class TAcompanhamentoTela final : public IAcompanhamentoPreparacao
{
public:
    // The adapter is a local of the button handler that starts the run, so the form it refers to
    // outlives it.
    explicit TAcompanhamentoTela(TfrmPreparacao& tela) : FTela(tela) {}
    void Contribuinte(const QString& nome) override
    {
        FTela.lblContribuinte->setText(nome);
        // The run holds the interface thread, so without this the new name would not be painted
        // until the run gave control back.
        QApplication::processEvents();
    }
    // Can open a question and wait for the answer, so a loop should ask between taxpayers, when no
    // document is half written.
    bool Interromper() override { return FTela.InterromperProcesso(); }

private:
    TfrmPreparacao& FTela;
};

// The printed worksheet run through the screen's progress panel: the taxpayer shown, and the
// interruption check before each one.
class TProgressoImpressaoTela final : public IProgresso
{
public:
    explicit TProgressoImpressaoTela(TfrmPreparacao& tela) : FTela(tela) {}
    // The panel has labels but no bar, so the total and the step have nowhere to go and are
    // dropped.
    void DefinirTotal(int) override {}
    void DefinirPasso(int) override {}
    void DefinirTexto(const QString& texto) override
    {
        FTela.lblContribuinte->setText(texto);
        QApplication::processEvents();
    }
    // Const only towards this adapter: through the reference it can process events, show the
    // question and lower the form's flag.
    bool Cancelado() const override { return FTela.InterromperProcesso(); }

private:
    TfrmPreparacao& FTela;
};

// Reads the saved options and builds the controls, but does not fill them; showEvent does that. If
// the options cannot be read, the failure is logged and the form still opens with whatever the
// parameters object holds.
TfrmPreparacao::TfrmPreparacao(const TExercicio& exercicio, QWidget* pai)
    : TfrmMOFormBase(pai), FExercicio(exercicio),
      FParametros(std::make_unique<TParametros>(exercicio)),
      FContribuinte(std::make_unique<TContribuinte>(exercicio))
{
    setObjectName(QStringLiteral("frmPreparacao"));
    setWindowTitle(QStringLiteral("Preparação da declaração"));
    FVersaoPreparacao = FExercicio.Preparacao();
    const ResultadoSimples lido =
        FParametros->Carregar(FExercicio.Pasta() + QStringLiteral("/Dados/Geral.xml"));
    if (!lido)
        RegistrarLog(ORIGEM, QStringLiteral("Create"), QStringLiteral("Erro : ") + lido.Erro());
    MontarTela();
}

// Defined here because the unique_ptr members need the complete types TParametros and
// TContribuinte to destroy them, and this is where both headers are included.
TfrmPreparacao::~TfrmPreparacao() = default;

// Builds the controls first and connects the signals last, so the ticks and pages set while
// building reach no handler. Otherwise a handler such as PaginaMudou could run while later
// controls are still null. Qt parents own the widgets, so nothing here is deleted by hand.
void TfrmPreparacao::MontarTela()
{
    auto* geral = new QVBoxLayout(this);

    // Button bar.
    auto* barra = new QHBoxLayout;
    // The buttons carry their own enabled state through SetEnabled and GetEnabled. Several click
    // handlers ask GetEnabled again before working, so calling such a handler directly obeys the
    // same state as a click.
    const auto botao = [&](const QString& texto, const char* nome) {
        auto* b = new TMOButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFixedSize(110, 32);
        b->SetEnabled(true);
        barra->addWidget(b);
        return b;
    };
    btnGerarPDF = botao(QStringLiteral("Imprimir / PDF"), "btnGerarPDF");
    btnImprimir = botao(QStringLiteral("Imprimir Planilha"), "btnImprimir");
    btnImprimir->setFixedSize(130, 32);
    btnImprimir->setToolTip(QStringLiteral("Imprime a planilha de dados dos contribuintes "
                                           "marcados na impressora padrão"));
    btnVisualizar = botao(QStringLiteral("Visualizar"), "btnVisualizar");
    btnExcel = botao(QStringLiteral("Gerar Excel"), "btnExcel");
    btnEnviarEmail = botao(QStringLiteral("Enviar E-mail "), "btnEnviarEmail");
    btnCEEditar = botao(QStringLiteral("Editar"), "btnCEEditar");
    btnPublicar = botao(QStringLiteral("Publicar"), "btnPublicar");
    barra->addStretch();
    geral->addLayout(barra);

    auto* corpo = new QHBoxLayout;
    geral->addLayout(corpo, 1);

    // Options panel.
    pnlOpcoes = new QWidget(this);
    pnlOpcoes->setObjectName(QStringLiteral("pnlOpcoes"));
    pnlOpcoes->setFixedWidth(430);
    auto* opcoes = new QVBoxLayout(pnlOpcoes);
    opcoes->setContentsMargins(0, 0, 0, 0);
    auto* exercicio = new QGroupBox(QStringLiteral("Dados do Exercício"), pnlOpcoes);
    auto* anos = new QHBoxLayout(exercicio);
    // Radio buttons with the same parent exclude each other in Qt. The years, the worksheet
    // models, the letter and label choices, the print type and the letter type therefore each have
    // a parent of their own; moving one to another parent would make it clear choices that have
    // nothing to do with it.
    rbAnoSequinte = new QRadioButton(exercicio);
    rbAnoSequinte->setObjectName(QStringLiteral("rbAnoSequinte"));
    rbAnoAtual = new QRadioButton(exercicio);
    rbAnoAtual->setObjectName(QStringLiteral("rbAnoAtual"));
    rbAnoAnterior = new QRadioButton(exercicio);
    rbAnoAnterior->setObjectName(QStringLiteral("rbAnoAnterior"));
    anos->addWidget(rbAnoSequinte);
    anos->addWidget(rbAnoAtual);
    anos->addWidget(rbAnoAnterior);
    anos->addStretch();
    opcoes->addWidget(exercicio);

    pcPreparacao = new QTabWidget(pnlOpcoes);
    pcPreparacao->setObjectName(QStringLiteral("pcPreparacao"));
    opcoes->addWidget(pcPreparacao, 1);

    // Page "Planilha".
    auto* planilha = new QWidget(pcPreparacao);
    auto* lp = new QVBoxLayout(planilha);
    auto* modelo = new QGroupBox(QStringLiteral("Modelo da planilha"), planilha);
    auto* lm = new QVBoxLayout(modelo);
    rdbModelo1 = new QRadioButton(QStringLiteral("Modelo 1 - Completa"), modelo);
    rdbModelo1->setObjectName(QStringLiteral("rdbModelo1"));
    rdbModelo2 = new QRadioButton(QStringLiteral("Modelo 2 - Simplificada"), modelo);
    rdbModelo2->setObjectName(QStringLiteral("rdbModelo2"));
    rdbModelo2->setChecked(true);
    lm->addWidget(rdbModelo1);
    lm->addWidget(rdbModelo2);
    lp->addWidget(modelo);
    auto* cartas = new QGroupBox(QStringLiteral("Modelos de cartas"), planilha);
    auto* lc = new QVBoxLayout(cartas);
    chkImprimirCarta = new QCheckBox(QStringLiteral("Carta de apresentação"), cartas);
    chkImprimirCarta->setObjectName(QStringLiteral("chkImprimirCarta"));
    chkImprimirCarta->setChecked(true);
    chkImprimirAutorizacao = new QCheckBox(QStringLiteral("Carta de autorização"), cartas);
    chkImprimirAutorizacao->setObjectName(QStringLiteral("chkImprimirAutorizacao"));
    lc->addWidget(chkImprimirCarta);
    lc->addWidget(chkImprimirAutorizacao);
    lp->addWidget(cartas);
    auto* grupo = new QGroupBox(QStringLiteral("Grupo"), planilha);
    auto* lg = new QVBoxLayout(grupo);
    cbGrupos = new QComboBox(grupo);
    cbGrupos->setObjectName(QStringLiteral("cbGrupos"));
    lg->addWidget(cbGrupos);
    lp->addWidget(grupo);
    lblOpcoes = new QLabel(QStringLiteral("Opções para impressão"), planilha);
    lp->addWidget(lblOpcoes);
    // Each call appends to the page's layout, so the order of the calls below is the order on the
    // screen.
    const auto caixa = [&](const QString& texto, const char* nome) {
        auto* c = new QCheckBox(texto, planilha);
        c->setObjectName(QString::fromLatin1(nome));
        lp->addWidget(c);
        return c;
    };
    chkImprimirDeclarante = caixa(QStringLiteral("Dados do declarante"), "chkImprimirDeclarante");
    chkImprimirFPTitular =
        caixa(QStringLiteral("Fontes pagadoras - Titular"), "chkImprimirFPTitular");
    chkImprimirFPDependente =
        caixa(QStringLiteral("Fontes pagadoras - Dependentes"), "chkImprimirFPDependente");
    chkImprimirDoacoes = caixa(QStringLiteral("Pagamentos e doações"), "chkImprimirDoacoes");
    chkImprimirBens = caixa(QStringLiteral("Relação de bens"), "chkImprimirBens");
    chkImprimirDividas = caixa(QStringLiteral("Relação de dívidas e ônus"), "chkImprimirDividas");
    lp->addStretch();
    pcPreparacao->addTab(planilha, QStringLiteral("Planilha"));

    // Page "Cartas e Etiquetas".
    auto* cartasPg = new QWidget(pcPreparacao);
    auto* lce = new QVBoxLayout(cartasPg);
    auto* opc = new QGroupBox(QStringLiteral("Opções"), cartasPg);
    auto* lo = new QVBoxLayout(opc);
    const auto radio = [&](const QString& texto, const char* nome) {
        auto* r = new QRadioButton(texto, opc);
        r->setObjectName(QString::fromLatin1(nome));
        lo->addWidget(r);
        return r;
    };
    rbCartaApresentacao = radio(QStringLiteral("Carta de Apresentação"), "rbCartaApresentacao");
    rbCartaAutorizacao = radio(QStringLiteral("Carta de Autorização"), "rbCartaAutorizacao");
    rbEtiquetaEnderecamento =
        radio(QStringLiteral("Etiquetas de Endereçamento"), "rbEtiquetaEnderecamento");
    rbEtiquetaIdentificacao =
        radio(QStringLiteral("Etiquetas de Identificação"), "rbEtiquetaIdentificacao");
    rbCartaApresentacao->setChecked(true);
    lce->addWidget(opc);
    lblTitulo = new QLabel(QStringLiteral("Titulo"), cartasPg);
    edTitulo = new QLineEdit(cartasPg);
    edTitulo->setObjectName(QStringLiteral("edTitulo"));
    lce->addWidget(lblTitulo);
    lce->addWidget(edTitulo);
    chkImprimirObservacoes =
        new QCheckBox(QStringLiteral("Imprimir observações do contribuinte"), cartasPg);
    chkImprimirObservacoes->setObjectName(QStringLiteral("chkImprimirObservacoes"));
    lce->addWidget(chkImprimirObservacoes);
    pnlTipoImpressao = new QWidget(cartasPg);
    auto* lt = new QHBoxLayout(pnlTipoImpressao);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(new QLabel(QStringLiteral("Tipo de impressão: "), pnlTipoImpressao));
    rbTILaser = new QRadioButton(QStringLiteral("Laser"), pnlTipoImpressao);
    rbTILaser->setObjectName(QStringLiteral("rbTILaser"));
    rbTILaser->setChecked(true);
    rbTIMatricial = new QRadioButton(QStringLiteral("Matricial"), pnlTipoImpressao);
    rbTIMatricial->setObjectName(QStringLiteral("rbTIMatricial"));
    lt->addWidget(rbTILaser);
    lt->addWidget(rbTIMatricial);
    lt->addStretch();
    lce->addWidget(pnlTipoImpressao);
    pnlModelos = new QGroupBox(QStringLiteral("Modelo para Impressão Gráfica"), cartasPg);
    pnlModelos->setObjectName(QStringLiteral("pnlModelos"));
    auto* lmod = new QVBoxLayout(pnlModelos);
    lblModelos = new QLabel(pnlModelos);
    lblModelos->setWordWrap(true);
    lmod->addWidget(lblModelos);
    lce->addWidget(pnlModelos);
    pnlTipoCarta = new QGroupBox(QStringLiteral("Tipo de impressão da carta"), cartasPg);
    auto* ltc = new QVBoxLayout(pnlTipoCarta);
    auto* tipos = new QHBoxLayout;
    rbPadrao = new QRadioButton(QStringLiteral("Padrão"), pnlTipoCarta);
    rbPadrao->setObjectName(QStringLiteral("rbPadrao"));
    rbPadrao->setChecked(true);
    rbPerson = new QRadioButton(QStringLiteral("Personalizado"), pnlTipoCarta);
    rbPerson->setObjectName(QStringLiteral("rbPerson"));
    tipos->addWidget(rbPadrao);
    tipos->addWidget(rbPerson);
    tipos->addStretch();
    ltc->addLayout(tipos);
    pnlInfo = new QLabel(QStringLiteral("A emissão da carta de apresentação será gerada no "
                                        "formato impressora Microsoft print to PDF."),
                         pnlTipoCarta);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    pnlInfo->setWordWrap(true);
    ltc->addWidget(pnlInfo);
    lce->addWidget(pnlTipoCarta);
    lce->addStretch();
    pcPreparacao->addTab(cartasPg, QStringLiteral("Cartas e Etiquetas"));

    // Page "Observações".
    auto* obs = new QWidget(pcPreparacao);
    auto* lob = new QVBoxLayout(obs);
    memObservacoes = new QPlainTextEdit(obs);
    memObservacoes->setObjectName(QStringLiteral("memObservacoes"));
    lob->addWidget(memObservacoes, 1);
    auto* importante = new QLabel(
        QStringLiteral("Importante: As informações contidas nas observaçoes serão impressas na "
                       "primeira página da planilha de dados."),
        obs);
    importante->setWordWrap(true);
    lob->addWidget(importante);
    pcPreparacao->addTab(obs, QStringLiteral("Observações"));
    corpo->addWidget(pnlOpcoes);

    // Taxpayer list.
    auto* painel =
        new TPainelListaContribuintes({.NomePesquisa = QStringLiteral("edtPesquisa")}, this);
    // The panel creates these controls and keeps them. The members are shortcuts to them, so the
    // rest of the form can use them without knowing the panel's type.
    pnlLista = painel;
    pnlLista->setObjectName(QStringLiteral("pnlLista"));
    QVBoxLayout* ll = painel->Corpo;
    Label7 = painel->Titulo;
    edtPesquisa = painel->Pesquisa;
    cbxFiltroGrupos = painel->Filtro;
    chkContXML = new QCheckBox(QStringLiteral("Todos"), pnlLista);
    chkContXML->setObjectName(QStringLiteral("chkContXML"));
    painel->BarraPesquisa->addWidget(chkContXML);

    FModelo = new TModeloGradeContribuintes(this);
    grdContribuinte = painel->Grade;
    corpo->addWidget(pnlLista, 1);

    // The search starts on the name.
    FLista = new TListaAgrupadaTela(grdContribuinte, FModelo, cbxFiltroGrupos, COL_GRUPO, COL_NOME,
                                    this, {.Bordas = false, .ColunaPesquisa = COL_NOME});
    // The 2019 program's group and ungroup buttons above the grid.
    if (Programa2019())
        ll->insertWidget(
            ll->indexOf(grdContribuinte),
            FLista->Agrupamento()->BotoesAgrupamento(grdContribuinte->parentWidget(), false));
    // The argument is ignored because AjustarColunas works out the column shift itself from
    // whether the list is grouped.
    FLista->FAjustarColunas = [this](int) { AjustarColunas(); };
    popup = FLista->MontarMenu(this, false, [this](bool marcar) { MarcarTodos(marcar); });
    acMarcarTodos = FLista->AcaoMarcar();
    acDesmarcarTodos = FLista->AcaoDesmarcar();

    // Progress panel, over the form while a loop runs.
    pnlImpressao = new QWidget(this);
    pnlImpressao->setObjectName(QStringLiteral("pnlImpressao"));
    pnlImpressao->setAutoFillBackground(true);
    pnlImpressao->setStyleSheet(
        QStringLiteral("#pnlImpressao { background: white; border: 1px solid #C0C0C0; }"));
    auto* lpi = new QVBoxLayout(pnlImpressao);
    lpi->addWidget(new QLabel(QStringLiteral("Por favor aguarde..."), pnlImpressao));
    Label10 = new QLabel(pnlImpressao);
    lblContribuinte = new QLabel(pnlImpressao);
    lblContribuinte->setObjectName(QStringLiteral("lblContribuinte"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlImpressao);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    lpi->addWidget(Label10);
    lpi->addWidget(lblContribuinte);
    lpi->addWidget(btnCancelar, 0, Qt::AlignRight);
    // The panel is in no layout, so its size is set here and its position is worked out by hand in
    // resizeEvent and MostrarProgresso.
    pnlImpressao->resize(420, 130);
    pnlImpressao->hide();

    // Events.
    connect(btnGerarPDF, &TMOButton::clicked, this, [this] { btnGerarPDFClick(); });
    connect(btnImprimir, &TMOButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnExcel, &TMOButton::clicked, this, [this] { btnExcelClick(); });
    connect(btnPublicar, &TMOButton::clicked, this, [this] { btnPublicarClick(); });
    connect(btnEnviarEmail, &TMOButton::clicked, this, [this] { btnEnviarEmailClick(); });
    connect(btnVisualizar, &TMOButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnCEEditar, &TMOButton::clicked, this, [this] { Editar(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { Cancelar(); });
    // The year buttons use clicked, which Qt emits for a user's click but not for setChecked. Code
    // that picks a year itself must therefore call AnoClick as well, as CarregarParametros and
    // showEvent do.
    connect(rbAnoAtual, &QAbstractButton::clicked, this, [this] { AnoClick(false); });
    connect(rbAnoSequinte, &QAbstractButton::clicked, this, [this] { AnoClick(false); });
    connect(rbAnoAnterior, &QAbstractButton::clicked, this, [this] { AnoClick(true); });
    connect(pcPreparacao, &QTabWidget::currentChanged, this, [this] { PaginaMudou(); });
    // One connection is enough for both models: the two buttons exclude each other, so choosing
    // model 2 toggles model 1 off and runs the handler too.
    connect(rdbModelo1, &QAbstractButton::toggled, this, [this] { ModeloClick(); });
    for (QRadioButton* r : {rbCartaApresentacao, rbCartaAutorizacao, rbEtiquetaEnderecamento,
                            rbEtiquetaIdentificacao})
        connect(r, &QAbstractButton::clicked, this, [this] { OpcaoCartaClick(); });
    connect(rbPadrao, &QAbstractButton::clicked, this, [this] { TipoCartaClick(false); });
    connect(rbPerson, &QAbstractButton::clicked, this, [this] { TipoCartaClick(true); });
    connect(edtPesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { FLista->Pesquisar(t); });
    // Uses activated, which comes only from a user's choice. Filling the box and setting its index
    // to -1 in showEvent therefore ticks no taxpayers.
    connect(cbGrupos, &QComboBox::activated, this, [this](int i) { GruposClick(i); });
    connect(chkContXML, &QAbstractButton::clicked, this,
            [this](bool todos) { CarregarLista(!todos); });
    connect(grdContribuinte, &QTreeView::clicked, this, [this] { ClicarLinha(); });
    // Ticks changed by code, such as those from the menu, do not emit the grid's clicked signal,
    // so the buttons follow the model as well. During a load or a group selection FCarregando
    // holds this back, or the files of the current row would be looked up for each changed row.
    connect(FModelo, &QAbstractItemModel::dataChanged, this, [this] {
        if (!FCarregando)
            ClicarLinha();
    });
    // The element type is spelled out because the three pointers have different types, from which
    // a braced list could not deduce one.
    for (QWidget* w :
         std::initializer_list<QWidget*>{edTitulo, chkImprimirObservacoes, memObservacoes})
        w->installEventFilter(this);
}

// Serves two purposes for the watched controls: leaving one of them saves the options, and typing
// in the notes is limited. Returning true swallows the key; everything else goes on to the base
// class, so a save does not stop the focus change.
bool TfrmPreparacao::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::FocusOut
        && (objeto == edTitulo || objeto == chkImprimirObservacoes || objeto == memObservacoes))
        AtualizarParametros();
    if (objeto == memObservacoes && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool apagar = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete;
        // Backspace and Delete pass so that a full field can be shortened, and keys without text,
        // such as the arrows, pass so that the cursor still moves. With 503 characters one more is
        // accepted; with 504 the next key is swallowed.
        if (!apagar && !k->text().isEmpty()
            && (memObservacoes->document()->blockCount() > MAX_LINHAS_OBSERVACAO
                || memObservacoes->toPlainText().size() >= MAX_OBSERVACAO))
            return true;
    }
    return TfrmMOFormBase::eventFilter(objeto, e);
}

// Prepares the form anew each time the program shows it. The order matters: restoring the options
// also enables the PDF button and may load the list, so the buttons are switched off after it, and
// the list is loaded once more at the end because not every path of the restore loads it.
void TfrmPreparacao::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Reloading then would throw away the ticks the user has made.
    if (e->spontaneous())
        return;
    pcPreparacao->setCurrentIndex(0);
    // Year captions for the mode.
    if (FVersaoPreparacao) {
        // Both buttons carry the same year, FExercicio.Exercicio(), and one of them is shown: this
        // one in preparation mode and rbAnoAtual otherwise. Handlers that test rbAnoSequinte are
        // in effect also testing the mode.
        rbAnoSequinte->setText(FExercicio.Exercicio() + QStringLiteral(" - Preparação de Dados"));
        rbAnoSequinte->show();
        rbAnoAtual->hide();
    } else {
        rbAnoAtual->setText(FExercicio.Exercicio());
        rbAnoAtual->show();
        rbAnoSequinte->hide();
    }
    rbAnoAnterior->setText(FExercicio.ExercicioAnterior(1));
    chkContXML->setToolTip(QStringLiteral("Todos: Exibe todos os contribuintes da base de dados "
                                          "Fiscor.\nDesmarcado: Exibe apenas contribuintes do "
                                          "PGD IRPF %1 e PGD IRPF %2.")
                               .arg(FExercicio.ExercicioAnterior(1), FExercicio.Exercicio()));
    CarregarParametros();
    // Has to come after CarregarParametros, whose call to OpcaoCartaClick enables this button. It
    // stays off until a row is clicked or a tick changes.
    btnGerarPDF->SetEnabled(false);
    btnEnviarEmail->SetEnabled(false);
    btnVisualizar->SetEnabled(false);
    btnVisualizar->show();
    btnPublicar->show();
    cbGrupos->clear();
    TGrupo grupos(FExercicio);
    cbGrupos->addItems(grupos.CarregarCombobox());
    cbGrupos->setCurrentIndex(-1);
    // Called directly because going to page 0 above emits no signal when that page was already the
    // current one.
    PaginaMudou();
    cbxFiltroGrupos->setCurrentIndex(0);
    CarregarLista(true);
    // With no taxpayers there is nothing to work on, so both panels and the remaining buttons are
    // switched off and the method ends. The lines after this block switch them on again, in case
    // an earlier show left them off.
    if (FModelo->Quantidade() == 0) {
        MostrarAviso(QStringLiteral(
            "Não foi encontrado nenhum contribuinte no programa da Receita Federal para o ano "
            "base anterior. As funcionalidades desta rotina estarão desabilitadas."));
        pnlOpcoes->setEnabled(false);
        pnlLista->setEnabled(false);
        btnGerarPDF->SetEnabled(false);
        btnImprimir->SetEnabled(false);
        btnExcel->SetEnabled(false);
        btnPublicar->SetEnabled(false);
        return;
    }
    pnlOpcoes->setEnabled(true);
    pnlLista->setEnabled(true);
    btnImprimir->SetEnabled(true);
    // Outside preparation mode the form always comes up on the current year, whatever year the
    // restore chose. FRestaurando is already down by now, so AnoClick reloads the list and also
    // saves the options.
    if (!FVersaoPreparacao) {
        rbAnoAtual->setChecked(true);
        AnoClick(false);
    }
}

// The tick boxes for the worksheet do not save when clicked, and a field that still has the focus
// has not saved either, so closing is the last chance to keep those changes.
void TfrmPreparacao::closeEvent(QCloseEvent* e)
{
    AtualizarParametros();
    TfrmMOFormBase::closeEvent(e);
}

void TfrmPreparacao::resizeEvent(QResizeEvent* e)
{
    TfrmMOFormBase::resizeEvent(e);
    pnlImpressao->move((width() - pnlImpressao->width()) / 2,
                       (height() - pnlImpressao->height()) / 2);
}

// The one test for "previous year" that the handlers share. False covers both the current and the
// next year, so code that must tell those two apart also looks at their own buttons.
bool TfrmPreparacao::Previa() const
{
    return rbAnoAnterior->isChecked();
}

// Refreshes the parameters object only. The controls keep what they show until CarregarParametros
// runs, and a failed read is logged without a message on screen.
void TfrmPreparacao::RelerParametros()
{
    const ResultadoSimples r = FParametros->Atualizar();
    if (!r)
        RegistrarLog(ORIGEM, QStringLiteral("RelerParametros"),
                     QStringLiteral("Erro : ") + r.Erro());
}

// Puts the saved options on the controls. Since setChecked does not emit clicked, the handlers
// that arrange the form (AnoClick, ModeloClick, OpcaoCartaClick) are called by hand after the
// buttons are set.
void TfrmPreparacao::CarregarParametros()
{
    // The year clicks below save nothing until every control shows the saved options.
    FRestaurando = true;
    // A copy, not a reference: AnoClick below writes FAno into the live parameters, and the rest
    // of this method must go on reading the options as they were saved.
    const TPreparacao p = FParametros->FPreparacao;
    const bool exerB = Irpf_ExerB_Existe(FExercicio.AnoTrabalho());
    if (Irpf_ExerA_Existe(FExercicio.AnoTrabalho())) {
        rbAnoSequinte->setEnabled(true);
        // FAno "0" selects the next-year button and any other value the previous-year one. The
        // list is loaded for the previous year only if exerB holds, which also decides whether
        // that button can be used.
        if (p.FAno == QStringLiteral("0")) {
            rbAnoSequinte->setChecked(true);
            AnoClick(false);
        } else {
            rbAnoAnterior->setChecked(true);
            if (exerB)
                AnoClick(true);
        }
        rbAnoAnterior->setEnabled(exerB);
    } else {
        // Without the first check, the current year is closed to the user and the other two
        // buttons are opened. The previous year is selected and loaded only if exerB holds;
        // otherwise the selection is left as it was.
        rbAnoAtual->setEnabled(false);
        rbAnoSequinte->setEnabled(true);
        rbAnoAnterior->setEnabled(true);
        if (exerB) {
            rbAnoAnterior->setChecked(true);
            AnoClick(true);
        }
    }
    if (p.FOpcaoPlanilha == QStringLiteral("0"))
        rdbModelo1->setChecked(true);
    else
        rdbModelo2->setChecked(true);
    // The toggled signal fires only on a change, so if the saved model was already selected the
    // section boxes would keep their old visibility without this call.
    ModeloClick();
    // The debts box comes up ticked after every load, whatever was saved.
    for (QCheckBox* c :
         {chkImprimirCarta, chkImprimirAutorizacao, chkImprimirDeclarante, chkImprimirFPTitular,
          chkImprimirFPDependente, chkImprimirDoacoes, chkImprimirBens})
        c->setChecked(false);
    chkImprimirDividas->setChecked(true);
    const QString S = QStringLiteral("S");
    const std::pair<const QString*, QCheckBox*> caixas[] = {
        {&p.FImprimirCarta, chkImprimirCarta},
        {&p.FImprimirAutorizacao, chkImprimirAutorizacao},
        {&p.FImprimirDeclarante, chkImprimirDeclarante},
        {&p.FImprimirFPTitular, chkImprimirFPTitular},
        {&p.FImprimirFPDependente, chkImprimirFPDependente},
        {&p.FImprimirDoacoes, chkImprimirDoacoes},
        {&p.FImprimirBens, chkImprimirBens},
        {&p.FImprimirDividas, chkImprimirDividas}};
    // The loop can only tick, never untick, which is why the boxes were reset first. Without the
    // reset, a second showing would keep ticks from the one before.
    for (const auto& [valor, caixa] : caixas)
        if (*valor == S)
            caixa->setChecked(true);
    if (p.FOpcaoCarta == QStringLiteral("1"))
        rbCartaAutorizacao->setChecked(true);
    else if (p.FOpcaoCarta == QStringLiteral("2"))
        rbEtiquetaEnderecamento->setChecked(true);
    else if (p.FOpcaoCarta == QStringLiteral("3"))
        rbEtiquetaIdentificacao->setChecked(true);
    else
        rbCartaApresentacao->setChecked(true);
    // Must run before the print type is restored below: for labels it selects laser, which would
    // overwrite a saved "1" (matrix) if it came later.
    OpcaoCartaClick();
    edTitulo->setText(p.FTitulo);
    if (p.FModo == QStringLiteral("1"))
        rbTIMatricial->setChecked(true);
    else
        rbTILaser->setChecked(true);
    chkImprimirObservacoes->setChecked(p.FOpcaoEtiqueta == S);
    // setPlainText does not pass through the key filter, so the limit has to be applied here: a
    // saved text of 600 characters shows its first 504.
    memObservacoes->setPlainText(p.FObservacao.left(MAX_OBSERVACAO));
    // Preparation mode always ends on the next year, overriding the year restored above. It is
    // still inside the restore, so the list is loaded but nothing is saved.
    if (FVersaoPreparacao) {
        rbAnoSequinte->setChecked(true);
        AnoClick(false);
    }
    // Lowered only when the last control is filled. A save before that would write half-restored
    // controls over the stored options.
    FRestaurando = false;
}

// Copies the state of the controls into the parameters and saves them. It must not run before the
// controls show the saved options, or their defaults would replace them. The letter type,
// FTipoImpressaoAP, is not read from its buttons here, so callers that change it set the field
// first. A failed save is only logged.
void TfrmPreparacao::AtualizarParametros()
{
    TPreparacao& p = FParametros->FPreparacao;
    // Two values stand for three buttons: "1" is the previous year, and "0" is both the current
    // and the next one.
    p.FAno = Previa() ? QStringLiteral("1") : QStringLiteral("0");
    p.FOpcaoPlanilha = rdbModelo1->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    p.FImprimirCarta = SN(chkImprimirCarta->isChecked());
    p.FImprimirAutorizacao = SN(chkImprimirAutorizacao->isChecked());
    p.FImprimirDeclarante = SN(chkImprimirDeclarante->isChecked());
    p.FImprimirFPTitular = SN(chkImprimirFPTitular->isChecked());
    p.FImprimirFPDependente = SN(chkImprimirFPDependente->isChecked());
    p.FImprimirDoacoes = SN(chkImprimirDoacoes->isChecked());
    p.FImprimirBens = SN(chkImprimirBens->isChecked());
    p.FImprimirDividas = SN(chkImprimirDividas->isChecked());
    // The same codes CarregarParametros reads: "1" authorisation letter, "2" address labels, "3"
    // identification labels. "0" is the presentation letter, which is also what an unknown saved
    // code falls back to.
    p.FOpcaoCarta = rbCartaAutorizacao->isChecked()        ? QStringLiteral("1")
                    : rbEtiquetaEnderecamento->isChecked() ? QStringLiteral("2")
                    : rbEtiquetaIdentificacao->isChecked() ? QStringLiteral("3")
                                                           : QStringLiteral("0");
    p.FTitulo = edTitulo->text();
    p.FModo = rbTIMatricial->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    p.FOpcaoEtiqueta = SN(chkImprimirObservacoes->isChecked());
    p.FObservacao = memObservacoes->toPlainText().left(MAX_OBSERVACAO);
    const ResultadoSimples salvo = FParametros->Salvar();
    if (!salvo)
        RegistrarLog(ORIGEM, QStringLiteral("AtualizarParametros"),
                     QStringLiteral("Erro : ") + salvo.Erro());
}

// Starts the chosen year with a clean list: ungrouped, filtered and freshly loaded, so earlier
// ticks are not carried over. It runs both on a click and during the restore, and saves only in
// the first case.
void TfrmPreparacao::AnoClick(bool anterior)
{
    FParametros->FPreparacao.FAno = anterior ? QStringLiteral("1") : QStringLiteral("0");
    FLista->Agrupamento()->Desagrupar();
    chkContXML->setChecked(false);
    CarregarLista(true);
    btnVisualizar->SetEnabled(false);
    btnExcel->SetEnabled(true);
    if (pcPreparacao->currentIndex() == 1) {
        btnGerarPDF->SetEnabled(false);
        rbEtiquetaEnderecamento->setEnabled(true);
        rbEtiquetaIdentificacao->setEnabled(true);
    }
    if (!FRestaurando)
        AtualizarParametros();
}

// The section boxes are shown for model 1 alone. Hiding them does not untick them, so
// OpcoesMarcadas still reports their ticks under model 2 and the callers have to look at the model
// too.
void TfrmPreparacao::ModeloClick()
{
    const bool m1 = rdbModelo1->isChecked();
    lblOpcoes->setVisible(m1);
    for (QCheckBox* c : {chkImprimirDeclarante, chkImprimirFPTitular, chkImprimirFPDependente,
                         chkImprimirDoacoes, chkImprimirBens, chkImprimirDividas})
        c->setVisible(m1);
}

// Arranges the letters page for the choice made: the title and letter type belong to the
// presentation letter, the template and print type to the labels, and the notes box to
// identification labels. It also enables the PDF button, so callers that want it off must switch
// it off afterwards.
void TfrmPreparacao::OpcaoCartaClick()
{
    const bool apresentacao = rbCartaApresentacao->isChecked();
    const bool autorizacao = rbCartaAutorizacao->isChecked();
    const bool etiqueta = !apresentacao && !autorizacao;
    pnlModelos->setVisible(etiqueta);
    chkImprimirObservacoes->setVisible(rbEtiquetaIdentificacao->isChecked());
    lblTitulo->setVisible(apresentacao);
    edTitulo->setVisible(apresentacao);
    pnlTipoCarta->setVisible(apresentacao);
    pnlTipoImpressao->setVisible(etiqueta);
    btnCEEditar->SetEnabled(!etiqueta);
    // This also runs from CarregarParametros while the worksheet page is showing. Without the page
    // test, the edit button, which belongs to the letters page, would appear there.
    if (pcPreparacao->currentIndex() == 1)
        btnCEEditar->setVisible(!etiqueta);
    btnGerarPDF->SetEnabled(true);
    if (apresentacao) {
        // FTipoImpressaoAP holds 1 for the personalised letter, and any other value selects the
        // standard one. Setting the button from code emits no clicked signal, so this does not
        // cause a save.
        const bool pers = FParametros->FTipoImpressaoAP == 1;
        (pers ? rbPerson : rbPadrao)->setChecked(true);
        pnlInfo->setVisible(pers);
    }
    if (etiqueta) {
        rbTILaser->setChecked(true);
        btnVisualizar->SetEnabled(false);
        const bool endereco = rbEtiquetaEnderecamento->isChecked();
        lblModelos->setText(
            QStringList{endereco ? QStringLiteral("Para a emissão das etiquetas de endereçamento "
                                                  "deverá ser utilizado o seguinte modelo:")
                                 : QStringLiteral("Para a emissão das etiquetas de "
                                                  "identificação deverá ser utilizado o "
                                                  "seguinte modelo:"),
                        QStringLiteral("Fabricante: PIMACO"),
                        endereco ? QStringLiteral("Modelo: 6182") : QStringLiteral("Modelo: 8196"),
                        endereco ? QStringLiteral("Medidas: 33,9 mm x 101,6mm - 2 carreiras")
                                 : QStringLiteral("Medidas: 69,85 mm x 69,85 mm - 9 etiquetas")}
                .join(u'\n'));
    }
}

// The field has to be set before the save, because AtualizarParametros does not read these two
// buttons and would store the previous type.
void TfrmPreparacao::TipoCartaClick(bool personalizado)
{
    FParametros->FTipoImpressaoAP = personalizado ? 1 : 0;
    pnlInfo->setVisible(personalizado);
    AtualizarParametros();
}

// Shows the buttons that belong to the page and turns the PDF button off until a row is clicked or
// a tick changes. Printing and e-mail belong to the other pages, and editing only to the two
// letters.
void TfrmPreparacao::PaginaMudou()
{
    const bool cartas = pcPreparacao->currentIndex() == 1;
    btnGerarPDF->show();
    btnVisualizar->show();
    btnImprimir->setVisible(!cartas);
    btnEnviarEmail->setVisible(!cartas);
    btnCEEditar->setVisible(
        cartas && (rbCartaApresentacao->isChecked() || rbCartaAutorizacao->isChecked()));
    btnGerarPDF->SetEnabled(false);
    if (cartas && rbAnoSequinte->isChecked()) {
        // With the next year selected, entering the letters page always goes back to the
        // presentation letter. OpcaoCartaClick then enables the PDF button, which is why it is
        // switched off a second time below.
        rbCartaApresentacao->setChecked(true);
        OpcaoCartaClick();
        btnGerarPDF->SetEnabled(false);
    }
}

// Refills the grid, with or without the filter, and puts it back in name order with the first row
// current. If the load fails, the error is logged and the title counts the rows the model holds.
// Making a row current does not emit clicked, so the buttons are left for the caller to set.
void TfrmPreparacao::CarregarLista(bool comFiltro)
{
    // Raised before the model changes and lowered at the very end, so that the changes made by the
    // load do not run ClicarLinha on a half-filled grid.
    FCarregando = true;
    FLista->PrepararCarga();
    cbxFiltroGrupos->setCurrentIndex(0);
    const Resultado<int> r =
        FContribuinte->CarregaGridContribuinteBaseChkSep(*FModelo, comFiltro, true);
    if (!r)
        RegistrarLog(ORIGEM, QStringLiteral("CarregarLista"),
                     QStringLiteral("Erro : ") + r.Erro());
    Label7->setText(QStringLiteral("Contribuintes ( %1 )").arg(FModelo->Quantidade()));
    grdContribuinte->sortByColumn(COL_NOME, Qt::AscendingOrder);
    AjustarColunas();
    // The index is taken from the sorted model, not from FModelo: the first row on screen is the
    // first by name, which need not be the first one loaded.
    if (FLista->Ordenacao()->rowCount() > 0)
        grdContribuinte->setCurrentIndex(FLista->Ordenacao()->index(0, COL_MARCA));
    FCarregando = false;
}

// Sets widths and visibility for both layouts. While grouped, the view has a node column in front,
// so each model column moves one to the right: the e-mail, column 4 of the model, is column 5 of
// the view. The group column is then hidden, since the nodes already show the groups.
void TfrmPreparacao::AjustarColunas()
{
    const bool agrupado = FLista->Agrupado();
    const int d = agrupado ? 1 : 0;
    if (agrupado)
        grdContribuinte->setColumnWidth(0, 20);
    // One width for each model column from 0 to COL_GRUPO. A new visible column needs an entry
    // here too, or the loop would read past the end of the array.
    const int larguras[] = {20, 20, 95, 181, 195, 145};
    QHeaderView* cabecalho = grdContribuinte->header();
    // Takes the stretch off whichever section had it. The name moves between view columns 3 and 4
    // when the list is grouped or ungrouped, and without this the old position would go on
    // stretching.
    for (int col = 0; col < cabecalho->count(); ++col)
        cabecalho->setSectionResizeMode(col, QHeaderView::Interactive);
    for (int col = 0; col < FModelo->columnCount(); ++col) {
        const bool visivel = col <= COL_GRUPO && !(agrupado && col == COL_GRUPO);
        grdContribuinte->setColumnHidden(col + d, !visivel);
        if (col <= COL_GRUPO)
            grdContribuinte->setColumnWidth(col + d, larguras[col]);
    }
    // The name takes the width left over.
    if (COL_NOME + d < cabecalho->count())
        cabecalho->setSectionResizeMode(COL_NOME + d, QHeaderView::Stretch);
}

// Collects the ticked taxpayers in the order the list shows them, so the documents come out in
// that order. LinhasEmOrdem gives row numbers of FModelo, which can be passed straight to it. The
// CPF, the e-mail and the retificadora text are trimmed, so an e-mail made only of spaces counts
// as empty.
QList<TLinhaPreparacao> TfrmPreparacao::Marcados() const
{
    QList<TLinhaPreparacao> r;
    for (int linha : FLista->LinhasEmOrdem())
        if (FModelo->Linha(linha).Marcado)
            r << TLinhaPreparacao{FModelo->Texto(linha, COL_CPF).trimmed(),
                                  FModelo->Texto(linha, COL_NOME),
                                  FModelo->Texto(linha, COL_EMAIL).trimmed(),
                                  FModelo->Texto(linha, COL_RETIFICADORA).trimmed()};
    return r;
}

// The usual start of a run: lowers the interruption flag left by an earlier one and fetches the
// ticked rows. When there are none it has already told the user, so the caller only has to return.
QList<TLinhaPreparacao> TfrmPreparacao::MarcadosParaExecucao()
{
    FInterromper = false;
    const QList<TLinhaPreparacao> linhas = Marcados();
    if (linhas.isEmpty())
        MostrarAviso(NENHUM);
    return linhas;
}

// Stops counting at two, so the result is 0, 1 or 2, and 2 means two or more: with 300 rows ticked
// it still returns 2. Do not use it as a total.
int TfrmPreparacao::QuantidadeMarcados() const
{
    int n = 0;
    for (int linha = 0; linha < FModelo->Quantidade() && n < 2; ++linha)
        if (FModelo->Linha(linha).Marcado)
            ++n;
    return n;
}

void TfrmPreparacao::MarcarTodos(bool marcar)
{
    FLista->MarcarTodos(marcar);
}

// Replaces the current ticks with those of one group. FCarregando holds back the reaction to each
// changed row, so the buttons are enabled once at the end instead.
void TfrmPreparacao::GruposClick(int indice)
{
    if (indice < 0)
        return;
    FCarregando = true;
    MarcarTodos(false);
    const QString texto = cbGrupos->itemText(indice);
    // Takes the text after the last hyphen: "12 - Norte" has it at position 3, so mid(4) gives "
    // Norte" and trimming leaves "Norte". Without a hyphen lastIndexOf returns -1, and mid(0)
    // keeps the whole text.
    const QString grupo = texto.mid(texto.lastIndexOf(u'-') + 1).trimmed();
    bool algum = false;
    for (int linha = 0; linha < FModelo->Quantidade(); ++linha)
        if (FModelo->Texto(linha, COL_GRUPO_REPETIDO) == grupo) {
            FModelo->Marcar(linha, true);
            algum = true;
        }
    FCarregando = false;
    if (algum) {
        btnGerarPDF->SetEnabled(true);
        btnEnviarEmail->SetEnabled(true);
    }
}

// Returns an empty string when the folder cannot be obtained. The error itself is not passed on.
QString TfrmPreparacao::PastaPdfs(const QString& cpf) const
{
    const Resultado<QString> pasta = FExercicio.PastaPDFs(cpf);
    return pasta ? pasta.Valor() : QString();
}

// Brings the buttons in line with the grid. E-mail needs at least one tick, while the PDF button
// is always enabled because its handler checks the ticks itself. Viewing depends on the current
// row, not on the ticks, and is on only if that taxpayer already has a file for the page and
// option selected.
void TfrmPreparacao::ClicarLinha()
{
    const bool algum = QuantidadeMarcados() > 0;
    btnGerarPDF->SetEnabled(true);
    btnEnviarEmail->SetEnabled(algum);
    btnVisualizar->SetEnabled(false);
    const int linha = FLista->LinhaAtual();
    // The view button was switched off above, so leaving here or at the next test keeps it off for
    // a position with no taxpayer or without an 11-character CPF.
    if (linha < 0)
        return;
    const QString cpf = FModelo->Texto(linha, COL_CPF).trimmed();
    if (cpf.size() != 11)
        return;
    const QDir pasta(PastaPdfs(cpf));
    bool existe = false;
    if (pcPreparacao->currentIndex() == 1) {
        if (rbCartaApresentacao->isChecked())
            existe = QFile::exists(pasta.filePath(NomeCartaApresentacao(cpf)));
        else if (rbCartaAutorizacao->isChecked())
            existe = QFile::exists(pasta.filePath(NomeCartaAutorizacao(cpf)));
    } else {
        // Searches by a name filter, not for one exact name, because the worksheet may exist in
        // model 1, in model 2 or in both, and one file is enough. btnVisualizarClick settles which
        // of them to open.
        existe =
            !pasta
                 .entryList({FiltroPlanilhasPdf(cpf, AnoBasePlanilhaPdf(FExercicio, Previa()))},
                            QDir::Files)
                 .isEmpty();
    }
    btnVisualizar->SetEnabled(existe);
}

// Opens the editor with 1 for the presentation letter and 0 for the authorisation one. A saved
// text switches the letter type to personalised: the field is set before the save that stores it,
// and the button and the notice are updated by hand because setChecked does not run
// TipoCartaClick.
void TfrmPreparacao::Editar()
{
    TfrmEditor editor(rbCartaApresentacao->isChecked() ? 1 : 0, this);
    Dialogos().ExibirJanela(&editor);
    if (editor.lSalvo) {
        FParametros->FTipoImpressaoAP = 1;
        AtualizarParametros();
        rbPerson->setChecked(true);
        pnlInfo->setVisible(true);
    }
}

// Reached while the running loop processes events, so the run stands still until the question is
// answered. Only a yes leaves the flag up for the loop to find.
void TfrmPreparacao::Cancelar()
{
    FInterromper = true;
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = QStringLiteral("Atenção");
    p.texto = INTERROMPER;
    p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
    p.padrao = RespostaDialogo::Nao;
    if (Dialogos().Mostrar(p) != RespostaDialogo::Sim)
        FInterromper = false;
}

// Called by the loops before each taxpayer. Processing events first lets a waiting click on the
// cancel button run Cancelar, which sets the flag read on the next line. A no lowers the flag so
// the run goes on without asking again; a yes leaves it up, and the next run lowers it when it
// starts.
bool TfrmPreparacao::InterromperProcesso()
{
    QApplication::processEvents();
    if (!FInterromper)
        return false;
    if (PerguntarSimNao(INTERROMPER))
        return true;
    FInterromper = false;
    return false;
}

// Centres the panel, brings it above the other controls and processes events so that it is painted
// before the work holds the thread. EsconderProgresso must follow on each path out of the run, or
// the panel stays over the form.
void TfrmPreparacao::MostrarProgresso(const QString& acao)
{
    Label10->setText(acao);
    lblContribuinte->clear();
    pnlImpressao->move((width() - pnlImpressao->width()) / 2,
                       (height() - pnlImpressao->height()) / 2);
    pnlImpressao->show();
    pnlImpressao->raise();
    QApplication::processEvents();
}

void TfrmPreparacao::EsconderProgresso()
{
    pnlImpressao->hide();
}

void TfrmPreparacao::AbrirArquivo(const QString& arquivo)
{
    Dialogos().AbrirArquivo(ResolverCaminho(arquivo));
}

// A run's failure and, after it, the files written before it (they stay).
static QString MensagemFalhaLote(const QString& erro, const TResultadoLote& r, const QString& lote)
{
    // The batch file is not in r.Arquivos, so it is added separately, and an empty name means it
    // was not written. With two worksheets and the batch written, three paths follow the error;
    // with nothing written, the error is returned alone.
    QStringList escritos = r.Arquivos;
    if (!lote.isEmpty())
        escritos << lote;
    QString msg = erro;
    if (!escritos.isEmpty()) {
        msg += QStringLiteral("\r\n\r\nArquivo(s) gerado(s) antes do erro:");
        for (const QString& a : escritos)
            msg += QStringLiteral("\r\n") + QDir::toNativeSeparators(a);
    }
    return msg;
}

// Makes the labels, the letters or the worksheets, according to the page and option. Labels finish
// inside their own branch. Letters and worksheets go on to the common ending, which opens the
// focused taxpayer's letter and reports the result. A run that ends with an error leaves before
// that, so the success message is not shown.
void TfrmPreparacao::btnGerarPDFClick()
{
    RegistrarImpressao(ROTINA, false);
    if (!btnGerarPDF->GetEnabled())
        return;
    const QList<TLinhaPreparacao> linhas = MarcadosParaExecucao();
    if (linhas.isEmpty())
        return;
    // Read before the run, because the run processes events and a click in the list meanwhile
    // could change the current row.
    const int atual = FLista->LinhaAtual();
    const QString cpfAtual = atual >= 0 ? FModelo->Texto(atual, COL_CPF).trimmed() : QString();
    TAcompanhamentoTela acompanhamento(*this);
    TResultadoLote r;
    bool cartaApresentacao = false;
    bool cartaAutorizacao = false;
    if (pcPreparacao->currentIndex() == 1) {
        if (rbEtiquetaEnderecamento->isChecked() || rbEtiquetaIdentificacao->isChecked()) {
            QList<TLinhaEtiqueta> etiquetas;
            for (const TLinhaPreparacao& l : linhas)
                etiquetas << TLinhaEtiqueta{l.Cpf, l.Nome, l.Retificadora};
            TProgressoSilencioso progresso;
            QStringList mensagens;
            // The two label calls report differently: the address one can fail as a whole, and its
            // error then becomes the message, while the identification one returns its messages
            // directly. The event for address labels is sent only when the call succeeded.
            if (rbEtiquetaEnderecamento->isChecked()) {
                const auto feito = EtiquetasFolhaSolta(FExercicio, etiquetas, Previa(), progresso);
                if (!feito)
                    mensagens << feito.Erro();
                else
                    mensagens = feito.Valor().Mensagens;
                if (feito)
                    NotificarEvento(QStringLiteral("Etiquetas"),
                                    {{}, {}, {QStringLiteral("Endereçamento")}});
            } else {
                mensagens = EtiquetasDisquete(FExercicio, etiquetas,
                                              chkImprimirObservacoes->isChecked(), progresso)
                                .Mensagens;
                NotificarEvento(QStringLiteral("Etiquetas"),
                                {{}, {}, {QStringLiteral("Identificação")}});
            }
            if (!mensagens.isEmpty())
                MostrarInformacao(mensagens.join(u'\n'));
            return;
        }
        // The labels have already returned above, so when it is not the presentation letter it has
        // to be the authorisation one.
        cartaApresentacao = rbCartaApresentacao->isChecked();
        cartaAutorizacao = !cartaApresentacao;
        MostrarProgresso(QStringLiteral("Gerando Carta em PDF do(a) Sr(a):"));
        r = GerarCartasPdf(FExercicio, linhas, cartaAutorizacao, Previa(), FDeclaracao,
                           *FParametros, QDate::currentDate(), acompanhamento);
        EsconderProgresso();
        if (!r.Erro.isEmpty()) {
            // The loop stops at the failing letter; the letters already written stay.
            MostrarErro(MensagemFalhaLote(r.Erro, r, QString()));
            return;
        }
    } else {
        TPedidoPlanilhasPdf pedido;
        pedido.Modelo1 = rdbModelo1->isChecked();
        pedido.Opcoes = OpcoesMarcadas();
        const bool carta = pedido.Opcoes.CartaApresentacao || pedido.Opcoes.CartaAutorizacao;
        // Model 1 with no section and no letter ticked would produce nothing, so it is refused.
        // The test is limited to model 1, whose section boxes are the ones shown.
        if (!pedido.Opcoes.AlgumaSecao() && !carta && pedido.Modelo1) {
            MostrarAviso(QStringLiteral("Não foi selecionada nenhuma opção de impressão."));
            return;
        }
        // Two flags carry three years: Preparacao for the next one, Anterior for the previous one,
        // and both false for the current one.
        pedido.Preparacao = rbAnoSequinte->isChecked();
        pedido.Anterior = Previa();
        pedido.ArquivoLote =
            QDir(DiretorioRelatoriosCartas()).filePath(QStringLiteral("LoteCPFDados.pdf"));
        QDir().mkpath(DiretorioRelatoriosCartas());
        MostrarProgresso(QStringLiteral("Gerando Planilha de Dados em PDF do(a) Sr(a):"));
        r = GerarPlanilhasPdf(FExercicio, linhas, pedido, FDeclaracao, *FParametros,
                              QDate::currentDate(), acompanhamento);
        EsconderProgresso();
        if (!r.Erro.isEmpty()) {
            // The failure ends the run: no closing success, only what was written before it.
            MostrarAviso(
                MensagemFalhaLote(QStringLiteral("Não foi possível emitir a planilha devido ao "
                                                 "erro : ")
                                      + r.Erro,
                                  r, r.LoteGravado ? pedido.ArquivoLote : QString()));
            return;
        }
        // The taxpayers' own files stay when the batch cannot be written.
        if (!r.ErroLote.isEmpty())
            MostrarAviso(QStringLiteral("Erro ao abrir planilha: ") + r.ErroLote);
        // Only model 1 counts as having made letters here, so under model 2 a ticked letter box
        // does not open an older letter at the end.
        cartaApresentacao = pedido.Modelo1 && pedido.Opcoes.CartaApresentacao;
        cartaAutorizacao = pedido.Modelo1 && pedido.Opcoes.CartaAutorizacao;
        // The batch is opened only when it joins several worksheets. With exactly one, the
        // taxpayer's own file is opened instead, and with none nothing is opened.
        if (r.LoteGravado) {
            if (r.Arquivos.size() > 1)
                AbrirArquivo(pedido.ArquivoLote);
            else if (r.Arquivos.size() == 1)
                AbrirArquivo(r.Arquivos.first());
        }
    }
    // The focused taxpayer's letter, when it was made (in that taxpayer's own folder).
    if (cpfAtual.size() == 11) {
        const QDir pasta(PastaPdfs(cpfAtual));
        if (cartaApresentacao) {
            const QString ca = pasta.filePath(NomeCartaApresentacao(cpfAtual));
            if (QFile::exists(ca))
                AbrirArquivo(ca);
        }
        if (cartaAutorizacao) {
            const QString cat = pasta.filePath(NomeCartaAutorizacao(cpfAtual));
            if (QFile::exists(cat))
                AbrirArquivo(cat);
        }
    }
    if (r.Interrompido)
        MostrarInformacao(
            QStringLiteral("A geração dos arquivos PDFs foi interrompida pelo usuário."));
    else
        MostrarInformacao(QStringLiteral("Arquivo(s) gerado(s) com sucesso na pasta\r\n")
                          + QDir::toNativeSeparators(r.Pasta)
                          + QStringLiteral("\r\nClique sobre o contribuinte para que seja "
                                           "habilitado o botão visualizar para abrir o PDF "
                                           "gerado."));
}

// Reports the boxes as ticked, including those hidden under model 2. Deciding whether they count
// is up to the caller.
TOpcoesPlanilha TfrmPreparacao::OpcoesMarcadas() const
{
    TOpcoesPlanilha o;
    o.Declarante = chkImprimirDeclarante->isChecked();
    o.FPTitular = chkImprimirFPTitular->isChecked();
    o.FPDependente = chkImprimirFPDependente->isChecked();
    o.Doacoes = chkImprimirDoacoes->isChecked();
    o.Bens = chkImprimirBens->isChecked();
    o.Dividas = chkImprimirDividas->isChecked();
    o.CartaApresentacao = chkImprimirCarta->isChecked();
    o.CartaAutorizacao = chkImprimirAutorizacao->isChecked();
    return o;
}

// The printed worksheets of the ticked taxpayers on the default printer (a PDF per job where
// there is none): model 1 in the text layout when the user says so, else the graphic one;
// model 2 whatever the section boxes say. The run can be interrupted between taxpayers.
void TfrmPreparacao::btnImprimirClick()
{
    if (!btnImprimir->GetEnabled())
        return;
    const QList<TLinhaPreparacao> linhas = MarcadosParaExecucao();
    if (linhas.isEmpty())
        return;
    const bool modelo1 = rdbModelo1->isChecked();
    TOpcoesPlanilhaImpressa opcoes;
    opcoes.Secoes = OpcoesMarcadas();
    opcoes.Observacoes = memObservacoes->toPlainText();
    const bool carta = opcoes.Secoes.CartaApresentacao || opcoes.Secoes.CartaAutorizacao;
    if (modelo1 && !opcoes.Secoes.AlgumaSecao() && !carta) {
        MostrarAviso(QStringLiteral("Não foi selecionada nenhuma opção de impressão."));
        return;
    }
    // Only the letters ticked: model 1 prints them without a worksheet.
    opcoes.SomenteCartas = modelo1 && !opcoes.Secoes.AlgumaSecao();
    // Previa() is asked only after the next-year button, and the current year is what is left when
    // neither is selected.
    const EExercicioPlanilha exercicio = rbAnoSequinte->isChecked() ? EExercicioPlanilha::Proximo
                                         : Previa()                 ? EExercicioPlanilha::Anterior
                                                                    : EExercicioPlanilha::Atual;
    QList<TLinhaEtiqueta> contribuintes;
    for (const TLinhaPreparacao& l : linhas)
        contribuintes << TLinhaEtiqueta{l.Cpf, l.Nome, l.Retificadora};
    // The question is asked only for model 1, since the second operand is not evaluated otherwise,
    // and before the progress panel covers the form.
    const bool texto = modelo1 && PerguntarSimNao(QStringLiteral("Imprimir em modo texto?"));
    MostrarProgresso(QStringLiteral("Imprimindo Planilha de Dados do(a) Sr(a):"));
    TProgressoImpressaoTela progresso(*this);
    // Taken once, so the documents of one run carry the same date even if it goes on past
    // midnight.
    const QDate hoje = QDate::currentDate();
    const Resultado<TExecucaoPlanilhas> r =
        modelo1 ? ImprimePlanilhaModelo1(FExercicio, contribuintes, exercicio, texto, opcoes,
                                         *FParametros, hoje, progresso)
                : ImprimePlanilhaModelo2(FExercicio, contribuintes, exercicio, opcoes,
                                         *FParametros, hoje, progresso);
    EsconderProgresso();
    if (!r) {
        MostrarErro(r.Erro());
        return;
    }
    for (const QString& m : r.Valor().Mensagens)
        MostrarAviso(m);
    if (r.Valor().Interrompido) {
        MostrarInformacao(QStringLiteral("A impressão foi interrompida pelo usuário."));
        return;
    }
    // Without a printer each job became a PDF in its taxpayer's folder.
    QStringList pdfs;
    for (const TDestinoImpresso& d : r.Valor().Trabalhos)
        if (!d.ArquivoPdf.isEmpty())
            pdfs << QDir::toNativeSeparators(d.ArquivoPdf);
    if (!pdfs.isEmpty())
        MostrarInformacao(QStringLiteral("Não há impressora padrão neste computador. As "
                                         "impressões foram gravadas em PDF:\r\n")
                          + pdfs.join(QStringLiteral("\r\n")));
}

// Fills the part of the request that Excel generation and publishing share. ExercicioArquivo is
// the year whose data is read, while Exercicio and AnoBase are what the heading shows. The caller
// still has to set Destino, and AposPlanilha if it wants to be told of progress.
TPedidoPlanilhaDados TfrmPreparacao::PedidoPlanilha(const TLinhaPreparacao& linha,
                                                    const TAnosPlanilha& anos, bool prox) const
{
    TPedidoPlanilhaDados p;
    p.Cpf = linha.Cpf;
    p.Nome = linha.Nome;
    p.ExercicioArquivo = anos.ExercicioArquivo;
    p.ExercicioCabecalho = anos.Exercicio;
    p.AnoBaseCabecalho = anos.AnoBase;
    p.ProximoExercicio = prox;
    // The quotas and the tax paid of this taxpayer's own print record.
    p.Outras = OutrasInformacoesPlanilha(FExercicio, linha, anos.ExercicioArquivo,
                                         memObservacoes->toPlainText());
    return p;
}

// Writes one workbook for each ticked taxpayer. With a single taxpayer a generation error is shown
// and the finished file is offered for opening. With several, generation errors go to the log so
// that no dialog stops the run, and one message closes it.
void TfrmPreparacao::btnExcelClick()
{
    if (!btnExcel->GetEnabled())
        return;
    if (FLista->Agrupado())
        FLista->Agrupamento()->ExpandirGrupos();
    const QList<TLinhaPreparacao> linhas = Marcados();
    if (linhas.isEmpty()) {
        MostrarAviso(NENHUM);
        return;
    }
    const bool unico = linhas.size() == 1;
    // This method calls Marcados and not MarcadosParaExecucao, so it has to lower the flag itself.
    // Otherwise a cancel from an earlier run would interrupt this one at the first taxpayer.
    FInterromper = false;
    MostrarProgresso(QStringLiteral("Gerando Planilha de Dados em Excel do(a) Sr(a):"));
    const TAnosPlanilha anos = AnosPlanilhaExcel(FExercicio, FVersaoPreparacao, Previa());
    const bool prox = rbAnoSequinte->isChecked();
    bool interrompido = false;
    // Each year's data folder listed and its index read once for the whole run.
    const TPassagemDadosIrpf passagem;
    for (const TLinhaPreparacao& l : linhas) {
        if (InterromperProcesso()) {
            interrompido = true;
            break;
        }
        lblContribuinte->setText(l.Nome);
        const Resultado<QString> pasta = FExercicio.PastaXLS(l.Cpf);
        // A missing folder affects this taxpayer alone: the error is shown, even in a run of
        // several, and the loop goes on with the next.
        if (!pasta) {
            MostrarErro(pasta.Erro());
            continue;
        }
        const QString destino = QDir(pasta.Valor()).filePath(NomePlanilhaDados(l.Cpf));
        TPedidoPlanilhaDados pedido = PedidoPlanilha(l, anos, prox);
        pedido.Destino = destino;
        // Keeps the window painting and the cancel button responsive inside a long workbook. The
        // click only sets the flag; it is acted on before the next taxpayer.
        pedido.AposPlanilha = [] { QApplication::processEvents(); };
        const Resultado<QString> feito = GerarPlanilhaDados(FExercicio, pedido);
        if (!unico) {
            if (!feito)
                RegistrarLog(ORIGEM, QStringLiteral("btnExcelClick"),
                             QStringLiteral("Erro : ") + feito.Erro());
            continue;
        }
        if (!feito) {
            // The text depends on whether the taxpayer's data file is there. If it is, the user is
            // told that the file is in use; if not, the generator's own error is shown.
            MostrarErro(QFile::exists(BuscaDiretorioXML(FExercicio.AnoTrabalho(),
                                                        anos.ExercicioArquivo, l.Cpf, false))
                            ? QStringLiteral(
                                "Não foi possível gerar a planilha, pois o arquivo está em uso.")
                            : feito.Erro());
            continue;
        }
        PedidoDialogo p;
        p.tipo = TipoDialogo::Pergunta;
        p.titulo = QStringLiteral("Pergunta");
        p.texto = QStringLiteral("Planilha gerada com sucesso. Deseja abrir a planilha S/N?");
        p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
        p.padrao = RespostaDialogo::Nao;
        if (Dialogos().Mostrar(p) == RespostaDialogo::Sim)
            AbrirArquivo(destino);
    }
    Label10->setText(QStringLiteral("Gerando Planilha de Dados em PDF do(a) Sr(a):"));
    EsconderProgresso();
    if (interrompido) {
        MostrarInformacao(
            QStringLiteral("A geração das planilhas em excel foi interrompida pelo usuário."));
    } else if (!unico) {
        MostrarInformacao(QStringLiteral("Planilhas foram geradas com sucesso."),
                          QStringLiteral("Informação"));
        grdContribuinte->setFocus();
    }
}

// Publishes the Excel worksheet of exactly one taxpayer. The service, the virtual printer and the
// folder are checked before the workbook is made, and the publication date is recorded only after
// the virtual printer has started, so a run that stops earlier leaves the date untouched.
void TfrmPreparacao::btnPublicarClick()
{
    const QList<TLinhaPreparacao> linhas = Marcados();
    if (linhas.size() != 1) {
        MostrarAviso(QStringLiteral(
            "Para publicar a planilha excel no portal é necessário selecionar um contribuinte."));
        return;
    }
    const auto portal = ServicosPrograma().Obter<IPortalPreparacao>();
    if (!portal) {
        MostrarInformacao(ServicoNaoInstalado(QStringLiteral("Portal da preparação")));
        return;
    }
    // Without the virtual printer the method ends here whatever the user answers. A yes only opens
    // the download address, which comes from this machine's settings; an address that is missing
    // or cannot be opened leads to the notice instead.
    if (getPathImpressoarQubera().trimmed().isEmpty()) {
        if (PerguntarSimNao(QStringLiteral("Para utilizar este recurso é necessário possuir a "
                                           "impressora virtual do QUBERA. Deseja baixar o "
                                           "instalador da impressora agora?"))) {
            const QString endereco =
                ConfiguracoesMaquina()
                    .Ler(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Enderecos"),
                         QStringLiteral("ImpressoraVirtual"))
                    .value_or(QString())
                    .trimmed();
            if (endereco.isEmpty() || !Dialogos().AbrirEndereco(QUrl(endereco)))
                MostrarAviso(QStringLiteral("Endereço não configurado neste computador."));
        } else {
            MostrarAviso(QStringLiteral(
                "Sem a impressora virtual não será possível publicar este documento."));
        }
        return;
    }
    // From here on, each early return closes this window before showing its message, so that the
    // dialog does not appear beside a progress bar that has stopped.
    TFrmProgresso progresso(this);
    progresso.SetMinValue(0);
    progresso.SetMaxValue(100);
    progresso.SetTextBarra(QStringLiteral("Publicação em Progresso..."));
    progresso.show();
    int posicao = 0;
    progresso.IncProgress(posicao, QStringLiteral("Iniciando Processo"));
    const QString pastaXls = FExercicio.Pasta() + QStringLiteral("/XLS");
    // mkpath also succeeds when the folder already exists, so a failure here means that it could
    // not be created.
    if (!QDir().mkpath(pastaXls)) {
        progresso.close();
        MostrarAviso(QStringLiteral("O Fiscor não conseguiu criar o diretório para gravação das "
                                    "planilhas excel. Entre em contato com o suporte."));
        return;
    }
    const TLinhaPreparacao& l = linhas.first();
    const TAnosPlanilha anos = AnosPublicacao(FExercicio, rbAnoAtual->isChecked());
    const QString destino = QDir(pastaXls).filePath(NomePlanilhaDados(l.Cpf));
    TPedidoPlanilhaDados pedido = PedidoPlanilha(l, anos, false);
    pedido.Destino = destino;
    // Captures the local counter and window by reference, so the request must not be used after
    // this method ends. Each call adds 8 and the two later steps add 10 each: three calls bring
    // the bar to 24, then 34 and 44.
    pedido.AposPlanilha = [&] {
        posicao += 8;
        progresso.IncProgress(posicao, QStringLiteral("Gerando Planilha em Excel..."));
    };
    const Resultado<QString> feito = GerarPlanilhaDados(FExercicio, pedido);
    if (!feito) {
        progresso.close();
        MostrarErro(feito.Erro());
        return;
    }
    const QString publicando =
        QStringLiteral("Publicando a Planilha em Excel na Impressora Virtual...");
    progresso.IncProgress(posicao += 10, publicando);
    TContribuinte contribuinte(FExercicio);
    contribuinte.LerContribuinte(l.Cpf);
    const qint64 usuario = contribuinte.FIntegracaoCodigoUsuario;
    progresso.IncProgress(posicao += 10, publicando);
    const ResultadoSimples iniciado =
        IniciarImpressoraVirtual(portal->IntegracaoImpressoraVirtual(destino, usuario));
    if (!iniciado) {
        progresso.close();
        MostrarErro(iniciado.Erro());
        return;
    }
    // The record is read again right before the date is written, because starting the virtual
    // printer came between this point and the first reading.
    contribuinte.LerContribuinte(l.Cpf);
    contribuinte.AtualizaDataAtualPublicacao(anos.AnoBase);
    progresso.close();
}

// Checks the ticked taxpayers and hands them, with the options on screen, to the e-mail form,
// which does the sending. A single ticked taxpayer without an address stops the whole request and
// opens the form about missing addresses instead.
void TfrmPreparacao::btnEnviarEmailClick()
{
    RegistrarEnvioEmail(ROTINA);
    if (!btnEnviarEmail->GetEnabled())
        return;
    // The list and the flag are members that outlive the click, so they are cleared first;
    // otherwise taxpayers from an earlier attempt would be carried into this one.
    LstContr.clear();
    bContSemEmail = false;
    for (const TLinhaPreparacao& l : Marcados()) {
        LstContr << l.Cpf;
        if (l.Email.isEmpty())
            bContSemEmail = true;
    }
    if (FLista->Ordenacao()->rowCount() > 0 && !FLista->Agrupado())
        grdContribuinte->setCurrentIndex(FLista->Ordenacao()->index(0, COL_MARCA));
    if (bContSemEmail) {
        TFrmMsgContrSemEmail aviso(this);
        Dialogos().ExibirJanela(&aviso);
        return;
    }
    TOpcoesEmailPlanilha opcoes;
    // Tested in a fixed order, with Nenhuma as the result when no year button is selected.
    opcoes.Ano = rbAnoSequinte->isChecked() ? EOpcaoAnoPreparacao::Seguinte
                 : rbAnoAtual->isChecked()  ? EOpcaoAnoPreparacao::Atual
                 : Previa()                 ? EOpcaoAnoPreparacao::Anterior
                                            : EOpcaoAnoPreparacao::Nenhuma;
    opcoes.Modelo1 = rdbModelo1->isChecked();
    opcoes.Opcoes = OpcoesMarcadas();
    opcoes.Observacao = memObservacoes->toPlainText();
    const TAnosPlanilha anos = AnosPlanilhaExcel(FExercicio, FVersaoPreparacao, Previa());
    opcoes.AnoExercicioCabecalho = anos.Exercicio;
    opcoes.AnoBaseCabecalho = anos.AnoBase;
    opcoes.Todos = chkContXML->isChecked();
    opcoes.Marcados = LstContr;
    // The e-mail form takes its own copy of the options but keeps a reference to the parameters,
    // so *FParametros must stay alive while it is open. It does, since the form is a local of this
    // method and the parameters belong to this object.
    TfrmPlanilhaEmail tela(FExercicio, opcoes, *FParametros, this);
    Dialogos().ExibirJanela(&tela);
}

// Opens what already exists for the current row and generates nothing. On the letters page that is
// the selected letter. On the worksheet page the ticked letters are opened first, and then one
// worksheet.
void TfrmPreparacao::btnVisualizarClick()
{
    const int linha = FLista->LinhaAtual();
    const QString cpf = linha >= 0 ? FModelo->Texto(linha, COL_CPF).trimmed() : QString();
    const QDir pasta(cpf.size() == 11 ? PastaPdfs(cpf) : QString());
    // Returns the full path if the file exists and an empty string if not, so the code below can
    // treat an empty string as "no file". An empty CPF also gives an empty string, whatever the
    // folder holds.
    const auto existente = [&](const QString& nome) {
        const QString f = pasta.filePath(nome);
        return !cpf.isEmpty() && QFile::exists(f) ? f : QString();
    };
    QString candidato;
    if (pcPreparacao->currentIndex() == 1) {
        if (rbCartaApresentacao->isChecked())
            candidato = existente(NomeCartaApresentacao(cpf));
        else if (rbCartaAutorizacao->isChecked())
            candidato = existente(NomeCartaAutorizacao(cpf));
    } else {
        // The letters are an extra on this page: one that does not exist is skipped without a
        // message, and only the worksheet goes on to the check at the end.
        if (chkImprimirCarta->isChecked()) {
            const QString ca = existente(NomeCartaApresentacao(cpf));
            if (!ca.isEmpty())
                AbrirArquivo(ca);
        }
        if (chkImprimirAutorizacao->isChecked()) {
            const QString cat = existente(NomeCartaAutorizacao(cpf));
            if (!cat.isEmpty())
                AbrirArquivo(cat);
        }
        const QString ano = AnoBasePlanilhaPdf(FExercicio, Previa());
        const QString m1 = existente(NomePlanilhaPdf(cpf, ano, 1));
        const QString m2 = existente(NomePlanilhaPdf(cpf, ano, 2));
        // The user is asked only when both models exist, with yes for model 1 and no for model 2.
        if (!m1.isEmpty() && !m2.isEmpty()) {
            PedidoDialogo p;
            p.tipo = TipoDialogo::Pergunta;
            p.titulo = QStringLiteral("Atenção");
            p.texto =
                QStringLiteral("Este contribuinte possui a Planilha de Dados nos dois "
                               "modelos. Visualize a planilha optando por uma das seguintes "
                               "opções: \n\r\n\rSim - Modelo 1 da Planilha de Dados\n\rNão - "
                               "Modelo 2 da Planilha de Dados\n\rCancelar - Cancela "
                               "visualização");
            p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao, RespostaDialogo::Cancelar};
            p.padrao = RespostaDialogo::Nao;
            const RespostaDialogo resposta = Dialogos().Mostrar(p);
            if (resposta == RespostaDialogo::Sim)
                candidato = m1;
            else if (resposta == RespostaDialogo::Nao)
                candidato = m2;
        } else {
            // At most one of the two exists here, so this picks that one, or stays empty when
            // neither does and leads to the warning below.
            candidato = m1.isEmpty() ? m2 : m1;
        }
    }
    if (candidato.isEmpty()) {
        MostrarAviso(SEM_PDF);
        return;
    }
    AbrirArquivo(candidato);
}
