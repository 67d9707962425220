/*
 * Runs the taxpayer registry screen: a details form above a grid that can be filtered to one year,
 * grouped, searched, marked, exported and printed. The constructor only builds and connects the
 * widgets; the first showEvent loads the data. Rows flow from the registry into FModelo, through
 * the sorter FOrdenacao and on to the flat or grouped grid, while the record on display lives in
 * FContribuinte and is read by CPF. An enabled btnSalvar is the sign of an edit in progress, and
 * sOperacao tells an insert from a change. A reload always flattens the grid, so callers remember
 * the grouping first and restore it afterwards.
 */
#include "TfrmEmails.h"

#include "TAgrupamentoTela.h"
#include "TFrmMOAtrelarGrupo.h"
#include "TFrmMOAtrelarTabPreco.h"
#include "TfrmDefineExportacao.h"
#include "TfrmGrupo.h"

#include "../IServicosTabelaPrecos.h"
#include "../TAgrupamentoContribuintes.h"
#include "../TAtualizacaoCadastro.h"
#include "../TContribuinte.h"
#include "../TExportacaoCadastro.h"
#include "../TGrupo.h"
#include "../TModeloGradeContribuintes.h"

#include <common/Conversoes.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/RotinasTexto.h>
#include <controls/NotificacaoEvento.h>

#include <controls/VariantePrograma.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOButton.h>
#include <controls/telas/TMODateEdit.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <controls/telas/TfrmMsgLogarSincr.h>

#include <data/TParametros.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <platform/ServicoDialogos.h>

#include <reports/ExportacaoPlanilhas.h>
#include <reports/telas/ImpressaoRelatorios.h>

#include <QAction>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Both numbers are columns of the flat model. The grouped view puts a node column in front, so
// there the same data sits one further right: column 6 becomes 7 and column 29 becomes 30.
constexpr int kColGrupo = 6;
constexpr int kColTabela = 29;

// The registry grid sorted ignoring case; in the year base only the taxpayers whose declaration
// of the year exists pass.
class TOrdenacaoCadastro : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // The filter's answers are cached by the proxy, so changing the flag alone would leave the old
    // rows on screen. invalidateFilter makes it ask filterAcceptsRow again for the rows already
    // loaded.
    void DefinirAnoAtual(bool anoAtual)
    {
        FAnoAtual = anoAtual;
        invalidateFilter();
    }

protected:
    // Accepts every row while the whole base is shown. In the year base the answer comes from a
    // role of the source row, read at column 0, so the model has to carry that role there for each
    // taxpayer.
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override
    {
        if (!FAnoAtual)
            return true;
        return sourceModel()
            ->index(linha, 0, pai)
            .data(TModeloGradeContribuintes::PapelComDeclaracao)
            .toBool();
    }

private:
    bool FAnoAtual = false;
};

TMOButton* Botao(const QString& legenda, const QString& nome, QWidget* pai)
{
    auto* b = new TMOButton(pai);
    b->SetCaption(legenda);
    b->setObjectName(nome);
    b->setFixedSize(102, 30);
    return b;
}

void Habilitar(TMOButton* b, bool habilitar)
{
    b->SetEnabled(habilitar);
}

QLabel* Rotulo(const QString& texto, QWidget* pai)
{
    return new QLabel(texto, pai);
}

}   // namespace

