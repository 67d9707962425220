// The price table screen: list page and editor page.

#include "TfrmTabelaPrecos.h"

#include "TfrmPrecos.h"
#include "TfrmReajustePrecos.h"

#include <billing/acesso/TModeloGradeTexto.h>
#include <billing/precos/TTabelaPrecos.h>
#include <controls/NotificacaoEvento.h>

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatCheckBox.h>
#include <platform/ServicoDialogos.h>

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString ERRO_SALVAR = QStringLiteral("Erro ao salvar as informações.");

// Puts the cause on a second line under the text, or returns the text alone when there is no
// cause, so no message ends in an empty line.
QString ComCausa(const QString& texto, const QString& causa)
{
    return causa.isEmpty() ? texto : texto + QLatin1Char('\n') + causa;
}

}   // namespace

// Builds both pages and wires the signals, but loads nothing: fTabelaPrecos stays null until
// FormShow creates it on the first show. That is why several actions test the pointer before using
// it.
TfrmTabelaPrecos::TfrmTabelaPrecos(const TExercicio& exercicio, QWidget* pai)
    : TfrmMOFormBase(pai), FExercicio(exercicio)
{
    setObjectName(QStringLiteral("frmTabelaPrecos"));
    setWindowTitle(QStringLiteral("Tabela de Preços"));
    // Without the window flag the screen is laid out inside its parent instead of opening as a
    // window of its own.
    setWindowFlag(Qt::Window, false);

    // The button bar: positions as the users know them.
    auto* barra = new QFrame(this);
    barra->setObjectName(QStringLiteral("pnlBotoes"));
    barra->setFixedHeight(46);
    // Every button is created at the same spot. BotoesEnabled gives the visible ones their real
    // places, so a button it does not handle would lie on top of the others.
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

    pgcTabelaPrecos = new QStackedWidget(this);
    pgcTabelaPrecos->setObjectName(QStringLiteral("pgcTabelaPrecos"));

    // List page.
    tbshGrid = new QWidget(pgcTabelaPrecos);
    tbshGrid->setObjectName(QStringLiteral("tbshGrid"));
    lblTitulo = new QLabel(QStringLiteral("Tabela de Preços (0)"), tbshGrid);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont fonte = lblTitulo->font();
    fonte.setPointSize(fonte.pointSize() + 3);
    fonte.setBold(true);
    lblTitulo->setFont(fonte);
    // The columns must follow the order of EColuna, because Celula reads them by those numbers. A
    // width of 0 marks a column that carries data for the code but is hidden from the user, as
    // Index and Referência are.
    FModelo = new TModeloGradeTexto({QStringLiteral("Index"), QStringLiteral("Código"),
                                     QStringLiteral("Título"), QStringLiteral("Padrão"),
                                     QStringLiteral("Referência")},
                                    {0, 100, 350, 100, 0}, this);
    grdPrecoGrupoContribuinte = new QTableView(tbshGrid);
    grdPrecoGrupoContribuinte->setObjectName(QStringLiteral("grdPrecoGrupoContribuinte"));
    grdPrecoGrupoContribuinte->setModel(FModelo);
    grdPrecoGrupoContribuinte->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPrecoGrupoContribuinte->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPrecoGrupoContribuinte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPrecoGrupoContribuinte->verticalHeader()->hide();
    grdPrecoGrupoContribuinte->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int c = 0; c < FModelo->columnCount(); ++c) {
        grdPrecoGrupoContribuinte->setColumnWidth(c, FModelo->Largura(c));
        grdPrecoGrupoContribuinte->setColumnHidden(c, FModelo->Largura(c) == 0);
    }
    // Título takes the space the other columns leave, so its width of 350 set in the loop above
    // does not last.
    grdPrecoGrupoContribuinte->horizontalHeader()->setSectionResizeMode(ColTitulo,
                                                                        QHeaderView::Stretch);
    popMenu = new QMenu(this);
    popMenu->setObjectName(QStringLiteral("popMenu"));
    MenuAtribuirPadrao = popMenu->addAction(QStringLiteral("Definir tabela como padrão"));
    MenuAtribuirPadrao->setObjectName(QStringLiteral("MenuAtribuirPadrao"));
    auto* lista = new QVBoxLayout(tbshGrid);
    lista->addWidget(lblTitulo);
    lista->addWidget(grdPrecoGrupoContribuinte, 1);

    // Editor page.
    tbshCRUD = new QWidget(pgcTabelaPrecos);
    tbshCRUD->setObjectName(QStringLiteral("tbshCRUD"));
    auto* perfil = new QLabel(QStringLiteral("Perfil da Tabela"), tbshCRUD);
    perfil->setFont(fonte);
    edtTitulo = new QLineEdit(tbshCRUD);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    edtTitulo->setMaxLength(55);
    edtTitulo->setMinimumWidth(400);
    chkDefinirTabPadrao =
        new TMOFlatCheckBox(QStringLiteral("Definir como tabela padrão"), tbshCRUD);
    chkDefinirTabPadrao->setObjectName(QStringLiteral("chkDefinirTabPadrao"));
    chkDefinirTabPadrao->setMinimumWidth(220);
    auto* rotuloTitulo = new QLabel(QStringLiteral("Título"), tbshCRUD);
    rotuloTitulo->setBuddy(edtTitulo);
    auto* linhaTitulo = new QHBoxLayout;
    linhaTitulo->addWidget(rotuloTitulo);
    linhaTitulo->addWidget(edtTitulo);
    linhaTitulo->addSpacing(20);
    linhaTitulo->addWidget(chkDefinirTabPadrao);
    linhaTitulo->addStretch(1);
    auto* precos = new QLabel(QStringLiteral("Preços"), tbshCRUD);
    precos->setFont(fonte);
    pgcPrecos = new QTabWidget(tbshCRUD);
    pgcPrecos->setObjectName(QStringLiteral("pgcPrecos"));
    auto* editor = new QVBoxLayout(tbshCRUD);
    editor->addWidget(perfil);
    editor->addLayout(linhaTitulo);
    editor->addWidget(precos);
    editor->addWidget(pgcPrecos, 1);

    pgcTabelaPrecos->addWidget(tbshGrid);
    pgcTabelaPrecos->addWidget(tbshCRUD);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(barra);
    coluna->addWidget(pgcTabelaPrecos, 1);

    // Only created here. FormShow starts it once there are tables to refresh.
    TimerAtualizaDados = new QTimer(this);
    TimerAtualizaDados->setObjectName(QStringLiteral("TimerAtualizaDados"));
    TimerAtualizaDados->setInterval(INTERVALO_ATUALIZACAO);

    connect(BtnInserir, &QAbstractButton::clicked, this, [this] { BtnInserirClick(); });
    connect(btnEditar, &QAbstractButton::clicked, this, [this] { btnEditarClick(); });
    connect(btnExcluir, &QAbstractButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { btnCancelarClick(); });
    connect(MenuAtribuirPadrao, &QAction::triggered, this, [this] { MenuAtribuirPadraoClick(); });
    connect(TimerAtualizaDados, &QTimer::timeout, this, [this] { TimerAtualizaDadosTimer(); });
    connect(grdPrecoGrupoContribuinte, &QAbstractItemView::clicked, this,
            [this] { AtualizarBotaoExcluir(); });
    connect(grdPrecoGrupoContribuinte, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) {
                if (!i.isValid() || FModelo->rowCount() == 0) {
                    MostrarAviso(QStringLiteral("Erro ao visualizar"));
                    return;
                }
                btnEditarClick();
            });
    connect(grdPrecoGrupoContribuinte, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MenuGrade(p); });
    // Tabs also change while they are being built or removed. The editor page test and the list
    // test filter those signals out: MontarAbasAnos adds the first tab before any form is in the
    // list, and LimparEditores empties the list before it removes tabs. A real change of year
    // keeps Save and Cancel showing.
    connect(pgcPrecos, &QTabWidget::currentChanged, this, [this] {
        if (pgcTabelaPrecos->currentWidget() == tbshCRUD && !fListFrmPrecos.empty())
            BotoesEnabled(TCRUDStatus::ctUpdate);
    });
    // Shows the list buttons before the first load; with no row in the grid, Delete comes out
    // disabled.
    BotoesEnabled(TCRUDStatus::ctUnload);
}

