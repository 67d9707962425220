// The office's appointment book as a tool tab.

#include "TfrmAgenda.h"

#include "CamposCompromisso.h"

#include <office/agenda/TCalendarioCompromissos.h>
#include <office/agenda/TModeloCompromissos.h>

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <controls/Ganchos.h>
#include <office/agenda/AvisoAgenda.h>
#include <controls/NotificacaoEvento.h>
#include <controls/VariantePrograma.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <data/TParametros.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>
#include <reports/telas/ImpressaoRelatorios.h>

#include <QAction>
#include <QApplication>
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
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows the office's appointments in a sortable list with an edit panel above it, and lets the
// user insert, change, delete, print, export and import them. Rows go from TCompromisso::Listar
// into FModelo, through the sorting proxy FOrdenacao and on to the table, so a row number seen on
// screen has to be mapped back before the model is asked about it. FCompromisso holds the
// appointment behind the panel: SelecionarLinha loads it, and btnSalvarClick takes an empty Id in
// it to mean a new one. FEditando separates browsing from editing and is set only by ModoEdicao,
// which also switches the panel and the buttons. Leaving the edit mode goes through
// btnCancelarClick, after a save as well, so that the panel and the buttons follow the selected
// row again.
const QString FORMATO_DATA = QStringLiteral("dd/MM/yyyy");

// The list's order: dates and times as such, the other columns as text without case.
class TOrdemAgenda : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // The proxy passes indexes of the source model here, not of the sorted view, which is why the
    // key below can use their rows directly on sourceModel().
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override
    {
        // Compared as text, 05/03/2024 would come before 28/02/2024. The key turns the date around
        // and appends the start time, so 05/03/2024 with a start of 09:30 becomes 2024030509:30
        // and appointments of one day follow their start. A text that is no date in this format
        // leaves the date part empty, and the start time alone is the key.
        if (a.column() == TModeloCompromissos::Data) {
            const auto chave = [this](const QModelIndex& i) {
                const QAbstractItemModel* m = sourceModel();
                return QDate::fromString(i.data().toString(), FORMATO_DATA)
                           .toString(QStringLiteral("yyyyMMdd"))
                       + m->index(i.row(), TModeloCompromissos::Inicio).data().toString();
            };
            return chave(a) < chave(b);
        }
        return QSortFilterProxyModel::lessThan(a, b);
    }
};

}   // namespace

// A main window showing appointments of its own is told the agenda closed.
TfrmAgenda::~TfrmAgenda()
{
    AvisarAgenda(EAvisoAgenda::AgendaAlterada);
}