// Creates the form empty and leaves the loading to showEvent. The widgets belong to their Qt
// parents, but FContribuinte is a plain object without one and is deleted in the destructor.
TfrmEmails::TfrmEmails(const TExercicio& exercicio, QWidget* pai)
    : TfrmMOFormBase(pai), FExercicio(exercicio), FContribuinte(new TContribuinte(exercicio))
{
    setWindowTitle(QStringLiteral("Dados dos Contribuintes"));
    setObjectName(QStringLiteral("frmEmails"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    raiz->addWidget(pgcPrincipal);
    auto* pagina = new QWidget(pgcPrincipal);
    pagina->setObjectName(QStringLiteral("tabContribuinte"));
    pgcPrincipal->addTab(pagina, QStringLiteral("Contribuinte"));
    auto* layout = new QVBoxLayout(pagina);

    auto* barra = new QHBoxLayout;
    btnInserir = Botao(QStringLiteral("&Inserir"), QStringLiteral("btnInserir"), pagina);
    btnEditar = Botao(QStringLiteral("&Editar"), QStringLiteral("btnEditar"), pagina);
    btnAtribuirGrupo =
        Botao(QStringLiteral("Atribuir &Grupo"), QStringLiteral("btnAtribuirGrupo"), pagina);
    btnAtribuirTabPreco = Botao(QStringLiteral("&Atribuir Tab. Preço "),
                                QStringLiteral("btnAtribuirTabPreco"), pagina);
    btnSalvar = Botao(QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"), pagina);
    btnCancelar = Botao(QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"), pagina);
    btnIntegrarPortal =
        Botao(QStringLiteral("&Integrar portal"), QStringLiteral("btnIntegrarPortal"), pagina);
    for (auto* b : {btnInserir, btnEditar, btnAtribuirGrupo, btnAtribuirTabPreco, btnSalvar,
                    btnCancelar, btnIntegrarPortal})
        barra->addWidget(b);
    // This button needs no ticked row to be enabled: AtribuirGrupo itself answers an empty
    // selection with a message. The price table button, by contrast, follows the ticks.
    Habilitar(btnAtribuirGrupo, true);
    barra->addStretch(1);
    btnMaisAcoes = new QToolButton(pagina);
    btnMaisAcoes->setObjectName(QStringLiteral("btnMaisAcoes"));
    btnMaisAcoes->setText(QStringLiteral("Mais Ações"));
    btnMaisAcoes->setPopupMode(QToolButton::InstantPopup);
    btnMaisAcoes->setFixedSize(102, 30);
    ppmMaisAcoes = new QMenu(btnMaisAcoes);
    ppmMaisAcoes->setObjectName(QStringLiteral("ppmMaisAcoes"));
    actExportar = ppmMaisAcoes->addAction(QStringLiteral("Exportar"));
    ppmMaisAcoes->addSeparator();
    actImprimirPDF = ppmMaisAcoes->addAction(QStringLiteral("Imprimir PDF"));
    ppmMaisAcoes->addSeparator();
    actAtualizar = ppmMaisAcoes->addAction(QStringLiteral("Atualizar"));
    ppmMaisAcoes->addSeparator();
    acIntegracaoPortal = ppmMaisAcoes->addAction(QStringLiteral("Integração Portal"));
    actExportar->setObjectName(QStringLiteral("actExportar"));
    actImprimirPDF->setObjectName(QStringLiteral("actImprimirPDF"));
    actAtualizar->setObjectName(QStringLiteral("actAtualizar"));
    acIntegracaoPortal->setObjectName(QStringLiteral("acIntegracaoPortal"));
    btnMaisAcoes->setMenu(ppmMaisAcoes);
    barra->addWidget(btnMaisAcoes);
    connect(actExportar, &QAction::triggered, this, [this] { actExportarExecute(); });
    connect(actImprimirPDF, &QAction::triggered, this, [this] { actImprimirPDFExecute(); });
    connect(actAtualizar, &QAction::triggered, this, [this] { actAtualizarExecute(); });
    connect(acIntegracaoPortal, &QAction::triggered, this,
            [this] { SincronizarIDPortal1Click(); });
    layout->addLayout(barra);

    auto* dados = new QGridLayout;
    edCPF = new QLineEdit(pagina);
    edCPF->setObjectName(QStringLiteral("edCPF"));
    edCPF->setMaxLength(11);
    // Only digits pass, up to eleven of them, so a CPF is typed without dots or hyphen. The
    // validator also lets the field be empty; whether that is acceptable is decided on saving.
    edCPF->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edCPF));
    edContribuinte = new QLineEdit(pagina);
    edContribuinte->setObjectName(QStringLiteral("edContribuinte"));
    cbxGrupo = new TMOFlatComboBox(pagina);
    cbxGrupo->setObjectName(QStringLiteral("cbxGrupo"));
    // Takes a whole date typed with its slashes; the calendar stays for those who pick.
    edDataNasc = new TMODateEdit(pagina);
    edDataNasc->setObjectName(QStringLiteral("edDataNasc"));
    edDataNasc->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The earliest date doubles as the mark for a missing birth date: PreencherCampos sets
    // 31/12/1899 when the stored text is no date. A later minimum would make the editor move that
    // mark to another day.
    edDataNasc->setMinimumDate(QDate(1899, 12, 31));
    edDataNasc->setCalendarPopup(true);
    edTelefone = new QLineEdit(pagina);
    edTelefone->setObjectName(QStringLiteral("edTelefone"));
    // In a Qt mask 9 demands a digit and 0 merely allows one. While one of the eight demanded
    // digits is missing the input is not acceptable, and the line edit then does not emit
    // editingFinished.
    edTelefone->setInputMask(QStringLiteral("(00) 99999999;_"));
    edCelular = new QLineEdit(pagina);
    edCelular->setObjectName(QStringLiteral("edCelular"));
    if (Programa2019()) {
        // The 2019 program's field: only digits, parentheses, the hyphen and the blank pass.
        edCelular->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9() \\-]*")), edCelular));
    } else {
        edCelular->setInputMask(QStringLiteral("(00) 999999999;_"));
    }
    edEmail = new QLineEdit(pagina);
    edEmail->setObjectName(QStringLiteral("edEmail"));
    cbxTabelaPreco = new TMOFlatComboBox(pagina);
    cbxTabelaPreco->setObjectName(QStringLiteral("cbxTabelaPreco"));
    // The entry without a table is there from the start because CarregaTabelaPrecos leaves the
    // combo untouched when the year has no tables, and other methods select index 0.
    cbxTabelaPreco->addItem(TValidacaoContribuinte::SEM_TABELA);
    cbxTabelaPreco->setPlaceholderText(TValidacaoContribuinte::SEM_TABELA);
    edObservacao = new QLineEdit(pagina);
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    edLoginPortal = new QLineEdit(pagina);
    edLoginPortal->setObjectName(QStringLiteral("edLoginPortal"));
    dados->addWidget(Rotulo(QStringLiteral("CPF"), pagina), 0, 0);
    dados->addWidget(Rotulo(QStringLiteral("Contribuinte"), pagina), 0, 1, 1, 3);
    dados->addWidget(Rotulo(QStringLiteral("Grupo"), pagina), 0, 4);
    dados->addWidget(edCPF, 1, 0);
    dados->addWidget(edContribuinte, 1, 1, 1, 3);
    dados->addWidget(cbxGrupo, 1, 4);
    dados->addWidget(Rotulo(QStringLiteral("Data Nascimento"), pagina), 2, 0);
    dados->addWidget(Rotulo(QStringLiteral("Telefone"), pagina), 2, 1);
    dados->addWidget(Rotulo(QStringLiteral("Celular"), pagina), 2, 2);
    dados->addWidget(Rotulo(QStringLiteral("Conta de e-mail"), pagina), 2, 3);
    dados->addWidget(Rotulo(QStringLiteral("Tabela de Preços"), pagina), 2, 4);
    dados->addWidget(edDataNasc, 3, 0);
    dados->addWidget(edTelefone, 3, 1);
    dados->addWidget(edCelular, 3, 2);
    dados->addWidget(edEmail, 3, 3);
    dados->addWidget(cbxTabelaPreco, 3, 4);
    dados->addWidget(Rotulo(QStringLiteral("Observações (Máximo 255 caracteres)"), pagina), 4, 0,
                     1, 4);
    dados->addWidget(edObservacao, 5, 0, 1, 4);
    lblTitulo = Rotulo(QStringLiteral("Contribuintes ( 0 )"), pagina);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    edtPesquisa = new QLineEdit(pagina);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    cbxFiltroGrupos = new TMOFlatComboBox(pagina);
    cbxFiltroGrupos->setObjectName(QStringLiteral("cbxFiltroGrupos"));
    // The order matters: index 0 is the flat list, which showEvent selects, and index 1 the
    // grouped one.
    cbxFiltroGrupos->addItems(
        {QStringLiteral("Mostrar Contribuintes"), QStringLiteral("Mostrar Grupos")});
    dados->addWidget(lblTitulo, 6, 0);
    dados->addWidget(edtPesquisa, 6, 1, 1, 3);
    dados->addWidget(cbxFiltroGrupos, 6, 4);
    auto* base = new QHBoxLayout;
    rbTodos = new QRadioButton(QStringLiteral("Todos"), pagina);
    rbTodos->setObjectName(QStringLiteral("rbTodos"));
    // The caption is left out here because it depends on the year; showEvent writes it.
    rbAnoBase = new QRadioButton(pagina);
    rbAnoBase->setObjectName(QStringLiteral("rbAnoBase"));
    base->addWidget(rbTodos);
    base->addWidget(rbAnoBase);
    base->addStretch(1);
    dados->addLayout(base, 7, 0, 1, 4);
    dados->addWidget(Rotulo(QStringLiteral("Login Portal"), pagina), 4, 4);
    dados->addWidget(edLoginPortal, 5, 4);
    dados->setColumnStretch(3, 1);
    layout->addLayout(dados);

    FModelo = new TModeloGradeContribuintes(this);
    FOrdenacao = new TOrdenacaoCadastro(this);
    // The grid reads through the sorter and never from FModelo directly while flat. A row number
    // of the grid is therefore not a row number of the model; Marcartodos1Click shows the
    // translation with mapToSource.
    FOrdenacao->setSourceModel(FModelo);
    FOrdenacao->setSortCaseSensitivity(Qt::CaseInsensitive);
    FAgrupamento = new TAgrupamentoContribuintes(this);
    grdContribuinte = new QTreeView(pagina);
    grdContribuinte->setObjectName(QStringLiteral("grdContribuinte"));
    grdContribuinte->setModel(FOrdenacao);
    grdContribuinte->setRootIsDecorated(false);
    grdContribuinte->setUniformRowHeights(true);
    grdContribuinte->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContribuinte->setSelectionMode(QAbstractItemView::SingleSelection);
    grdContribuinte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContribuinte->setSortingEnabled(true);
    grdContribuinte->header()->setSortIndicatorShown(true);
    grdContribuinte->header()->setStretchLastSection(true);   // column 29, the last shown
    grdContribuinte->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(grdContribuinte, 1);
    // Ungrouping makes the flat list's column 1 current.
    FGrupos = new TAgrupamentoTela(grdContribuinte, FOrdenacao, FAgrupamento, cbxFiltroGrupos,
                                   kColGrupo, 1, this);
    // The 2019 program's group and ungroup buttons above the grid.
    if (Programa2019())
        layout->insertWidget(layout->indexOf(grdContribuinte),
                            FGrupos->BotoesAgrupamento(grdContribuinte->parentWidget(), true));
    // The name column is taken as the one right after the CPF column. Pesquisar relies on the same
    // neighbourhood, so moving either column in the model affects both.
    FGrupos->FColunaNome = [this] { return FModelo->ColunaCpf() + 1; };
    FGrupos->FAjustarColunas = [this] { AjustarColunas(); };
    // Going back to the flat view reloads the registry in the base last chosen, so the year filter
    // survives ungrouping.
    FGrupos->FVoltarPlano = [this] { AtualizaGrid(FAnoAtual); };

    popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("popup"));
    acMarcarTodos = popup->addAction(QStringLiteral("Marcar todos"));
    acDesmarcarTodos = popup->addAction(QStringLiteral("Desmarcar todos"));
    acMarcarTodos->setObjectName(QStringLiteral("acMarcarTodos"));
    acDesmarcarTodos->setObjectName(QStringLiteral("acDesmarcarTodos"));
    popup->addSeparator();
    FGrupos->AdicionarAcoes(popup);
    acAgrupar = FGrupos->AcaoAgrupar();
    acExpandir = FGrupos->AcaoExpandir();
    acContrair = FGrupos->AcaoContrair();
    acDesagrupar = FGrupos->AcaoDesagrupar();
    connect(acMarcarTodos, &QAction::triggered, this, [this] { Marcartodos1Click(true); });
    connect(acDesmarcarTodos, &QAction::triggered, this, [this] { Marcartodos1Click(false); });
    connect(rbTodos, &QRadioButton::clicked, this, [this] { EscolherBase(false); });
    connect(rbAnoBase, &QRadioButton::clicked, this, [this] { EscolherBase(true); });
    connect(grdContribuinte, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        popup->popup(grdContribuinte->viewport()->mapToGlobal(p));
    });

    // The groups form is a screen of its own used here as a page. Plain widget flags remove its
    // window nature before it is added to the tabs, and it receives the same exercise so that both
    // pages work on the same year.
    FfrmGrupo = new TfrmGrupo(FExercicio, pgcPrincipal);
    FfrmGrupo->setWindowFlags(Qt::Widget);
    pgcPrincipal->addTab(FfrmGrupo, QStringLiteral("Grupos"));
    pgcPrincipal->setCurrentIndex(0);
    // Back from "Grupos": the highlighted taxpayer's details are read again (a group may have
    // been made or changed there).
    connect(pgcPrincipal, &QTabWidget::currentChanged, this, [this](int aberta) {
        // Before the first show there is no list to read from, and during an edit a fresh read
        // would overwrite what the user has typed. Both cases leave the fields alone.
        if (aberta == 0 && FMostrado && !btnSalvar->GetEnabled())
            PosClickGrid();
    });

    connect(btnInserir, &TMOButton::clicked, this, [this] { Inserir(); });
    connect(btnEditar, &TMOButton::clicked, this, [this] { Editar(); });
    connect(btnSalvar, &TMOButton::clicked, this, [this] { Salvar(); });
    connect(btnCancelar, &TMOButton::clicked, this, [this] { Cancelar(); });
    connect(btnAtribuirGrupo, &TMOButton::clicked, this, [this] { AtribuirGrupo(); });
    connect(btnAtribuirTabPreco, &TMOButton::clicked, this, [this] { AtribuirTabelaPreco(); });
    connect(btnIntegrarPortal, &TMOButton::clicked, this, [this] { btnIntegrarPortalClick(); });
    connect(grdContribuinte, &QTreeView::clicked, this,
            [this](const QModelIndex& i) { ClicarLinha(i); });
    connect(grdContribuinte, &QTreeView::doubleClicked, this, [this] { PosClickGrid(); });
    // Sorting moves the rows, so the current cell goes to the first row and the details follow it.
    // An empty list keeps its current index, and PosClickGrid does nothing when the current row is
    // a heading.
    connect(grdContribuinte->header(), &QHeaderView::sectionClicked, this, [this] {
        QAbstractItemModel* m = grdContribuinte->model();
        if (m->rowCount() > 0)
            grdContribuinte->setCurrentIndex(m->index(0, ColunaCpf()));
        PosClickGrid();
    });
    connect(edtPesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { Pesquisar(t); });
    // Leaving the field or pressing Return triggers the check, so it does not interrupt the typing
    // of an address.
    connect(edEmail, &QLineEdit::editingFinished, this, [this] { SairEmail(); });
    // A partly typed number does not fill the mask, so the check runs on leaving the field.
    edTelefone->installEventFilter(this);
    edCelular->installEventFilter(this);
    cbxTabelaPreco->installEventFilter(this);
    // A change in the model's cells, such as a tick, asks again whether any row is marked. The
    // button thus follows the ticks without each place that marks a row having to set it.
    connect(FModelo, &QAbstractItemModel::dataChanged, this,
            [this] { Habilitar(btnAtribuirTabPreco, AlgumMarcado()); });
}

