// The payment types screen: list page and editing page.

#include "TfrmTiposPagto.h"

#include <billing/acesso/TModeloGradeTexto.h>
#include <billing/pagamentos/TBancos.h>
#include <billing/pagamentos/TTiposPagtoDAO.h>

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatCheckBox.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <data/TParametros.h>
#include <platform/ServicoDialogos.h>

#include <QCompleter>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shared by the combos' first entry and by the bank code: CarregarBancos, LimpaCampos,
// cmbBancoExit and ValidaCamposObrigatorios look for this exact text among the bank names, so
// changing it here without the matching row in the bank list breaks the search for the "no bank"
// row.
const QString SELECIONAR = QStringLiteral("Selecionar");
const QString OBRIGATORIOS = QStringLiteral("Por favor, preencha os campos obrigatórios!");

// An empty cause gives the text alone, with no trailing line break; otherwise the cause goes on a
// second line of the message.
QString ComCausa(const QString& texto, const QString& causa)
{
    return causa.isEmpty() ? texto : texto + QLatin1Char('\n') + causa;
}

// The frame always gets a QGridLayout, and Campo casts the layout to that type without a check, so
// a panel meant for Campo has to come from here.
QFrame* Painel(const QString& nome, QWidget* pai)
{
    auto* p = new QFrame(pai);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::NoFrame);
    auto* g = new QGridLayout(p);
    g->setContentsMargins(0, 2, 0, 2);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(2);
    return p;
}

QLineEdit* Edit(const QString& nome, int maximo, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(maximo);
    return e;
}

// A label above its field, at (linha, coluna) of the panel's grid.
QLabel* Campo(QFrame* painel, const QString& rotulo, QWidget* campo, int linha, int coluna,
              int colunas = 1)
{
    // Each logical row takes two grid rows, the label on linha * 2 and the field just below it:
    // linha 0 uses grid rows 0 and 1, linha 1 uses 2 and 3. Widgets added to the grid by hand must
    // count in these doubled rows. The label is returned so that callers can change its text
    // later.
    auto* g = static_cast<QGridLayout*>(painel->layout());
    auto* l = new QLabel(rotulo, painel);
    l->setBuddy(campo);
    g->addWidget(l, linha * 2, coluna, 1, colunas);
    g->addWidget(campo, linha * 2 + 1, coluna, 1, colunas);
    return l;
}

}   // namespace

// The position in this list is data: Salvar puts the index in FPais and Alteracao selects the
// country by it, so inserting or reordering entries would make existing records point at another
// country. The code alone can't replace the index, because +590 appears three times. The leading
// spaces belong to the text that indexOf compares.
const QStringList& TfrmTiposPagto::Paises()
{
    static const QStringList paises = {
        QStringLiteral("  +55 BRASIL"),         QStringLiteral("  +51 PERU"),
        QStringLiteral("  +52 MEXICO"),         QStringLiteral("  +53 CUBA"),
        QStringLiteral("  +54 ARGENTINA"),      QStringLiteral("  +56 CHILE"),
        QStringLiteral("  +57 COLOMBIA"),       QStringLiteral("  +58 VENEZUELA"),
        QStringLiteral(" +509 HAITI"),          QStringLiteral(" +590 GUADALUPE"),
        QStringLiteral(" +590 SAO BARTOLOMEU"), QStringLiteral(" +590 SÃO MARTINHO"),
        QStringLiteral(" +591 BOLIVIA"),        QStringLiteral(" +592 GUIANA"),
        QStringLiteral(" +595 PARAGUAI"),       QStringLiteral(" +598 URUGUAI"),
        QStringLiteral("  +81 JAPAO"),          QStringLiteral("  +86 CHINA"),
        QStringLiteral("  +33 FRANÇA"),         QStringLiteral(" +351 PORTUGAL"),
        QStringLiteral("  +39 ITALIA"),         QStringLiteral("  +61 AUSTRALIA"),
        QStringLiteral("   +7 RUSSIA"),         QStringLiteral(" +972 ISRAEL"),
        QStringLiteral("   +1 ESTADOS UNIDOS")};
    return paises;
}