// Builds the window in a fixed order: buttons, panel, list, connections, and last the opening
// state. The opening state needs everything before it, because setting the fields and filling the
// list already run through the connected handlers and the model.
TfrmAgenda::TfrmAgenda(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOFormBase(parent), FExercicio(exercicio), FCompromisso(exercicio)
{
    setObjectName(QStringLiteral("frmAgenda"));
    SetTitulo(QStringLiteral("Agenda de Compromissos"));

    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout();
    // Each call appends its button to the bar, so the order of the calls below is the order on
    // screen.
    auto botao = [this, barra](const QString& texto, const QString& nome) {
        auto* b = new TMOFlatButton(texto, this);
        b->setObjectName(nome);
        b->setMinimumSize(100, 33);
        barra->addWidget(b);
        return b;
    };
    btnInserir = botao(QStringLiteral("Inserir"), QStringLiteral("btnInserir"));
    btnEditar = botao(QStringLiteral("Editar"), QStringLiteral("btnEditar"));
    btnExcluir = botao(QStringLiteral("Excluir"), QStringLiteral("btnExcluir"));
    btnSalvar = botao(QStringLiteral("Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = botao(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"));
    btnImprimir = botao(QStringLiteral("Imprimir / PDF"), QStringLiteral("btnImprimir"));
    btnAtualizar = botao(QStringLiteral("Atualizar"), QStringLiteral("btnAtualizar"));
    btnImportar = botao(QStringLiteral("Importar"), QStringLiteral("btnImportar"));
    btnExportar = botao(QStringLiteral("Exportar"), QStringLiteral("btnExportar"));
    barra->addStretch();
    layout->addLayout(barra);

    // The edit panel.
    pnlEdicao = new QWidget(this);
    pnlEdicao->setObjectName(QStringLiteral("pnlEdicao"));
    auto* grade = new QGridLayout(pnlEdicao);
    grade->setContentsMargins(0, 0, 0, 0);
    CriarCampos(pnlEdicao, 60);
    CamposCompromisso::DisporEmQuatroColunas(grade, pnlEdicao, Campos());
    layout->addWidget(pnlEdicao);

    // The list with its title, search and filter.
    auto* cabecalho = new QHBoxLayout();
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    cabecalho->addWidget(lblTitulo);
    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    Aparencia::MontaEditPadrao(edtPesquisa);
    cabecalho->addWidget(edtPesquisa, 1);
    cbFiltro = new TMOFlatComboBox(this);
    cbFiltro->setObjectName(QStringLiteral("cbFiltro"));
    // The position of each text is its meaning: the filter handler further down turns the index
    // into an EFiltroAgenda through an array in this same order. A new entry has to go into both
    // places.
    cbFiltro->addItems({QStringLiteral("Mostrar compromissos de hoje"),
                        QStringLiteral("Mostrar compromissos do mês"),
                        QStringLiteral("Mostrar compromissos dos próximos 7 dias"),
                        QStringLiteral("Mostrar todos os compromissos")});
    cabecalho->addSpacing(10);
    cabecalho->addWidget(cbFiltro);
    if (Programa2019()) {
        // The 2019 program shows four view buttons instead of the filter.
        cbFiltro->hide();
        // The lambda keeps its filter by value, since the connection outlives this call. The
        // buttons go to ListarVisao rather than Listar because their lists also reset the column
        // widths.
        const auto visao = [this, cabecalho](const QString& nome, const QString& texto,
                                             const QString& dica, EFiltroAgenda filtro) {
            auto* b = new QToolButton(this);
            b->setObjectName(nome);
            b->setText(texto);
            b->setToolTip(dica);
            b->setAutoRaise(true);
            connect(b, &QToolButton::clicked, this, [this, filtro] { ListarVisao(filtro); });
            cabecalho->addWidget(b);
            return b;
        };
        imgDia = visao(QStringLiteral("imgDia"), QStringLiteral("Hoje"),
                       QStringLiteral("Mostra os compromissos de hoje."), EFiltroAgenda::Dia);
        img7Dias = visao(QStringLiteral("img7Dias"), QStringLiteral("7 dias"),
                         QStringLiteral("Mostra os compromissos dos próximos 7 dias."),
                         EFiltroAgenda::SeteDias);
        imgMes = visao(QStringLiteral("imgMes"), QStringLiteral("Mês"),
                       QStringLiteral("Mostra os compromissos do mês."), EFiltroAgenda::Mes);
        imgAll = visao(QStringLiteral("imgAll"), QStringLiteral("Todos"),
                       QStringLiteral("Mostra todos os compromissos."), EFiltroAgenda::Todos);
    }
    layout->addLayout(cabecalho);

    FModelo = new TModeloCompromissos(this);
    // The proxy sits between model and table. Sorting rearranges only the proxy's rows, while
    // FModelo keeps its own order and its own row numbers.
    FOrdenacao = new TOrdemAgenda(this);
    FOrdenacao->setSourceModel(FModelo);
    FOrdenacao->setSortCaseSensitivity(Qt::CaseInsensitive);
    grdCompromissos = new QTableView(this);
    grdCompromissos->setObjectName(QStringLiteral("grdCompromissos"));
    grdCompromissos->setModel(FOrdenacao);
    grdCompromissos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCompromissos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCompromissos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCompromissos->setSortingEnabled(true);
    grdCompromissos->verticalHeader()->hide();
    // One width for each column, in the order of the model's column enum. The loop reads an entry
    // for every column of the model, so a new column needs a new width here and in ListarVisao.
    const int larguras[] = {19, 99, 99, 99, 105, 241, 200, 200, 0, 0};
    for (int c = 0; c < TModeloCompromissos::Colunas; ++c)
        grdCompromissos->setColumnWidth(c, larguras[c]);
    // The ids stay in the model although they are not shown: the selection and the export read the
    // appointment's Id from the row.
    grdCompromissos->setColumnHidden(TModeloCompromissos::Id, true);
    grdCompromissos->setColumnHidden(TModeloCompromissos::ContribId, true);
    // With this policy the actions added to the table become its context menu, with no menu object
    // to build.
    grdCompromissos->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* marcar = new QAction(QStringLiteral("Marcar todos"), grdCompromissos);
    auto* desmarcar = new QAction(QStringLiteral("Desmarcar todos"), grdCompromissos);
    grdCompromissos->addAction(marcar);
    grdCompromissos->addAction(desmarcar);
    layout->addWidget(grdCompromissos, 1);
    resize(1100, 640);

    connect(btnInserir, &QAbstractButton::clicked, this, [this] { btnInserirClick(); });
    connect(btnEditar, &QAbstractButton::clicked, this, [this] { btnEditarClick(); });
    connect(btnExcluir, &QAbstractButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnImprimir, &QAbstractButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnAtualizar, &QAbstractButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnImportar, &QAbstractButton::clicked, this, [this] { btnImportarClick(); });
    connect(btnExportar, &QAbstractButton::clicked, this, [this] { btnExportarClick(); });
    connect(marcar, &QAction::triggered, this, [this] {
        FModelo->MarcarTodos(true);
        btnExportar->setEnabled(true);
    });
    connect(desmarcar, &QAction::triggered, this, [this] {
        FModelo->MarcarTodos(false);
        btnExportar->setEnabled(false);
    });
    // Ticking a row changes the model's data, which is how the export button learns that something
    // is marked. During an edit the button was switched off by ModoEdicao and must stay so, hence
    // the test.
    connect(FModelo, &QAbstractItemModel::dataChanged, this, [this] {
        if (!FEditando)
            AtualizarExportar();
    });
    // The index comes from the table and so carries a row of the sorted view, which is what
    // SelecionarLinha expects.
    connect(grdCompromissos, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { SelecionarLinha(i.row()); });
    connect(cbFiltro, &QComboBox::currentIndexChanged, this, [this](int i) {
        static const EFiltroAgenda filtros[] = {EFiltroAgenda::Dia, EFiltroAgenda::Mes,
                                                EFiltroAgenda::SeteDias, EFiltroAgenda::Todos};
        if (i >= 0 && i < 4)
            Listar(filtros[i]);
    });
    connect(edtPesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { Pesquisar(t); });
    connect(tmpInicio, &QTimeEdit::timeChanged, this, [this] { InicioAlterado(); });
    tmpTermino->installEventFilter(this);
    // Keeps the notes to 255 characters, also when a longer text is pasted. setPlainText fires
    // this signal again, but the inner call finds exactly 255 characters and does nothing, so it
    // ends there. The cursor is put at the end because replacing the text sends it to the start.
    connect(memObservacoes, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = memObservacoes->toPlainText();
        if (texto.size() > 255) {
            memObservacoes->setPlainText(texto.left(255));
            memObservacoes->moveCursor(QTextCursor::End);
        }
    });

    // Opening: the panel off, the taxpayers, an empty panel and every appointment.
    const QDateTime agora = AgoraLocal();
    dtpData->setDate(agora.date());
    // Rebuilding the time from hour, minute and second drops the milliseconds. A change of the
    // start also runs InicioAlterado, already connected, which fills in the end.
    tmpInicio->setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    ModoEdicao(false);
    // These three come after ModoEdicao(false), which switches the export button on and leaves
    // edit and delete as they were. With no row selected or marked yet, all three have to start
    // off.
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    btnExportar->setEnabled(false);
    CarregarContribuintes();
    LimparPainel();
    {
        // Moving the combo from its first entry to the last would call Listar through the
        // connected handler. The blocker prevents that, so the list is loaded once, by ListarTodos
        // below.
        const QSignalBlocker b(cbFiltro);
        cbFiltro->setCurrentIndex(3);
    }
    ListarTodos();
    // Printing was switched on by ModoEdicao(false). It stays on only if the count could be read
    // and is above zero, so a failed count switches it off too.
    const Resultado<int> total = TCompromisso::TotalCompromissos(FExercicio);
    btnImprimir->setEnabled(total && total.Valor() > 0);
    btnExportar->setEnabled(false);
}