TfrmEmails::~TfrmEmails()
{
    // Leaving a field while the children go would run this screen's checks on a dead form.
    const auto filhos = findChildren<QObject*>();
    // findChildren goes down through all levels, so the fields inside the tab pages are reached
    // too. Only connections that end in this form are cut; those between the children stay.
    for (QObject* filho : filhos)
        disconnect(filho, nullptr, this, nullptr);
    // The children are destroyed later, by the base class, when this record is already gone. That
    // is why the connections must be cut before this point.
    delete FContribuinte;
}

// Prepares the screen once, on its first show: button states, field styles, the list, the group
// combo and the year's caption, then the offer to import and the first taxpayer. Later shows
// return early and keep what the user had on screen.
void TfrmEmails::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    if (FMostrado)
        return;
    // Set before the remaining work because a question may be opened further down; another show
    // event arriving meanwhile then finds the flag set and does not start a second load.
    FMostrado = true;
    btnIntegrarPortal->show();
    Habilitar(btnIntegrarPortal, true);
    Habilitar(btnInserir, true);
    Habilitar(btnEditar, false);
    Habilitar(btnSalvar, false);
    Habilitar(btnCancelar, false);
    Habilitar(btnAtribuirTabPreco, false);
    for (QLineEdit* ed : {edCPF, edContribuinte, edEmail, edObservacao, edLoginPortal})
        Aparencia::MontaEditPadraoCadastro(ed);
    Aparencia::MontaEditPadrao(edtPesquisa);
    edCPF->setMaxLength(11);
    edLoginPortal->setMaxLength(100);
    edObservacao->setMaxLength(255);
    HabilitarCampos(false);
    edDataNasc->setDate(AgoraLocal().date());
    rbTodos->setChecked(true);
    AtualizaGrid(false);
    cbxGrupo->clear();
    TGrupo grupo(FExercicio);
    cbxGrupo->addItems(grupo.CarregarCombobox());
    // While the exercise is in preparation the caption carries the base year, otherwise the
    // exercise's own year. The same text goes into the button and its tooltip.
    const QString ano = FExercicio.Preparacao() ? FExercicio.AnoBase() : FExercicio.Exercicio();
    const QString legenda = QStringLiteral("IRPF ") + ano;
    rbAnoBase->setText(legenda);
    rbAnoBase->setToolTip(QStringLiteral("Todos: Exibe todos os contribuintes da base de dados "
                                         "Fiscor.\r\r")
                          + legenda
                          + QStringLiteral(": Exibe somente os contribuintes cadastrados no "
                                           "programa do ")
                          + legenda);
    FGrupos->MenuAgrupamento(true, false, false, false);
    cbxFiltroGrupos->setCurrentIndex(0);
    // The import is offered only when the registry is empty and the check for an earlier version
    // succeeds. The count comes first, so a registry with taxpayers never reaches the second
    // check.
    if (FContribuinte->TotalContribuintes() == 0
        && FiscorVersaoAnteriorDoExercicio(FExercicio.Ano())) {
        if (!PerguntarSimNao(QStringLiteral(
                "Não foi encontrado nenhum contribuinte no programa atual da Receita Federal. "
                "Podemos importar os contribuintes do ano anterior?"))) {
            // Refusing the import leaves the screen without a way to insert, and the return also
            // skips the selection of a first row and the focus on the grid.
            Habilitar(btnInserir, false);
            return;
        }
        // The source is the Contribuinte.xml of the folder one exercise back. A failed import is
        // written to the log and the screen goes on, with the reload below listing whatever the
        // registry then holds.
        const ResultadoSimples r = FContribuinte->Importar(
            QDir(FExercicio.PastaAnterior(1)).filePath(QStringLiteral("Dados/Contribuinte.xml")));
        if (!r.Ok())
            RegistrarLog(QStringLiteral("unEmailContribuinte"), QStringLiteral("Importar"),
                         QStringLiteral("Erro : ") + r.Erro());
        // The imported taxpayers are listed at once.
        AtualizaGrid(false);
    }
    // With at least one row listed, the first becomes current and its record fills the form. With
    // none, the fields stay blank, "Editar" stays disabled and "Inserir" remains the way forward.
    if (FOrdenacao->rowCount() > 0) {
        grdContribuinte->setCurrentIndex(FOrdenacao->index(0, ColunaCpf()));
        MostrarCpf(CpfDoIndice(grdContribuinte->currentIndex()));
    }
    grdContribuinte->setFocus();
}

// Gives the CPF column as the grid numbers it now, not as the model does. The answer changes with
// each switch of view, so it must be asked for again rather than kept across a reload, Agrupar or
// Desagrupar.
int TfrmEmails::ColunaCpf() const
{
    const int c = FModelo->ColunaCpf();
    return Agrupado() ? TAgrupamentoContribuintes::ColunaDaOrigem(c) : c;
}

