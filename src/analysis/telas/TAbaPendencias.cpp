// The workspace's pending-items tab.

#include "TAbaPendencias.h"

#include "IEnvioEmailAnalise.h"
#include "IPortalAreaTrabalho.h"

#include <common/Log.h>
#include <common/Relogio.h>
#include <common/RotinasTexto.h>
#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/TFrmMensagem.h>
#include <controls/telas/TFrmProgresso.h>
#include <data/TParametros.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>
#include <registry/TContribuinte.h>
#include <reports/telas/ImpressaoRelatorios.h>

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

// Lists one taxpayer's pending items in a grid, edits the chosen one in the fields above it and
// sends the ticked ones to e-mail or the portal. A click stores the row in FLinha, and
// grdPendenciasClick reads its record into FPendencia and the fields. FStatusTela says whether the
// tab is browsing, inserting or editing, and the buttons follow it together with the number of
// ticks. Saving, deleting and publishing end by rebuilding the grid from the database, which also
// drops the ticks. The grid stays empty until Carregar runs, and the portal actions get their
// token from the login callback, so DefinirLogin must come before them.
const QString DATA_VAZIA = QStringLiteral("  /  /    ");
const QString ERRO_LOGIN = QStringLiteral("Ocorreu um erro ao tentar logar, verifique sua conexão "
                                          "com a internet e tente novamente.");
const QString FORMATO = QStringLiteral("dd/MM/yyyy");

// The order is the grid's column order: the header labels and the widths in the constructor are
// listed by position and must change together with it.
enum Coluna
{
    cMarca,
    cStatus,
    cCodigo,
    cDescricao,
    cDataAlvo,
    cEntrega
};

// Uses the same clock as the deadline count in Publicar, so the date checks and the published
// number of days agree on what today is.
QDate Hoje()
{
    return AgoraLocal().date();
}

// Re-enables a button when the handler ends, whatever happens.
struct TReabilitar
{
    // Not owned: the button is a child of the tab, so it has to live until the handler has
    // returned.
    QPushButton* botao;
    ~TReabilitar() { botao->setEnabled(true); }
};

}   // namespace

