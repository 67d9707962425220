/*
 * Runs the DARF centre: a grid of taxpayers with their tax to pay or refund, whose marked or
 * current rows go to PDF, printer, e-mail and the other DARF windows. The first show calls
 * FormShow, which loads the rows into FModelo, reads the stored parameters into FDarf and the
 * page, fills in the amounts and applies the filter; the refresh button runs it again. Rows reach
 * the view through FOrdenacao and FLista, and grouping shifts the view's columns against the
 * model's. Outputs read FDarf, not the page, so their handlers call GravarParametros first.
 */
#include "TfrmDarf.h"

#include "../TConteudoDarf.h"
#include "../TGeracaoPdfDarf.h"
#include "../TImpressaoDarf.h"
#include "../TRelacaoDeclarantes.h"
#include "TfrmDarfCodBarras.h"
#include "TfrmDarfEmail.h"
#include "TfrmDarfOutros.h"

#include <common/Documentos.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/Valor.h>
#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <controls/VariantePrograma.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TEditN.h>
#include <controls/telas/TFrmProgresso.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatCheckBox.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <controls/telas/TMOFlatRadioButton.h>
#include <data/TParametros.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/ServicoDialogos.h>
#include <registry/TAgrupamentoContribuintes.h>
#include <registry/TContribuinte.h>
#include <registry/TGrupo.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/telas/TAgrupamentoTela.h>
#include <registry/telas/TListaAgrupadaTela.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

// The centre's grid sorted ignoring case, with the rows that a filter column hides left out.
class TOrdenacaoDarf : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Takes a column of the source model, not of the view, so grouping does not change it; a
    // negative number turns the filter off. Invalidating makes the proxy test the rows again.
    void DefinirColunaFiltro(int coluna)
    {
        FColuna = coluna;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override
    {
        if (FColuna < 0)
            return true;
        return TCentralDarf::PassaFiltro(
            sourceModel()->index(linha, FColuna, pai).data().toString());
    }

private:
    int FColuna = -1;
};