int TfrmEmails::ColunaMarca() const
{
    const int c = FModelo->ColunaMarca();
    return Agrupado() ? TAgrupamentoContribuintes::ColunaDaOrigem(c) : c;
}

// Flattens the grid, reloads the model, applies the year filter, then counts, sorts and lays out
// the columns. A failed load is logged without a message, and the remaining steps still run on the
// rows the model has.
void TfrmEmails::AtualizaGrid(bool AAnoAtual)
{
    // A load shows the flat grid; the callers that found it grouped group it again.
    FGrupos->MostrarPlano();
    // Remembered so that the reloads after saving, assigning or updating can stay in the same base
    // by passing FAnoAtual back.
    FAnoAtual = AAnoAtual;
    const Resultado<int> r = FContribuinte->CarregaGridCadastroContribuinte(*FModelo, false);
    if (!r.Ok())
        RegistrarLog(QStringLiteral("unEmailContribuinte"), QStringLiteral("AtualizaGrid"),
                     QStringLiteral("Erro : ") + r.Erro());
    // The cast holds because the constructor puts nothing but a TOrdenacaoCadastro in FOrdenacao.
    // The filter has to be set before the next line, which counts the rows that pass it and not
    // those of the model.
    static_cast<TOrdenacaoCadastro*>(FOrdenacao)->DefinirAnoAtual(AAnoAtual);
    lblTitulo->setText(QStringLiteral("Contribuintes ( %1 )").arg(FOrdenacao->rowCount()));
    grdContribuinte->sortByColumn(ColunaNome(), Qt::AscendingOrder);
    AjustarColunas();
}

// Hides the columns that serve other uses and sets the widths for the current view. It must run
// after each switch, because the grouped view has one column more and the same numbers then point
// at other data.
void TfrmEmails::AjustarColunas()
{
    const int d = Agrupado() ? 1 : 0;
    const int colunas = grdContribuinte->model()->columnCount();
    for (int c = 0; c < colunas; ++c) {
        // Translates the grid column back to the flat one before deciding. Grouped, grid column 30
        // gives 29 and stays visible, column 8 gives 7 and is hidden, and column 0 gives -1, the
        // node column, which stays visible.
        const int origem = c - d;
        const bool oculta = (origem >= 7 && origem <= 28) || origem >= 30;
        grdContribuinte->setColumnHidden(c, oculta);
    }
    // The narrow columns in front number three when flat, and four when the node column joins
    // them.
    for (int c = 0; c < 3 + d; ++c)
        grdContribuinte->setColumnWidth(c, 19);
    // Grid columns 4 to 7 here hold the same data as 3 to 6 in the flat branch. The name, for
    // instance, sits in column 5 with 185 pixels when grouped and in column 4 with 450 when flat.
    if (Agrupado()) {
        grdContribuinte->setColumnWidth(4, 200);
        grdContribuinte->setColumnWidth(5, 185);
        grdContribuinte->setColumnWidth(6, 220);
        grdContribuinte->setColumnWidth(7, 160);
    } else {
        grdContribuinte->setColumnWidth(3, 95);
        grdContribuinte->setColumnWidth(4, 450);
        grdContribuinte->setColumnWidth(5, 165);
        grdContribuinte->setColumnWidth(6, 160);
    }
    grdContribuinte->setColumnWidth(kColTabela + d, 170);
}

QModelIndex TfrmEmails::IndiceAtual() const
{
    return grdContribuinte->currentIndex();
}

// Looks for a cell equal to the whole CPF, unlike Pesquisar, which accepts a part of it. An empty
// CPF is turned away first, since it could otherwise match a cell without text.
bool TfrmEmails::SelecionarCpf(const QString& cpf)
{
    if (cpf.isEmpty())
        return false;
    return FGrupos->Localizar(
        ColunaCpf(), [&](const QString& celula) { return celula == cpf; }, false);
}

// An enabled "Salvar" means an insert or a change is open, so the button itself serves as the
// state. Code that enables or disables it also changes what this answers.
bool TfrmEmails::TemAlteracoesPendentes() const
{
    return btnSalvar->GetEnabled() || TfrmMOFormBase::TemAlteracoesPendentes();
}

// Any cell of the row will do, since the CPF is fetched from its sibling column. No row and a
// heading row both give an empty text, which the callers take as no taxpayer. The index must come
// from the grid's present model, as ColunaCpf follows the present view.
QString TfrmEmails::CpfDoIndice(const QModelIndex& indice) const
{
    if (!indice.isValid() || TAgrupamentoContribuintes::EhCabecalho(indice))
        return {};
    return indice.siblingAtColumn(ColunaCpf()).data().toString();
}

// Goes through the model rather than the sorter, so a ticked taxpayer counts even when the year
// filter hides it.
bool TfrmEmails::AlgumMarcado() const
{
    for (int i = 0; i < FModelo->Quantidade(); ++i) {
        if (FModelo->Linha(i).Marcado)
            return true;
    }
    return false;
}

bool TfrmEmails::Agrupado() const
{
    return FGrupos->Agrupado();
}

void TfrmEmails::Agrupar()
{
    FGrupos->Agrupar();
}

void TfrmEmails::Desagrupar()
{
    FGrupos->Desagrupar();
}

void TfrmEmails::ExpandirGrupos()
{
    FGrupos->ExpandirGrupos();
}

void TfrmEmails::ContrairGrupos()
{
    FGrupos->ContrairGrupos();
}

void TfrmEmails::EscolherBase(bool anoBase)
{
    Habilitar(btnIntegrarPortal, anoBase);
    // Read before the reload, because AtualizaGrid returns the grid to the flat list and the
    // answer would then be lost.
    const bool agrupado = Agrupado();
    AtualizaGrid(anoBase);
    if (agrupado)
        Agrupar();
}

// Marks or clears only the taxpayers listed in the current base. The groups are expanded first.
void TfrmEmails::Marcartodos1Click(bool marcar)
{
    ExpandirGrupos();
    // Equal counts mean the filter hides nobody, so the model can mark everything in one call. If
    // only 4 of 10 taxpayers pass the filter, the other branch maps each of those 4 rows to its
    // model row and leaves the other 6 as they were.
    if (FOrdenacao->rowCount() == FModelo->Quantidade()) {
        FModelo->MarcarTodos(marcar);
    } else {
        for (int i = 0; i < FOrdenacao->rowCount(); ++i)
            FModelo->Marcar(FOrdenacao->mapToSource(FOrdenacao->index(i, 0)).row(), marcar);
    }
    Habilitar(btnAtribuirTabPreco, marcar);
}

// Handles a single click on the grid. Heading rows are ignored, the icon next to the mark column
// starts the portal action, and any other cell shows the taxpayer, after asking first if an edit
// is open.
void TfrmEmails::ClicarLinha(const QModelIndex& indice)
{
    if (!indice.isValid() || TAgrupamentoContribuintes::EhCabecalho(indice))
        return;
    if (indice.column() == ColunaMarca() + 1
        && indice.data(TModeloGradeContribuintes::PapelIcone).toInt() >= 0) {
        // The icon's click ends here: it neither changes the details shown nor asks about an open
        // edit.
        ClicarIconePortal(CpfDoIndice(indice).trimmed());
        return;
    }
    const QString cpf = CpfDoIndice(indice).trimmed();
    if (cpf.isEmpty() || ExisteCaracter(cpf))
        return;
    // An open edit is not dropped silently. Answering no puts the focus back in the e-mail field
    // with the typed data intact; answering yes runs Cancelar before the clicked taxpayer is read.
    if (btnSalvar->GetEnabled()) {
        if (!PerguntarSimNao(QStringLiteral("Você está em modo de edição de outro registro, "
                                            "confirma o cancelamento da edição?"))) {
            edEmail->setFocus();
            return;
        }
        Cancelar();
        // Cancelar reads the current row again, so the clicked one is made current afterwards. The
        // index is still usable because Cancelar does not reload the list.
        grdContribuinte->setCurrentIndex(indice);
    }
    Habilitar(btnInserir, false);
    Habilitar(btnEditar, false);
    Habilitar(btnAtribuirTabPreco, AlgumMarcado());
    MostrarCpf(cpf);
}