// Builds the widgets without reading any data. Fields start read-only through DefinirEdicao(false,
// false), and it is Carregar that fills the grid and sets the first button states.
TAbaPendencias::TAbaPendencias(const TExercicio& exercicio, const QString& cpf, int numero,
                               QWidget* pai)
    : QWidget(pai), FCPF(cpf), FNumero(numero), FExercicio(exercicio)
{
    setObjectName(QStringLiteral("abaPendencias"));
    auto* l = new QVBoxLayout(this);
    auto* campos = new QGridLayout;
    auto rotulo = [this](const QString& t) { return new QLabel(t, this); };
    edCodigo = new QLineEdit(this);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setMaxLength(4);
    edCodigo->setReadOnly(true);
    edDescricao = new QLineEdit(this);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(58);
    edDataAlvo = new QDateEdit(this);
    edDataAlvo->setObjectName(QStringLiteral("edDataAlvo"));
    edDataAlvo->setCalendarPopup(true);
    edDataAlvo->setDisplayFormat(FORMATO);
    edEntrega = new QLineEdit(this);
    edEntrega->setObjectName(QStringLiteral("edEntrega"));
    // Digits are optional in this mask and text() keeps the separators, so an untouched field
    // reads as "//" and not as an empty string. btnSalvar1Click tests for that form.
    edEntrega->setInputMask(QStringLiteral("00/00/0000"));
    edObservacoes = new QPlainTextEdit(this);
    edObservacoes->setObjectName(QStringLiteral("edObservacoes"));
    edObservacoes->setMaximumHeight(60);
    // QPlainTextEdit has no length limit of its own, so the excess is cut after each change:
    // pasting 300 characters leaves the first 255. The blocker keeps setPlainText from entering
    // this handler again, and the cursor goes to the end because replacing the text moves it to
    // the start.
    connect(edObservacoes, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = edObservacoes->toPlainText();
        if (t.size() > 255) {
            const QSignalBlocker b(edObservacoes);
            edObservacoes->setPlainText(t.left(255));
            edObservacoes->moveCursor(QTextCursor::End);
        }
    });
    campos->addWidget(rotulo(QStringLiteral("Código")), 0, 0);
    campos->addWidget(rotulo(QStringLiteral("Descrição (*)")), 0, 1);
    campos->addWidget(rotulo(QStringLiteral("Data limite (*)")), 0, 2);
    campos->addWidget(rotulo(QStringLiteral("Finalizado em")), 0, 3);
    campos->addWidget(edCodigo, 1, 0);
    campos->addWidget(edDescricao, 1, 1);
    campos->addWidget(edDataAlvo, 1, 2);
    campos->addWidget(edEntrega, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Observações (Máximo de 255 caracteres)")), 2, 0, 1,
                      4);
    campos->addWidget(edObservacoes, 3, 0, 1, 4);
    campos->setColumnStretch(1, 1);
    l->addLayout(campos);

    auto* botoes = new QHBoxLayout;
    // Takes the member pointer by reference so that one call both creates the button and stores
    // it. The click handler copies `acao`, because it runs long after the constructor's locals are
    // gone.
    auto botao = [&](QPushButton*& b, const QString& nome, const QString& legenda,
                     void (TAbaPendencias::*acao)()) {
        b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        connect(b, &QPushButton::clicked, this, [this, acao] { (this->*acao)(); });
        botoes->addWidget(b);
    };
    botao(btnInserir, QStringLiteral("btnInserir"), QStringLiteral("&Inserir"),
          &TAbaPendencias::btnInserirClick);
    botao(btnEditar, QStringLiteral("btnEditar"), QStringLiteral("&Editar"),
          &TAbaPendencias::btnEditarClick);
    botao(btnExcluir, QStringLiteral("btnExcluir"), QStringLiteral("E&xcluir"),
          &TAbaPendencias::btnExcluirClick);
    botao(btnSalvar, QStringLiteral("btnSalvar1"), QStringLiteral("&Salvar"),
          &TAbaPendencias::btnSalvar1Click);
    botao(btnCancelar, QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"),
          &TAbaPendencias::btnCancelarClick);
    botao(btnPendEmail, QStringLiteral("btnPendEmail"), QStringLiteral("Enviar e-mail"),
          &TAbaPendencias::btnPendEmailClick);
    botao(btnPendImprimir, QStringLiteral("btnPendImprimir"), QStringLiteral("Im&primir / PDF"),
          &TAbaPendencias::btnPendImprimirClick);
    botao(btnPublicar, QStringLiteral("btnPublicar"), QStringLiteral("&Publicar"),
          &TAbaPendencias::btnPublicarClick);
    botao(btnSincronizar, QStringLiteral("btnSincronizar"), QStringLiteral("&Sincronizar"),
          &TAbaPendencias::btnSincronizarClick);
    botoes->addStretch(1);
    l->addLayout(botoes);

    grdPendencias = new QTableWidget(0, 6, this);
    grdPendencias->setObjectName(QStringLiteral("grdPendencias"));
    grdPendencias->setHorizontalHeaderLabels(
        {QString(), QString(), QStringLiteral("Código"), QStringLiteral("Descrição"),
         QStringLiteral("Data limite"), QStringLiteral("Finalizada em")});
    grdPendencias->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPendencias->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPendencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPendencias->verticalHeader()->hide();
    // Indexed by Coluna. The 600 for the description is overridden just below, where that column
    // is set to stretch over the free width.
    const int larguras[] = {19, 19, 100, 600, 200, 200};
    for (int c = 0; c < 6; ++c)
        grdPendencias->setColumnWidth(c, larguras[c]);
    grdPendencias->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    grdPendencias->setColumnHidden(cStatus, !TPendencia::UsaPortal());
    // With this policy Qt builds the context menu from the grid's own actions, so adding the two
    // actions is enough and no menu handler exists.
    grdPendencias->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* marcar = new QAction(QStringLiteral("Marcar todos"), grdPendencias);
    auto* desmarcar = new QAction(QStringLiteral("Desmarcar todos "), grdPendencias);
    connect(marcar, &QAction::triggered, this, [this] { MarcarTodos(true); });
    connect(desmarcar, &QAction::triggered, this, [this] { MarcarTodos(false); });
    grdPendencias->addAction(marcar);
    grdPendencias->addAction(desmarcar);
    // FLinha must be set first because grdPendenciasClick works on it and takes no row. A click on
    // the status column shows the portal's answer or page and then still loads the row like any
    // other click.
    connect(grdPendencias, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        FLinha = linha;
        if (coluna == cStatus)
            grdPendenciasClickCell(linha, coluna);
        grdPendenciasClick();
    });
    // Keeps FLinha on the current row when the keyboard or setCurrentCell moves it. PreencherGrade
    // blocks the grid's signals, so a refill does not pass through here.
    connect(grdPendencias, &QTableWidget::currentCellChanged, this,
            [this](int linha) { FLinha = linha; });
    l->addWidget(grdPendencias, 1);
    DefinirEdicao(false, false);
}

// Either callback may be left empty: without `login` the portal actions see an empty token and end
// with the login error, and without `cancelou` an empty token is never taken as the user's own
// cancellation.
void TAbaPendencias::DefinirLogin(std::function<Resultado<QString>()> login,
                                  std::function<bool()> cancelou)
{
    FLogin = std::move(login);
    FCancelouLogin = std::move(cancelou);
}

void TAbaPendencias::DefinirIndicadores(std::function<void()> atualizar)
{
    FAtualizarIndicadores = std::move(atualizar);
}

void TAbaPendencias::DefinirEmail(const QString& nomeCabecalho)
{
    FNomeCabecalho = nomeCabecalho;
}

// Null stands both for no installed service and for one that is not configured, so callers test a
// single condition and then show MotivoSemPortal.
std::shared_ptr<IPortalAreaTrabalho> TAbaPendencias::Portal() const
{
    std::shared_ptr<IPortalAreaTrabalho> p = ServicosPrograma().Obter<IPortalAreaTrabalho>();
    return p && p->Disponivel() ? p : nullptr;
}

// Asks the service directly and not through Portal(), since an unconfigured one can still give its
// reason. With no service or an empty reason the general text is used, so the message is never
// blank.
QString TAbaPendencias::MotivoSemPortal() const
{
    const std::shared_ptr<IPortalAreaTrabalho> p = ServicosPrograma().Obter<IPortalAreaTrabalho>();
    const QString motivo = p ? p->MotivoIndisponivel() : QString();
    return motivo.isEmpty() ? IPortalAreaTrabalho::MensagemPortalNaoConfigurado() : motivo;
}