// The editors hold pointers to price entries of fTabelaPrecos. Left to Qt, they would be deleted
// with the other child widgets, after the members are gone; removing them here makes them go
// before the tables they point to.
TfrmTabelaPrecos::~TfrmTabelaPrecos()
{
    TimerAtualizaDados->stop();
    LimparEditores();
}

// Being on the editor page is enough to count as pending, even if nothing was typed yet.
bool TfrmTabelaPrecos::TemAlteracoesPendentes() const
{
    return pgcTabelaPrecos->currentWidget() == tbshCRUD;
}

void TfrmTabelaPrecos::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    // The screen can be hidden and shown many times, but the tables are created once. Running
    // FormShow again would replace them and throw an open edit back to the list.
    if (!FMostrada) {
        FMostrada = true;
        FormShow();
    }
}

// Creates the tables for the exercise's base year, fills the grid and starts the refresh. The
// timer has to be started last, because BotoesEnabled stops it.
void TfrmTabelaPrecos::FormShow()
{
    pgcTabelaPrecos->setCurrentWidget(tbshGrid);
    fTabelaPrecos = std::make_unique<TTabelaPrecos>(FExercicio, FExercicio.AnoBase());
    Recarregar();
    BotoesEnabled(TCRUDStatus::ctLoad);
    TimerAtualizaDados->start();
}