// Shows the taxpayer of the current row after a double click, a search, a sort or a reload. On a
// heading row, or with no current row, it returns before touching any button, so the form keeps
// the previous taxpayer.
void TfrmEmails::PosClickGrid()
{
    const QString cpf = CpfDoIndice(IndiceAtual()).trimmed();
    if (cpf.isEmpty() || ExisteCaracter(cpf))
        return;
    // These states are provisional: MostrarCpf sets "Inserir" and "Editar" again according to
    // whether the record is found.
    Habilitar(btnInserir, false);
    Habilitar(btnAtribuirTabPreco, false);
    Habilitar(btnEditar, true);
    MostrarCpf(cpf);
}

// Reads the record into FContribuinte, from which PreencherCampos then fills the form. There are
// three outcomes: found; not found, which is a success with an empty id; and a failed read, which
// is logged. The last two disable "Editar" and leave the fields as they were.
void TfrmEmails::MostrarCpf(const QString& cpf)
{
    const auto id = FContribuinte->PesquisarCpf(cpf);
    if (id && !id.Valor().isEmpty()) {
        PreencherCampos();
        Habilitar(btnInserir, true);
        Habilitar(btnEditar, true);
    } else {
        if (!id)
            RegistrarLog(QStringLiteral("unEmailContribuinte"), QStringLiteral("PesquisarCpf"),
                         QStringLiteral("Erro : ") + id.Erro());
        Habilitar(btnInserir, true);
        Habilitar(btnEditar, false);
    }
}

// Copies the loaded record into the fields without asking the registry for it again, so
// PesquisarCpf must have succeeded just before. The group and price table need more work, as their
// combos hold texts and the record holds ids.
void TfrmEmails::PreencherCampos()
{
    const TContribuinte& c = *FContribuinte;
    edCPF->setText(c.FCpf);
    edContribuinte->setText(c.FNome);
    edEmail->setText(c.FEmail);
    edTelefone->setText(c.FTelefone);
    edCelular->setText(c.FCelular);
    edObservacao->setText(c.FObservacao);
    edLoginPortal->setText(c.FLoginPortal);
    const QString nasc = c.FDataNascimento.trimmed();
    const QDate nascimento = QDate::fromString(nasc, QStringLiteral("dd/MM/yyyy"));
    // An empty or unreadable date becomes 31/12/1899, so the birth date of the taxpayer shown
    // before does not linger in the field.
    edDataNasc->setDate(nascimento.isValid() ? nascimento : QDate(1899, 12, 31));
    cbxGrupo->setCurrentIndex(0);
    const QString grupo = c.FGrupoId.trimmed();
    // An empty id and "0" both stand for no group and keep the first entry selected above.
    if (!grupo.isEmpty() && grupo != QStringLiteral("0")) {
        // Compares the id taken out of each entry's text, not the text itself, so a renamed group
        // is still found. It reports whether it selected anything, which decides if the list has
        // to be read again.
        const auto achar = [this, &grupo] {
            for (int i = 0; i < cbxGrupo->count(); ++i) {
                if (TValidacaoContribuinte::ObterGrupoId(cbxGrupo->itemText(i)) == grupo) {
                    cbxGrupo->setCurrentIndex(i);
                    return true;
                }
            }
            return false;
        };
        // A group made since the list was read (on the "Grupos" page) is read in now.
        if (!achar()) {
            cbxGrupo->clear();
            TGrupo grupos(FExercicio);
            cbxGrupo->addItems(grupos.CarregarCombobox());
            cbxGrupo->setCurrentIndex(0);
            // The second try may fail as well, for instance when the group no longer exists; the
            // combo then stays on its first entry.
            achar();
        }
    }
    // A record without a table needs no list from the service, so the first entry is enough and
    // the call is spared.
    if (c.FIdTabelaPreco != 0) {
        CarregaTabelaPrecos();
    } else {
        cbxTabelaPreco->setCurrentIndex(0);
    }
}

// Refills the combo with the tables of the base year and picks one according to sOperacao and the
// record's FIdTabelaPreco. Both must therefore be set before the call, as Inserir does.
void TfrmEmails::CarregaTabelaPrecos()
{
    const auto tabelas = IServicosTabelaPrecos::Atual().Tabelas(FExercicio.AnoBase());
    if (!tabelas)
        RegistrarLog(QStringLiteral("unEmailContribuinte"), QStringLiteral("CarregaTabelaPrecos"),
                     QStringLiteral("Erro : ") + tabelas.Erro());
    // Salvar uses this flag later to know whether the combo offered a real choice. A failed query
    // and an empty list count alike, and in both cases the combo keeps the entries it had.
    FTemTabelas = tabelas && !tabelas.Valor().isEmpty();
    if (!FTemTabelas)
        return;
    // "0 - Sem tabela definida" stays the first entry: what the combo shows without a table.
    cbxTabelaPreco->clear();
    cbxTabelaPreco->addItem(TValidacaoContribuinte::SEM_TABELA);
    int doRegistro = -1;
    int padrao = -1;
    const QList<TTabelaPrecoResumo>& lista = tabelas.Valor();
    for (int i = 0; i < lista.size(); ++i) {
        const TTabelaPrecoResumo& t = lista.at(i);
        cbxTabelaPreco->addItem(QString::number(t.Id) + QStringLiteral(" - ") + t.Titulo);
        // The added 1 makes room for the entry without a table at index 0: the table at list
        // position 2 is combo entry 3.
        if (t.Id == FContribuinte->FIdTabelaPreco)
            doRegistro = i + 1;
        // Type "1" marks the default table. If several carry it, the last one in the list wins.
        if (t.Tipo == QStringLiteral("1"))
            padrao = i + 1;
    }
    // Without a default table an insert starts on the first one.
    if (padrao < 0)
        padrao = 1;
    // Take three tables, the second being the default, and a record without one: padrao is 2 and
    // doRegistro stays -1. An insert then starts on entry 2, while a change shows entry 0 so that
    // no table is suggested for an existing taxpayer. Outside both, a record whose table is not
    // listed shows the default.
    if (sOperacao == QStringLiteral("Inserir"))
        cbxTabelaPreco->setCurrentIndex(padrao);
    else if (doRegistro >= 0)
        cbxTabelaPreco->setCurrentIndex(doRegistro);
    else if (sOperacao == QStringLiteral("Alterar"))
        cbxTabelaPreco->setCurrentIndex(0);
    else
        cbxTabelaPreco->setCurrentIndex(padrao);
}

void TfrmEmails::HabilitarCampos(bool habilitar)
{
    // The focus leaves the fields first: a focused field that is disabled would hand it to the
    // next one, whose check would then run on a field the user never left.
    if (!habilitar && grdContribuinte)
        grdContribuinte->setFocus();
    // The fields are of different classes, so the list has to name QWidget* as its type; the
    // compiler could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{edCPF, edContribuinte, cbxGrupo, edDataNasc,
                                                      edTelefone, edCelular, edEmail,
                                                      cbxTabelaPreco, edObservacao, edLoginPortal})
        w->setEnabled(habilitar);
}

void TfrmEmails::LimparCampos()
{
    for (QLineEdit* ed :
         {edCPF, edContribuinte, edEmail, edLoginPortal, edTelefone, edCelular, edObservacao})
        ed->clear();
    cbxGrupo->setCurrentIndex(0);
    cbxTabelaPreco->setCurrentIndex(0);
    edDataNasc->setDate(AgoraLocal().date());
}

void TfrmEmails::Inserir()
{
    // Set first because CarregaTabelaPrecos, at the end, chooses the default table only for this
    // operation.
    sOperacao = QStringLiteral("Inserir");
    Habilitar(btnInserir, false);
    Habilitar(btnEditar, false);
    Habilitar(btnSalvar, true);
    Habilitar(btnCancelar, true);
    HabilitarCampos(true);
    LimparCampos();
    // The fields were enabled above for this to work: a disabled widget does not take the focus.
    edCPF->setFocus();
    // FContribuinte may still hold the taxpayer shown before. Clearing its table id keeps that
    // taxpayer's table out of the new record's list.
    FContribuinte->FIdTabelaPreco = 0;
    CarregaTabelaPrecos();
}