// Puts the tab in the browsing state for its taxpayer. The field texts and the publish and
// synchronise buttons are left as they are; a later row click sets them.
void TAbaPendencias::Carregar()
{
    FStatusTela = TStatusTelaPendencia::stNone;
    PreencherGrade();
    DefinirEdicao(false, false);
    btnInserir->setEnabled(true);
    for (QPushButton* b :
         {btnEditar, btnExcluir, btnPendEmail, btnPendImprimir, btnSalvar, btnCancelar})
        b->setEnabled(false);
}

// Rebuilds the grid from the database. Signals are blocked so that removing and adding rows does
// not move FLinha or start the click handlers; whoever needs a selection afterwards has to set it.
void TAbaPendencias::PreencherGrade()
{
    TPendencia p(FExercicio);
    const QList<TLinhaPendencia> linhas = p.CarregarAdvStringGrid(FCPF);
    const QSignalBlocker b(grdPendencias);
    // Dropping to zero rows first deletes the old cells, so ticks and icons of the previous list
    // cannot survive in reused rows.
    grdPendencias->setRowCount(0);
    // An empty list still gets one blank row, whose cells hold no item. That is why code reading
    // the grid tests item() for null, and why rowCount() is not the number of pending items.
    grdPendencias->setRowCount(std::max<int>(1, int(linhas.size())));
    for (int r = 0; r < linhas.size(); ++r) {
        const TLinhaPendencia& l = linhas.at(r);
        auto* marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        marca->setCheckState(Qt::Unchecked);
        grdPendencias->setItem(r, cMarca, marca);
        auto* status = new QTableWidgetItem;
        // An Imagem of 0 gives the check icon and 1 the critical one, which the publishing message
        // calls the red icon; another value leaves the cell without a picture. The raw value stays
        // in the item's user data.
        status->setData(Qt::UserRole, l.Imagem);
        if (l.Imagem == 0)
            status->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
        else if (l.Imagem == 1)
            status->setIcon(style()->standardIcon(QStyle::SP_MessageBoxCritical));
        grdPendencias->setItem(r, cStatus, status);
        grdPendencias->setItem(r, cCodigo, new QTableWidgetItem(l.Codigo));
        grdPendencias->setItem(r, cDescricao, new QTableWidgetItem(l.Descricao));
        grdPendencias->setItem(r, cDataAlvo, new QTableWidgetItem(l.DataAlvo));
        grdPendencias->setItem(r, cEntrega, new QTableWidgetItem(l.Entrega));
    }
    // Sends the number of records and not of rows: with no pending items the grid has 1 row and
    // the signal carries 0.
    emit TotalMudou(int(linhas.size()));
}

int TAbaPendencias::qtdeItensMarcados() const
{
    int n = 0;
    for (int r = 0; r < grdPendencias->rowCount(); ++r) {
        const QTableWidgetItem* i = grdPendencias->item(r, cMarca);
        if (i && i->checkState() == Qt::Checked)
            ++n;
    }
    return n;
}

// Returns the codes in grid order. They are read from the cells, so a refill loses them: callers
// take this list before calling PreencherGrade.
QStringList TAbaPendencias::CodigosMarcados() const
{
    QStringList codigos;
    for (int r = 0; r < grdPendencias->rowCount(); ++r) {
        const QTableWidgetItem* i = grdPendencias->item(r, cMarca);
        const QTableWidgetItem* c = grdPendencias->item(r, cCodigo);
        if (i && c && i->checkState() == Qt::Checked)
            codigos << c->text();
    }
    return codigos;
}

// Compares the code as text and not as a number, so the id must be written exactly as the grid
// shows it. Gives -1 when no row matches.
int TAbaPendencias::FindGrid(const QString& id) const
{
    for (int r = 0; r < grdPendencias->rowCount(); ++r) {
        const QTableWidgetItem* c = grdPendencias->item(r, cCodigo);
        if (c && c->text() == id)
            return r;
    }
    return -1;
}

// Rows without a tick item are passed over. The closing call recomputes the buttons for the new
// number of ticks and also reads the record at FLinha again.
void TAbaPendencias::MarcarTodos(bool marcar)
{
    for (int r = 0; r < grdPendencias->rowCount(); ++r)
        if (QTableWidgetItem* i = grdPendencias->item(r, cMarca))
            i->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    grdPendenciasClick();
}

// Derives all nine buttons from FStatusTela alone: either the actions or Save and Cancel are
// enabled. Called last in a handler, it replaces whatever states were set before it, so finer
// rules must be applied after it.
void TAbaPendencias::TrataEnabledButtonsPendencia()
{
    const bool navegando = FStatusTela == TStatusTelaPendencia::stNone;
    for (QPushButton* b : {btnInserir, btnEditar, btnPendEmail, btnPendImprimir, btnPublicar,
                           btnExcluir, btnSincronizar})
        b->setEnabled(navegando);
    btnSalvar->setEnabled(!navegando);
    btnCancelar->setEnabled(!navegando);
}