namespace {

const QString ORIGEM = QStringLiteral("TfrmDarf");
// Indexed by model column in AjustarColunas, up to ColunaDarf::DEBITO. A new visible column needs
// its width at the same position here.
const int LARGURAS[] = {19, 105, 175, 121, 145, 99, 99, 99, 70};
// These numbers must follow the order in which the constructor adds the tabs; they are compared
// with the tab widget's current index.
constexpr int PAGINA_DARF = 0;
constexpr int PAGINA_VENCIMENTOS = 1;
constexpr int PAGINA_RELATORIOS = 2;

// "Aguarde, comunicando com o Sicalc Web.": a plain white window 150 high, centred on the
// screen, framed by a pen of width 2, the text in Tahoma 12 at left 12, vertically centred.
class TAguardeSicalc : public QDialog
{
public:
    explicit TAguardeSicalc(QWidget* pai) : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("frmAguardeSicalc"));
        // The notice appears without taking the keyboard focus from the window that opened it.
        setAttribute(Qt::WA_ShowWithoutActivating);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setAutoFillBackground(true);
        auto* texto = new QLabel(QStringLiteral("Aguarde, comunicando com o Sicalc Web."), this);
        texto->setObjectName(QStringLiteral("lblAguarde"));
        texto->setFont(QFont(QStringLiteral("Tahoma"), 12));
        // The label must have its final size before the window's width is taken from it: the 24
        // extra units are the 12 on each side. The move to the screen's centre comes last because
        // it uses the finished size.
        texto->adjustSize();
        setFixedSize(texto->width() + 24, 150);
        texto->move(12, (height() - texto->height()) / 2);
        if (const QScreen* tela = pai ? pai->screen() : QGuiApplication::primaryScreen())
            move(tela->geometry().center() - rect().center());
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QDialog::paintEvent(e);
        QPainter pintor(this);
        pintor.setPen(QPen(Qt::black, 2));
        // A pen of width 2 is centred on the line it draws, so the rectangle is pulled in by 1 to
        // keep the frame from being clipped at the window's edge.
        pintor.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

TMOFlatButton* Botao(const QString& legenda, const QString& nome, QWidget* pai)
{
    auto* b = new TMOFlatButton(legenda, pai);
    b->setObjectName(nome);
    b->setMinimumSize(110, 28);
    return b;
}

TMOFlatRadioButton* Opcao(const QString& legenda, const QString& nome, QWidget* pai)
{
    auto* o = new TMOFlatRadioButton(pai);
    o->SetCaption(legenda);
    o->setObjectName(nome);
    return o;
}

TMOFlatCheckBox* Caixa(const QString& legenda, const QString& nome, QWidget* pai)
{
    auto* c = new TMOFlatCheckBox(pai);
    c->SetCaption(legenda);
    c->setObjectName(nome);
    c->setMinimumWidth(180);
    c->setFixedHeight(20);
    return c;
}

// The stored form of a check box; CarregarParametros turns a box on for exactly "S".
QString Simnao(bool v)
{
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

// A Selic rate of the page as the parameters keep it: Brazilian notation, two decimals.
QString TaxaDaPagina(const QString& texto)
{
    // Used in both directions, from the stored row to the page and back. Blank or unreadable text
    // becomes "0", and surplus decimals are rounded half up: "0,835" becomes "0,84".
    const auto v = Valor::DeTextoBR(texto.trimmed());
    if (!v || texto.trimmed().isEmpty())
        return QStringLiteral("0");
    return v->EmTextoBR(2, Arredonda::MeioParaCima, false);
}

}   // namespace

// Builds and connects the widgets without loading a single taxpayer; that waits for the first
// show. Initial selections are set before the matching signals are connected, so they do not run
// handlers while the window is only half built.
TfrmDarf::TfrmDarf(const TExercicio& exercicio, bool acoesVisiveis, QWidget* pai)
    : TfrmMOFormBase(pai), FAcoesVisiveis(acoesVisiveis),
      FContribuinte(std::make_unique<TContribuinte>(exercicio)),
      FParametros(std::make_unique<TParametros>(exercicio)), FDarf(exercicio)
{
    setWindowTitle(QStringLiteral("Emissão de DARFs"));
    setObjectName(QStringLiteral("frmDarf"));
    // These general parameters are used for the footer of the PDF and e-mail outputs. A failed
    // read is only logged and the window still opens.
    const ResultadoSimples lidos =
        FParametros->Carregar(exercicio.Pasta() + QStringLiteral("/Dados/Geral.xml"));
    if (!lidos)
        RegistrarLog(ORIGEM, QStringLiteral("FormCreate"), lidos.Erro());

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    MontarBarraAcoes(Panel1);
    raiz->addWidget(Panel1);

    pgcDarf = new QTabWidget(this);
    pgcDarf->setObjectName(QStringLiteral("pgcDarf"));
    pgcDarf->addTab(MontarPaginaDarf(), QStringLiteral("DARF"));
    pgcDarf->addTab(MontarPaginaVencimentos(), QStringLiteral("Vencimentos"));
    pgcDarf->addTab(MontarPaginaRelatorios(), QStringLiteral("Relatórios"));
    // The page is hidden but still built: its options are read by btnImprimirClick and
    // OpcaoRelatorio, and the tab indexes stay as the constants expect.
    pgcDarf->setTabVisible(PAGINA_RELATORIOS, false);
    pgcDarf->setCurrentIndex(PAGINA_DARF);
    raiz->addWidget(pgcDarf);
    // Without visible actions, the bar and the tabs are hidden and the notice box further down
    // takes their place. The widgets exist in both cases, so the other methods can use them
    // without asking which layout is shown.
    Panel1->setVisible(acoesVisiveis);
    pgcDarf->setVisible(acoesVisiveis);

    GroupBox1 = new QGroupBox(QStringLiteral("Atenção"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* caixa = new QVBoxLayout(GroupBox1);
    Memo2 = new QPlainTextEdit(GroupBox1);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->setFixedHeight(110);
    caixa->addWidget(Memo2);
    GroupBox1->setVisible(!acoesVisiveis);
    raiz->addWidget(GroupBox1);

    auto* barra = new QHBoxLayout;
    edtPesquisar = new QLineEdit(this);
    edtPesquisar->setObjectName(QStringLiteral("edtPesquisar"));
    cbxFiltroGrupos = new TMOFlatComboBox(this);
    cbxFiltroGrupos->setObjectName(QStringLiteral("cbxFiltroGrupos"));
    // FormShow reads index 1 as the grouped view, so the order of these two entries matters.
    cbxFiltroGrupos->addItems(
        {QStringLiteral("Mostrar Contribuintes"), QStringLiteral("Mostrar Grupos")});
    cbxFiltroGrupos->setMinimumWidth(160);
    opcTodos = Opcao(QStringLiteral("Todos"), QStringLiteral("opcTodos"), this);
    opcPagar = Opcao(QStringLiteral("Imp. Pagar"), QStringLiteral("opcPagar"), this);
    opcRestituir = Opcao(QStringLiteral("Imp. Restituir"), QStringLiteral("opcRestituir"), this);
    opcTodos->SetChecked(true);
    btnAtualizar = Botao(QStringLiteral("Atualizar"), QStringLiteral("btnAtualizar"), this);
    barra->addWidget(edtPesquisar, 1);
    barra->addSpacing(15);
    barra->addWidget(cbxFiltroGrupos);
    barra->addSpacing(15);
    barra->addWidget(opcTodos);
    barra->addWidget(opcPagar);
    barra->addWidget(opcRestituir);
    barra->addSpacing(7);
    barra->addWidget(btnAtualizar);
    raiz->addLayout(barra);

    FModelo = new TModeloGradeContribuintes(this);
    FOrdenacao = new TOrdenacaoDarf(this);
    FOrdenacao->setSortCaseSensitivity(Qt::CaseInsensitive);
    // The values arrive cell by cell: the list is sorted once they are all there.
    FOrdenacao->setDynamicSortFilter(false);
    grdContribuinte = new QTreeView(this);
    grdContribuinte->setObjectName(QStringLiteral("grdContribuinte"));
    // The grid lines are the style sheet's; a filter keeps the groups as they were opened.
    FLista = new TListaAgrupadaTela(grdContribuinte, FModelo, cbxFiltroGrupos, ColunaDarf::GRUPO,
                                    ColunaDarf::NOME, this,
                                    {.Ordenacao = FOrdenacao,
                                     .Bordas = false,
                                     .ColunaPesquisa = ColunaDarf::CPF,
                                     .MenuAoRecarregar = false});
    FGrupos = FLista->Agrupamento();
    grdContribuinte->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContribuinte->setSelectionMode(QAbstractItemView::SingleSelection);
    grdContribuinte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContribuinte->header()->setSortIndicatorShown(true);
    grdContribuinte->setStyleSheet(
        QStringLiteral("QTreeView { gridline-color: #C0C0C0; border: 1px solid #C0C0C0; }"));
    raiz->addWidget(grdContribuinte, 1);

    pnlTotal = new QWidget(this);
    pnlTotal->setObjectName(QStringLiteral("pnlTotal"));
    pnlTotal->setFixedHeight(24);
    lblTotais = new QLabel(QStringLiteral(" Totais"), pnlTotal);
    lblTotalPagar = new QLabel(QStringLiteral("0,00"), pnlTotal);
    lblTotalPagar->setObjectName(QStringLiteral("lblTotalPagar"));
    lblTotalRestituir = new QLabel(QStringLiteral("0,00"), pnlTotal);
    lblTotalRestituir->setObjectName(QStringLiteral("lblTotalRestituir"));
    for (QLabel* l : {lblTotais, lblTotalPagar, lblTotalRestituir}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    raiz->addWidget(pnlTotal);

    // The 2019 program's group and ungroup buttons above the grid.
    if (Programa2019())
        raiz->insertWidget(raiz->indexOf(grdContribuinte),
                            FGrupos->BotoesAgrupamento(grdContribuinte->parentWidget(), true));
    // Runs with d = 1 for the grouped view and 0 for the flat one. Grouped, the name column has
    // moved, so its number is converted before sorting.
    FLista->FAjustarColunas = [this](int d) {
        AjustarColunas();
        if (d == 1)
            grdContribuinte->sortByColumn(
                TAgrupamentoContribuintes::ColunaDaOrigem(ColunaDarf::NOME), Qt::AscendingOrder);
        else   // back to the flat list: no group picked for marking
            cbGrupos->setCurrentIndex(-1);
    };
    // Switching between flat and grouped moves the amount columns, so the totals below have to be
    // aligned again.
    FLista->FAposTrocar = [this] { PosicionaTotal(); };

    popup = FLista->MontarMenu(this, true, [this](bool marcar) { MarcarTodos(marcar); });
    popup->setObjectName(QStringLiteral("popup"));
    acMarcarTodos = FLista->AcaoMarcar();
    acDesmarcarTodos = FLista->AcaoDesmarcar();
    FGrupos->MenuAgrupamento(true, false, false, false);

    connect(grdContribuinte, &QTreeView::clicked, this, [this] { ClicarLinha(); });
    connect(grdContribuinte->header(), &QHeaderView::sectionResized, this,
            [this] { PosicionaTotal(); });
    // Marks can change without a click on the row, for example from code, so the buttons also
    // follow the model. Other changes, such as the amounts arriving while the list loads, are
    // ignored by testing the role.
    connect(FModelo, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& papeis) {
                if (papeis.contains(Qt::CheckStateRole))
                    ClicarLinha();
            });
    connect(edtPesquisar, &QLineEdit::textChanged, this,
            [this](const QString& t) { FLista->Pesquisar(t); });
    connect(btnAtualizar, &TMOFlatButton::clicked, this, [this] { btnAtualizarClick(); });
    // clicked carries the new state, and only switching on counts; an option being turned off must
    // not reload or filter the list.
    connect(opcTodos, &TMOFlatRadioButton::clicked, this, [this](bool marcado) {
        if (marcado)
            btnAtualizarClick();
    });
    connect(opcPagar, &TMOFlatRadioButton::clicked, this, [this](bool marcado) {
        if (marcado)
            opcPagarClick();
    });
    connect(opcRestituir, &TMOFlatRadioButton::clicked, this, [this](bool marcado) {
        if (marcado)
            opcRestituirClick();
    });
    // Connected at the end, after the tabs were added and the first was selected, so building the
    // pages does not run pgcDarfChange.
    connect(pgcDarf, &QTabWidget::currentChanged, this, [this](int i) { pgcDarfChange(i); });
}

TfrmDarf::~TfrmDarf()
{
    // Closing writes the parameters of the page.
    GravarParametros();
    // The child widgets are destroyed by the base class, after this class's members are gone. A
    // signal sent at that stage, such as a selection or tab change, would run a lambda on dead
    // members, so every connection from the children to this object is cut first.
    const auto filhos = findChildren<QObject*>();
    for (QObject* filho : filhos)
        disconnect(filho, nullptr, this, nullptr);
}

void TfrmDarf::MontarBarraAcoes(QWidget* pai)
{
    auto* l = new QHBoxLayout(pai);
    l->setContentsMargins(0, 0, 0, 0);
    btnGerarPdf = Botao(QStringLiteral("&Imprimir / PDF"), QStringLiteral("btnGerarPdf"), pai);
    btnAbrir = Botao(QStringLiteral("&Visualizar"), QStringLiteral("btnAbrir"), pai);
    btnEnviarEmail =
        Botao(QStringLiteral("&Enviar E-Mail"), QStringLiteral("btnEnviarEmail"), pai);
    btnVisualizar = Botao(QStringLiteral("&Outros DARFs"), QStringLiteral("btnVisualizar"), pai);
    btnDarfCodBarras =
        Botao(QStringLiteral("DARF Cód. &Barras"), QStringLiteral("btnDarfCodBarras"), pai);
    btnImprimir = Botao(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), pai);
    btnPublicar = Botao(QStringLiteral("Publicar"), QStringLiteral("btnPublicar"), pai);
    for (TMOFlatButton* b : {btnGerarPdf, btnAbrir, btnEnviarEmail, btnVisualizar,
                             btnDarfCodBarras, btnImprimir, btnPublicar}) {
        // Each button starts disabled and is switched on later by marking, by clicking a row or by
        // changing tabs, according to whether it works on the marked rows or on the current one.
        b->setEnabled(false);
        l->addWidget(b);
    }
    l->addStretch(1);
    btnImprimir->setVisible(false);
    connect(btnGerarPdf, &TMOFlatButton::clicked, this, [this] { btnGerarPdfClick(); });
    connect(btnPublicar, &TMOFlatButton::clicked, this, [this] { btnPublicarClick(); });
    connect(btnAbrir, &TMOFlatButton::clicked, this, [this] { btnAbrirClick(); });
    connect(btnImprimir, &TMOFlatButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnDarfCodBarras, &TMOFlatButton::clicked, this, [this] { btnDarfCodBarrasClick(); });
    connect(btnVisualizar, &TMOFlatButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnEnviarEmail, &TMOFlatButton::clicked, this, [this] { btnEnviarEmailClick(); });
}

QWidget* TfrmDarf::MontarPaginaDarf()
{
    auto* pagina = new QWidget;
    auto* g = new QGridLayout(pagina);
    cbxQuota = new TMOFlatComboBox(pagina);
    cbxQuota->setObjectName(QStringLiteral("cbxQuota"));
    // The index is cast straight to EEscolhaQuota by the PDF, print and e-mail handlers, so the
    // order must match that enumeration: 0 is all quotas, 1 the first, 8 the eighth.
    cbxQuota->addItems(
        {QStringLiteral("Todas"), QStringLiteral("Primeira"), QStringLiteral("Segunda"),
         QStringLiteral("Terceira"), QStringLiteral("Quarta"), QStringLiteral("Quinta"),
         QStringLiteral("Sexta"), QStringLiteral("Sétima"), QStringLiteral("Oitava")});
    cbxQuota->setCurrentIndex(0);
    cbGrupos = new TMOFlatComboBox(pagina);
    cbGrupos->setObjectName(QStringLiteral("cbGrupos"));
    cbGrupos->setMinimumWidth(220);
    chkImprimirJuros =
        Caixa(QStringLiteral("Imprimir juros"), QStringLiteral("chkImprimirJuros"), pagina);
    chkImprimirValorTotal = Caixa(QStringLiteral("Imprimir valor total"),
                                  QStringLiteral("chkImprimirValorTotal"), pagina);
    chkImprimirFolhaSolta = Caixa(QStringLiteral("Imprimir em folha solta"),
                                  QStringLiteral("chkImprimirFolhaSolta"), pagina);
    chkImprimirHP =
        Caixa(QStringLiteral("Impressora HP"), QStringLiteral("chkImprimirHP"), pagina);
    edCopias = new QSpinBox(pagina);
    edCopias->setObjectName(QStringLiteral("edCopias"));
    // The range starts at 0 on purpose of the handler below: reaching 0 makes edCopiasChange warn
    // and put 1 back. The initial 1 is set before the signal is connected.
    edCopias->setRange(0, 5);
    edCopias->setValue(1);
    g->addWidget(new QLabel(QStringLiteral("Imprimir Quota"), pagina), 0, 0);
    g->addWidget(cbxQuota, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Grupo"), pagina), 0, 1);
    g->addWidget(cbGrupos, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Número de cópias"), pagina), 0, 2);
    g->addWidget(edCopias, 1, 2);
    g->addWidget(chkImprimirJuros, 0, 3);
    g->addWidget(chkImprimirValorTotal, 1, 3);
    g->addWidget(chkImprimirFolhaSolta, 0, 4);
    g->addWidget(chkImprimirHP, 1, 4);
    g->setColumnStretch(5, 1);
    g->setRowStretch(2, 1);
    // activated fires only for a choice made by the user, so refilling the list or setting its
    // index to -1 in code marks nobody.
    connect(cbGrupos, &QComboBox::activated, this, [this] { cbGruposClick(); });
    connect(edCopias, &QSpinBox::valueChanged, this, [this](int v) { edCopiasChange(v); });
    return pagina;
}

QWidget* TfrmDarf::MontarPaginaVencimentos()
{
    auto* pagina = new QWidget;
    auto* g = new QGridLayout(pagina);
    // Accepts up to three digits and, after a comma, up to two decimals: "12,5" passes and "1,234"
    // does not. An empty field is also accepted, and TaxaDaPagina later turns it into "0".
    const auto validador = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^\\d{0,3}(,\\d{0,2})?$")), pagina);
    for (int k = 1; k <= TDarf::QUOTAS; ++k) {
        // Four quotas per band, each taking three rows for label, date and rate. Quota 6 gives
        // column 1 and first row 3, so its date is in row 4 and its rate in row 5.
        const int coluna = (k - 1) % 4;
        const int linha = (k - 1) / 4 * 3;
        g->addWidget(new QLabel(QStringLiteral("Vencimento %1ª quota").arg(k), pagina), linha,
                     coluna);
        auto* vencimento = new QDateEdit(pagina);
        vencimento->setObjectName(QStringLiteral("edVcto%1").arg(k));
        vencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        vencimento->setCalendarPopup(true);
        edVcto[std::size_t(k - 1)] = vencimento;
        g->addWidget(vencimento, linha + 1, coluna);
        // The first two quotas carry no rate, so the edit fields begin at quota 3 and are stored
        // from index 0: quota 8 is at index 5. Code that walks edSelic must keep this offset of 3.
        if (k < 3) {
            g->addWidget(new QLabel(QStringLiteral("sem Taxa"), pagina), linha + 2, coluna);
            continue;
        }
        auto* taxa = new QLineEdit(pagina);
        taxa->setObjectName(QStringLiteral("edSelic%1").arg(k));
        taxa->setValidator(validador);
        taxa->setPlaceholderText(QStringLiteral("Selic %"));
        edSelic[std::size_t(k - 3)] = taxa;
        g->addWidget(taxa, linha + 2, coluna);
    }
    g->addWidget(new QLabel(QStringLiteral("Código da Receita"), pagina), 0, 4);
    edReceita = new TEditN(pagina);
    edReceita->setObjectName(QStringLiteral("edReceita"));
    edReceita->SetEditType(TEditN::etInteger);
    edReceita->setMaxLength(4);
    g->addWidget(edReceita, 1, 4);
    g->setColumnStretch(5, 1);
    g->setRowStretch(6, 1);
    // The code is saved as soon as its field is left. The dates, rates and check boxes have no
    // such signal and are stored at the next GravarParametros.
    connect(edReceita, &QLineEdit::editingFinished, this, [this] { GravarParametros(); });
    return pagina;
}

QWidget* TfrmDarf::MontarPaginaRelatorios()
{
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    rbSaldoCaixa = Opcao(QStringLiteral("Saldo do caixa"), QStringLiteral("rbSaldoCaixa"), pagina);
    rbImpostoPagar =
        Opcao(QStringLiteral("Imposto a pagar"), QStringLiteral("rbImpostoPagar"), pagina);
    rbImpostoRestituir =
        Opcao(QStringLiteral("Imposto a restituir"), QStringLiteral("rbImpostoRestituir"), pagina);
    rbSaldoCaixa->SetChecked(true);
    // Both boxes start without caption and disabled, because they only filter the tax reports;
    // OpcaoRelatorio gives them their texts and state.
    CBCOMDebitoAutomatico = Caixa(QString(), QStringLiteral("CBCOMDebitoAutomatico"), pagina);
    CBSEMDebitoAutomatico = Caixa(QString(), QStringLiteral("CBSEMDebitoAutomatico"), pagina);
    CBCOMDebitoAutomatico->setMinimumWidth(360);
    CBSEMDebitoAutomatico->setMinimumWidth(360);
    CBCOMDebitoAutomatico->setEnabled(false);
    CBSEMDebitoAutomatico->setEnabled(false);
    for (QWidget* w :
         {static_cast<QWidget*>(rbSaldoCaixa), static_cast<QWidget*>(rbImpostoPagar),
          static_cast<QWidget*>(rbImpostoRestituir), static_cast<QWidget*>(CBCOMDebitoAutomatico),
          static_cast<QWidget*>(CBSEMDebitoAutomatico)})
        l->addWidget(w);
    l->addStretch(1);
    for (TMOFlatRadioButton* r : {rbSaldoCaixa, rbImpostoPagar, rbImpostoRestituir})
        connect(r, &TMOFlatRadioButton::clicked, this, [this] { OpcaoRelatorio(); });
    return pagina;
}

void TfrmDarf::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    if (FMostrado)
        return;
    // Set before the load, since FormShow opens dialogs that process events and a further show
    // event must not start a second load. Later shows, such as after minimising, keep the list as
    // it is.
    FMostrado = true;
    FormShow();
}

void TfrmDarf::resizeEvent(QResizeEvent* e)
{
    // Only the layout: the filter option stays as the user chose it.
    TfrmMOFormBase::resizeEvent(e);
    PosicionaTotal();
}

// Reloads everything, on the first show and on each refresh. The order matters: flat view and no
// filter first, then rows, then parameters, then amounts, and only at the end sorting, grouping
// and the filter asked for from outside.
void TfrmDarf::FormShow()
{
    // The sort further down uses the plain model column number, which is right only in the flat
    // view. The grouped view is rebuilt near the end when the combo box still asks for it.
    if (Agrupado())
        FGrupos->MostrarPlano();
    Aparencia::MontaEditPadrao(edtPesquisar);
    {
        TGrupo grupo(FDarf.Exercicio());
        // Cleared first because a refresh fills the same combo box again; index -1 leaves no group
        // picked.
        cbGrupos->clear();
        cbGrupos->addItems(grupo.CarregarCombobox());
        cbGrupos->setCurrentIndex(-1);
    }
    // A filter left from before the refresh is removed so that the new list starts complete.
    FOrdenacao->DefinirColunaFiltro(-1);
    // One pass for the list and its values: the files found for the list are read next.
    const TPassagemDadosIrpf passagem;
    const Resultado<int> carga = FContribuinte->CarregaGridContribuinteBaseChkSepTelaDarf(
        *FModelo, FListaCPFsSelecionados, true, true);
    if (!carga)
        RegistrarLog(ORIGEM, QStringLiteral("FormShow"), carga.Erro());
    TCentralDarf::TitulosValores(*FModelo);
    btnVisualizar->setEnabled(false);
    btnDarfCodBarras->setEnabled(false);

    TTotaisDarf totais;
    const ResultadoSimples lido = FDarf.Ler();
    // Both conditions are needed: a file that can be read but has a bad due date counts as unread.
    // The flag then stays false, the amounts are not loaded, the totals are zero and
    // GravarParametros leaves the stored file alone.
    FParametrosLidos = lido.Ok() && FDarf.VencimentosCompletos();
    if (!FParametrosLidos) {
        RegistrarLog(ORIGEM, QStringLiteral("FormShow"),
                     lido ? QStringLiteral("Data de vencimento inválida nos parâmetros do DARF.")
                          : lido.Erro());
        MostrarAviso(QStringLiteral("Arquivo Darf.xml localizado na pasta ")
                     + QDir::toNativeSeparators(FDarf.Exercicio().Pasta())
                     + QStringLiteral("\\Dados está danificado. Para resolver este problema, "
                                      "apague o arquivo da pasta dados ou retorne uma cópia."));
    } else {
        CarregarParametros();
        TFrmProgresso progresso(this);
        progresso.setWindowTitle(QStringLiteral("Aguarde"));
        progresso.show();
        // Fills the amount cells row by row behind the progress window and returns the sums shown
        // under the grid.
        totais = TCentralDarf::CarregaValorImpostosGrid(FDarf.Exercicio(), *FModelo, progresso);
    }
    Totaliza(totais.FRestituir, totais.FPagar);
    if (FParametrosLidos) {
        // The centre's usage event: taxpayers with tax to pay, paying in quotas, to be refunded.
        qint64 pagar = 0, quotas = 0, restituir = 0;
        const auto positivo = [this](int linha, int coluna) {
            // Text that is not a number counts as zero, so an empty or unreadable cell is not
            // taken as positive.
            return Valor::DeTextoBR(FModelo->Texto(linha, coluna)).value_or(Valor()) > Valor();
        };
        for (int i = 0; i < FModelo->Quantidade(); ++i) {
            pagar += positivo(i, ColunaDarf::PAGAR) ? 1 : 0;
            // Only two or more quotas count as paying in instalments; "1", an empty cell and
            // unreadable text, which toInt reads as 0, add nothing.
            quotas += FModelo->Texto(i, ColunaDarf::QUOTAS).trimmed().toInt() > 1 ? 1 : 0;
            restituir += positivo(i, ColunaDarf::RESTITUIR) ? 1 : 0;
        }
        NotificarEvento(QStringLiteral("IRDeclaracoes"), {{}, {pagar, quotas, restituir}, {}});
    }

    AjustarColunas();
    grdContribuinte->sortByColumn(ColunaDarf::NOME, Qt::AscendingOrder);
    FGrupos->MenuAgrupamento(true, false, false, false);

    // Comes after the parameters were loaded, because the question compares the stored code and
    // its notice quotes the field on the page.
    if (FParametrosLidos)
        PerguntarCodigoReceita();

    if (cbxFiltroGrupos->currentIndex() == 1)
        FGrupos->Agrupar();
    else
        cbxFiltroGrupos->setCurrentIndex(0);

    Memo2->setPlainText(TCentralDarf::LinhasAviso(FDarf.Exercicio().Exercicio()).join(u'\n'));

    // SelecionarOpcao does nothing when the option is already on, so its handler cannot be relied
    // on to set the filter; FiltraColuna is therefore called here in any case.
    if (sFiltroExterno == QStringLiteral("Pagar")) {
        SelecionarOpcao(opcPagar);
        FiltraColuna(ColunaDarf::PAGAR);
    } else if (sFiltroExterno == QStringLiteral("Restituir")) {
        SelecionarOpcao(opcRestituir);
        FiltraColuna(ColunaDarf::RESTITUIR);
    } else if (!opcTodos->Checked()) {
        // The list was just loaded: "Todos" is selected without loading it again.
        const QSignalBlocker bloqueio(opcTodos);
        opcTodos->SetChecked(true);
    }
    PosicionaTotal();
}

// Asks on every load while the stored code differs from "0211". Declining changes nothing and only
// tells which code the DARFs will carry.
void TfrmDarf::PerguntarCodigoReceita()
{
    if (FDarf.CodigoReceita() == QStringLiteral("0211"))
        return;
    if (PerguntarSimNao(QStringLiteral("O código da receita está diferente de 0211. Deseja "
                                       "alterá-lo para este código?"))) {
        FDarf.DefinirCodigoReceita(QStringLiteral("0211"));
        const ResultadoSimples r = FDarf.Salvar();
        if (!r)
            RegistrarLog(ORIGEM, QStringLiteral("CodigoReceita"), r.Erro());
        // The field must follow the new code, since the next GravarParametros copies the page into
        // FDarf and would otherwise bring the old code back.
        edReceita->setText(QStringLiteral("0211"));
    } else {
        MostrarAviso(QStringLiteral("Os DARF serão impressos com o código de receita ")
                     + edReceita->text());
    }
}

void TfrmDarf::SelecionarOpcao(TMOFlatRadioButton* opcao)
{
    if (opcao->Checked())
        return;
    opcao->SetChecked(true);   // fires its handler
}

void TfrmDarf::btnAtualizarClick()
{
    sFiltroExterno.clear();
    FormShow();
}

// Shows the sum remembered by Totaliza and zero on the other side; nothing is added up again. The
// mirror method opcRestituirClick does the same for refunds.
void TfrmDarf::opcPagarClick()
{
    lblTotalRestituir->setText(QStringLiteral("0,00"));
    lblTotalPagar->setText(fTotalPag);
    FGrupos->ExpandirGrupos();
    FiltraColuna(ColunaDarf::PAGAR);
}

void TfrmDarf::opcRestituirClick()
{
    lblTotalRestituir->setText(FTotalRest);
    lblTotalPagar->setText(QStringLiteral("0,00"));
    FGrupos->ExpandirGrupos();
    FiltraColuna(ColunaDarf::RESTITUIR);
}

// Takes a model column, like the proxy. In the grouped view all groups are opened afterwards so
// that the rows that passed can be seen.
void TfrmDarf::FiltraColuna(int coluna)
{
    FOrdenacao->DefinirColunaFiltro(coluna);
    if (Agrupado())
        grdContribuinte->expandAll();
}

// The formatted sums are kept besides being shown, because the filter options blank one label and
// later need its text again.
void TfrmDarf::Totaliza(const Valor& restituir, const Valor& pagar)
{
    fTotalPag = TCentralDarf::FormatarTotal(pagar);
    FTotalRest = TCentralDarf::FormatarTotal(restituir);
    lblTotalPagar->setText(fTotalPag);
    lblTotalRestituir->setText(FTotalRest);
}

// Translates a model column into the view's: grouped, the view has one extra column in front.
int TfrmDarf::ColunaGrade(int colunaModelo) const
{
    return Agrupado() ? TAgrupamentoContribuintes::ColunaDaOrigem(colunaModelo) : colunaModelo;
}

// Places each total under its column by hand, since the labels lie outside the grid. It is called
// after resizing, column changes, a change of view and loading; without the panel or a model there
// is nothing to align yet.
void TfrmDarf::PosicionaTotal()
{
    if (!pnlTotal || !grdContribuinte->model())
        return;
    QHeaderView* h = grdContribuinte->header();
    // Turns a position in the grid's header into one in the totals panel: the difference between
    // both left edges plus the grid's frame. sectionViewportPosition already takes horizontal
    // scrolling into account.
    const int base = grdContribuinte->geometry().left() - pnlTotal->geometry().left()
                     + grdContribuinte->frameWidth();
    const int xPagar = base + h->sectionViewportPosition(ColunaGrade(ColunaDarf::PAGAR));
    const int xRestituir = base + h->sectionViewportPosition(ColunaGrade(ColunaDarf::RESTITUIR));
    lblTotais->setGeometry(0, 2, 80, 20);
    lblTotalPagar->setGeometry(xPagar, 2, 99, 20);
    lblTotalRestituir->setGeometry(xRestituir, 2, 99, 20);
}

// Walks the view's columns and maps each back to the model's by subtracting the group column.
// Grouped, view column 0 gives -1, which has no entry in LARGURAS and gets its fixed 20 below;
// view column 3 uses the width of model column 2.
void TfrmDarf::AjustarColunas()
{
    const int d = Agrupado() ? 1 : 0;
    const int colunas = grdContribuinte->model()->columnCount();
    for (int c = 0; c < colunas; ++c) {
        const int origem = c - d;
        // Columns after DEBITO are only hidden; the model still holds them, and other methods read
        // its cells directly.
        grdContribuinte->setColumnHidden(c, origem > ColunaDarf::DEBITO);
        if (origem >= 0 && origem <= ColunaDarf::DEBITO)
            grdContribuinte->setColumnWidth(c, LARGURAS[origem]);
    }
    if (d)
        grdContribuinte->setColumnWidth(0, 20);
}

// The null test lets this be asked before the constructor has created the list.
bool TfrmDarf::Agrupado() const
{
    return FLista && FLista->Agrupado();
}

// The numbers returned are rows of FModelo, not of the view, so they can be passed to it directly;
// outputs built from them follow the order of the list.
QList<int> TfrmDarf::LinhasNaOrdem() const
{
    return FLista->LinhasEmOrdem();
}

QStringList TfrmDarf::CpfsVisiveis() const
{
    QStringList cpfs;
    for (int linha : LinhasNaOrdem())
        cpfs << FModelo->Texto(linha, ColunaDarf::CPF);
    return cpfs;
}

// A marked row whose CPF does not have eleven digits is left out without a message, so the result
// can be shorter than the marks on the screen.
QList<int> TfrmDarf::LinhasMarcadas() const
{
    QList<int> marcadas;
    for (int linha : LinhasNaOrdem()) {
        if (FModelo->Linha(linha).Marcado
            && CpfDeOnzeDigitos(FModelo->Texto(linha, ColunaDarf::CPF).trimmed()))
            marcadas << linha;
    }
    return marcadas;
}

int TfrmDarf::LinhaAtual() const
{
    return FLista->LinhaAtual();
}

// Gives an empty text both without a current row and for a row whose CPF is not complete; callers
// treat the two alike, as nothing selected.
QString TfrmDarf::CpfSelecionado() const
{
    const int linha = LinhaAtual();
    const QString cpf = linha < 0 ? QString() : FModelo->Texto(linha, ColunaDarf::CPF).trimmed();
    return CpfDeOnzeDigitos(cpf) ? cpf : QString();
}

bool TfrmDarf::PaginaDeDarf() const
{
    const int i = pgcDarf->currentIndex();
    return i == PAGINA_DARF || i == PAGINA_VENCIMENTOS;
}

// Marking switches on the outputs that work on marked rows. The two buttons that need one
// particular taxpayer go off either way, until a row is clicked.
void TfrmDarf::MarcarTodos(bool marcar)
{
    FLista->MarcarTodos(marcar);
    if (marcar) {
        btnImprimir->setEnabled(true);
        btnGerarPdf->setEnabled(true);
        btnPublicar->setEnabled(true);
        btnEnviarEmail->setEnabled(true);
    }
    btnVisualizar->setEnabled(false);
    btnDarfCodBarras->setEnabled(false);
}

void TfrmDarf::cbGruposClick()
{
    // Old marks are removed first, so picking a group replaces the selection instead of adding to
    // it.
    FModelo->MarcarTodos(false);
    FGrupos->ExpandirGrupos();
    const QString grupo = TCentralDarf::ObterGrupoNome(cbGrupos->currentText());
    bool algum = false;
    for (int i = 0; i < FModelo->Quantidade(); ++i) {
        if (FModelo->Texto(i, ColunaDarf::GRUPO) == grupo) {
            FModelo->Marcar(i, true);
            algum = true;
        }
    }
    // A group without rows leaves the buttons in the state they had, though the old marks are gone
    // by then.
    if (algum) {
        btnImprimir->setEnabled(true);
        btnGerarPdf->setEnabled(true);
        btnPublicar->setEnabled(true);
        btnEnviarEmail->setEnabled(true);
    }
}

// Switches the buttons for a single taxpayer, after a click or a change of marks. A row without a
// complete CPF leaves them as they were; on the reports page they are turned off and stay off.
void TfrmDarf::ClicarLinha()
{
    if (CpfSelecionado().isEmpty())
        return;
    btnVisualizar->setEnabled(false);
    btnAbrir->setEnabled(false);
    btnDarfCodBarras->setEnabled(false);
    if (PaginaDeDarf()) {
        btnVisualizar->setEnabled(true);
        btnAbrir->setEnabled(true);
        HabilitaDarfCodBarras();
    }
}

// The bar-coded DARF needs tax to pay: without a current row, or with text that is no number, the
// amount counts as zero and the button is off.
void TfrmDarf::HabilitaDarfCodBarras()
{
    const int linha = LinhaAtual();
    const QString pagar = linha < 0 ? QString() : FModelo->Texto(linha, ColunaDarf::PAGAR);
    btnDarfCodBarras->setEnabled(Valor::DeTextoBR(pagar).value_or(Valor()) > Valor());
}

// Stores the page being left, then sets the buttons for the new one. btnVisualizar stays off even
// on the DARF pages until a row is clicked, whereas the bar code button follows the current row at
// once.
void TfrmDarf::pgcDarfChange(int pagina)
{
    GravarParametros();
    btnImprimir->setEnabled(true);
    for (TMOFlatButton* b :
         {btnGerarPdf, btnPublicar, btnEnviarEmail, btnVisualizar, btnDarfCodBarras})
        b->setEnabled(false);
    if (pagina == PAGINA_DARF || pagina == PAGINA_VENCIMENTOS) {
        btnGerarPdf->setEnabled(true);
        btnPublicar->setEnabled(true);
        btnEnviarEmail->setEnabled(true);
        HabilitaDarfCodBarras();
    }
}

void TfrmDarf::edCopiasChange(int valor)
{
    if (valor >= 1)
        return;
    MostrarAviso(QStringLiteral("Número de Cópias não pode ser menor que 1."));
    // Setting 1 calls this method again through the signal; that call returns at the first test,
    // so the notice appears once.
    edCopias->setValue(1);
    edCopias->setFocus();
}

// The captions depend on the report: automatic debit for tax to pay, automatic credit for refunds.
// The cash balance keeps the last captions and only disables both boxes.
void TfrmDarf::OpcaoRelatorio()
{
    if (rbImpostoPagar->Checked()) {
        CBCOMDebitoAutomatico->SetCaption(
            QStringLiteral("Contribuintes que optaram por débito automático."));
        CBSEMDebitoAutomatico->SetCaption(
            QStringLiteral("Contribuintes que não optaram por débito automático."));
    } else if (rbImpostoRestituir->Checked()) {
        CBCOMDebitoAutomatico->SetCaption(
            QStringLiteral("Contribuintes que optaram por crédito automático."));
        CBSEMDebitoAutomatico->SetCaption(
            QStringLiteral("Contribuintes que não optaram por crédito automático."));
    }
    const bool filtros = !rbSaldoCaixa->Checked();
    CBCOMDebitoAutomatico->setEnabled(filtros);
    CBSEMDebitoAutomatico->setEnabled(filtros);
}

// The counterpart of AtualizarParametros. FormShow calls it only after the due dates were found
// complete, so the date texts are expected to parse in the format used here.
void TfrmDarf::CarregarParametros()
{
    edReceita->setText(FDarf.CodigoReceita());
    for (int k = 1; k <= TDarf::QUOTAS; ++k)
        edVcto[std::size_t(k - 1)]->setDate(
            QDate::fromString(FDarf.Vencimento(k), QStringLiteral("dd/MM/yyyy")));
    for (int k = 3; k <= TDarf::QUOTAS; ++k)
        edSelic[std::size_t(k - 3)]->setText(TaxaDaPagina(FDarf.Selic(k)));
    chkImprimirJuros->SetChecked(FDarf.ImprimeJuros() == QStringLiteral("S"));
    chkImprimirValorTotal->SetChecked(FDarf.ImprimeValorTotal() == QStringLiteral("S"));
    chkImprimirFolhaSolta->SetChecked(FDarf.ImprimeFolhaSolta() == QStringLiteral("S"));
    chkImprimirHP->SetChecked(FDarf.ImprimeHP() == QStringLiteral("S"));
}

// Changes FDarf in memory only; GravarParametros does the saving. An invalid date is stored as
// empty text, which VencimentosPreenchidos then reports, and a rate typed as "1" is kept as
// "1,00".
void TfrmDarf::AtualizarParametros()
{
    FDarf.DefinirCodigoReceita(edReceita->text().trimmed());
    for (int k = 1; k <= TDarf::QUOTAS; ++k) {
        const QDate d = edVcto[std::size_t(k - 1)]->date();
        FDarf.DefinirVencimento(k, d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                               : QString());
    }
    for (int k = 3; k <= TDarf::QUOTAS; ++k)
        FDarf.DefinirSelic(k, TaxaDaPagina(edSelic[std::size_t(k - 3)]->text()));
    FDarf.DefinirImprimeJuros(Simnao(chkImprimirJuros->Checked()));
    FDarf.DefinirImprimeValorTotal(Simnao(chkImprimirValorTotal->Checked()));
    FDarf.DefinirImprimeFolhaSolta(Simnao(chkImprimirFolhaSolta->Checked()));
    FDarf.DefinirImprimeHP(Simnao(chkImprimirHP->Checked()));
}

// A failed save is logged without a message and the caller goes on. The output still uses the
// values of the page, since FDarf was updated before the attempt.
void TfrmDarf::GravarParametros()
{
    // A page that was not filled from the stored row never overwrites it.
    if (!FParametrosLidos)
        return;
    AtualizarParametros();
    const ResultadoSimples r = FDarf.Salvar();
    if (!r)
        RegistrarLog(ORIGEM, QStringLiteral("Salvar"), r.Erro());
}

// Checks FDarf and not the date fields, so the page must have been copied by GravarParametros
// before.
bool TfrmDarf::VencimentosPreenchidos() const
{
    for (int k = 1; k <= TDarf::QUOTAS; ++k) {
        if (FDarf.Vencimento(k).trimmed().isEmpty())
            return false;
    }
    return true;
}

// Rebuilds the list for the e-mail window from the marked rows. Each entry is read by position, so
// CPF, tax to pay and e-mail address must keep this order.
void TfrmDarf::AtualizarListaCpfsSelecionados()
{
    FListaCPFsSelecionados.clear();
    FGrupos->ExpandirGrupos();
    for (int linha : LinhasMarcadas())
        FListaCPFsSelecionados << QStringList{FModelo->Texto(linha, ColunaDarf::CPF),
                                              FModelo->Texto(linha, ColunaDarf::PAGAR),
                                              FModelo->Texto(linha, ColunaDarf::EMAIL)};
}

void TfrmDarf::btnGerarPdfClick()
{
    GerarPdf(false);
}

// Serves both PDF and publishing; only the plain PDF is recorded as a print. The page is saved
// before the request is built, because TGeracaoPdfDarf takes dates, rates and code from FDarf.
void TfrmDarf::GerarPdf(bool publicar)
{
    if (!publicar)
        RegistrarImpressao(QStringLiteral("DARF"), false);
    GravarParametros();
    const QList<int> marcadas = LinhasMarcadas();
    if (marcadas.isEmpty()) {
        MostrarAviso(QStringLiteral("Selecione os contribuintes para a geração do DARF."));
        return;
    }
    TPedidoPdfDarf pedido;
    for (int linha : marcadas)
        pedido.FMarcados << TMarcadoDarf{FModelo->Texto(linha, ColunaDarf::CPF),
                                         FModelo->Texto(linha, ColunaDarf::NOME)};
    // A combo box without a selection gives -1; the lower limit turns that into 0, all quotas.
    pedido.FEscolha = static_cast<EEscolhaQuota>(std::max(0, cbxQuota->currentIndex()));
    pedido.FImprimeJuros = chkImprimirJuros->Checked();
    pedido.FImprimeTotal = chkImprimirValorTotal->Checked();
    pedido.FPublicar = publicar;
    pedido.FRodape = RodapeDarf(*FParametros, 1);
    TResultadoPdfDarf r;
    {
        // The inner block destroys the progress window before the messages below are shown.
        TFrmProgresso progresso(this);
        progresso.setWindowTitle(QStringLiteral("Aguarde"));
        progresso.show();
        r = TGeracaoPdfDarf::Gerar(pedido, FDarf, progresso);
    }
    // Errors are shown one by one and do not end the method by themselves. A stop text does: the
    // files are then not opened and neither the closing message nor the joined notices appear.
    for (const QString& erro : std::as_const(r.FErros))
        MostrarErro(erro);
    if (!r.FParada.isEmpty()) {
        MostrarInformacao(r.FParada);
        return;
    }
    if (!r.FAbrir.isEmpty())
        Dialogos().AbrirArquivo(r.FAbrir);
    if (!r.FMensagem.isEmpty())
        MostrarInformacao(r.FMensagem);
    if (!r.FAvisos.isEmpty())
        MostrarAviso(r.FAvisos.join(u'\n'));
}

void TfrmDarf::btnPublicarClick()
{
    GerarPdf(true);
}

// Opens the PDFs that already exist for the current taxpayer and generates none; when there are
// none, nothing opens.
void TfrmDarf::btnAbrirClick()
{
    const QString cpf = CpfSelecionado();
    if (cpf.isEmpty()) {
        MostrarErro(QStringLiteral("Necessário selecionar um contribuinte!"));
        return;
    }
    for (const QString& arquivo : TGeracaoPdfDarf::ArquivosExistentes(FDarf.Exercicio(), cpf))
        Dialogos().AbrirArquivo(arquivo);
}

// Prints DARFs of the marked rows on the first two tabs and a report of the whole list on the
// reports tab. The choice is made by the current tab.
void TfrmDarf::btnImprimirClick()
{
    GravarParametros();
    if (PaginaDeDarf()) {
        TPedidoImpressaoDarf pedido;
        for (int linha : LinhasMarcadas()) {
            // Compares the cell's text, not its value: rows showing exactly "0,00" are left out of
            // the request.
            if (FModelo->Texto(linha, ColunaDarf::PAGAR) != QStringLiteral("0,00"))
                pedido.FCpfs << FModelo->Texto(linha, ColunaDarf::CPF);
        }
        pedido.FEscolha = static_cast<EEscolhaQuota>(std::max(0, cbxQuota->currentIndex()));
        pedido.FImprimeJuros = chkImprimirJuros->Checked();
        pedido.FImprimeTotal = chkImprimirValorTotal->Checked();
        pedido.FCopias = edCopias->value();
        const QString recusa = TImpressaoDarf::Recusa(pedido, FDarf);
        if (!recusa.isEmpty()) {
            MostrarAviso(recusa);
            return;
        }
        // Disabled while the pages are prepared and printed, and enabled again before the results
        // are examined, so none of the returns below can leave it off.
        btnImprimir->setEnabled(false);
        QList<TConteudoDarf> conteudos;
        {
            TFrmProgresso progresso(this);
            progresso.setWindowTitle(QStringLiteral("Aguarde"));
            progresso.show();
            conteudos = TImpressaoDarf::Conteudos(pedido, FDarf, progresso);
        }
        // Starts as a plain false without error. With nothing to print it passes the error test,
        // and the test for empty contents then returns without a message; only after a real
        // attempt does false mean that no printer was found.
        Resultado<bool> impresso = false;
        if (!conteudos.isEmpty())
            impresso =
                TImpressaoDarf::Imprimir(conteudos, TEmissorDarf::LayoutDe(FDarf), pedido.FCopias);
        btnImprimir->setEnabled(true);
        if (!impresso) {
            MostrarErro(impresso.Erro());
            return;
        }
        if (conteudos.isEmpty())
            return;
        if (!impresso.Valor()) {
            MostrarAviso(QStringLiteral("Não há impressora padrão instalada neste computador."));
            return;
        }
        MostrarInformacao(QStringLiteral("Fim da impressão."));
        return;
    }

    TPedidoRelacaoDeclarantes pedido;
    pedido.FTipo = rbImpostoPagar->Checked()       ? ERelacaoDeclarantes::ImpostoPagar
                   : rbImpostoRestituir->Checked() ? ERelacaoDeclarantes::ImpostoRestituir
                                                   : ERelacaoDeclarantes::SaldoCaixa;
    pedido.FComAutomatico = CBCOMDebitoAutomatico->Checked();
    pedido.FSemAutomatico = CBSEMDebitoAutomatico->Checked();
    pedido.FHoje = AgoraLocal().date();
    // Reports take the rows of the list in their order, whether marked or not.
    for (int linha : LinhasNaOrdem())
        pedido.FLinhas << TCentralDarf::Linha(*FModelo, linha);
    // Only the two tax reports offer the graphic mode; the cash balance is printed without asking.
    if (pedido.FTipo != ERelacaoDeclarantes::SaldoCaixa)
        pedido.FGrafico = PerguntarSimNao(QStringLiteral("Você deseja imprimir em modo gráfico?"));
    const Resultado<TDestinoImpresso> r = TRelacaoDeclarantes::Imprimir(FDarf.Exercicio(), pedido);
    if (!r) {
        MostrarErro(r.Erro());
        return;
    }
    if (!r.Valor().ArquivoPdf.isEmpty())
        Dialogos().AbrirArquivo(r.Valor().ArquivoPdf);
    MostrarInformacao(QStringLiteral("Fim da impressão."));
}

// The button stays off while the window is open, so a second click cannot open another. The dates
// are checked after saving, because the check reads FDarf.
void TfrmDarf::btnDarfCodBarrasClick()
{
    if (CpfSelecionado().isEmpty())
        return;
    btnDarfCodBarras->setEnabled(false);
    GravarParametros();
    if (PaginaDeDarf()) {
        if (!VencimentosPreenchidos())
            MostrarAviso(QStringLiteral("Data de vencimento do DARF está em branco, preencha as "
                                        "informações de parâmetros antes da impressão dos "
                                        "DARFs."));
        else
            AbrirDarfCodBarras();
    }
    btnDarfCodBarras->setEnabled(true);
}

void TfrmDarf::AbrirDarfCodBarras()
{
    const int linha = LinhaAtual();
    const QString nome = linha < 0 ? QString() : FModelo->Texto(linha, ColunaDarf::NOME).trimmed();
    // The notice and the hourglass stay until SICALC gives its first answer (or the screen
    // closes before).
    TAguardeSicalc aviso(this);
    FAguardeSicalc = &aviso;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool aguardando = true;
    // Can run twice, at SICALC's answer and again after the window closes. The flag makes sure the
    // override cursor is restored exactly once for the one time it was set; a second restore could
    // remove a cursor set by someone else.
    const auto terminar = [&aviso, &aguardando] {
        if (!aguardando)
            return;
        aguardando = false;
        aviso.close();
        QApplication::restoreOverrideCursor();
    };
    aviso.show();
    // Lets the notice be painted before the next window is built.
    QCoreApplication::processEvents();
    TfrmDarfCodBarras tela(FDarf.Exercicio(), CpfSelecionado(), nome, FDarf.CodigoReceita(), this);
    connect(&tela, &TfrmDarfCodBarras::SicalcRespondeu, &aviso, terminar);
    Dialogos().ExibirJanela(&tela);
    // Covers the window being closed before any answer came; after an answer it does nothing.
    terminar();
}

void TfrmDarf::btnVisualizarClick()
{
    if (CpfSelecionado().isEmpty()) {
        MostrarInformacao(QStringLiteral("Selecione um contribuinte para controlar os DARFs."));
        return;
    }
    GravarParametros();
    TfrmDarfOutros tela(FDarf.Exercicio(), CpfSelecionado(), this);
    Dialogos().ExibirJanela(&tela);
}

// Works on the marked rows, and the list is built only after the page was saved. An empty
// selection is not stopped here: the window opens with an empty list. Quota, interest, total and
// footer are chosen as in GerarPdf, so the e-mailed DARF follows the same options.
void TfrmDarf::btnEnviarEmailClick()
{
    RegistrarEnvioEmail(QStringLiteral("Darf"));
    GravarParametros();
    AtualizarListaCpfsSelecionados();
    TOpcoesEmailDarf opcoes;
    opcoes.Escolha = static_cast<EEscolhaQuota>(std::max(0, cbxQuota->currentIndex()));
    opcoes.ImprimeJuros = chkImprimirJuros->Checked();
    opcoes.ImprimeTotal = chkImprimirValorTotal->Checked();
    opcoes.Rodape = RodapeDarf(*FParametros, 1);
    TfrmDarfEmail tela(FListaCPFsSelecionados, opcoes, FDarf, this);
    Dialogos().ExibirJanela(&tela);
}