// Builds both pages once and connects the signals last. No payment types or banks are loaded here;
// that waits for FormShow, which runs on show.
TfrmTiposPagto::TfrmTiposPagto(const TExercicio& exercicio, QWidget* pai)
    : TfrmMOFormBase(pai), FExercicio(exercicio),
      uTTiposPagtoDao(std::make_unique<TTiposPagtoDAO>(exercicio))
{
    setObjectName(QStringLiteral("frmTiposPagto"));
    setWindowTitle(QStringLiteral("Tipos de Pagamentos"));
    // Without the Window flag the screen is laid out inside its parent instead of opening as a
    // separate top-level window.
    setWindowFlag(Qt::Window, false);

    // Only the office's municipality is taken from the parameters.
    TParametros parametros(FExercicio);
    const ResultadoSimples lidos =
        parametros.Carregar(QDir(FExercicio.Pasta()).filePath(QStringLiteral("Dados/Geral.xml")));
    // A failed read is logged and the screen still opens, since the municipality is no more than a
    // suggestion that LimpaCampos puts in the field of a new record.
    if (!lidos)
        RegistrarLog(QStringLiteral("unTiposPagtos"), QStringLiteral("FormCreate"),
                     QStringLiteral("Erro : ") + lidos.Erro());
    FMunicipioEscritorio = parametros.FEscritorio.FMunicipio;

    auto* barra = new QFrame(this);
    barra->setObjectName(QStringLiteral("pnlBotoes"));
    barra->setFixedHeight(46);
    // The buttons are all created on the same spot. HabilitaBotoes and DesabilitaBoteos then move
    // and show the set that fits the current page, so a button added here must be placed and
    // hidden in both.
    auto botao = [barra](const QString& legenda, const QString& nome) {
        auto* b = new TMOFlatButton(legenda, barra);
        b->setObjectName(nome);
        b->setGeometry(8, 8, 100, 30);
        return b;
    };
    BtnInserir = botao(QStringLiteral("&Inserir"), QStringLiteral("BtnInserir"));
    btnEditar = botao(QStringLiteral("&Editar"), QStringLiteral("btnEditar"));
    btnExcluir = botao(QStringLiteral("E&xcluir"), QStringLiteral("btnExcluir"));
    btnSalvar = botao(QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = botao(QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));

    pgcTiposPagto = new QStackedWidget(this);
    pgcTiposPagto->setObjectName(QStringLiteral("pgcTiposPagto"));

    // List page.
    tbshGrid = new QWidget(pgcTiposPagto);
    tbshGrid->setObjectName(QStringLiteral("tbshGrid"));
    lblTitulo = new QLabel(tbshGrid);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont fonte = lblTitulo->font();
    fonte.setPointSize(fonte.pointSize() + 3);
    fonte.setBold(true);
    lblTitulo->setFont(fonte);
    // Column 1 holds the code that Alteracao and btnExcluirClick read back from the current row,
    // so moving it means changing both. Column 0 is blank, and its width of 0 makes the loop below
    // hide it.
    FModelo =
        new TModeloGradeTexto({QString(), QStringLiteral("Código"), QStringLiteral("Apelido"),
                               QStringLiteral("Tipo de Pagamento")},
                              {0, 100, 300, 680}, this);
    grdTiposPagtos = new QTableView(tbshGrid);
    grdTiposPagtos->setObjectName(QStringLiteral("grdTiposPagtos"));
    grdTiposPagtos->setModel(FModelo);
    grdTiposPagtos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTiposPagtos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTiposPagtos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTiposPagtos->verticalHeader()->hide();
    for (int c = 0; c < FModelo->columnCount(); ++c) {
        grdTiposPagtos->setColumnWidth(c, FModelo->Largura(c));
        grdTiposPagtos->setColumnHidden(c, FModelo->Largura(c) == 0);
    }
    grdTiposPagtos->horizontalHeader()->setStretchLastSection(true);
    auto* lista = new QVBoxLayout(tbshGrid);
    lista->addWidget(lblTitulo);
    lista->addWidget(grdTiposPagtos, 1);

    // Editing page.
    tbshCRUD = new QWidget(pgcTiposPagto);
    tbshCRUD->setObjectName(QStringLiteral("tbshCRUD"));
    auto* corpo = new QWidget;
    cmbTipoPagamento = new TMOFlatComboBox(corpo);
    cmbTipoPagamento->setObjectName(QStringLiteral("cmbTipoPagamento"));
    // Entry order matters: the current index is compared with the TTiposPagto constants and saved
    // as FTipo. Index 0 stands for nothing chosen, and the code tests for it with <= 0 or > 0.
    cmbTipoPagamento->addItems({SELECIONAR, QStringLiteral("Pix"), QStringLiteral("Boleto"),
                                QStringLiteral("Cartão de Débito"),
                                QStringLiteral("Cartão de Crédito"), QStringLiteral("Dinheiro"),
                                QStringLiteral("Transf. Bancária"), QStringLiteral("Outros")});
    cmbTipoPagamento->setFixedWidth(220);

    pnlApelido = Painel(QStringLiteral("pnlApelido"), corpo);
    edtApelido = Edit(QStringLiteral("edtApelido"), 20, pnlApelido);
    edtApelido->setFixedWidth(220);
    Campo(pnlApelido, QStringLiteral("Apelido (*)"), edtApelido, 0, 0);
    // Column 1 is empty and takes the spare width, which keeps the fixed-width field at the left
    // edge.
    static_cast<QGridLayout*>(pnlApelido->layout())->setColumnStretch(1, 1);

    pnlPIX = Painel(QStringLiteral("pnlPIX"), corpo);
    cmbTipoChave = new TMOFlatComboBox(pnlPIX);
    cmbTipoChave->setObjectName(QStringLiteral("cmbTipoChave"));
    // As with the payment types, the index is compared with the TTiposPagto key constants and
    // saved as FTipoChave, so new kinds can't be slipped in between these.
    cmbTipoChave->addItems({SELECIONAR, QStringLiteral("Aleatória"), QStringLiteral("Celular"),
                            QStringLiteral("CPF/CNPJ"), QStringLiteral("E-mail")});
    cmbCodigoPais = new TMOFlatComboBox(pnlPIX);
    cmbCodigoPais->setObjectName(QStringLiteral("cmbCodigoPais"));
    cmbCodigoPais->setEditable(true);
    // Sizes the box for about 22 characters rather than for its longest entry, so the country
    // names don't decide the width of the panel.
    cmbCodigoPais->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbCodigoPais->setMinimumContentsLength(22);
    cmbCodigoPais->addItems(Paises());
    cmbCodigoPais->setCurrentIndex(0);
    edtChavePix = Edit(QStringLiteral("edtChavePix"), 50, pnlPIX);
    Campo(pnlPIX, QStringLiteral("Tipo de Chave (*)"), cmbTipoChave, 0, 0);
    lblCodigoPais = Campo(pnlPIX, QStringLiteral("Código País"), cmbCodigoPais, 0, 1);
    Campo(pnlPIX, QStringLiteral("Chave Pix (*)"), edtChavePix, 0, 2);
    static_cast<QGridLayout*>(pnlPIX->layout())->setColumnStretch(2, 1);

    pnlDadosBanco = Painel(QStringLiteral("pnlDadosBanco"), corpo);
    cmbTipoConta = new TMOFlatComboBox(pnlDadosBanco);
    cmbTipoConta->setObjectName(QStringLiteral("cmbTipoConta"));
    // The index is saved as FTipoConta, and ValidaCamposObrigatorios words its duplicate message
    // by it: 1 is a current account, 2 a savings account.
    cmbTipoConta->addItems(
        {SELECIONAR, QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")});
    edtConta = Edit(QStringLiteral("edtConta"), 10, pnlDadosBanco);
    edtDV = Edit(QStringLiteral("edtDV"), 2, pnlDadosBanco);
    edtDV->setFixedWidth(40);
    edtOperacao = Edit(QStringLiteral("edtOperacao"), 5, pnlDadosBanco);
    edtAgencia = Edit(QStringLiteral("edtAgencia"), 5, pnlDadosBanco);
    edtConta->setFixedWidth(120);
    edtOperacao->setFixedWidth(80);
    edtAgencia->setFixedWidth(80);
    chkSemAge = new TMOFlatCheckBox(QStringLiteral("Sem Agência"), pnlDadosBanco);
    chkSemAge->setObjectName(QStringLiteral("chkSemAge"));
    cmbBanco = new TMOFlatComboBox(pnlDadosBanco);
    cmbBanco->setObjectName(QStringLiteral("cmbBanco"));
    // Editable, so that a bank can be found by typing; this is also what makes lineEdit() exist
    // for the event filter further down. NoInsert keeps Enter from adding the typed text to
    // FBancos as a new row.
    cmbBanco->setEditable(true);
    cmbBanco->setInsertPolicy(QComboBox::NoInsert);
    cmbBanco->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbBanco->setMinimumContentsLength(40);
    // Three columns per bank: the code and name are shown, while the id stays hidden and is what
    // gets saved, because a code can belong to more than one bank.
    FBancos = new TModeloGradeTexto(
        {QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("id")}, {60, 300, 0},
        this);
    auto* visao = new QTableView(cmbBanco);
    visao->setObjectName(QStringLiteral("grdBancos"));
    // The model and the view are set before the column widths, because the table has no columns to
    // size or hide until it has its model.
    cmbBanco->setModel(FBancos);
    cmbBanco->setView(visao);
    cmbBanco->setModelColumn(BancoNome);
    visao->setSelectionBehavior(QAbstractItemView::SelectRows);
    visao->verticalHeader()->hide();
    visao->horizontalHeader()->hide();
    visao->setColumnWidth(BancoCodigo, 60);
    visao->setColumnWidth(BancoNome, 300);
    visao->setColumnHidden(BancoId, true);
    visao->setMinimumWidth(380);
    // Completes inside the edit box, ignoring case. The column starts as the name, and eventFilter
    // switches it to the code when the user begins with a digit.
    auto* completar = new QCompleter(FBancos, cmbBanco);
    completar->setCaseSensitivity(Qt::CaseInsensitive);
    completar->setCompletionMode(QCompleter::InlineCompletion);
    completar->setCompletionColumn(BancoNome);
    cmbBanco->setCompleter(completar);
    lblTipoConta = Campo(pnlDadosBanco, QStringLiteral("Tipo Conta"), cmbTipoConta, 0, 0);
    lblConta = Campo(pnlDadosBanco, QStringLiteral("Conta"), edtConta, 0, 1);
    Campo(pnlDadosBanco, QStringLiteral("DV"), edtDV, 0, 2);
    lblOperacao = Campo(pnlDadosBanco, QStringLiteral("Operação"), edtOperacao, 0, 3);
    lblAgencia = Campo(pnlDadosBanco, QStringLiteral("Agência"), edtAgencia, 0, 4);
    // Grid row 1 is the field row of linha 0, so the check box lines up with the agency field and
    // not with its label.
    static_cast<QGridLayout*>(pnlDadosBanco->layout())->addWidget(chkSemAge, 1, 5);
    chkSemAge->setMinimumWidth(120);
    lblBanco = Campo(pnlDadosBanco, QStringLiteral("Banco"), cmbBanco, 1, 0, 5);
    // Column 6 holds nothing and absorbs the spare width, so the bank fields stay together on the
    // left.
    static_cast<QGridLayout*>(pnlDadosBanco->layout())->setColumnStretch(6, 1);

    pnlResponsavel = Painel(QStringLiteral("pnlResponsavel"), corpo);
    edtDoctoResp = Edit(QStringLiteral("edtDoctoResp"), 14, pnlResponsavel);
    edtNomeResp = Edit(QStringLiteral("edtNomeResp"), 60, pnlResponsavel);
    edtMunicipio = Edit(QStringLiteral("edtMunicipio"), 30, pnlResponsavel);
    edtDoctoResp->setFixedWidth(200);
    edtMunicipio->setFixedWidth(240);
    lblDoctoResp = Campo(pnlResponsavel, QStringLiteral("CNPJ/CPF do Responsável da conta"),
                         edtDoctoResp, 0, 0);
    lblNomeResp =
        Campo(pnlResponsavel, QStringLiteral("Razão Social/Nome do Responsável da Conta"),
              edtNomeResp, 0, 1);
    lblMunicipio = Campo(pnlResponsavel, QStringLiteral("Município"), edtMunicipio, 0, 2);
    static_cast<QGridLayout*>(pnlResponsavel->layout())->setColumnStretch(1, 1);

    pnlObs = Painel(QStringLiteral("pnlObs"), corpo);
    edtObs = Edit(QStringLiteral("edtObs"), 255, pnlObs);
    lblObs = Campo(pnlObs,
                   QStringLiteral("Observação (*Essa informação não será apresentada na emissão "
                                  "de Recibos.)"),
                   edtObs, 0, 0);

    // The layout goes on corpo before setWidget, which QScrollArea needs in order to show and size
    // its content. corpo is created without a parent; setWidget makes the scroll area its owner.
    auto* pilha = new QVBoxLayout(corpo);
    pilha->addWidget(new QLabel(QStringLiteral("Tipo de Pagamento (*)"), corpo));
    pilha->addWidget(cmbTipoPagamento);
    for (QFrame* p : {pnlApelido, pnlPIX, pnlDadosBanco, pnlResponsavel, pnlObs})
        pilha->addWidget(p);
    pilha->addStretch(1);
    auto* rolagem = new QScrollArea(tbshCRUD);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setWidget(corpo);
    auto* edicao = new QVBoxLayout(tbshCRUD);
    edicao->setContentsMargins(0, 0, 0, 0);
    edicao->addWidget(rolagem);

    pgcTiposPagto->addWidget(tbshGrid);
    pgcTiposPagto->addWidget(tbshCRUD);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(barra);
    coluna->addWidget(pgcTiposPagto, 1);

    // These four fields accept typed digits but no other printable characters; the rule itself is
    // in eventFilter, which tells the fields apart by pointer.
    for (QLineEdit* e : {edtAgencia, edtConta, edtDoctoResp, edtOperacao})
        e->installEventFilter(this);
    edtChavePix->installEventFilter(this);
    cmbBanco->installEventFilter(this);
    // The filter goes on the inner line edit as well as on the combo, because eventFilter handles
    // keys and focus loss that arrive at either one.
    cmbBanco->lineEdit()->installEventFilter(this);

    // Connected after everything is built and filled: addItems on an empty combo already changes
    // the current index, and the handlers below use labels, panels and buttons that would not
    // exist yet.
    connect(BtnInserir, &QAbstractButton::clicked, this, [this] { BtnInserirClick(); });
    connect(btnEditar, &QAbstractButton::clicked, this, [this] { btnEditarClick(); });
    connect(btnExcluir, &QAbstractButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { btnCancelarClick(); });
    connect(grdTiposPagtos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            btnEditarClick();
    });
    connect(cmbTipoPagamento, &QComboBox::currentIndexChanged, this,
            [this] { cmbTipoPagamentoClick(); });
    connect(cmbTipoChave, &QComboBox::currentIndexChanged, this, [this] { cmbTipoChaveChange(); });
    connect(cmbCodigoPais, &QComboBox::editTextChanged, this, [this] { cmbTipoChaveChange(); });
    connect(chkSemAge, &TMOFlatCheckBox::clicked, this, [this] { chkSemAgeClick(); });
    // For a CPF/CNPJ key, emptying the responsible's document puts the key back in its place. The
    // setText raises textChanged again, but the field then has text, so the handler stops after
    // one round. eventFilter does the same copy when the key field loses focus.
    connect(edtDoctoResp, &QLineEdit::textChanged, this, [this] {
        if (cmbTipoChave->currentIndex() == TTiposPagto::CpfCnpj && !edtChavePix->text().isEmpty()
            && edtDoctoResp->text().isEmpty())
            edtDoctoResp->setText(edtChavePix->text());
    });

    HabilitaBotoes();
    pgcTiposPagto->setCurrentWidget(tbshGrid);
}

// Defaulted here, where TTiposPagtoDAO is a complete type, as a smart pointer needs to delete the
// object it owns.
TfrmTiposPagto::~TfrmTiposPagto() = default;

// Being on the editing page is what counts as pending; the fields are not compared with the stored
// record, so an untouched form answers true as well.
bool TfrmTiposPagto::TemAlteracoesPendentes() const
{
    return pgcTiposPagto->currentWidget() == tbshCRUD;
}

void TfrmTiposPagto::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    FormShow();
}