void TfrmEmails::Editar()
{
    // The record edited is the taxpayer of the current row, read again now.
    const QString cpf = CpfDoIndice(IndiceAtual()).trimmed();
    // When the current row gives no usable CPF, the reading is skipped and the form opens on the
    // record already loaded.
    if (!cpf.isEmpty() && !ExisteCaracter(cpf)) {
        const auto id = FContribuinte->PesquisarCpf(cpf);
        // A failed read and a missing record get the same warning. Returning here, before any
        // button changes, keeps the screen out of edit mode.
        if (!id || id.Valor().isEmpty()) {
            MostrarAviso(
                QStringLiteral("O contribuinte %1 não foi encontrado no cadastro.").arg(cpf));
            return;
        }
        PreencherCampos();
    }
    sOperacao = QStringLiteral("Alterar");
    Habilitar(btnInserir, false);
    Habilitar(btnEditar, false);
    Habilitar(btnSalvar, true);
    Habilitar(btnCancelar, true);
    HabilitarCampos(true);
    // The CPF and the name identify the taxpayer and are fixed in a change. They are disabled
    // after HabilitarCampos, which has just enabled every field.
    edCPF->setEnabled(false);
    edContribuinte->setEnabled(false);
    edEmail->setFocus();
    CarregaTabelaPrecos();
    // For a taxpayer already integrated with the portal the login is shown but cannot be edited.
    if (FContribuinte->FIntegrado)
        edLoginPortal->setEnabled(false);
    // Keeps the form as the user first sees it, for Salvar to compare with. It has to be the last
    // step: taken before CarregaTabelaPrecos, the table selected by the program would look like a
    // change made by the user.
    FMostrados = LerCampos();
}

// Leaves edit mode without saving. An insert has its fields cleared here; a change gets its stored
// values back from PosClickGrid, which reads the current row again.
void TfrmEmails::Cancelar()
{
    if (sOperacao == QStringLiteral("Inserir")) {
        LimparCampos();
        cbxGrupo->setCurrentIndex(-1);
        cbxTabelaPreco->setCurrentIndex(0);
    }
    HabilitarCampos(false);
    Habilitar(btnInserir, true);
    Habilitar(btnEditar, false);
    Habilitar(btnSalvar, false);
    Habilitar(btnCancelar, false);
    grdContribuinte->setFocus();
    // Must come after the buttons are set, because for a taxpayer row it enables "Editar" again
    // through MostrarCpf.
    PosClickGrid();
}

// Collects the form as typed, with no checking. The group and table travel as the combo's texts,
// number included, and the validation works from those.
TDadosFormContribuinte TfrmEmails::LerCampos() const
{
    TDadosFormContribuinte d;
    d.Cpf = edCPF->text();
    d.Nome = edContribuinte->text();
    d.Email = edEmail->text();
    // displayText keeps the mask's blanks, which text() would drop: an empty phone field reads
    // "(__) ________". In the 2019 cell phone field, which has no mask, both give the same text.
    d.Telefone = edTelefone->displayText();
    d.Celular = edCelular->displayText();
    d.Observacao = edObservacao->text();
    d.EntradaGrupo = cbxGrupo->currentText();
    d.EntradaTabela = cbxTabelaPreco->currentText();
    d.DataNascimento = edDataNasc->date();
    d.LoginPortal = edLoginPortal->text();
    return d;
}

// Turns the field named by the validation into the widget that should receive the focus. Null
// means there is none, and Avisar then only shows the message.
QWidget* TfrmEmails::CampoDe(ECampoContribuinte campo) const
{
    switch (campo) {
    case ECampoContribuinte::Cpf: return edCPF;
    case ECampoContribuinte::Nome: return edContribuinte;
    case ECampoContribuinte::Email: return edEmail;
    case ECampoContribuinte::TabelaPreco: return cbxTabelaPreco;
    case ECampoContribuinte::Observacao: return edObservacao;
    case ECampoContribuinte::LoginPortal: return edLoginPortal;
    case ECampoContribuinte::Nenhum: break;
    }
    return nullptr;
}

void TfrmEmails::Avisar(const QString& texto, QWidget* foco)
{
    MostrarAviso(texto);
    if (foco)
        foco->setFocus();
}

// Validates, writes the record, registers with the portal when needed, then reloads the list and
// returns to the saved taxpayer. Each refusal or failure returns before the buttons change, so the
// form stays in edit mode with everything typed still there.
void TfrmEmails::Salvar()
{
    // Names the stage in the log entry. Where it is logged it is already "3" for an insert or "4"
    // for a change.
    QString passo = QStringLiteral("1");
    // Taken now because the reload further down replaces the rows; after a change this CPF finds
    // the taxpayer again.
    const QString cpfAtual = CpfDoIndice(IndiceAtual());
    TDadosFormContribuinte dados = LerCampos();
    // The validation looks up CPFs with a record of its own for each query. Searching with
    // FContribuinte would overwrite the record being edited.
    TValidacaoContribuinte validacao(AgoraLocal().date(), [this](const QString& cpf) {
        TContribuinte existente(FExercicio);
        return existente.PesquisarCpf(cpf);
    });
    ResultadoSimples r;
    if (sOperacao != QStringLiteral("Alterar")) {
        const ResultadoSimples aceito = validacao.ValidarInclusao(dados);
        if (!aceito)
            return Avisar(aceito.Erro(), CampoDe(validacao.Campo()));
        passo = QStringLiteral("3");
        // Empties the record first so that nothing of the taxpayer shown earlier, such as an id or
        // a portal link, is carried into the new one.
        FContribuinte->LimparInformacoes();
        dados.CopiarPara(*FContribuinte);
        r = FContribuinte->AdicionarContribuinte(true);
    } else {
        // Without tables of the year the combo offers no choice: the stored table stays.
        if (!FTemTabelas)
            dados.EntradaTabela = FMostrados.EntradaTabela;
        // The online id asked again while missing; the service's failure changes nothing.
        if (FContribuinte->FIdPortal == 0)
            FContribuinte->FIdPortal = GetIdPortal();
        const ResultadoSimples aceito =
            validacao.ValidarAlteracao(dados, FTemTabelas, &FMostrados);
        if (!aceito)
            return Avisar(aceito.Erro(), CampoDe(validacao.Campo()));
        if (FContribuinte->FIntegrado) {
            PedidoDialogo p;
            p.tipo = TipoDialogo::Pergunta;
            p.titulo = QStringLiteral("Atenção");
            p.texto = QStringLiteral(
                "Atenção! Contribuinte integrado ao portal, as informações alteradas não serão "
                "sincronizadas. Certifique-se de que a alteração realizada no Fiscor não "
                "impactará o usuário correspondente no QUBE. Confirma S/N?");
            p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
            p.padrao = RespostaDialogo::Nao;
            // Only an explicit yes goes on. No is the default button, and declining returns to the
            // open edit without writing anything.
            if (Dialogos().Mostrar(p) != RespostaDialogo::Sim)
                return;
        }
        passo = QStringLiteral("4");
        dados.CopiarAlteradosPara(*FContribuinte, FMostrados);
        r = FContribuinte->AlterarContribuinte(FContribuinte->FID.toLongLong(), true);
    }
    // The user is pointed to the log, which holds the cause and the stage. The early return keeps
    // the edit open for another try.
    if (!r.Ok()) {
        RegistrarLog(QStringLiteral("unEmailContribuinte"),
                     QStringLiteral("Salvar - Passo : ") + passo,
                     QStringLiteral("Erro : ") + r.Erro());
        MostrarErro(
            QStringLiteral("Não foi possível salvar os dados. Verifique o arquivo de LOG."));
        return;
    }
    // Copied because FContribuinte also serves the reload and the reading of the current row,
    // either of which can replace its contents before the CPF is needed.
    const QString salvo = FContribuinte->FCpf;
    // Decides two things: a taxpayer without a folder is registered with the portal here, and gets
    // the window at the end instead of the plain success message.
    const bool temPasta = TemPastaNoPrograma(salvo);
    if (!temPasta)
        CadastrarContribuintePortal();
    HabilitarCampos(false);
    Habilitar(btnEditar, false);
    Habilitar(btnSalvar, false);
    Habilitar(btnCancelar, false);
    const bool agrupado = Agrupado();
    AtualizaGrid(FAnoAtual);
    if (agrupado)
        Agrupar();
    // A new taxpayer: the usage event carries the count of listed taxpayers.
    if (sOperacao != QStringLiteral("Alterar"))
        NotificarEvento(QStringLiteral("CadastrarContribuinte"),
                        {{}, {qint64(FModelo->Quantidade())}, {}});
    Habilitar(btnInserir, true);
    // After a change the row that was current is found again, after an insert the new taxpayer.
    // This runs after Agrupar because the search has to use the view that stays on screen.
    SelecionarCpf(sOperacao == QStringLiteral("Alterar") ? cpfAtual : salvo);
    grdContribuinte->setFocus();
    PosClickGrid();
    if (temPasta) {
        MostrarInformacao(QStringLiteral("Cadastro salvo com sucesso!"));
        return;
    }
    TfrmMsgLogarSincr aviso(this);
    aviso.SelecionarPagina(aviso.TabMsgDadosContr);
    aviso.setFixedWidth(308);
    Dialogos().ExibirJanela(&aviso);
}