// Answers by mode, not by comparing contents: it is true from the moment insert or edit is
// pressed, even if nothing was typed.
bool TfrmAgenda::TemAlteracoesPendentes() const
{
    return FEditando;
}

// The end time is checked when its field loses the focus, not at each keystroke, since a
// half-typed time would be refused. The event is still handed to the base class, so the field goes
// on handling its own loss of focus.
bool TfrmAgenda::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == tmpTermino && e->type() == QEvent::FocusOut)
        ConferirTermino();
    return TfrmMOFormBase::eventFilter(objeto, e);
}

// Refills the combo and ends with nothing chosen. Without the index of -1 the first taxpayer would
// be preselected, and btnSalvarClick, which takes a negative index as no choice, would accept it.
// If the reading fails the combo stays empty.
void TfrmAgenda::CarregarContribuintes()
{
    cbContribuinte->clear();
    TContribuinte c(FExercicio);
    const Resultado<QStringList> itens = c.ListarContribuintes();
    if (!itens) {
        MostrarErro(itens.Erro());
        return;
    }
    cbContribuinte->addItems(itens.Valor());
    cbContribuinte->setCurrentIndex(-1);
}

// Loads the rows for one filter and sets title, sorting and widths to match. When the reading
// fails it returns before touching the model, so the previous rows and their title stay on screen.
void TfrmAgenda::Listar(EFiltroAgenda filtro)
{
    const bool todos = filtro == EFiltroAgenda::Todos;
    const Resultado<QList<TLinhaCompromisso>> linhas =
        TCompromisso::Listar(FExercicio, filtro, AgoraLocal().date(), QString(), todos);
    if (!linhas) {
        MostrarErro(linhas.Erro());
        return;
    }
    const int n = FModelo->Carregar(linhas.Valor());
    lblTitulo->setText(QStringLiteral("Compromissos ( %1 )").arg(n));
    // The full list starts in order of date and start time through the proxy's own comparison,
    // while the filtered ones sort by the first column. The user can still choose another column
    // in the header.
    grdCompromissos->sortByColumn(todos ? int(TModeloCompromissos::Data) : 0, Qt::AscendingOrder);
    grdCompromissos->horizontalHeader()->setStretchLastSection(false);
    // Only the full list lets the place column take up the spare width. The other filters put it
    // back to a width the user can drag.
    grdCompromissos->horizontalHeader()->setSectionResizeMode(
        TModeloCompromissos::Local, todos ? QHeaderView::Stretch : QHeaderView::Interactive);
}