// The finishing date has its own switch because a new item is entered without one: inserting
// unlocks the other fields and editing unlocks it too. Read-only fields can still be filled by
// code.
void TAbaPendencias::DefinirEdicao(bool descricao, bool entrega)
{
    edDescricao->setReadOnly(!descricao);
    edDataAlvo->setReadOnly(!descricao);
    edObservacoes->setReadOnly(!descricao);
    edEntrega->setReadOnly(!entrega);
}

// The target date starts as today, the earliest value that btnSalvar1Click accepts for a new item.
void TAbaPendencias::LimparCampos()
{
    edCodigo->clear();
    edDescricao->clear();
    edDataAlvo->setDate(Hoje());
    edEntrega->clear();
    edObservacoes->clear();
}

// The result of the search is ignored on purpose of the test below: what counts is whether an
// address other than blanks was read.
bool TAbaPendencias::TemEmail() const
{
    TContribuinte c(FExercicio);
    (void)c.PesquisarCpf(FCPF);
    return !c.FEmail.trimmed().isEmpty();
}

// Loads the record of row FLinha into FPendencia and the fields, then recomputes the buttons. It
// is also called without a click, after a save, a cancel, a deletion or a mass tick, to bring the
// fields back in line with the database.
void TAbaPendencias::grdPendenciasClick()
{
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    // Falls to false first and rises only after a successful read. btnExcluirClick relies on it so
    // as not to delete by the code of a record read earlier.
    FPendenciaLida = false;
    const QTableWidgetItem* c = FLinha >= 0 ? grdPendencias->item(FLinha, cCodigo) : nullptr;
    bool ok = false;
    const qint64 id = c ? c->text().toLongLong(&ok) : 0;
    // A blank row or no row has no usable code, so `id` is 0 here and the fields are emptied.
    if (!ok || id <= 0) {
        LimparCampos();
    } else if (FPendencia.Ler(id)) {
        FPendenciaLida = true;
        edCodigo->setText(FPendencia.FCodigo);
        edDescricao->setText(FPendencia.FDescricao);
        edDataAlvo->setDate(QDate::fromString(FPendencia.FDataAlvo, FORMATO));
        edEntrega->setText(FPendencia.FEntrega);
        edObservacoes->setPlainText(FPendencia.FObservacoes);
        btnEditar->setEnabled(true);
        btnExcluir->setEnabled(true);
    }
    // With two or more ticks the single-item actions make no sense and are turned off. Ticking one
    // item leaves the buttons to FStatusTela; ticking three disables insert, edit, delete, print,
    // save and cancel and keeps synchronise enabled.
    if (qtdeItensMarcados() < 2) {
        TrataEnabledButtonsPendencia();
    } else {
        for (QPushButton* b :
             {btnInserir, btnEditar, btnExcluir, btnPendImprimir, btnSalvar, btnCancelar})
            b->setEnabled(false);
        btnSincronizar->setEnabled(true);
    }
    // Has to follow the block above, since TrataEnabledButtonsPendencia enables e-mail in browsing
    // whatever the ticks are.
    btnPendEmail->setEnabled(qtdeItensMarcados() > 0);
}

void TAbaPendencias::grdPendenciasClickCell(int linha, int coluna)
{
    if (coluna != cStatus)
        return;
    const QTableWidgetItem* c = grdPendencias->item(linha, cCodigo);
    bool ok = false;
    const qint64 id = c ? c->text().toLongLong(&ok) : 0;
    // A separate object is read so that FPendencia, which backs the fields, is not replaced by
    // this lookup.
    TPendencia p(FExercicio);
    if (!ok || id <= 0 || !p.Ler(id))
        return;
    if (!p.OcorreuErroIntegracao() && !p.FIntegrado)
        return;   // no icon: nothing to show
    // The portal's stored answer is read without the portal; its page needs the portal's
    // address.
    const std::shared_ptr<IPortalAreaTrabalho> portal =
        p.OcorreuErroIntegracao() ? ServicosPrograma().Obter<IPortalAreaTrabalho>() : Portal();
    if (!portal) {
        MostrarInformacao(MotivoSemPortal());
        return;
    }
    if (p.OcorreuErroIntegracao()) {
        // The rejection is rebuilt from the answer stored with the item, so no call for a new
        // answer is needed; it is turned back to UTF-8 bytes for the parser.
        const TErroPortal erro = portal->ErroMessage(p.FIntegracaoRetorno.toUtf8());
        TFrmMensagem janela(this);
        janela.SetMensagem({QStringLiteral("Local da rejeição campo:") + erro.Campo, QString(),
                            QStringLiteral("Mensagem rejeição: ") + erro.Mensagem});
        Dialogos().ExibirJanela(&janela);
    } else {
        const QString pagina = portal->URLDetalhePendencia(p.FIntegracaoGuidPendencia);
        if (pagina.isEmpty())
            MostrarInformacao(QStringLiteral("Endereço das páginas do portal não configurado "
                                             "neste computador."));
        else
            Dialogos().AbrirEndereco(QUrl(pagina));
    }
}

// The letter in sOperacaoPendencia switches on the target-date check when saving, while
// FStatusTela makes the save add a record instead of changing one. Both must be set together.
void TAbaPendencias::btnInserirClick()
{
    DefinirEdicao(true, false);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    for (QPushButton* b : {btnInserir, btnEditar, btnExcluir, btnPendEmail, btnPendImprimir,
                           btnPublicar, btnSincronizar})
        b->setEnabled(false);
    LimparCampos();
    sOperacaoPendencia = QStringLiteral("I");
    edDescricao->setFocus();
    FStatusTela = TStatusTelaPendencia::stInclusao;
}