// Shows the buttons that fit the status, records it in FStatusCrud and stops the refresh timer on
// each call. A caller that goes back to the list must therefore start the timer after this call,
// not before.
void TfrmTabelaPrecos::BotoesEnabled(TCRUDStatus status)
{
    TimerAtualizaDados->stop();
    FStatusCrud = status;
    // The buttons are 100 wide with a gap of 5, so the places are 8, then 8 + 105 = 113, then 113
    // + 105 = 218.
    auto colocar = [](TMOFlatButton* b, int x) {
        b->move(x, 8);
        b->show();
    };
    switch (status) {
    case TCRUDStatus::ctLoad:
    case TCRUDStatus::ctUnload:
    case TCRUDStatus::ctDelete:
        colocar(BtnInserir, 8);
        colocar(btnEditar, 113);
        colocar(btnExcluir, 218);
        btnSalvar->hide();
        btnCancelar->hide();
        break;
    case TCRUDStatus::ctCreate:
    case TCRUDStatus::ctUpdate:
        colocar(btnSalvar, 8);
        colocar(btnCancelar, 113);
        BtnInserir->hide();
        btnEditar->hide();
        btnExcluir->hide();
        MenuAtribuirPadrao->setVisible(true);
        break;
    // Reading leaves only Cancel, moved to the first place because Save is not there.
    case TCRUDStatus::ctRead:
        colocar(btnCancelar, 8);
        BtnInserir->hide();
        btnEditar->hide();
        btnExcluir->hide();
        btnSalvar->hide();
        break;
    }
    AtualizarBotaoExcluir();
}