// Reads the ticks from the grid's own model, so taxpayers hidden by the year filter are left out,
// unlike in AlgumMarcado, which counts them.
QStringList TfrmEmails::CpfsMarcados() const
{
    // In grid order: the flat grid's rows, or each group's taxpayers in turn.
    QStringList cpfs;
    QAbstractItemModel* m = grdContribuinte->model();
    auto olhar = [&](const QModelIndex& pai) {
        for (int i = 0; i < m->rowCount(pai); ++i) {
            const QModelIndex linha = m->index(i, ColunaMarca(), pai);
            if (linha.data(Qt::CheckStateRole).toInt() == Qt::Checked)
                cpfs << CpfDoIndice(linha);
        }
    };
    // Grouped, the top level holds only headings, so each one is passed as the parent of its
    // taxpayers. Flat, the empty index stands for the top level, where the taxpayers themselves
    // are.
    if (Agrupado()) {
        for (int g = 0; g < m->rowCount(); ++g)
            olhar(m->index(g, 0));
    } else {
        olhar({});
    }
    return cpfs;
}

void TfrmEmails::AtribuirGrupo()
{
    const bool agrupado = Agrupado();
    ExpandirGrupos();
    const QStringList cpfs = CpfsMarcados();
    // The grouped view ends up collapsed, even if some groups were open before.
    if (agrupado)
        ContrairGrupos();
    if (cpfs.isEmpty()) {
        MostrarInformacao(QStringLiteral("Nenhum contribuinte selecionado!"));
        return;
    }
    // The dialog takes the taxpayers as one text with semicolons between the CPFs, in the order of
    // the grid.
    TFrmMOAtrelarGrupo dialogo(FExercicio, this, cpfs.join(QLatin1Char(';')));
    const int resultado = Dialogos().ExibirJanela(&dialogo);
    // OK alone is not success: the dialog also lists the CPFs it could not change. An empty list
    // gives the success message, a filled one is shown line by line, and closing without OK
    // reports that nothing was assigned.
    if (resultado == TMOFlatButton::mrOk && dialogo.CpfsNaoAlterados().isEmpty())
        MostrarInformacao(QStringLiteral("Grupo atribuido com sucesso!"));
    else if (resultado == TMOFlatButton::mrOk)
        MostrarInformacao(QStringLiteral("Grupo não atribuido!\n")
                          + dialogo.CpfsNaoAlterados().join(QLatin1Char('\n')));
    else
        MostrarInformacao(QStringLiteral("Grupo não atribuido!"));
    AtualizaGrid(FAnoAtual);
    PosClickGrid();
    if (agrupado)
        Agrupar();
}

void TfrmEmails::AtribuirTabelaPreco()
{
    // This value is neither an insert nor a change, so when PosClickGrid reads the taxpayer below,
    // the combo shows the record's own table, or the default if that table is not listed.
    sOperacao = QStringLiteral("Atribuir Tabela");
    const bool agrupado = Agrupado();
    ExpandirGrupos();
    const QStringList cpfs = CpfsMarcados();
    if (cpfs.isEmpty()) {
        MostrarInformacao(QStringLiteral("Nenhum contribuiente selecionado!"));
    } else {
        TFrmMOAtrelarTabPreco dialogo(FExercicio, this, cpfs.join(QLatin1Char(';')));
        const int resultado = Dialogos().ExibirJanela(&dialogo);
        if (resultado == TMOFlatButton::mrOk && dialogo.CpfsNaoAtribuidos().isEmpty())
            MostrarInformacao(QStringLiteral("Tabela de Preços atribuída com sucesso!"));
        else if (resultado == TMOFlatButton::mrOk)
            MostrarInformacao(QStringLiteral("Tabela de Preços não atribuída!\n")
                              + dialogo.CpfsNaoAtribuidos().join(QLatin1Char('\n')));
        else
            MostrarInformacao(QStringLiteral("Tabela de Preços não atribuída!"));
    }
    // Reached with or without ticked taxpayers, since ExpandirGrupos has already altered the view.
    // The details are read while the list is flat, and the grouping is restored last.
    AtualizaGrid(FAnoAtual);
    PosClickGrid();
    if (agrupado)
        Agrupar();
}

// Searches while the user types. The column is chosen when the text is one character long and kept
// as it grows: "1" then "12" look in the CPF column, "m" then "ma" in the name column beside it.
void TfrmEmails::Pesquisar(const QString& texto)
{
    if (texto.size() == 1) {
        bool numero = false;
        texto.toInt(&numero);
        // This is a distance from the CPF column and not a column number, so it holds in both
        // views; ColunaCpf adds the shift of the grouped one.
        FColunaPesquisa = numero ? 0 : 1;
    }
    if (texto.isEmpty())
        return;
    FGrupos->Localizar(ColunaCpf() + FColunaPesquisa, [&](const QString& celula) {
        return celula.contains(texto, Qt::CaseInsensitive);
    });
    // The details follow the row found, unless a record is being typed.
    if (!btnSalvar->GetEnabled())
        PosClickGrid();
}

// An empty address is accepted as it is. A valid one is also copied to the portal login, replacing
// what was there, and an invalid one brings the focus back to the field.
void TfrmEmails::SairEmail()
{
    const QString email = edEmail->text();
    if (email.isEmpty())
        return;
    if (TValidacaoContribuinte::EmailValido(email)) {
        edLoginPortal->setText(email);
        return;
    }
    MostrarInformacao(QStringLiteral("E-mail inválido!"));
    edEmail->setFocus();
}

bool TfrmEmails::eventFilter(QObject* objeto, QEvent* e)
{
    // The minimum counts the area code: 2 + 8 digits make 10 for a telephone, 2 + 9 make 11 for a
    // cell phone. They match the lengths of the two input masks.
    if (e->type() == QEvent::FocusOut && objeto == edTelefone)
        ValidarTelefone(edTelefone, 10, QStringLiteral("Numero de telefone inválido!"));
    else if (e->type() == QEvent::FocusOut && objeto == edCelular)
        ValidarTelefone(edCelular, 11, QStringLiteral("Numero de celular inválido!"));
    else if (e->type() == QEvent::FocusOut && objeto == cbxTabelaPreco
             && sOperacao == QStringLiteral("Inserir") && cbxTabelaPreco->currentText().isEmpty())
        CarregaTabelaPrecos();
    // The event is passed on in every case, so the fields still process the loss of focus
    // themselves.
    return TfrmMOFormBase::eventFilter(objeto, e);
}

// A field without digits counts as blank: "(__) ________" is cleared with no message. An
// incomplete number only brings up the message; the text stays and the focus is free to move on.
void TfrmEmails::ValidarTelefone(QLineEdit* campo, int minimo, const QString& mensagem)
{
    if (ExtrairNumeros(campo->displayText()).isEmpty()) {
        campo->clear();
        return;
    }
    if (TValidacaoContribuinte::TelefoneIncompleto(campo->displayText(), minimo))
        MostrarInformacao(mensagem);
}