// Keeps the values loaded by the row click and unlocks the finishing date as well. Saving will
// change the record whose code is in row FLinha.
void TAbaPendencias::btnEditarClick()
{
    DefinirEdicao(true, true);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    for (QPushButton* b : {btnInserir, btnEditar, btnExcluir, btnPendEmail, btnPendImprimir,
                           btnPublicar, btnSincronizar})
        b->setEnabled(false);
    sOperacaoPendencia = QStringLiteral("A");
    edDescricao->setFocus();
    FStatusTela = TStatusTelaPendencia::stEdicao;
}

// Validates, writes, returns to browsing and then offers to publish. The early returns leave
// FStatusTela untouched, so the user can correct the field and save again, and cancelling reads
// the stored record back.
void TAbaPendencias::btnSalvar1Click()
{
    if (edDescricao->text().trimmed().isEmpty()) {
        MostrarInformacao(QStringLiteral("O campo descrição é de preenchimento obrigatório."));
        edDescricao->setFocus();
        return;
    }
    // Applies to new items alone, because an existing one may already be overdue and must remain
    // editable. Today itself passes: only an earlier date is refused.
    if (sOperacaoPendencia == QStringLiteral("I") && edDataAlvo->date() < Hoje()) {
        MostrarInformacao(QStringLiteral("A data alvo deve ser superior a data atual."));
        edDataAlvo->setFocus();
        return;
    }
    // Remembered before the refill so that the same row can be selected again after a change.
    const int linhaAnterior = FLinha;
    // Emptied first so that nothing of the record loaded by the last click, such as its finishing
    // date, is written by mistake with the new values.
    FPendencia.LimpaCampos();
    FPendencia.FContribuinte = FCPF;
    FPendencia.FDescricao = edDescricao->text();
    FPendencia.FDataAlvo = edDataAlvo->date().toString(FORMATO);
    // An unfilled date is skipped and FEntrega stays as LimpaCampos left it. While inserting the
    // field is read-only and is not looked at. A filled date must exist in the calendar: 31/02
    // does not parse and stops the save.
    const QString entrega = edEntrega->text();
    if (!edEntrega->isReadOnly() && !entrega.isEmpty() && entrega != DATA_VAZIA
        && entrega != QStringLiteral("//")) {
        const QDate d = QDate::fromString(entrega, FORMATO);
        if (!d.isValid()) {
            MostrarInformacao(
                QStringLiteral("Data incorreta, informa a data no formato DD/MM/AAAA."));
            edEntrega->setFocus();
            return;
        }
        FPendencia.FEntrega = d.toString(FORMATO);
    }
    FPendencia.FObservacoes = edObservacoes->toPlainText();
    QString novoId;
    if (FStatusTela == TStatusTelaPendencia::stInclusao) {
        // The returned id is the only link to the new row after the refill; empty means that
        // nothing was recorded.
        novoId = FPendencia.Incluir();
        if (novoId.isEmpty()) {
            MostrarErro(QStringLiteral("Não foi possível gravar a pendência."));
            return;
        }
        // With the count of listed pending items, the new one included.
        NotificarEvento(QStringLiteral("PendenciasCaixa"),
                        {{}, {qint64(grdPendencias->rowCount()) + 1}, {}});
    } else {
        // The code comes from the grid row, since LimpaCampos has already emptied FPendencia. A
        // missing cell counts as a failed save.
        const QTableWidgetItem* c = FLinha >= 0 ? grdPendencias->item(FLinha, cCodigo) : nullptr;
        if (!c || !FPendencia.Alterar(c->text().toLongLong())) {
            MostrarErro(QStringLiteral("Não foi possível gravar a pendência."));
            return;
        }
    }
    // Used here to return to browsing. It reads the old row into FPendencia again, so the record
    // has to be written before this call, and the refill comes after it to show the saved values.
    btnCancelarClick();
    PreencherGrade();
    grdPendencias->setFocus();
    // A new item is looked up by its id because its position depends on the list's order. A
    // changed item goes back to the row number it had, provided the grid still has that row.
    const int linha = novoId.isEmpty() ? linhaAnterior : FindGrid(novoId);
    if (linha >= 0 && linha < grdPendencias->rowCount()) {
        grdPendencias->setCurrentCell(linha, cCodigo);
        // Set explicitly because the grid sends no change signal when that cell was already the
        // current one.
        FLinha = linha;
    }
    grdPendenciasClick();
    TPendencia contagem(FExercicio);
    const bool temItens = contagem.TotalPendencias(FCPF) > 0;
    btnPendEmail->setEnabled(temItens && TemEmail());
    btnPendImprimir->setEnabled(temItens);
    // Publishing the saved item needs the portal; without it nothing is asked.
    if (Portal()
        && PerguntarSimNao(QStringLiteral("Deseja publicar a pendência ?."),
                           QStringLiteral("Atenção"))) {
        // The login runs before the item is ticked, so an error or an empty token leaves it saved
        // and unpublished. An empty token ends quietly here, with no message.
        const Resultado<QString> token = FLogin ? FLogin() : Resultado<QString>(QString());
        if (!token)
            MostrarErro(token.Erro());
        else if (!token.Valor().isEmpty() && FLinha >= 0) {
            // The refill has just cleared the other ticks, so the publication takes this item
            // alone. Publicar then asks FLogin for the token again.
            if (QTableWidgetItem* m = grdPendencias->item(FLinha, cMarca))
                m->setCheckState(Qt::Checked);
            btnPublicarClick();
        }
    }
    if (FAtualizarIndicadores)
        FAtualizarIndicadores();
    TrataEnabledButtonsPendencia();
}