// Runs after Listar because it overrides the header settings made there. The full list returns
// early and keeps the stretched place column.
void TfrmAgenda::ListarVisao(EFiltroAgenda filtro)
{
    Listar(filtro);
    if (filtro == EFiltroAgenda::Todos)
        return;
    // The 2019 lists: fixed widths, the two id columns hidden, nothing stretched.
    static const int LARGURAS[] = {19, 99, 99, 99, 105, 241, 200, 200, 0, 0};
    QHeaderView* cabecalho = grdCompromissos->horizontalHeader();
    // A width of 0 means hidden, which here applies to the last two entries. The second limit
    // keeps the loop inside the ten widths.
    for (int i = 0; i < TModeloCompromissos::Colunas && i < 10; ++i) {
        cabecalho->setSectionResizeMode(i, QHeaderView::Interactive);
        grdCompromissos->setColumnHidden(i, LARGURAS[i] == 0);
        if (LARGURAS[i] > 0)
            grdCompromissos->setColumnWidth(i, LARGURAS[i]);
    }
    cabecalho->setStretchLastSection(false);
}

void TfrmAgenda::ListarTodos()
{
    Listar(EFiltroAgenda::Todos);
}

// The one place that changes FEditando. Edit and delete are switched off on entering but not back
// on when leaving, because that depends on a row being selected. Callers that leave the edit mode
// therefore follow up with SelecionarLinha, which also narrows the export button to the marked
// rows.
void TfrmAgenda::ModoEdicao(bool editar)
{
    FEditando = editar;
    pnlEdicao->setEnabled(editar);
    btnSalvar->setEnabled(editar);
    btnCancelar->setEnabled(editar);
    btnInserir->setEnabled(!editar);
    btnAtualizar->setEnabled(true);
    btnImportar->setEnabled(true);
    if (editar) {
        btnEditar->setEnabled(false);
        btnExcluir->setEnabled(false);
        btnImprimir->setEnabled(false);
        btnExportar->setEnabled(false);
    } else {
        btnImprimir->setEnabled(true);
        btnExportar->setEnabled(true);
    }
}