// Runs on each show event, not just the first. A failure to produce the bank file is logged and
// the loading goes on, so the payment types still appear.
void TfrmTiposPagto::FormShow()
{
    // The bank list follows bancos.txt: refreshed on every show.
    const ResultadoSimples r = uTTiposPagtoDao->GerarArquivoBancos();
    if (!r)
        RegistrarLog(QStringLiteral("unTiposPagtos"), QStringLiteral("FormShow"),
                     QStringLiteral("Erro : ") + r.Erro());
    CarregarBancos();
    MontaGrid();
}

// Reloads the bank rows while keeping what the box shows. The text is read before Definir replaces
// the rows, then searched by name. With no match the index becomes -1, which clears the edit box,
// so the text is written back by hand. An empty box turns into SELECIONAR. If the list can't be
// read, the error is logged and the box has no rows.
void TfrmTiposPagto::CarregarBancos()
{
    const QString texto = cmbBanco->currentText();
    TBancos bancos(FExercicio);
    const auto lista = bancos.Lista();
    QList<QStringList> linhas;
    if (lista)
        for (const TBanco& b : lista.Valor())
            linhas << QStringList{b.Codigo, b.Nome, QString::number(b.Id)};
    else
        RegistrarLog(QStringLiteral("unTiposPagtos"), QStringLiteral("Bancos"),
                     QStringLiteral("Erro : ") + lista.Erro());
    FBancos->Definir(linhas);
    const int linha = FBancos->Procurar(BancoNome, texto.isEmpty() ? SELECIONAR : texto);
    cmbBanco->setCurrentIndex(linha);
    if (linha < 0)
        cmbBanco->setEditText(texto.isEmpty() ? SELECIONAR : texto);
}