// Serves the Cancel button and the end of a save. The edits are discarded by grdPendenciasClick,
// which overwrites the fields from the stored record.
void TAbaPendencias::btnCancelarClick()
{
    FStatusTela = TStatusTelaPendencia::stNone;
    DefinirEdicao(false, false);
    btnInserir->setEnabled(true);
    for (QPushButton* b : {btnEditar, btnExcluir, btnPendEmail, btnPendImprimir})
        b->setEnabled(false);
    TPendencia contagem(FExercicio);
    if (contagem.TotalPendencias(FCPF) > 0) {
        btnPendEmail->setEnabled(TemEmail());
        btnPendImprimir->setEnabled(true);
    }
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
    grdPendencias->setFocus();
    grdPendenciasClick();
    TrataEnabledButtonsPendencia();
}

void TAbaPendencias::btnExcluirClick()
{
    FStatusTela = TStatusTelaPendencia::stNone;
    sOperacaoPendencia = QStringLiteral("E");
    // Without a record read by the last click there is no code to delete, and the handler ends
    // before asking anything.
    if (!FPendenciaLida || FPendencia.FCodigo.isEmpty())
        return;
    if (PerguntarSimNao(QStringLiteral("Confirma a exclusão desta pendência?"),
                        QStringLiteral("Atenção"), false)) {
        // A failed deletion is reported and the grid is refilled all the same, so the list shows
        // what the database really holds.
        if (!FPendencia.Excluir(FPendencia.FCodigo.toLongLong()))
            MostrarErro(QStringLiteral("Não foi possível excluir a pendência."));
        PreencherGrade();
        btnInserir->setEnabled(true);
        btnPendImprimir->setEnabled(true);
        for (QPushButton* b : {btnEditar, btnExcluir, btnSalvar, btnCancelar})
            b->setEnabled(false);
        TPendencia contagem(FExercicio);
        const bool temItens = contagem.TotalPendencias(FCPF) > 0;
        btnPendEmail->setEnabled(temItens && TemEmail());
        btnPendImprimir->setEnabled(temItens);
        grdPendencias->setFocus();
        // The refill ran with signals blocked, so FLinha is taken from the grid again. With no
        // current row it becomes -1 and the next call empties the fields.
        FLinha = grdPendencias->currentRow();
        grdPendenciasClick();
    }
    if (FAtualizarIndicadores)
        FAtualizarIndicadores();
    TrataEnabledButtonsPendencia();
}

// Fills a report request that names the grid as its source and hands it to ImprimirRelatorio.
void TAbaPendencias::btnPendImprimirClick()
{
    RegistrarImpressao(QStringLiteral("Analise Caixa-Pendências"), false);
    TrataEnabledButtonsPendencia();
    TPendencia contagem(FExercicio);
    // Counts in the database because the grid keeps one blank row even when the taxpayer has no
    // items.
    if (contagem.TotalPendencias(FCPF) == 0) {
        MostrarInformacao(QStringLiteral("Contribuinte não possui pendências."));
        return;
    }
    TParametros parametros(FExercicio);
    (void)parametros.Carregar(QString());
    TPedidoRelatorio p;
    p.Tipo = 5;
    p.TipoComponente = QStringLiteral("advStringGrid");
    p.NomeComponente = QStringLiteral("grdPendencias");
    p.NomeArquivoSaida =
        QStringLiteral("pendencias_") + RemoverPontoTraco(FCPF) + QStringLiteral(".PDF");
    p.Mensagem2 = parametros.FEscritorio.FNome;
    p.DescricaoColuna[0] = QStringLiteral("Código");
    p.DescricaoColuna[1] = QStringLiteral("Descrição");
    p.DescricaoColuna[2] = QStringLiteral("Data limite");
    p.DescricaoColuna[3] = QStringLiteral("Finalizada em");
    // Paired by index with the column headings: Descrição sits at 50 and Data limite at 330. The
    // last six places are not used by this four-column report.
    p.PosicaoColuna = {0, 50, 330, 420, 0, 0, 0, 0, 0, 0};
    p.TextoCabecalho =
        QStringLiteral("Contribuinte: ") + FCPF + QStringLiteral("  -  ") + FNomeCabecalho;
    p.TextoCabecalhoEmLinha = true;
    p.DataEmissao = QStringLiteral("Emitido em: ") + Hoje().toString(FORMATO);
    p.TextoTitulo = QStringLiteral("    Fiscor - Relação de Pendências   ");
    p.FonteTitulo = {QStringLiteral("verdana"), 8, true};
    p.FonteCabecalho = {QStringLiteral("verdana"), 6, true};
    p.FonteDetalhe = {QStringLiteral("verdana"), 6, false};
    p.FonteRodape = {QStringLiteral("verdana"), 6, false};
    // The user is told of the created file only when no target folder has been set.
    p.InformaCriacaoDoArquivo = sDiretorioSalvar.isEmpty();
    p.PastaSalvar = sDiretorioSalvar;
    ImprimirRelatorio(this, FExercicio, p);
    // The workspace in slot 1 adds a second print record under the spouse's name.
    if (FNumero == 1)
        RegistrarImpressao(QStringLiteral("Analise Caixa\\Conjuge-Pendências"), false);
}