// Gives -1 when no row is current, which the actions test before they touch a table.
int TfrmTabelaPrecos::LinhaAtual() const
{
    const QModelIndex i = grdPrecoGrupoContribuinte->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QString TfrmTabelaPrecos::Celula(int coluna) const
{
    return FModelo->Texto(LinhaAtual(), coluna);
}

// Delete needs a current row, and the table with code 1 can never be deleted from this screen. The
// default table is not greyed out here; btnExcluirClick refuses it with a message instead.
void TfrmTabelaPrecos::AtualizarBotaoExcluir()
{
    btnExcluir->setEnabled(LinhaAtual() >= 0 && Celula(ColCodigo) != QStringLiteral("1"));
}

// Loads the tables again, refills the grid and puts the selection back by code, since a row number
// may point to another table after the load. With code 7 on row 3 and an earlier table gone,
// Procurar finds it on row 2 and that row becomes current.
bool TfrmTabelaPrecos::Recarregar(bool avisar)
{
    // Read before PreencherGrade replaces the rows, because afterwards the old selection can no
    // longer be looked up.
    const QString codigo = Celula(ColCodigo);
    const bool ok = fTabelaPrecos->Carregar();
    // The grid is refilled even after a failed load, so it shows what Lista holds at that moment
    // and the Index column matches it.
    PreencherGrade();
    if (!ok) {
        const QString texto =
            ComCausa(QStringLiteral("Não foi possível carregar as tabelas de preços."),
                     fTabelaPrecos->ErroCarga());
        if (avisar)
            MostrarErro(texto);
        else
            RegistrarLog(QStringLiteral("unTabelaPrecos"), QStringLiteral("TimerAtualizaDados"),
                         texto);
    }
    // If the selected table no longer exists, or nothing was selected, the first row is taken. An
    // empty grid is left without a selection.
    int linha = codigo.isEmpty() ? -1 : FModelo->Procurar(ColCodigo, codigo);
    if (linha < 0 && FModelo->rowCount() > 0)
        linha = 0;
    if (linha >= 0)
        grdPrecoGrupoContribuinte->setCurrentIndex(FModelo->index(linha, ColCodigo));
    AtualizarContagem();
    return ok;
}

// Column Index stores the position in Lista, which is not always the grid row. If Lista holds the
// ids 0, 4 and 9, the first is skipped and rows 0 and 1 carry the indexes 1 and 2. SelecionarItem
// must be given that stored index, not the row number.
void TfrmTabelaPrecos::PreencherGrade()
{
    QList<QStringList> linhas;
    const auto& lista = fTabelaPrecos->Lista();
    for (size_t i = 0; i < lista.size(); ++i) {
        const TPrecoGrupoContribuinte& t = *lista[i];
        if (t.PrecoGrupoContribId <= 0)
            continue;   // a new table not yet saved
        linhas << QStringList{QString::number(i), QString::number(t.PrecoGrupoContribId), t.Titulo,
                              t.TipoReferencia(), t.TipoReferencia()};
    }
    FModelo->Definir(linhas);
}

void TfrmTabelaPrecos::AtualizarContagem()
{
    lblTitulo->setText(QStringLiteral("Tabela de Preços (") + QString::number(FModelo->rowCount())
                       + QLatin1Char(')'));
}

// Leaving the editor page also makes TemAlteracoesPendentes false, so this is called only when an
// edit has been saved or dropped, or when none was open.
void TfrmTabelaPrecos::MostrarLista()
{
    pgcTabelaPrecos->setCurrentWidget(tbshGrid);
    SetEstadoVisualizador(TEstadoVisualizador::evNone);
}

// Deletes the forms first and then their tab pages. A deleted form takes itself out of its page,
// so deleting the page does not delete it a second time.
void TfrmTabelaPrecos::LimparEditores()
{
    for (TfrmPrecos* f : fListFrmPrecos)
        delete f;
    // Emptied before the tabs go, because removeTab can emit currentChanged and the handler in the
    // constructor must find no editors then.
    fListFrmPrecos.clear();
    while (pgcPrecos->count() > 0) {
        QWidget* aba = pgcPrecos->widget(0);
        // removeTab only takes the page out of the tab widget and leaves it alive, so it is
        // deleted by hand on the next line.
        pgcPrecos->removeTab(0);
        delete aba;
    }
}

// Builds one tab with a price editor for each of five years, counting back from the base year:
// with 2024 the tabs are 2024, 2023, 2022, 2021 and 2020. It works on the selected table, so
// Incluir or SelecionarItem has to run first; without a selection the tabs stay empty.
void TfrmTabelaPrecos::MontarAbasAnos()
{
    LimparEditores();
    TPrecoGrupoContribuinte* tabela = fTabelaPrecos->ItemSelecionado();
    if (!tabela)
        return;
    const int b = fTabelaPrecos->AnoBaseAtual().toInt();
    static const char* const NOMES[] = {"tabAnoBase", "tabAnoBase_1", "tabAnoBase_2",
                                        "tabAnoBase_3", "tabAnoBase_4"};
    for (int i = 0; i < 5; ++i) {
        const QString ano = QString::number(b - i);
        TPrecos* p = tabela->Precos(ano);
        // A year without prices gets a new entry in the table, tagged with that year and the
        // table's id, so each editor has something to work on.
        if (!p) {
            p = &tabela->Add();
            p->AnoBase = ano;
            p->PrecoGrupoContribId = tabela->PrecoGrupoContribId;
        }
        auto* aba = new QWidget;
        aba->setObjectName(QString::fromLatin1(NOMES[i]));
        // The second argument is true only for the base year, the first tab.
        auto* frm = new TfrmPrecos(p, i == 0, aba);
        auto* l = new QVBoxLayout(aba);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(frm);
        pgcPrecos->addTab(aba, ano);
        // Readjusting applies to the base year alone, so only the first editor's button is
        // connected.
        if (i == 0)
            connect(frm->btnReajustar, &QAbstractButton::clicked, this,
                    [this] { ReajustarClick(); });
        // The order matters: btnSalvarClick and ReajustarClick take the front of this list as the
        // base year's editor.
        fListFrmPrecos.push_back(frm);
    }
    pgcPrecos->setCurrentIndex(0);
}

// Starts a new table and opens the editor on it. Incluir comes before MontarAbasAnos, which builds
// its tabs from the selected table.
void TfrmTabelaPrecos::BtnInserirClick()
{
    TimerAtualizaDados->stop();
    if (!fTabelaPrecos || !fTabelaPrecos->Incluir()) {
        MostrarAviso(QStringLiteral("Erro ao incluir."));
        return;
    }
    edtTitulo->clear();
    // The title may still be locked from an earlier edit of the initial table, so it is opened
    // again here.
    edtTitulo->setReadOnly(false);
    edtTitulo->setEnabled(true);
    MontarAbasAnos();
    BotoesEnabled(TCRUDStatus::ctCreate);
    pgcTabelaPrecos->setCurrentWidget(tbshCRUD);
    SetEstadoVisualizador(TEstadoVisualizador::evInsercao);
    chkDefinirTabPadrao->setEnabled(true);
    chkDefinirTabPadrao->SetChecked(false);
    edtTitulo->setFocus();
}

// Opens the selected table in the editor. Without tables, rows or a current row it does nothing,
// which also covers a double click that arrives too early.
void TfrmTabelaPrecos::btnEditarClick()
{
    if (!fTabelaPrecos || FModelo->rowCount() == 0 || LinhaAtual() < 0)
        return;
    TimerAtualizaDados->stop();
    if (!fTabelaPrecos->Alterar()) {
        MostrarAviso(QStringLiteral("Erro ao alterar"));
        return;
    }
    // The default table shows its mark checked and locked: it cannot be unmarked here, and the
    // mark moves only when another table is made the default.
    const bool padrao = Celula(ColPadrao) == QStringLiteral("Sim");
    chkDefinirTabPadrao->SetChecked(padrao);
    chkDefinirTabPadrao->setEnabled(!padrao);
    // Takes the stored position in Lista, not the grid row, as the two differ when an unsaved
    // table is skipped in the grid.
    fTabelaPrecos->SelecionarItem(Celula(ColIndex).toInt());
    const QString titulo = fTabelaPrecos->ItemSelecionado()->Titulo;
    edtTitulo->setText(titulo);
    // The initial table keeps its name: the migration and the defaults look for it.
    const bool inicial = titulo == QStringLiteral("Tabela Inicial");
    edtTitulo->setReadOnly(inicial);
    edtTitulo->setEnabled(!inicial);
    MontarAbasAnos();
    BotoesEnabled(TCRUDStatus::ctUpdate);
    pgcTabelaPrecos->setCurrentWidget(tbshCRUD);
    SetEstadoVisualizador(TEstadoVisualizador::evEdicao);
    if (edtTitulo->isEnabled())
        edtTitulo->setFocus();
}

QString TfrmTabelaPrecos::PerguntaPadrao(const QString& padrao, const QString& titulo) const
{
    return QStringLiteral("Já existe a tabela \"") + padrao
           + QStringLiteral("\" definida como padrão,\ndeseja realmente tornar a tabela \"")
           + titulo + QStringLiteral("\" padrão ? ");
}

// Copies the typed prices, checks the title, settles the default mark, writes, and returns to the
// list. Each refusal before the write leaves the editor open with what was typed. A new table that
// should become the default takes a second step after it has been written.
void TfrmTabelaPrecos::btnSalvarClick()
{
    TimerAtualizaDados->stop();
    TPrecoGrupoContribuinte* tabela = fTabelaPrecos ? fTabelaPrecos->ItemSelecionado() : nullptr;
    if (!tabela)
        return;
    // Only the base year's editor is copied here. If it refuses its values, the save stops and the
    // editor stays open.
    if (!fListFrmPrecos.empty() && !fListFrmPrecos.front()->Copiar())
        return;
    // Asked of the table object and not of FStatusCrud, because switching between year tabs sets
    // FStatusCrud to ctUpdate even while a new table is being inserted.
    const bool inclusao = fTabelaPrecos->Status() == TCRUDStatus::ctCreate;
    const QString titulo = edtTitulo->text();
    tabela->Titulo = titulo;
    // Warns and returns to the title, unless the title is locked as it is for the initial table.
    auto recusar = [this](const QString& texto) {
        MostrarAviso(texto);
        if (edtTitulo->isEnabled())
            edtTitulo->setFocus();
    };
    if (titulo.trimmed().isEmpty()) {
        recusar(QStringLiteral("É necessário escolher um título para a tabela de preços."));
        return;
    }
    // The id tells the check which table is being edited; a new table passes 0, having none of its
    // own yet.
    if (!fTabelaPrecos->VerificarDeuplicidadeTitulo(titulo,
                                                    inclusao ? 0 : tabela->PrecoGrupoContribId)) {
        recusar(QStringLiteral("Tabela de preços \"") + titulo
                + (inclusao ? QStringLiteral("\" já Cadastrado. Altere o Título.")
                            : QStringLiteral("\" já Cadastrado. Altere o Titulo.")));
        return;
    }

    // The default mark: a new table is written as an ordinary one first.
    bool tornarPadrao = false;
    if (inclusao) {
        tabela->Tipo = TTipoPreco::Nao;
    } else {
        // The grid row still belongs to the table being edited, since the timer stays off and
        // nothing reloads the grid while the editor is open.
        const bool padrao = Celula(ColPadrao) == QStringLiteral("Sim");
        tabela->Tipo = padrao ? TTipoPreco::Sim : TTipoPreco::Nao;
        // Only a newly set mark leads to a question, and only if another table already holds it.
        // Answering no does not stop the save: the table is then written as an ordinary one.
        if (chkDefinirTabPadrao->Checked() && !padrao) {
            if (fTabelaPrecos->ConsultaTabelaPadrao(tabela->PrecoGrupoContribId))
                tornarPadrao = true;   // no other default: nothing to ask
            else
                tornarPadrao = PerguntarSimNao(
                    PerguntaPadrao(fTabelaPrecos->GetMomeTabelaPadrao(), Celula(ColTitulo)));
        }
    }
    // One call or the other does the writing, so the check below covers both cases.
    const bool gravou = tornarPadrao ? fTabelaPrecos->TornarPadrao() : fTabelaPrecos->Gravar();
    if (!gravou) {
        recusar(ComCausa(ERRO_SALVAR, fTabelaPrecos->UltimoResultado().Erro()));
        return;
    }
    NotificarEvento(QStringLiteral("TabelaPrecos"));

    // Second step for a new table. The reload comes first so that the table just written is in
    // Lista with its stored id and can be selected there.
    if (inclusao && chkDefinirTabPadrao->Checked()) {
        // Taken before the reload, after which the tabela pointer should not be relied on.
        const int id = tabela->PrecoGrupoContribId;
        Recarregar();
        const bool semOutro = fTabelaPrecos->ConsultaTabelaPadrao(id);
        // With no other default the question is skipped, as the test stops at the first true
        // condition.
        if (semOutro
            || PerguntarSimNao(PerguntaPadrao(fTabelaPrecos->GetMomeTabelaPadrao(), titulo))) {
            // The new table is found again by its title, which the duplicate check above has
            // accepted. The title gives the id, and the id gives the position that SelecionarItem
            // needs.
            const auto& lista = fTabelaPrecos->Lista();
            const int idNovo = fTabelaPrecos->ConsultaIdTabelaPreco(titulo);
            for (size_t i = 0; i < lista.size(); ++i)
                if (lista[i]->PrecoGrupoContribId == idNovo)
                    fTabelaPrecos->SelecionarItem(static_cast<int>(i));
            if (!fTabelaPrecos->TornarPadrao())
                MostrarAviso(ComCausa(ERRO_SALVAR, fTabelaPrecos->UltimoResultado().Erro()));
        }
    }

    // Back to the list: the editors go, the page changes, the grid is reloaded and the buttons are
    // set. The timer is started at the very end because BotoesEnabled stops it.
    LimparEditores();
    MostrarLista();
    chkDefinirTabPadrao->SetChecked(false);
    Recarregar();
    BotoesEnabled(TCRUDStatus::ctLoad);
    MostrarInformacao(QStringLiteral("Informações salvas com sucesso!"));
    // Overrides what BotoesEnabled has just worked out: Delete stays grey until a row is clicked
    // or the next refresh sets it again, so the row selected by the reload is not deleted by a
    // hasty click.
    btnExcluir->setEnabled(false);
    TimerAtualizaDados->start();
}

// Drops the edit and returns to the list. A failed Cancelar only gives a warning; the editor is
// closed and the tables are loaded again all the same.
void TfrmTabelaPrecos::btnCancelarClick()
{
    if (fTabelaPrecos && !fTabelaPrecos->Cancelar())
        MostrarAviso(QStringLiteral("Erro ao cancelar"));
    LimparEditores();
    AtualizarContagem();
    MostrarLista();
    BotoesEnabled(TCRUDStatus::ctLoad);
    Recarregar();
    btnExcluir->setEnabled(false);
    TimerAtualizaDados->start();
}

// Asks first, then goes through the reasons against deleting: the default mark, taxpayers tied to
// the table, and prices of earlier years. Gravar runs only after all of them are passed; a stop
// after Excluir calls Cancelar to drop the deletion already started.
void TfrmTabelaPrecos::btnExcluirClick()
{
    if (!fTabelaPrecos || FModelo->rowCount() == 0 || LinhaAtual() < 0)
        return;
    if (!PerguntarSimNao(QStringLiteral("Deseja realmente excluir o registro selecionado?")))
        return;
    if (Celula(ColPadrao) == QStringLiteral("Sim")) {
        MostrarAviso(QStringLiteral("Tabela Padrão não poderá ser excluída"));
        return;
    }
    fTabelaPrecos->SelecionarItem(Celula(ColIndex).toInt());
    if (!fTabelaPrecos->Excluir()) {
        MostrarAviso(QStringLiteral("Erro ao excluir o registro."));
        return;
    }
    const QString titulo = Celula(ColTitulo);
    // A table with taxpayers tied to it is refused outright, with no question that could override
    // it.
    if (fTabelaPrecos->ChecarTabelaAtribuidaContr(Celula(ColCodigo).toInt())) {
        MostrarAviso(QStringLiteral("Existe contribuinte vinculado a tabela \"") + titulo
                     + QStringLiteral("\", exclusão não poderá ser realizada."));
        fTabelaPrecos->Cancelar();
        return;
    }
    // Stored values of earlier years do not forbid the deletion, but they need a second yes,
    // because old prices and fees can no longer be consulted afterwards.
    if (!fTabelaPrecos->PermiteExcluir()
        && !PerguntarSimNao(
            QStringLiteral("Existem valores gravados para os anos anteriores dessa tabela, ao "
                           "confirmar a exclusão não será mais possível consultar preços e "
                           "honorários antigos. Confirma mesmo assim?"),
            QStringLiteral("Pergunta"))) {
        fTabelaPrecos->Cancelar();
        return;
    }
    if (fTabelaPrecos->Gravar())
        MostrarInformacao(QStringLiteral("Exclusão realizada com sucesso!"));
    else
        MostrarAviso(ComCausa(ERRO_SALVAR, fTabelaPrecos->UltimoResultado().Erro()));
    // Runs after a failed write too, so the grid shows the tables as loaded again and not the
    // attempted deletion.
    Recarregar();
    btnExcluir->setEnabled(false);
}

// The row under the pointer is made current first, so the menu acts on the row that was
// right-clicked. A click below the last row keeps the earlier selection.
void TfrmTabelaPrecos::MenuGrade(const QPoint& ponto)
{
    const QModelIndex i = grdPrecoGrupoContribuinte->indexAt(ponto);
    if (i.isValid())
        grdPrecoGrupoContribuinte->setCurrentIndex(i);
    MenuAtribuirPadrao->setEnabled(LinhaAtual() >= 0
                                   && Celula(ColPadrao) != QStringLiteral("Sim"));
    // The point is in the coordinates of the viewport, not of the whole table, so it has to be
    // mapped from there; otherwise the menu would be off by the height of the header.
    popMenu->popup(grdPrecoGrupoContribuinte->viewport()->mapToGlobal(ponto));
}

// Makes the selected table the default straight from the list, after a confirmation. It checks the
// row again because the method is public and can be called without the menu, whose entry is
// disabled for the default table.
void TfrmTabelaPrecos::MenuAtribuirPadraoClick()
{
    if (!fTabelaPrecos || LinhaAtual() < 0 || Celula(ColPadrao) == QStringLiteral("Sim"))
        return;
    // Kept for the closing message, which is shown after the grid has been refilled.
    const QString titulo = Celula(ColTitulo);
    if (!PerguntarSimNao(PerguntaPadrao(fTabelaPrecos->GetMomeTabelaPadrao(), titulo)))
        return;
    fTabelaPrecos->SelecionarItem(Celula(ColIndex).toInt());
    if (!fTabelaPrecos->TornarPadrao()) {
        MostrarAviso(ComCausa(ERRO_SALVAR, fTabelaPrecos->UltimoResultado().Erro()));
        return;
    }
    LimparEditores();
    MostrarLista();
    Recarregar();
    MostrarInformacao(QStringLiteral("Tabela \"") + titulo
                      + QStringLiteral("\" alterada para a Tabela Padrão com sucesso."));
}

// Opens the readjustment dialog on the selected table. The typed values are copied into the table
// before it opens, and the editor is filled again after it closes, so both work from the same
// numbers.
void TfrmTabelaPrecos::ReajustarClick()
{
    if (fListFrmPrecos.empty() || !fTabelaPrecos->ItemSelecionado())
        return;
    TfrmPrecos* atual = fListFrmPrecos.front();
    // What is typed counts as the current year's values.
    if (!atual->Copiar())
        return;
    TfrmReajustePrecos dialogo(fTabelaPrecos.get(), this);
    Dialogos().ExibirJanela(&dialogo);
    // Runs however the dialog was closed; if it changed nothing, the editor shows the values
    // copied just before.
    atual->Preencher();
}

void TfrmTabelaPrecos::TimerAtualizaDadosTimer()
{
    // A reload during an edit would replace the tables under the open editors, so a tick outside
    // the list page does nothing.
    if (pgcTabelaPrecos->currentWidget() != tbshGrid)
        return;
    Recarregar(false);
    // The reload may have moved the selection to another table, so Delete is worked out again for
    // the row that is current now.
    AtualizarBotaoExcluir();
}