// Refills the grid, the count in the title and the list buttons together. When the query fails the
// user sees the cause and the grid is emptied, so iQtdContrib is 0 and editing and deleting are
// disabled.
void TfrmTiposPagto::MontaGrid()
{
    const auto dados = uTTiposPagtoDao->GetDadosTipoPagtos();
    QList<QStringList> linhas;
    if (dados) {
        for (const TTiposPagto& t : dados.Valor())
            linhas << QStringList{QString(), QString::number(t.FTipoPgId), t.FApelido,
                                  TTiposPagtoDAO::PegaTipo(t.FTipo)};
    } else {
        MostrarErro(ComCausa(QStringLiteral("Não foi possível carregar os tipos de pagamentos."),
                             dados.Erro()));
    }
    FModelo->Definir(linhas);
    // The first row becomes current so that Edit and Delete have a target. The index uses column 1
    // because column 0 is hidden.
    if (!linhas.isEmpty())
        grdTiposPagtos->setCurrentIndex(FModelo->index(0, 1));
    iQtdContrib = static_cast<int>(linhas.size());
    lblTitulo->setText(QStringLiteral("Cadastro de Tipos de Pagamentos (")
                       + QString::number(iQtdContrib) + QLatin1Char(')'));
    HabilitaBotoes();
}

// Puts the toolbar in its list state. It reads iQtdContrib, so that count has to be updated first,
// as MontaGrid does.
void TfrmTiposPagto::HabilitaBotoes()
{
    BtnInserir->move(8, 8);
    btnEditar->move(113, 8);
    btnExcluir->move(218, 8);
    BtnInserir->show();
    btnEditar->show();
    btnExcluir->show();
    btnSalvar->hide();
    btnCancelar->hide();
    btnEditar->setEnabled(iQtdContrib > 0);
    btnExcluir->setEnabled(iQtdContrib > 0);
}

// Puts the toolbar in its editing state. Save depends on the payment type selected at the moment
// of the call, so code that changes the type afterwards must set the button again, as
// cmbTipoPagamentoClick does.
void TfrmTiposPagto::DesabilitaBoteos()
{
    BtnInserir->hide();
    btnEditar->hide();
    btnExcluir->hide();
    btnSalvar->move(8, 8);
    btnCancelar->move(113, 8);
    btnSalvar->show();
    btnCancelar->show();
    btnSalvar->setEnabled(cmbTipoPagamento->currentIndex() > 0);
}