void TAbaPendencias::btnPendEmailClick()
{
    RegistrarEnvioEmail(QStringLiteral("Analise de Caixa"));
    if (!EnvioEmailAnalise().Disponivel()) {
        MostrarInformacao(ServicoNaoInstalado(QStringLiteral("Janelas de e-mail das análises")));
        TrataEnabledButtonsPendencia();
        return;
    }
    TContribuinte c(FExercicio);
    (void)c.PesquisarCpf(RemoverPontoTraco(FCPF));
    QStringList descricoes;
    // The descriptions come from the ticked rows on screen, in grid order; null cells of the blank
    // row are passed over.
    for (int r = 0; r < grdPendencias->rowCount(); ++r) {
        const QTableWidgetItem* m = grdPendencias->item(r, cMarca);
        const QTableWidgetItem* d = grdPendencias->item(r, cDescricao);
        if (m && d && m->checkState() == Qt::Checked)
            descricoes << d->text();
    }
    EnvioEmailAnalise().EnviarPendencias(c.FNome, c.FEmail, FCPF, descricoes, this);
    TrataEnabledButtonsPendencia();
}

// Checks ticks and portal, then runs one or two attempts of Publicar.
void TAbaPendencias::btnPublicarClick()
{
    TrataEnabledButtonsPendencia();
    if (qtdeItensMarcados() == 0) {
        MostrarInformacao(QStringLiteral("Não há pendencias selecionadas."));
        return;
    }
    const std::shared_ptr<IPortalAreaTrabalho> portal = Portal();
    if (!portal) {
        MostrarInformacao(MotivoSemPortal());
        return;
    }
    // Disabled after the general button update, which would enable it again, so that a second
    // click cannot start a parallel publication. The guard undoes it on every way out from here.
    btnPublicar->setEnabled(false);
    const TReabilitar reabilitar{btnPublicar};
    // A refused token starts the publication once more with a new login.
    if (Publicar(*portal, false))
        (void)Publicar(*portal, true);
    // Must wait for both attempts: the second one reads the ticks again, and the refill clears
    // them while bringing the new status icons.
    PreencherGrade();
}