// Empties only the fields on screen. FCompromisso is left alone, so a caller that wants no record
// behind the panel has to clear it as well.
void TfrmAgenda::LimparPainel()
{
    dtpData->setDate(AgoraLocal().date());
    CamposCompromisso::LimparHorarioETextos(Campos());
    cbContribuinte->setCurrentIndex(-1);
}

// Copies FCompromisso to the panel. The taxpayer is set apart from the other fields because the
// record holds an id, while the combo is positioned by index.
void TfrmAgenda::MostrarCompromisso()
{
    CamposCompromisso::Mostrar(Campos(), FCompromisso);
    cbContribuinte->setCurrentIndex(CamposCompromisso::IndiceDoContribuinte(
        FExercicio, cbContribuinte, FCompromisso.ContribId));
}

// Stops at the first marked row, as one is enough to allow the export. The order of the rows does
// not matter here, so it walks the model and needs no mapping.
void TfrmAgenda::AtualizarExportar()
{
    bool algum = false;
    for (int i = 0; i < FModelo->rowCount() && !algum; ++i)
        algum = FModelo->Marcado(i);
    btnExportar->setEnabled(algum);
}

// Takes a row of the sorted view and brings panel, FCompromisso and buttons in line with it. A row
// outside the list, such as the -1 passed when nothing is selected, skips the loading and leaves
// edit and delete switched off. During an edit the buttons are not touched, since ModoEdicao has
// set them.
void TfrmAgenda::SelecionarLinha(int linha)
{
    if (!FEditando) {
        btnEditar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
    if (linha >= 0 && linha < FOrdenacao->rowCount()) {
        if (!FEditando) {
            btnEditar->setEnabled(true);
            btnExcluir->setEnabled(true);
        }
        grdCompromissos->selectRow(linha);
        // The first row on screen may be, say, the eighth in the model. Without this step the
        // panel would show another appointment than the one highlighted.
        const int fonte = FOrdenacao->mapToSource(FOrdenacao->index(linha, 0)).row();
        bool ok = false;
        const qint64 id = FModelo->Linha(fonte).Id.toLongLong(&ok);
        if (ok && id != 0) {
            // There are three outcomes: an error is shown, a record found goes to the panel, and a
            // record that no longer exists empties the panel.
            const Resultado<bool> lido = FCompromisso.Ler(id);
            if (!lido)
                MostrarErro(lido.Erro());
            else if (lido.Valor())
                MostrarCompromisso();
            else
                LimparPainel();
        } else {
            FCompromisso.Limpar();
            LimparPainel();
        }
    }
    if (!FEditando)
        AtualizarExportar();
}

// Each change of the start replaces the end with the one derived from it, even if the user had
// typed another.
void TfrmAgenda::InicioAlterado()
{
    tmpTermino->setTime(CamposCompromisso::TerminoPara(tmpInicio->time()));
}

// Outside insert and edit the panel is disabled and its times are only on display, so there is
// nothing to check.
void TfrmAgenda::ConferirTermino()
{
    if (!pnlEdicao->isEnabled())
        return;
    CamposCompromisso::ConferirTermino(Campos());
}

// Selects the first row, in the order on screen, whose cell contains the text, ignoring case.
// Without a match the selection stays where it was. The list is not filtered.
void TfrmAgenda::Pesquisar(const QString& texto)
{
    if (texto.isEmpty()) {
        FColunaPesquisa = -1;
        return;
    }
    // The first character decides the column, and the choice holds until the field is emptied.
    // Typing 12 searches the Cpf column, typing Ana the taxpayer's name, and adding a digit after
    // Ana still searches names.
    if (FColunaPesquisa < 0)
        FColunaPesquisa = texto.at(0).isDigit() ? int(TModeloCompromissos::Cpf)
                                                : int(TModeloCompromissos::Contribuinte);
    for (int i = 0; i < FOrdenacao->rowCount(); ++i) {
        const QString celula = FOrdenacao->index(i, FColunaPesquisa).data().toString();
        if (celula.contains(texto, Qt::CaseInsensitive)) {
            grdCompromissos->selectRow(i);
            grdCompromissos->scrollTo(FOrdenacao->index(i, 0));
            return;
        }
    }
}

// Gives the id of the taxpayer chosen in the combo. The result is empty when nothing is chosen,
// when the lookup fails or when it finds nobody, and in those cases nome is left unchanged.
QString TfrmAgenda::ContribuinteEscolhido(QString* nome) const
{
    if (cbContribuinte->currentIndex() < 0)
        return QString();
    const QString item = cbContribuinte->currentText();
    // The item is split at its first hyphen. From "123 - Ana-Lia" the Cpf is 123 and the name is
    // "Ana-Lia", because the second section runs to the end of the text and keeps later hyphens.
    const QString cpf = item.section(QLatin1Char('-'), 0, 0).trimmed();
    TContribuinte c(FExercicio);
    const Resultado<QString> id = c.PesquisarCpf(cpf);
    if (!id || id.Valor().isEmpty())
        return QString();
    if (nome)
        *nome = item.section(QLatin1Char('-'), 1).trimmed();
    return id.Valor();
}

void TfrmAgenda::btnInserirClick()
{
    ModoEdicao(true);
    LimparPainel();
    // Clearing the record is what makes this an insert: with the Id of the last selected row still
    // in it, saving would overwrite that appointment.
    FCompromisso.Limpar();
    dtpData->setFocus();
}

// Only unlocks the panel. The appointment is already in it and in FCompromisso from the selection
// of the row, and its Id makes the save an update.
void TfrmAgenda::btnEditarClick()
{
    ModoEdicao(true);
    dtpData->setFocus();
}

// Goes from the checks to the writing and only then leaves the edit mode. Each early return keeps
// the panel open with what was typed, so the user can correct it and save again.
void TfrmAgenda::btnSalvarClick()
{
    if (cbContribuinte->currentIndex() < 0) {
        MostrarInformacao(QStringLiteral("Informe o contribuinte relacionado ao compromisso."));
        cbContribuinte->setFocus();
        return;
    }
    const bool novo = FCompromisso.Id.isEmpty();
    QString nome;
    const QString contribId = ContribuinteEscolhido(&nome);
    // The id was looked up above, once, and the callback only hands it over. A false result ends
    // the save before FCompromisso has taken anything from the panel.
    if (!CamposCompromisso::ConferirConflitos(
            Campos(), novo, FCompromisso, FCompromisso.Id, [&] { return contribId; }, true))
        return;

    // The Id is set aside before the fields are read into the record, so that the choice between
    // insert and update rests on the state before the save. An empty Id converts to 0.
    const QString id = FCompromisso.Id;
    CamposCompromisso::Ler(Campos(), FCompromisso);
    FCompromisso.ContribId = contribId;
    FCompromisso.ContribNome = contribId.isEmpty() ? QString() : nome;
    if (!CamposCompromisso::Gravar(FCompromisso, id.isEmpty(), id.toLongLong()))
        return;
    NotificarEvento(QStringLiteral("Compromisso"));
    // The list is reloaded first, because btnCancelarClick works on the selection and has to see
    // the new rows. It is called here for its way back to browsing, as there is nothing left to
    // discard.
    ListarTodos();
    btnCancelarClick();
    AvisarAgenda(EAvisoAgenda::AgendaAlterada);
}

// Discards what was typed by reading the selected row's appointment again from the data, not by
// keeping a copy of the old values. The selection belongs to the table, so its row is already one
// of the sorted view.
void TfrmAgenda::btnCancelarClick()
{
    ModoEdicao(false);
    const QModelIndexList linhas = grdCompromissos->selectionModel()->selectedRows();
    if (linhas.isEmpty()) {
        // No highlighted row: what was typed and cancelled does not stay on the panel.
        FCompromisso.Limpar();
        LimparPainel();
    }
    SelecionarLinha(linhas.isEmpty() ? -1 : linhas.first().row());
}

void TfrmAgenda::btnExcluirClick()
{
    if (!CamposCompromisso::ConfirmarExclusao())
        return;
    const ResultadoSimples r = FCompromisso.Excluir(FCompromisso.Id.toLongLong());
    if (!r) {
        MostrarErro(r.Erro());
        return;
    }
    FCompromisso.Limpar();
    ListarTodos();
    // The full list has just been loaded, so no rows means that no appointment is left to print.
    // SelecionarLinha(-1) then sets the export button again from the marks and switches edit and
    // delete off.
    const bool restam = FModelo->rowCount() > 0;
    btnImprimir->setEnabled(restam);
    btnExportar->setEnabled(restam);
    SelecionarLinha(-1);
}

void TfrmAgenda::btnAtualizarClick()
{
    ListarTodos();
    CarregarContribuintes();
    grdCompromissos->setFocus();
    const QModelIndexList linhas = grdCompromissos->selectionModel()->selectedRows();
    // Reloading the taxpayers left the combo without a choice. Selecting the row again reads its
    // appointment and restores the taxpayer on the panel.
    SelecionarLinha(linhas.isEmpty() ? -1 : linhas.first().row());
}

void TfrmAgenda::btnImprimirClick()
{
    RegistrarImpressao(QStringLiteral("Agenda de Compromissos"), false);
    TParametros parametros(FExercicio);
    const ResultadoSimples lidos =
        parametros.Carregar(QDir(FExercicio.Pasta()).filePath(QStringLiteral("Dados/Geral.xml")));
    // The parameters are needed only for the office's name on the report, so a failure is logged
    // and the printing goes on.
    if (!lidos)
        RegistrarLog(QStringLiteral("unAgenda"), QStringLiteral("ImprimirPDF"),
                     QStringLiteral("Erro : ") + lidos.Erro());
    TPedidoRelatorio p;
    p.Tipo = 1;
    p.TipoComponente = QStringLiteral("advStringGrid");
    p.NomeComponente = QStringLiteral("grdCompromissos");
    // The report gets the sorted proxy, not the model, so it prints the rows now listed in the
    // order seen on screen.
    p.Grade = FOrdenacao;
    p.NomeArquivoSaida = QStringLiteral("agenda_compromissos.PDF");
    p.Mensagem2 = parametros.FEscritorio.FNome;
    p.TextoTitulo = QStringLiteral("AGENDA DE COMPROMISSOS");
    p.AlinhamentoTitulo = QStringLiteral("C");
    p.TextoCabecalho = QStringLiteral("Data: ") + AgoraLocal().date().toString(FORMATO_DATA);
    p.DataEmissao = p.TextoCabecalho;
    p.DescricaoColuna[0] = QStringLiteral("Data");
    p.DescricaoColuna[1] = QStringLiteral("Início");
    p.DescricaoColuna[2] = QStringLiteral("Término");
    p.DescricaoColuna[3] = QStringLiteral("Contribuinte/Responsável/Local/Observações");
    // Counted from zero, entries 3 to 6 share position 180. They are printed under the single
    // fourth heading, which names taxpayer, responsible person, place and notes together.
    p.PosicaoColuna = {0, 90, 135, 180, 180, 180, 180, 0, 0, 0};
    p.FonteTitulo = {QStringLiteral("verdana"), 8, true};
    p.FonteCabecalho = {QStringLiteral("verdana"), 6, true};
    p.FonteDetalhe = {QStringLiteral("verdana"), 6, false};
    p.FonteRodape = {QStringLiteral("verdana"), 6, false};
    p.InformaCriacaoDoArquivo = true;
    ImprimirRelatorio(nullptr, FExercicio, p);
}

// Exports the marked rows among those now listed, in the order on screen, and then offers to open
// the file.
void TfrmAgenda::btnExportarClick()
{
    QList<qint64> ids;
    for (int i = 0; i < FOrdenacao->rowCount(); ++i) {
        const int fonte = FOrdenacao->mapToSource(FOrdenacao->index(i, 0)).row();
        if (FModelo->Marcado(fonte))
            ids << FModelo->Linha(fonte).Id.toLongLong();
    }
    if (ids.isEmpty()) {
        MostrarAviso(QStringLiteral("Não foi selecionado nenhum compromisso."));
        return;
    }
    const QString arquivo = TCalendarioCompromissos::ArquivoPadrao(FExercicio);
    // The folder may not exist at the first export, so it is created before the file is written.
    QDir().mkpath(QFileInfo(arquivo).path());
    const Resultado<int> r = TCalendarioCompromissos::Exportar(FExercicio, ids, arquivo, true);
    if (!r) {
        MostrarErro(r.Erro());
        return;
    }
    NotificarEvento(QStringLiteral("CompromissoExport"));
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = QStringLiteral("Atenção");
    p.texto = QStringLiteral("Exportação concluída.\rArquivo Compromisso foi salvo na pasta ")
              + QDir::toNativeSeparators(FExercicio.Pasta() + QStringLiteral("/Exportacao"))
              + QStringLiteral(".\rFoi(ram) exportado(s) ") + QString::number(r.Valor())
              + QStringLiteral(" compromisso(s).\rDeseja importá-los para o seu aplicativo "
                               "padrão de compromissos?");
    p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
    // No is the default, so pressing Enter by habit does not start an import into another program.
    p.padrao = RespostaDialogo::Nao;
    if (Dialogos().Mostrar(p) == RespostaDialogo::Sim)
        Dialogos().AbrirArquivo(arquivo);
}

void TfrmAgenda::btnImportarClick()
{
    const QString arquivo =
        Dialogos().EscolherArquivo(QStringLiteral("Selecione o aqruivo ICS"), FExercicio.Pasta(),
                                   QStringLiteral("Calendário (*.ics)"), false);
    if (arquivo.isEmpty())
        return;
    // Override cursors are stacked, so this one needs exactly one restore on each way out: one in
    // the branch of a failed reading, the other right after the import, before its result is
    // examined.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Resultado<QList<TImportICS>> eventos = TCalendarioCompromissos::Ler(arquivo);
    if (!eventos) {
        QApplication::restoreOverrideCursor();
        MostrarAviso(QStringLiteral("Não é possível importar os compromissos. Não foram "
                                    "identificados os contribuintes do Fiscor no arquivo."));
        return;
    }
    const Resultado<int> r = TCalendarioCompromissos::Importar(
        FExercicio, eventos.Valor(),
        [](const QString& mensagem) { return PerguntarSimNao(mensagem); });
    QApplication::restoreOverrideCursor();
    if (!r) {
        // The import's own refusals already begin with the message.
        const QString erro = QStringLiteral("Ocorreu erro na execução do processo.");
        // Avoids saying the same sentence twice: an error that already begins with it is shown as
        // it is, and another one is placed on the line below it.
        MostrarAviso(r.Erro().startsWith(erro) ? r.Erro() : erro + u'\n' + r.Erro());
        return;
    }
    // Declined or already in the agenda: nothing was imported, and that is what is said.
    if (r.Valor() == 0) {
        MostrarInformacao(QStringLiteral("Nenhum compromisso foi importado."),
                          QStringLiteral("Informação"));
        return;
    }
    MostrarInformacao(QStringLiteral("Compromissos importados com sucesso."),
                      QStringLiteral("Informação"));
}