// Gives -1 when the grid has no current row; btnEditarClick tests for it before Alteracao uses the
// row.
int TfrmTiposPagto::LinhaAtual() const
{
    const QModelIndex i = grdTiposPagtos->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Prepares the form for a new record, where iCodigo 0 means not stored yet and idCodigoBCO 0 means
// no bank. The banks are loaded first because the search for the SELECIONAR row depends on them.
// The payment type is enabled again because Alteracao locks it.
void TfrmTiposPagto::LimpaCampos()
{
    CarregarBancos();
    cmbTipoPagamento->setEnabled(true);
    iCodigo = 0;
    for (QLineEdit* e : {edtApelido, edtDoctoResp, edtNomeResp, edtChavePix, edtObs, edtConta,
                         edtAgencia, edtOperacao, edtDV})
        e->clear();
    // Set by hand because cmbTipoChave may already be at index 0; setCurrentIndex then raises no
    // signal and cmbTipoChaveChange would not run.
    edtChavePix->setEnabled(false);
    const int selecionar = FBancos->Procurar(BancoNome, SELECIONAR);
    cmbBanco->setCurrentIndex(selecionar);
    // Writes the text even if the search above found no such row, in which case the index of -1
    // has just cleared the edit box.
    cmbBanco->setEditText(SELECIONAR);
    cmbTipoPagamento->setCurrentIndex(0);
    cmbTipoChave->setCurrentIndex(0);
    cmbTipoConta->setCurrentIndex(0);
    edtMunicipio->setText(FMunicipioEscritorio);
    chkSemAge->SetChecked(false);
    edtAgencia->setEnabled(true);
    idCodigoBCO = 0;
}

void TfrmTiposPagto::BtnInserirClick()
{
    DesabilitaBoteos();
    pgcTiposPagto->setCurrentWidget(tbshCRUD);
    LimpaCampos();
    // Called directly, since currentIndexChanged stays silent if the type was already at index 0.
    // It hides the field panels and disables Save until a type is picked.
    cmbTipoPagamentoClick();
    // 0 makes Salvar insert; btnEditarClick sets 1, which makes it update.
    iModo = 0;
    SetEstadoVisualizador(TEstadoVisualizador::evInsercao);
    cmbTipoPagamento->setFocus();
}

// Also reached by a double click on the grid, so it checks for an empty list and a missing row
// itself. When Alteracao refuses the record, the cancel path puts the page, buttons and state back
// to the list.
void TfrmTiposPagto::btnEditarClick()
{
    if (iQtdContrib == 0 || LinhaAtual() < 0)
        return;
    if (!Alteracao()) {
        btnCancelarClick();
        return;
    }
    iModo = 1;
    SetEstadoVisualizador(TEstadoVisualizador::evEdicao);
}

// Reads the record again by its code, so the form is filled from storage and not from the grid's
// texts. Both refusals come before any widget is touched, so a false result leaves the form as it
// was.
bool TfrmTiposPagto::Alteracao()
{
    const int codigo = FModelo->Texto(LinhaAtual(), 1).toInt();
    TTiposPagto t = uTTiposPagtoDao->GetRegistroPagto(codigo);
    bool numero = false;
    // FBanco carries the bank's id as text: "12" gives 12, blank gives 0 for no bank, and "abc"
    // fails to convert. numero also stays false for a blank, which is why the test below looks at
    // the blank case separately. FTipoPgId 0 counts as record not found.
    const int banco = t.FBanco.trimmed().isEmpty() ? 0 : t.FBanco.trimmed().toInt(&numero);
    if (t.FTipoPgId == 0 || (!t.FBanco.trimmed().isEmpty() && !numero))
        return false;
    DesabilitaBoteos();
    pgcTiposPagto->setCurrentWidget(tbshCRUD);
    CarregarBancos();
    iCodigo = t.FTipoPgId;
    edtApelido->setText(t.FApelido);
    edtDoctoResp->setText(t.FDoctoResp);
    edtNomeResp->setText(t.FNomeResp);
    edtChavePix->setText(t.FChavePix);
    edtObs->setText(t.FObservacao);
    edtConta->setText(t.FConta);
    edtAgencia->setText(t.FAgencia);
    edtOperacao->setText(t.FOperacao);
    edtDV->setText(t.FDvCC);
    edtMunicipio->setText(t.FMunicipio);
    // Clamping keeps a stored value outside the list from clearing the combo: with five key kinds,
    // -1 selects index 0 and 9 selects index 4.
    cmbTipoChave->setCurrentIndex(std::clamp(t.FTipoChave, 0, cmbTipoChave->count() - 1));
    cmbTipoConta->setCurrentIndex(std::clamp(t.FTipoConta, 0, cmbTipoConta->count() - 1));
    // FPais is -1 when the country text saved matched no entry of Paises; the code kept in
    // FCodigoPais is then shown as plain text.
    if (t.FPais >= 0 && t.FPais < cmbCodigoPais->count())
        cmbCodigoPais->setCurrentIndex(t.FPais);
    else if (!t.FCodigoPais.isEmpty())
        cmbCodigoPais->setEditText(t.FCodigoPais);
    // There is no stored flag for this: an empty agency is read as "Sem Agência", and the field is
    // disabled to match.
    chkSemAge->SetChecked(t.FAgencia.isEmpty());
    edtAgencia->setEnabled(!chkSemAge->Checked());
    // The kind of a stored payment type never changes.
    cmbTipoPagamento->setCurrentIndex(std::clamp(t.FTipo, 0, cmbTipoPagamento->count() - 1));
    cmbTipoPagamento->setEnabled(false);
    idCodigoBCO = banco;
    // Searched by id because two banks can share a code. If the id is not in the list, the box
    // keeps the text it had.
    const int linhaBanco = FBancos->Procurar(BancoId, QString::number(banco));
    if (linhaBanco >= 0)
        cmbBanco->setCurrentIndex(linhaBanco);
    // Set directly and not left to cmbTipoChaveChange, which doesn't run when the stored key kind
    // equals the one already selected.
    if (t.FTipoChave == TTiposPagto::Celular) {
        lblCodigoPais->setText(QStringLiteral("Codigo País(*)"));
        cmbCodigoPais->setEnabled(true);
    } else {
        lblCodigoPais->setText(QStringLiteral("Codigo País"));
        cmbCodigoPais->setEnabled(false);
    }
    edtChavePix->setEnabled(t.FTipoChave != TTiposPagto::SemChave);
    // Applies the panels and labels for the type even if the index did not change. It must come
    // after the key fields are set: for types other than Pix, ModificaLabel disables the country
    // box again. The last call then sets Save from the type now selected.
    cmbTipoPagamentoClick();
    DesabilitaBoteos();
    return true;
}

// marca is appended to the four bank labels, "(*)" for required or empty for optional; the other
// labels follow the selected type. The country label and box are reset for types other than Pix
// but left alone for Pix, where they depend on the key kind.
void TfrmTiposPagto::ModificaLabel(const QString& marca)
{
    lblTipoConta->setText(QStringLiteral("Tipo Conta") + marca);
    lblConta->setText(QStringLiteral("Conta") + marca);
    lblAgencia->setText(QStringLiteral("Agência") + marca);
    lblBanco->setText(QStringLiteral("Banco") + marca);
    const int tipo = cmbTipoPagamento->currentIndex();
    if (tipo == TTiposPagto::Pix) {
        lblMunicipio->setText(QStringLiteral("Município(*)"));
        lblNomeResp->setText(QStringLiteral("Razão Social/Nome do Responsável da Conta(*)"));
    } else {
        lblMunicipio->setText(QStringLiteral("Município"));
        lblNomeResp->setText(QStringLiteral("Razão Social/Nome do Responsável da Conta"));
        lblCodigoPais->setText(QStringLiteral("Código País"));
        cmbCodigoPais->setEnabled(false);
    }
    lblDoctoResp->setText(tipo == TTiposPagto::Pix || tipo == TTiposPagto::Transferencia
                              ? QStringLiteral("CNPJ/CPF do Responsável da conta (*)")
                              : QStringLiteral("CNPJ/CPF do Responsável da conta"));
    lblObs->setText(tipo == TTiposPagto::Outros
                        ? QStringLiteral("Observação (*Essa informação será apresentada na "
                                         "emissão de Recibos.)")
                        : QStringLiteral("Observação (*Essa informação não será apresentada na "
                                         "emissão de Recibos.)"));
}

// Decides which panels show for the selected type. Pix and bank transfer both show the bank and
// responsible panels, but the key panel belongs to Pix, and the bank labels get the required mark
// for a transfer. The marks are cleared first so that none remain from the previous type. The
// required marks here mirror the checks in ValidaCamposObrigatorios.
void TfrmTiposPagto::cmbTipoPagamentoClick()
{
    lblTipoConta->setText(QStringLiteral("Tipo Conta"));
    lblConta->setText(QStringLiteral("Conta"));
    lblOperacao->setText(QStringLiteral("Operação"));
    lblAgencia->setText(QStringLiteral("Agência"));
    lblBanco->setText(QStringLiteral("Banco"));
    ModificaLabel(QString());
    const int tipo = cmbTipoPagamento->currentIndex();
    if (tipo <= 0) {
        for (QFrame* p : {pnlApelido, pnlPIX, pnlDadosBanco, pnlResponsavel, pnlObs})
            p->hide();
        chkSemAge->SetChecked(false);
        btnSalvar->setEnabled(false);
        return;
    }
    pnlApelido->show();
    pnlObs->show();
    pnlPIX->setVisible(tipo == TTiposPagto::Pix);
    pnlDadosBanco->setVisible(tipo == TTiposPagto::Pix || tipo == TTiposPagto::Transferencia);
    pnlResponsavel->setVisible(tipo == TTiposPagto::Pix || tipo == TTiposPagto::Transferencia);
    if (tipo == TTiposPagto::Transferencia)
        ModificaLabel(QStringLiteral("(*)"));
    btnSalvar->setEnabled(true);
}

// The key can be typed once a kind is chosen, and the country matters for mobile keys, where
// ValidaCamposObrigatorios puts its code in front of the number.
void TfrmTiposPagto::cmbTipoChaveChange()
{
    const int chave = cmbTipoChave->currentIndex();
    edtChavePix->setEnabled(chave > 0);
    if (chave == TTiposPagto::Celular) {
        lblCodigoPais->setText(QStringLiteral("Código País(*)"));
        cmbCodigoPais->setEnabled(true);
    } else {
        lblCodigoPais->setText(QStringLiteral("Código País"));
        cmbCodigoPais->setEnabled(false);
    }
}

void TfrmTiposPagto::chkSemAgeClick()
{
    if (chkSemAge->Checked()) {
        // Cleared as well as disabled, because Salvar takes the agency from this field and
        // Alteracao reads an empty one as "Sem Agência".
        edtAgencia->clear();
        edtAgencia->setEnabled(false);
    } else {
        edtAgencia->setEnabled(true);
    }
}

// Turns the text in the bank box into idCodigoBCO, the value that Salvar writes. It runs when the
// box loses focus and again from btnSalvarClick. Whole numbers are matched against codes, other
// text against the full name without regard to case.
void TfrmTiposPagto::cmbBancoExit()
{
    const QString texto = cmbBanco->currentText().trimmed();
    bool inteiro = false;
    texto.toInt(&inteiro);
    int linha = -1;
    if (inteiro) {
        // Codes are compared as numbers, so typing 1 finds a bank whose code is written 001.
        for (int i = 0; i < FBancos->rowCount() && linha < 0; ++i)
            if (FBancos->Texto(i, BancoCodigo).toInt() == texto.toInt())
                linha = i;
    } else {
        for (int i = 0; i < FBancos->rowCount() && linha < 0; ++i)
            if (FBancos->Texto(i, BancoNome).compare(texto, Qt::CaseInsensitive) == 0)
                linha = i;
    }
    if (linha < 0) {
        // Nothing matched: back to "no bank".
        linha = FBancos->Procurar(BancoNome, SELECIONAR);
        // Without even a SELECIONAR row there is nothing to select; the id is still cleared so
        // that the bank chosen earlier is not saved by mistake.
        if (linha < 0) {
            idCodigoBCO = 0;
            return;
        }
    }
    // The first row with that code and name: two banks share one code.
    const QString codigo = FBancos->Texto(linha, BancoCodigo);
    const QString nome = FBancos->Texto(linha, BancoNome);
    for (int i = 0; i < FBancos->rowCount(); ++i)
        if (FBancos->Texto(i, BancoCodigo) == codigo && FBancos->Texto(i, BancoNome) == nome) {
            linha = i;
            break;
        }
    // The id comes from the row found, and the box then shows that row's name, so a code or a
    // differently cased name typed by the user is replaced by the name in the list.
    idCodigoBCO = FBancos->Texto(linha, BancoId).toInt();
    cmbBanco->setCurrentIndex(linha);
    cmbBanco->setEditText(nome);
}

// Takes the first word of the country text: "  +55 BRASIL" is trimmed to "+55 BRASIL" and gives
// "+55". A bare code typed by hand comes back as it is, and an empty box gives an empty string.
QString TfrmTiposPagto::CodigoPaisEscolhido() const
{
    const QString texto = cmbCodigoPais->currentText().trimmed();
    return texto.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

// Checks in stages: required fields together in one message, then duplicates, key format, document
// and account, stopping at the first refusal. True means that Salvar may write. A refusal or a
// failed query has already been shown to the user, so the caller just returns.
bool TfrmTiposPagto::ValidaCamposObrigatorios()
{
    // The trimmed texts go back into the fields because Salvar reads the fields again; trimming
    // local copies would still save the spaces.
    edtChavePix->setText(edtChavePix->text().trimmed());
    edtDoctoResp->setText(edtDoctoResp->text().trimmed());
    const int tipo = cmbTipoPagamento->currentIndex();
    const int chave = cmbTipoChave->currentIndex();
    auto recusar = [](const QString& texto, QWidget* foco) {
        MostrarInformacao(texto);
        if (foco)
            foco->setFocus();
        return false;
    };

    // Each empty required field is named, and the first one takes the focus.
    QStringList faltam;
    QWidget* primeiro = nullptr;
    // Collects the name of an empty field and remembers the first one as the focus target, so the
    // order of the calls below sets both the order in the message and where the cursor lands.
    auto exigir = [&](bool vazio, const QString& nome, QWidget* campo) {
        if (!vazio)
            return;
        faltam << nome;
        if (!primeiro)
            primeiro = campo;
    };
    exigir(cmbTipoPagamento->currentText().isEmpty(), QStringLiteral("Tipo de Pagamento"),
           cmbTipoPagamento);
    exigir(edtApelido->text().isEmpty(), QStringLiteral("Apelido"), edtApelido);
    if (tipo == TTiposPagto::Pix) {
        exigir(chave <= 0, QStringLiteral("Tipo da chave"), cmbTipoChave);
        exigir(edtChavePix->text().isEmpty(), QStringLiteral("Chave PIX"), edtChavePix);
        exigir(chave == TTiposPagto::Celular && cmbCodigoPais->currentText().isEmpty(),
               QStringLiteral("Código País"), cmbCodigoPais);
        exigir(edtDoctoResp->text().isEmpty(), QStringLiteral("CNPJ/CPF do Responsável"),
               edtDoctoResp);
        exigir(edtNomeResp->text().isEmpty(), QStringLiteral("Nome do Responsável"), edtNomeResp);
        exigir(edtMunicipio->text().isEmpty(), QStringLiteral("Município"), edtMunicipio);
    } else if (tipo == TTiposPagto::Transferencia) {
        const QString banco = cmbBanco->currentText();
        exigir(cmbTipoConta->currentIndex() <= 0, QStringLiteral("Tipo Conta"), cmbTipoConta);
        exigir(edtConta->text().isEmpty(), QStringLiteral("Conta"), edtConta);
        exigir(!chkSemAge->Checked() && edtAgencia->text().isEmpty(), QStringLiteral("Agência"),
               edtAgencia);
        // A bank needs an id as well as a visible name other than SELECIONAR; text that has not
        // been matched to a row does not count.
        exigir(idCodigoBCO == 0 || banco.isEmpty() || banco == SELECIONAR, QStringLiteral("Banco"),
               cmbBanco);
        exigir(edtDoctoResp->text().isEmpty(), QStringLiteral("CNPJ/CPF do Responsável"),
               edtDoctoResp);
    }
    if (!faltam.isEmpty())
        return recusar(OBRIGATORIOS + QStringLiteral("\nFalta preencher: ")
                           + faltam.join(QStringLiteral(", ")) + QLatin1Char('.'),
                       primeiro);

    // A check that cannot run refuses the save with its cause.
    auto livre = [&](const Resultado<bool>& r) {
        if (!r) {
            MostrarErro(ComCausa(QStringLiteral("Erro ao salvar as informações."), r.Erro()));
            return std::optional<bool>();
        }
        return std::optional<bool>(r.Valor());
    };
    // The result has three outcomes: no value means the query failed and its error was shown,
    // false means the nickname is taken, true means it is free. Hence !apelido and !*apelido are
    // different tests. iCodigo goes along as 0 for a new record or as the code of the one being
    // edited.
    const auto apelido = livre(uTTiposPagtoDao->ValidaApelido(edtApelido->text(), iCodigo));
    if (!apelido)
        return false;
    if (!*apelido)
        return recusar(QStringLiteral("Apelido já Cadastrado(")
                           + uTTiposPagtoDao->InformacaoApelido(edtApelido->text(), iCodigo)
                           + QStringLiteral(") não será possível salvar!"),
                       edtApelido);

    const QString chavePix = edtChavePix->text();
    // Depends on the key field having text, not on the payment type. The duplicate query comes
    // before the format check, so a key that fails both is reported as a duplicate.
    if (!chavePix.isEmpty()) {
        const auto pix = livre(uTTiposPagtoDao->ValidaPix(chavePix, iCodigo, chave));
        if (!pix)
            return false;
        if (!*pix)
            return recusar(QStringLiteral("Chave pix já Cadastrada! para (")
                               + uTTiposPagtoDao->InformacaoPix(chavePix, iCodigo, chave)
                               + QStringLiteral(") não será possível salvar!"),
                           edtApelido);
        switch (chave) {
        case TTiposPagto::Aleatoria:
            if (!TTiposPagtoDAO::ValidarNumeroPIX(chavePix))
                return recusar(QStringLiteral("Chave pix aleatória inválida!"), edtChavePix);
            break;
        case TTiposPagto::Celular:
            // The number is checked with its country prefix: with "  +55 BRASIL" selected, the
            // validator receives "+55" followed by the typed digits. The key field itself keeps
            // the number without the prefix.
            if (!TTiposPagtoDAO::ValidarNumeroCelular(CodigoPaisEscolhido() + chavePix))
                return recusar(QStringLiteral("Chave pix celular inválida!"), edtChavePix);
            break;
        case TTiposPagto::CpfCnpj:
            if (!TTiposPagtoDAO::ValidarCPFCNPJ(chavePix))
                return recusar(QStringLiteral("Chave pix CPF/CNPJ inválida!"), cmbTipoChave);
            break;
        case TTiposPagto::Email:
            if (!TTiposPagtoDAO::ValidarEmail(chavePix.trimmed()))
                return recusar(QStringLiteral("Chave pix e-mail inválida!"), cmbTipoChave);
            break;
        default: break;
        }
    }

    // An empty document passes here; for Pix and transfers the required check above has already
    // refused it, and for the other types it is optional.
    if (!edtDoctoResp->text().isEmpty() && !TTiposPagtoDAO::ValidarCPFCNPJ(edtDoctoResp->text()))
        return recusar(QStringLiteral("CNPJ/CPF inválido!"), edtDoctoResp);

    // Account duplicates are looked up for transfers. For Pix the bank fields are visible but
    // optional, so an account typed there is not compared with other records.
    if (!edtConta->text().isEmpty() && tipo == TTiposPagto::Transferencia) {
        const int tipoConta = cmbTipoConta->currentIndex();
        const auto conta =
            livre(uTTiposPagtoDao->ValidaConta(tipoConta, edtConta->text(), iCodigo));
        if (!conta)
            return false;
        if (!*conta) {
            const QString nome = tipoConta == 1   ? QStringLiteral("Conta corrente ")
                                 : tipoConta == 2 ? QStringLiteral("Conta poupança ")
                                                  : QStringLiteral("Conta ");
            return recusar(
                nome + QStringLiteral("já cadastrada! para (")
                    + uTTiposPagtoDao->InformacaoConta(tipoConta, edtConta->text(), iCodigo)
                    + QStringLiteral(") não será possível salvar!"),
                edtConta);
        }
    }
    return true;
}

// Copies the form into a fresh TTiposPagto and hands it to the DAO, which inserts or updates
// according to iModo. It validates nothing itself, so ValidaCamposObrigatorios must have accepted
// the form first.
bool TfrmTiposPagto::Salvar()
{
    oTTiposPagtoNE = std::make_unique<TTiposPagto>();
    TTiposPagto& t = *oTTiposPagtoNE;
    t.FTipoPgId = iCodigo;
    t.FApelido = edtApelido->text();
    t.FDoctoResp = edtDoctoResp->text();
    t.FNomeResp = edtNomeResp->text();
    t.FChavePix = edtChavePix->text();
    t.FObservacao = edtObs->text();
    t.FConta = edtConta->text();
    t.FDvCC = edtDV->text();
    t.FAgencia = edtAgencia->text();
    t.FOperacao = edtOperacao->text();
    t.FMunicipio = edtMunicipio->text();
    // Saves the id resolved by cmbBancoExit or loaded by Alteracao, not the text in the box; 0 is
    // written when no bank was chosen.
    t.FBanco = QString::number(idCodigoBCO);
    t.FTipo = cmbTipoPagamento->currentIndex();
    t.FTipoChave = cmbTipoChave->currentIndex();
    t.FTipoConta = cmbTipoConta->currentIndex();
    // indexOf needs the exact entry, leading spaces included. Other text gives -1, and the code
    // saved in FCodigoPais is then what Alteracao shows again.
    t.FPais = static_cast<int>(Paises().indexOf(cmbCodigoPais->currentText()));
    t.FCodigoPais = CodigoPaisEscolhido();
    const ResultadoSimples r =
        iModo == 0 ? uTTiposPagtoDao->Inserir(t) : uTTiposPagtoDao->Alterar(t);
    if (!r)
        MostrarErro(ComCausa(QStringLiteral("Erro ao salvar as informações."), r.Erro()));
    return r.Ok();
}

// Runs in a fixed order: settle the bank, validate, write, then go back to the list. MontaGrid at
// the end shows the new data and also restores the list buttons, so HabilitaBotoes isn't called
// here.
void TfrmTiposPagto::btnSalvarClick()
{
    // The enabled state is Save's rule that a payment type must be selected; testing it here
    // applies the rule however the handler is called.
    if (!btnSalvar->isEnabled())
        return;
    // A bank typed just now counts as if the box had been left.
    if (cmbBanco->hasFocus() || cmbBanco->lineEdit()->hasFocus())
        cmbBancoExit();
    if (!ValidaCamposObrigatorios())
        return;
    // A failed write keeps the editing page with what was typed.
    if (!Salvar())
        return;
    oTTiposPagtoNE.reset();
    MostrarInformacao(QStringLiteral("Informações salvas com sucesso!"));
    pgcTiposPagto->setCurrentWidget(tbshGrid);
    SetEstadoVisualizador(TEstadoVisualizador::evNone);
    MontaGrid();
}

// Leaves the editing page without writing or asking. The typed texts stay in the hidden fields
// until the next insert or edit sets them.
void TfrmTiposPagto::btnCancelarClick()
{
    HabilitaBotoes();
    oTTiposPagtoNE.reset();
    pgcTiposPagto->setCurrentWidget(tbshGrid);
    SetEstadoVisualizador(TEstadoVisualizador::evNone);
}

// The record is loaded after the user confirms, because the refusal message needs its type and
// nickname and Excluir takes the whole object. The grid is reloaded after a successful deletion;
// on the other paths it is left as it is.
void TfrmTiposPagto::btnExcluirClick()
{
    const QString codigo = FModelo->Texto(LinhaAtual(), 1);
    if (codigo.isEmpty())
        return;
    if (!PerguntarSimNao(QStringLiteral("Deseja excluir este tipo de Pagamento?")))
        return;
    const TTiposPagto t = uTTiposPagtoDao->GetRegistroPagto(codigo.toInt());
    const Resultado<bool> livre = uTTiposPagtoDao->ValidarExclusao(codigo.toInt());
    // Two separate questions: whether the query ran at all, and then, through Valor(), whether the
    // payment type is free to be deleted. False means that settlement records still refer to it.
    if (!livre) {
        MostrarErro(ComCausa(QStringLiteral("Erro ao excluir o registro."), livre.Erro()));
        return;
    }
    if (!livre.Valor()) {
        MostrarInformacao(QStringLiteral("Tipo de Pagamento Codigo \"") + codigo
                          + QStringLiteral(" - (") + TTiposPagtoDAO::PegaTipo(t.FTipo)
                          + QStringLiteral(") ") + t.FApelido
                          + QStringLiteral("\"\nnão poderá ser excluído, existe(m) registro(s) "
                                           "de baixa\nvinculado ao mesmo."));
        return;
    }
    const ResultadoSimples r = uTTiposPagtoDao->Excluir(t);
    if (!r) {
        MostrarErro(ComCausa(QStringLiteral("Erro ao excluir o registro."), r.Erro()));
        return;
    }
    MostrarInformacao(QStringLiteral("Exclusão realizada com sucesso!"));
    MontaGrid();
}

// Handles key presses and focus loss for the fields registered in the constructor. Returning true
// swallows the key; everything else goes on to the base class and then to the widget.
bool TfrmTiposPagto::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Backspace, Tab and most Ctrl combinations carry empty or non-printable text, so they are
        // not treated as characters and pass through.
        const bool caractere = !t.isEmpty() && t.at(0).isPrint();
        if ((objeto == edtAgencia || objeto == edtConta || objeto == edtDoctoResp
             || objeto == edtOperacao)
            && caractere && !t.at(0).isDigit())
            return true;   // digits and Backspace only
        if ((objeto == cmbBanco || objeto == cmbBanco->lineEdit()) && caractere) {
            const QChar c = t.at(0);
            // Accented letters and punctuation fall outside these ranges and leave the search
            // column as it was.
            if (c.isDigit() || (c.toLatin1() >= 'A' && c.toLatin1() <= 'Z')
                || (c.toLatin1() >= 'a' && c.toLatin1() <= 'z')) {
                // A digit searches by code, a letter by name.
                if (cmbBanco->lineEdit()->text().isEmpty()
                    || cmbBanco->lineEdit()->selectedText() == cmbBanco->lineEdit()->text())
                    FBuscaPorCodigo = c.isDigit();
                // The choice between code and name is made when the box is empty or fully
                // selected, that is, when a new search starts. Typing "B3" therefore keeps
                // searching names at the 3. The column is set before the key reaches the line
                // edit, so the completion it triggers already uses the right one.
                cmbBanco->completer()->setCompletionColumn(FBuscaPorCodigo ? BancoCodigo
                                                                           : BancoNome);
            }
        }
    } else if (e->type() == QEvent::FocusOut) {
        // Leaving the key field with a CPF/CNPJ key fills an empty responsible document, which
        // saves typing the same number twice; a document already entered is not overwritten.
        if (objeto == edtChavePix && cmbTipoChave->currentIndex() == TTiposPagto::CpfCnpj
            && !edtChavePix->text().isEmpty() && edtDoctoResp->text().isEmpty())
            edtDoctoResp->setText(edtChavePix->text());
        if (objeto == cmbBanco->lineEdit() || objeto == cmbBanco) {
            auto* f = static_cast<QFocusEvent*>(e);
            // Opening the drop-down list also takes the focus, with PopupFocusReason. Resolving
            // the bank at that point would replace half-typed text with a match or with SELECIONAR
            // while the user is still choosing.
            if (f->reason() != Qt::PopupFocusReason)
                cmbBancoExit();
        }
    }
    return TfrmMOFormBase::eventFilter(objeto, e);
}