// Returns true only when the portal refused the token on the first attempt, which asks the caller
// for another one. Every other end, failures and cancellation included, returns false.
bool TAbaPendencias::Publicar(IPortalAreaTrabalho& portal, bool novaTentativa)
{
    TFrmProgresso progresso(window());
    progresso.SetMinValue(0);
    progresso.SetMaxValue(3);
    progresso.SetTextBarra(QStringLiteral("Publicação em progresso"));
    progresso.show();
    progresso.IncProgress(0, QString());
    progresso.IncProgress(0, QStringLiteral("Efetuando o login no portal"));
    // Three outcomes are told apart: an error with its own text, an empty token, and a usable one.
    // An empty token brings the login error unless the user closed the login, which needs no
    // message.
    const Resultado<QString> token = FLogin ? FLogin() : Resultado<QString>(QString());
    if (!token) {
        progresso.close();
        MostrarErro(token.Erro());
        return false;
    }
    if (token.Valor().isEmpty()) {
        progresso.close();
        if (!(FCancelouLogin && FCancelouLogin()))
            MostrarErro(ERRO_LOGIN);
        return false;
    }
    progresso.IncProgress(1, QStringLiteral("Criando lista de pendencias selecionadas"));
    const QStringList codigos = CodigosMarcados();
    progresso.IncProgress(2, QStringLiteral("Validando dados"));
    QList<qint64> aEnviar;
    int publicadas = 0;
    // Separates items already published from those to send. A second attempt therefore skips what
    // the first one managed to publish.
    for (const QString& codigo : codigos) {
        TPendencia p(FExercicio);
        if (p.Ler(codigo.toLongLong()) && p.FIntegrado)
            ++publicadas;
        else
            aEnviar << codigo.toLongLong();
    }
    // With five ticks and two of them published the user is asked, and three are sent on yes. With
    // one published there is no question and the other four are sent.
    if (publicadas >= 2
        && !PerguntarSimNao(QStringLiteral("Foram selecionadas pendencias já publicadas, elas "
                                           "serão ignoradas na publicação. Confirma S/N?"),
                            QStringLiteral("Atenção"))) {
        return false;
    }

    struct TRegistro
    {
        qint64 Id;
        TDadosPendenciaPortal Dados;
    };
    QList<TRegistro> registros;
    // The loop reports its index, so the maximum is the last index: four items run from 0 to 3.
    // The lower bound of 0 covers an empty list.
    progresso.SetMaxValue(std::max<int>(0, int(aEnviar.size()) - 1));
    const QDateTime agora = AgoraLocal();
    for (int i = 0; i < aEnviar.size(); ++i) {
        progresso.IncProgress(i, QStringLiteral("Gerando lista"));
        TPendencia p(FExercicio);
        // An item that can no longer be read was put in the list above as unpublished; it is
        // dropped here.
        if (!p.Ler(aEnviar.at(i)))
            continue;
        TContribuinte c(FExercicio);
        (void)c.LerContribuinte(p.FContribuinteId);
        TRegistro r{aEnviar.at(i), {}};
        r.Dados.IdUsuario = c.FIntegracaoCodigoUsuario;
        r.Dados.Descricao = p.FDescricao;
        const QDateTime alvo(QDate::fromString(p.FDataAlvo, FORMATO), QTime(0, 0));
        // Whole 24-hour days between now and the midnight that starts the target date, with the
        // fraction dropped. At 10:00, a target three dates ahead is 62 hours away: 223200 / 86400
        // gives 2.
        r.Dados.PrazoDias = QString::number(std::llabs(agora.secsTo(alvo)) / 86400);
        r.Dados.Observacao = p.FObservacoes;
        registros << r;
    }

    int falhas = 0;
    bool recusado = false;
    progresso.SetMaxValue(std::max<int>(0, int(registros.size()) - 1));
    for (int i = 0; i < registros.size(); ++i) {
        const TRegistro& r = registros.at(i);
        progresso.IncProgress(i, QStringLiteral("Enviando dados ") + r.Dados.Descricao);
        const Resultado<EEnvioPendenciaPortal> envio =
            portal.EnviaPendencia(portal.GeraJSON(r.Dados), r.Id, token.Valor());
        // The same token would be refused for the remaining items too, so the loop stops. Other
        // failures are counted and the sending goes on, so one bad item does not hold back the
        // rest.
        if (envio.Ok() && envio.Valor() == EEnvioPendenciaPortal::TokenRecusado) {
            recusado = true;
            break;
        }
        if (!envio.Ok() || envio.Valor() != EEnvioPendenciaPortal::Integrado)
            ++falhas;
    }
    if (falhas > 0)
        MostrarInformacao(
            QStringLiteral("Existe(m) pendência(s) que não foi(ram) publicada(s). Clique no "
                           "ícone vermelho para visualizar o detalhe do erro."));
    if (recusado) {
        // The stored token is cleared before the new attempt so that the login is redone. A
        // failure to clear it is only logged and does not stop the flow.
        const ResultadoSimples limpo = portal.ResetTokenLogin();
        if (!limpo)
            RegistrarLog(QStringLiteral("btnPublicarClick"), FCPF,
                         QStringLiteral("Erro : ") + limpo.Erro());
        progresso.close();
        if (novaTentativa) {
            // Refused again after a new login: no loop, the login error ends it.
            MostrarErro(ERRO_LOGIN);
            return false;
        }
        MostrarInformacao(QStringLiteral("Atenção usuário desconectado por favor efetue o login "
                                         "novamente."));
        return true;
    }
    progresso.close();
    // Carries the number of items handed to the portal, with the failed ones included.
    NotificarEvento(QStringLiteral("QuantidadeDePendencias"),
                    {{}, {qint64(registros.size())}, {}});
    MostrarInformacao(QStringLiteral("Fim da publicação"));
    return false;
}

void TAbaPendencias::btnSincronizarClick()
{
    TrataEnabledButtonsPendencia();
    if (qtdeItensMarcados() == 0) {
        MostrarInformacao(QStringLiteral("Não há pendencias selecionadas."));
        return;
    }
    const std::shared_ptr<IPortalAreaTrabalho> portal = Portal();
    if (!portal) {
        MostrarInformacao(MotivoSemPortal());
        return;
    }
    btnSincronizar->setEnabled(false);
    const TReabilitar reabilitar{btnSincronizar};
    TFrmProgresso progresso(window());
    progresso.SetMinValue(0);
    progresso.SetMaxValue(3);
    progresso.show();
    progresso.IncProgress(0, QString());
    progresso.IncProgress(0, QStringLiteral("Efetuando o login no portal"));
    const Resultado<QString> token = FLogin ? FLogin() : Resultado<QString>(QString());
    // Unlike publishing, an empty token brings the login error without asking whether the user
    // cancelled, and there is no second attempt.
    if (!token || token.Valor().isEmpty()) {
        progresso.close();
        MostrarErro(token ? ERRO_LOGIN : token.Erro());
        return;
    }
    progresso.IncProgress(1, QStringLiteral("Sincronização em progresso."));
    const QStringList codigos = CodigosMarcados();
    progresso.IncProgress(2, QStringLiteral("Sincronização em progresso."));
    bool finalizada = false;
    for (const QString& codigo : codigos) {
        const Resultado<TSincronismoPendenciaPortal> r =
            portal->SincronizaPendencia(codigo.toLongLong(), token.Valor());
        // One finalised item among the ticked ones is enough to choose the closing message that
        // tells the user to refresh the panel's totals.
        if (r.Ok() && r.Valor().Finalizada)
            finalizada = true;
    }
    progresso.IncProgress(3, QStringLiteral("Sincronização concluída com sucesso."));
    progresso.close();
    MostrarInformacao(
        finalizada ? QStringLiteral("Sincronização concluída com sucesso.\r\n As pendências "
                                    "finalizadas para esse contribuinte foram atualizadas. Acesse "
                                    "o 'Meu Painel' e faça a atualização dos totais de pendências")
                   : QStringLiteral("Sincronização concluída com sucesso.\r\nNão há novas "
                                    "pendências finalizadas"),
        QStringLiteral("Sincronização pendência"));
}