// Builds the export table from the sorter, so it follows the order and year filter of the list and
// does not depend on the grid being grouped. The caller owns the result.
std::unique_ptr<QStandardItemModel> TfrmEmails::CarregaGrid(int ATipo)
{
    return TExportacaoCadastro::CarregaGrid(*FOrdenacao, FAnoAtual, ATipo,
                                            TExportacaoCadastro::DadosDoExercicio(FExercicio));
}

void TfrmEmails::actExportarExecute()
{
    // Nothing ticked, in either base: nothing to export and no file written.
    if (!AlgumMarcado()) {
        MostrarAviso(QStringLiteral("Não foi selecionado nenhum contribuinte."));
        return;
    }
    if (FAnoAtual) {
        TfrmDefineExportacao escolha(this);
        Dialogos().ExibirJanela(&escolha);
        // The choice, the table layout and the output format are three separate numberings: choice
        // 0 uses layout 1 and format 2, choice 1 layout 2 and format 1, choice 2 layout 3 and
        // format 3. A window closed without OK leaves -1, and nothing is exported.
        switch (escolha.FTipoExport) {
        case 0: ExportarXLSCSV(FExercicio, *CarregaGrid(1), 2, true); break;
        case 1: ExportarXLSCSV(FExercicio, *CarregaGrid(2), 1, true); break;
        case 2: ExportarXLSCSV(FExercicio, *CarregaGrid(3), 3, true); break;
        default: break;
        }
        return;
    }
    const std::unique_ptr<QStandardItemModel> grade = CarregaGrid(2);
    const QString arquivo = Dialogos().EscolherArquivo(
        QStringLiteral("Salvar"),
        QDir(DiretorioRelatoriosCartas()).filePath(QStringLiteral("contribuintes.csv")),
        QStringLiteral("CSV (*.csv)"), true);
    // An empty path means the file dialog was cancelled, which ends the export without a message.
    if (arquivo.isEmpty())
        return;
    if (QFileInfo::exists(arquivo)) {
        PedidoDialogo p;
        p.tipo = TipoDialogo::Pergunta;
        p.titulo = QStringLiteral("Atenção");
        p.texto = QStringLiteral("O arquivo ") + QFileInfo(arquivo).fileName()
                  + QStringLiteral(" já existe, deseja sobrescrever?");
        p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
        p.padrao = RespostaDialogo::Nao;
        // Anything other than yes, closing the question included, leaves the existing file
        // untouched.
        if (Dialogos().Mostrar(p) != RespostaDialogo::Sim) {
            MostrarInformacao(QStringLiteral("Processo de exportação cancelado pelo usuário."));
            return;
        }
    }
    const ResultadoSimples r = MontaContribuinteCSV(*grade, arquivo);
    if (!r.Ok()) {
        RegistrarLog(QStringLiteral("unEmailContribuinte"), QStringLiteral("Exportar"),
                     QStringLiteral("Erro : ") + r.Erro());
        MostrarErro(QStringLiteral(
            "Não foi possível exportar os contribuintes, pois o arquivo está em uso."));
        return;
    }
    MostrarInformacao(QStringLiteral("O arquivo foi gerado com sucesso."));
}

void TfrmEmails::actImprimirPDFExecute()
{
    // The event callback is optional, and calling an empty std::function would throw.
    if (FRegistrarEvento)
        FRegistrarEvento(QStringLiteral("Dados dos Contribuintes"));
    TParametros parametros(FExercicio);
    const ResultadoSimples lidos =
        parametros.Carregar(QDir(FExercicio.Pasta()).filePath(QStringLiteral("Dados/Geral.xml")));
    // The parameters only supply the office name for the heading, so a failed read is logged and
    // the listing is still printed.
    if (!lidos)
        RegistrarLog(QStringLiteral("unEmailContribuinte"), QStringLiteral("ImprimirPDF"),
                     QStringLiteral("Erro : ") + lidos.Erro());
    TPedidoRelatorio p;
    p.Tipo = 3;
    p.TipoComponente = QStringLiteral("advStringGrid");
    p.NomeComponente = QStringLiteral("grdContribuinte");
    // The flat rows, whether or not the grid is grouped now.
    p.Grade = FOrdenacao;
    p.NomeArquivoSaida = QStringLiteral("dados_contribuintes.PDF");
    p.Mensagem2 = parametros.FEscritorio.FNome;
    p.TextoTitulo = QStringLiteral("LISTAGEM SIMPLES DOS DADOS DOS CONTRIBUINTES");
    p.AlinhamentoTitulo = QStringLiteral("C");
    p.DataEmissao = QStringLiteral("Emitido em: ")
                    + AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
    const char* const titulos[] = {"Nome",   "CPF",   "DDD Telefone", "DDD Celular",
                                   "E-mail", "Grupo", "Data Nasc.",   "Login Portal"};
    const int posicoes[] = {0, 130, 180, 225, 265, 350, 405, 440, 510, 570};
    const int tamanhos[] = {130, 45, 60, 60, 90, 70, 90, 65, 95, 0};
    // The request takes ten columns but the listing has eight titles. Index 7 is "Login Portal";
    // indexes 8 and 9 get an empty title along with their position and width.
    for (int i = 0; i < 10; ++i) {
        p.DescricaoColuna[std::size_t(i)] = i < 8 ? QString::fromUtf8(titulos[i]) : QString();
        p.PosicaoColuna[std::size_t(i)] = posicoes[i];
        p.TamanhoColuna[std::size_t(i)] = tamanhos[i];
    }
    p.FonteTitulo = {QStringLiteral("verdana"), 8, true};
    p.FonteCabecalho = {QStringLiteral("verdana"), 5, true};
    p.FonteDetalhe = {QStringLiteral("verdana"), 5, false};
    p.FonteRodape = {QStringLiteral("verdana"), 6, false};
    ImprimirRelatorio(nullptr, FExercicio, p);
}

void TfrmEmails::actAtualizarExecute()
{
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = QStringLiteral("Atenção");
    p.texto = QStringLiteral(
        "Todas as datas de nascimento, e-mails e telefones digitados nesta versão serão "
        "substituídos pelos existentes no programa do IRPF, você confirma a atualização ?");
    p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
    p.padrao = RespostaDialogo::Nao;
    if (Dialogos().Mostrar(p) != RespostaDialogo::Sim)
        return;
    // The update walks the registry with a record of its own; the selected taxpayer is read
    // again afterwards.
    const QString selecionado = CpfDoIndice(IndiceAtual());
    TContribuinte atualizacao(FExercicio);
    // A failure here is reported but does not stop the method: the second update, the reload and
    // the closing message still follow.
    if (!atualizacao.Atualizar())
        MostrarErro(QStringLiteral("Não foi possível atualizar os contribuintes com os dados do "
                                   "IRPF. Verifique o arquivo de LOG."));
    const TAtualizacaoCadastro::TResultado r =
        TAtualizacaoCadastro::AtualizarContribuinte(atualizacao);
    // The current and the previous pass are judged separately, so the same warning can appear
    // twice.
    for (const ResultadoSimples* passagem : {&r.Atual, &r.Anterior}) {
        if (!*passagem)
            MostrarAviso(QStringLiteral("Não foi gerada nenhuma declaração no sistema da Receita "
                                        "Federal. Verifique o arquivo de LOG."));
    }
    const bool agrupado = Agrupado();
    AtualizaGrid(FAnoAtual);
    if (agrupado)
        Agrupar();
    // If the taxpayer is no longer listed, the first row becomes current, but only in the flat
    // view: an index of FOrdenacao does not belong to the model the grid uses when grouped.
    if (!SelecionarCpf(selecionado) && FOrdenacao->rowCount() > 0 && !agrupado)
        grdContribuinte->setCurrentIndex(FOrdenacao->index(0, ColunaCpf()));
    PosClickGrid();
    grdContribuinte->setFocus();
    MostrarInformacao(QStringLiteral("Fim da atualização."));
    // An optional callback, called last so that the list and details are already up to date when
    // it runs.
    if (FSincronizar)
        FSincronizar();
}
