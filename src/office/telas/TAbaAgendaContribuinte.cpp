// The taxpayer workspace's agenda tab.

#include "TAbaAgendaContribuinte.h"

#include "CamposCompromisso.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/RotinasTexto.h>
#include <controls/Ganchos.h>
#include <data/TParametros.h>
#include <office/agenda/TCalendarioCompromissos.h>
#include <office/agenda/TModeloCompromissos.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>
#include <reports/telas/ImpressaoRelatorios.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shows, edits, prints and exports appointments from inside one taxpayer's workspace.
// CarregarCompromissos must run after construction: it finds the taxpayer's registry id, on which
// filling, locking and clearing the taxpayer box depend. After that the tab is either browsing,
// with the fields disabled and following the current row, or editing, begun by the insert and edit
// buttons and ended by save or cancel. Fcompromisso is shared by both: it holds the appointment
// last read, and its Id, empty or not, decides whether saving inserts or changes.
const QString FORMATO_DATA = QStringLiteral("dd/MM/yyyy");
const QString FORMATO_HORA = QStringLiteral("HH:mm:ss");

// `padrao` is the preselected button; whatever the default, only "Sim" gives true.
bool Perguntar(const QString& texto, RespostaDialogo padrao)
{
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = QStringLiteral("Atenção");
    p.texto = texto;
    p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
    p.padrao = padrao;
    return Dialogos().Mostrar(p) == RespostaDialogo::Sim;
}

// The registry id of a CPF, empty when he is not registered (or on a read error, logged).
QString IdDoCpf(const TExercicio& exercicio, const QString& cpf, TContribuinte* registro = nullptr)
{
    TContribuinte proprio(exercicio);
    // Uses the caller's object when there is one; the local one serves only callers that want just
    // the id.
    TContribuinte& r = registro ? *registro : proprio;
    const Resultado<QString> id = r.PesquisarCpf(cpf);
    if (!id) {
        RegistrarLog(QStringLiteral("TAbaAgendaContribuinte"), cpf,
                     QStringLiteral("Erro : ") + id.Erro());
        return {};
    }
    return id.Valor();
}

}   // namespace

// Builds the widgets and their connections but reads no appointments. The member pointers are set
// in the order in which later steps need them: fields, buttons, then the model and the list.
TAbaAgendaContribuinte::TAbaAgendaContribuinte(const TExercicio& exercicio, const QString& cpf,
                                               int numero, QWidget* pai)
    : QWidget(pai), FExercicio(exercicio), FCPF(cpf), FNumero(numero), Fcompromisso(exercicio)
{
    setObjectName(QStringLiteral("abaAgenda"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    edData = new QDateEdit(this);
    edData->setObjectName(QStringLiteral("edData"));
    edData->setCalendarPopup(true);
    edData->setDisplayFormat(FORMATO_DATA);
    edHoraInicio = new QTimeEdit(this);
    edHoraInicio->setObjectName(QStringLiteral("edHoraInicio"));
    edHoraInicio->setDisplayFormat(FORMATO_HORA);
    edHoraTermino = new QTimeEdit(this);
    edHoraTermino->setObjectName(QStringLiteral("edHoraTermino"));
    edHoraTermino->setDisplayFormat(FORMATO_HORA);
    cbxContribuinte = new QComboBox(this);
    cbxContribuinte->setObjectName(QStringLiteral("cbxContribuinte"));
    edResponsavel = new QLineEdit(this);
    edResponsavel->setObjectName(QStringLiteral("edResponsavel"));
    edResponsavel->setMaxLength(40);
    edTelefone = new QLineEdit(this);
    edTelefone->setObjectName(QStringLiteral("edTelefone"));
    edTelefone->setMaxLength(20);
    edTelefone->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9() \\-]*")), edTelefone));
    edLocal = new QLineEdit(this);
    edLocal->setObjectName(QStringLiteral("edLocal"));
    edLocal->setMaxLength(50);
    memObservAgenda = new QPlainTextEdit(this);
    memObservAgenda->setObjectName(QStringLiteral("memObservAgenda"));
    memObservAgenda->setMaximumHeight(60);
    // Keeps the notes within 255 characters, pasted text included: of 300 characters the first 255
    // stay.
    connect(memObservAgenda, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = memObservAgenda->toPlainText();
        if (t.size() > 255) {
            // Replacing the text would fire textChanged again from inside its own handler. The
            // cursor is moved afterwards because setPlainText puts it back at the start.
            const QSignalBlocker b(memObservAgenda);
            memObservAgenda->setPlainText(t.left(255));
            memObservAgenda->moveCursor(QTextCursor::End);
        }
    });
    // By position, in the order in which TCamposCompromisso declares its members.
    FCampos = {edData,        edHoraInicio, edHoraTermino, cbxContribuinte,
               edResponsavel, edTelefone,   edLocal,       memObservAgenda};
    CamposCompromisso::DisporEmQuatroColunas(g, this, FCampos);
    l->addLayout(g);
    // The start acts on each change, the end only when its editing is finished, so a half-typed
    // end brings up no warning.
    connect(edHoraInicio, &QTimeEdit::timeChanged, this, [this] { edHoraInicioChange(); });
    connect(edHoraTermino, &QTimeEdit::editingFinished, this, [this] { edHoraTerminoExit(); });

    auto* botoes = new QHBoxLayout;
    auto botao = [&](QPushButton*& b, const QString& nome, const QString& legenda,
                     void (TAbaAgendaContribuinte::*acao)()) {
        b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        // `acao` is captured by value because the click comes long after this constructor and its
        // local variables are gone.
        connect(b, &QPushButton::clicked, this, [this, acao] { (this->*acao)(); });
        botoes->addWidget(b);
    };
    botao(BtnAgendaInserir, QStringLiteral("BtnAgendaInserir"), QStringLiteral("&Inserir"),
          &TAbaAgendaContribuinte::BtnAgendaInserirClick);
    botao(btnAgendaEditar, QStringLiteral("btnAgendaEditar"), QStringLiteral("&Editar"),
          &TAbaAgendaContribuinte::btnAgendaEditarClick);
    botao(btnAgendaExcluir, QStringLiteral("btnAgendaExcluir"), QStringLiteral("E&xcluir"),
          &TAbaAgendaContribuinte::btnAgendaExcluirClick);
    botao(btnAgendaImprimir, QStringLiteral("btnAgendaImprimir"),
          QStringLiteral("Im&primir / PDF"), &TAbaAgendaContribuinte::btnAgendaImprimirClick);
    botao(btnAgendaExportar, QStringLiteral("btnAgendaExportar"), QStringLiteral("Exp&ortar"),
          &TAbaAgendaContribuinte::btnAgendaExportarClick);
    botao(BtnAgendaSalvar, QStringLiteral("BtnAgendaSalvar"), QStringLiteral("&Salvar"),
          &TAbaAgendaContribuinte::btnAgendaSalvarClick);
    botao(btnAgendaCancelar, QStringLiteral("btnAgendaCancelar"), QStringLiteral("&Cancelar"),
          &TAbaAgendaContribuinte::btnAgendaCancelarClick);
    botoes->addStretch(1);
    l->addLayout(botoes);

    auto* titulo = new QHBoxLayout;
    lblTitulo = new QLabel(QStringLiteral("Compromissos"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->addWidget(lblTitulo);
    titulo->addStretch(1);
    // `dias` is kept by value in the click handler and is a choice for ListarPeriodo, where 0
    // stands for the whole list.
    auto periodo = [&](QPushButton*& b, const QString& nome, const QString& legenda,
                       const QString& dica, int dias) {
        b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        b->setToolTip(dica);
        b->setFlat(true);
        connect(b, &QPushButton::clicked, this, [this, dias] { ListarPeriodo(dias); });
        titulo->addWidget(b);
    };
    periodo(imgDia, QStringLiteral("imgDia"), QStringLiteral("Hoje"),
            QStringLiteral("Mostra os compromissos de hoje."), 1);
    periodo(img7Dias, QStringLiteral("img7Dias"), QStringLiteral("7 dias"),
            QStringLiteral("Mostra os compromissos dos próximos 7 dias."), 7);
    periodo(imgMes, QStringLiteral("imgMes"), QStringLiteral("Mês"),
            QStringLiteral("Mostra os compromissos do mês."), 30);
    periodo(imgAll, QStringLiteral("imgAll"), QStringLiteral("Todos"),
            QStringLiteral("Mostra todos os compromissos."), 0);
    l->addLayout(titulo);

    FModelo = new TModeloCompromissos(this);
    grdCompromisso = new QTableView(this);
    grdCompromisso->setObjectName(QStringLiteral("grdCompromisso"));
    grdCompromisso->setModel(FModelo);
    grdCompromisso->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCompromisso->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCompromisso->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCompromisso->verticalHeader()->hide();
    // The ids stay in the model for the code to use but are hidden from the user. Hiding works
    // only after setModel, when the columns exist.
    grdCompromisso->setColumnHidden(TModeloCompromissos::Id, true);
    grdCompromisso->setColumnHidden(TModeloCompromissos::ContribId, true);
    grdCompromisso->horizontalHeader()->setSectionResizeMode(TModeloCompromissos::Contribuinte,
                                                             QHeaderView::Stretch);
    // Keys typed in the list do nothing (only the tick boxes change, by clicking).
    grdCompromisso->installEventFilter(this);
    connect(grdCompromisso, &QTableView::clicked, this, [this] { AgendaEnableButtons(); });
    // The selection model is created by setModel, so this connection has to come after it; a later
    // setModel would bring a new one and lose the connection.
    connect(grdCompromisso->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { CarregarDadosAgenda(); });
    // Ticking a row changes the model's data, and the export button depends on the ticks.
    connect(FModelo, &QAbstractItemModel::dataChanged, this, [this] { AgendaEnableButtons(); });
    l->addWidget(grdCompromisso, 1);
    // Starts in browsing mode. FContribID is still empty here, so the taxpayer box is disabled
    // together with the other fields.
    HabilitarCamposAgenda(false);
}

bool TAbaAgendaContribuinte::eventFilter(QObject* objeto, QEvent* e)
{
    // Returning true swallows the key, arrows included, so the current row changes by mouse or
    // from code.
    if (objeto == grdCompromisso && e->type() == QEvent::KeyPress)
        return true;
    return QWidget::eventFilter(objeto, e);
}

void TAbaAgendaContribuinte::DefinirTitulo(int n)
{
    lblTitulo->setText(QStringLiteral("Compromissos ( %1 )").arg(n));
}

// Returns the number of rows now in the list. On a failed read the old rows and title stay, and
// the count is that of the old rows.
int TAbaAgendaContribuinte::Listar(EFiltroAgenda filtro, const QString& contribId)
{
    const Resultado<QList<TLinhaCompromisso>> linhas =
        TCompromisso::Listar(FExercicio, filtro, AgoraLocal().date(), contribId);
    if (!linhas) {
        MostrarErro(linhas.Erro());
        return FModelo->rowCount();
    }
    // Earliest first: by date, then by start.
    QList<TLinhaCompromisso> ordenadas = linhas.Valor();
    // The dates are parsed because dd/MM/yyyy text doesn't sort by time: "02/01/2025" would come
    // before "15/12/2024". The start times can be compared as HH:mm:ss text. Rows with equal date
    // and start keep the order they were read in.
    std::stable_sort(ordenadas.begin(), ordenadas.end(),
                     [](const TLinhaCompromisso& a, const TLinhaCompromisso& b) {
                         const QDate da = QDate::fromString(a.Data, FORMATO_DATA);
                         const QDate db = QDate::fromString(b.Data, FORMATO_DATA);
                         if (da != db)
                             return da < db;
                         return a.HoraInicio < b.HoraInicio;
                     });
    const int n = FModelo->Carregar(ordenadas);
    // Selecting the first row also makes it the current one, and currentRowChanged then loads its
    // appointment into the fields.
    if (n > 0)
        grdCompromisso->selectRow(0);
    DefinirTitulo(n);
    return n;
}

// The id comes first because the steps after it depend on whether FContribID is empty. The box
// must be filled before AtualizarContribuinteAgenda looks for the taxpayer in it.
void TAbaAgendaContribuinte::CarregarCompromissos()
{
    FContribID = IdDoCpf(FExercicio, FCPF);
    TContribuinte registro(FExercicio);
    const Resultado<QStringList> itens = registro.CarregarFlatComboBox();
    {
        const QSignalBlocker b(cbxContribuinte);
        cbxContribuinte->clear();
        if (itens)
            cbxContribuinte->addItems(itens.Valor());
        // Adding items to an empty box selects the first one, so the selection is taken off again.
        // When the read failed, the box just stays empty.
        cbxContribuinte->setCurrentIndex(-1);
    }
    LimparCamposAgenda();
    AtualizarContribuinteAgenda();
    AgendaEnableButtons();
}

int TAbaAgendaContribuinte::AtualizarContribuinteAgenda()
{
    const int n = Listar(EFiltroAgenda::Todos, FContribID);
    // A registered taxpayer is fixed in the box and can't be exchanged for another. For one
    // without a registry id the box stays free to choose.
    if (!FContribID.isEmpty()) {
        TContribuinte registro(FExercicio);
        if (registro.LerContribuinte(FContribID.toLongLong()))
            SelecionarContribuinte(registro.FCpf);
        cbxContribuinte->setEnabled(false);
    }
    return n;
}

// Selects the item of that CPF, or nothing when the CPF is empty or not in the box.
void TAbaAgendaContribuinte::SelecionarContribuinte(const QString& cpf)
{
    const QString digitos = RemoverPontoTraco(cpf);
    for (int i = 0; i < cbxContribuinte->count(); ++i) {
        // Both sides pass through RemoverPontoTraco, so they are compared in the same form. The
        // item's CPF is what stands before its first hyphen.
        if (!digitos.isEmpty()
            && RemoverPontoTraco(cbxContribuinte->itemText(i).section(u'-', 0, 0).trimmed())
                   == digitos) {
            cbxContribuinte->setCurrentIndex(i);
            return;
        }
    }
    cbxContribuinte->setCurrentIndex(-1);
}

QString TAbaAgendaContribuinte::CpfDoCombo() const
{
    // Nothing selected gives an empty text, which saving takes as a missing taxpayer. Otherwise
    // "12345678901 - Ana" gives "12345678901".
    if (cbxContribuinte->currentIndex() < 0)
        return {};
    return cbxContribuinte->currentText().section(u'-', 0, 0).trimmed();
}

// Goes by the current cell, not by the highlighted selection; -1 means that there is none.
int TAbaAgendaContribuinte::LinhaSelecionada() const
{
    const QModelIndex atual = grdCompromisso->currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

// Today from 9:00 to 10:00 with empty texts. The box loses its selection only when the tab isn't
// tied to a registered taxpayer.
void TAbaAgendaContribuinte::LimparCamposAgenda()
{
    edData->setDate(AgoraLocal().date());
    CamposCompromisso::LimparHorarioETextos(FCampos);
    if (FContribID.isEmpty())
        cbxContribuinte->setCurrentIndex(-1);
}

void TAbaAgendaContribuinte::HabilitarCamposAgenda(bool habilitar)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{edData, edHoraInicio, edHoraTermino, edResponsavel,
                                         edTelefone, edLocal, memObservAgenda})
        w->setEnabled(habilitar);
    // With a registered taxpayer the box stays as AtualizarContribuinteAgenda left it, disabled,
    // even while the other fields are being edited.
    if (FContribID.isEmpty())
        cbxContribuinte->setEnabled(habilitar);
}

// Sets the buttons for browsing: all but the insert button go off, then those that the list allows
// come back on. It also reloads the fields from the current row, replacing what they held.
void TAbaAgendaContribuinte::AgendaEnableButtons()
{
    for (QPushButton* b : {btnAgendaEditar, btnAgendaExcluir, btnAgendaExportar, btnAgendaImprimir,
                           BtnAgendaSalvar, btnAgendaCancelar})
        b->setEnabled(false);
    if (FModelo->rowCount() > 0) {
        btnAgendaEditar->setEnabled(true);
        btnAgendaExcluir->setEnabled(true);
        btnAgendaImprimir->setEnabled(true);
        CarregarDadosAgenda();
    }
    // Exporting depends on ticked rows, not on the current one.
    btnAgendaExportar->setEnabled(!FModelo->Marcados().isEmpty());
}

// Reads the appointment again from the database instead of taking it from the row, so Fcompromisso
// holds the stored values that saving later compares with the fields.
void TAbaAgendaContribuinte::CarregarDadosAgenda()
{
    const int linha = LinhaSelecionada();
    // The row is checked against the model before use; no row, or one out of range, becomes id 0
    // and empties the fields.
    const qint64 id =
        linha >= 0 && linha < FModelo->rowCount() ? FModelo->Linha(linha).Id.toLongLong() : 0;
    if (id <= 0) {
        LimparCamposAgenda();
        return;
    }
    const Resultado<bool> lido = Fcompromisso.Ler(id);
    if (!lido) {
        MostrarErro(lido.Erro());
        return;
    }
    // The read itself worked but the appointment no longer exists, so the fields are emptied.
    // After a read error, above, they keep what they had.
    if (!lido.Valor()) {
        LimparCamposAgenda();
        return;
    }
    CamposCompromisso::Mostrar(FCampos, Fcompromisso);
    SelecionarContribuinte(Fcompromisso.CpfContrib);
}

// Call it only after the conflict checks, since it overwrites the stored date and times they
// compare with.
void TAbaAgendaContribuinte::AtualizarDadosAgenda()
{
    CamposCompromisso::Ler(FCampos, Fcompromisso);
    TContribuinte registro(FExercicio);
    // The search fills `registro`, from which the name and CPF are taken below. Without an id both
    // are cleared, so no earlier taxpayer's data stays behind.
    const QString id = IdDoCpf(FExercicio, CpfDoCombo(), &registro);
    Fcompromisso.ContribId = id;
    Fcompromisso.ContribNome = id.isEmpty() ? QString() : registro.FNome;
    Fcompromisso.CpfContrib = id.isEmpty() ? QString() : registro.FCpf;
}

void TAbaAgendaContribuinte::BtnAgendaInserirClick()
{
    for (QPushButton* b : {BtnAgendaInserir, btnAgendaEditar, btnAgendaExcluir, btnAgendaImprimir,
                           btnAgendaExportar})
        b->setEnabled(false);
    BtnAgendaSalvar->setEnabled(true);
    btnAgendaCancelar->setEnabled(true);
    HabilitarCamposAgenda(true);
    LimparCamposAgenda();
    Fcompromisso.Limpar();
    // The empty id is what makes btnAgendaSalvarClick insert a new appointment.
    Fcompromisso.Id.clear();
    edData->setFocus();
}

void TAbaAgendaContribuinte::btnAgendaEditarClick()
{
    for (QPushButton* b : {BtnAgendaInserir, btnAgendaEditar, btnAgendaExcluir, btnAgendaImprimir,
                           btnAgendaExportar})
        b->setEnabled(false);
    BtnAgendaSalvar->setEnabled(true);
    btnAgendaCancelar->setEnabled(true);
    HabilitarCamposAgenda(true);
    // Reads the row afresh before editing, so that the conflict checks compare with what is stored
    // now.
    CarregarDadosAgenda();
    const int linha = LinhaSelecionada();
    // A filled id makes saving change this appointment instead of inserting one.
    Fcompromisso.Id = linha >= 0 ? FModelo->Linha(linha).Id : QString();
    edData->setFocus();
}

// Each new start moves the end, even one typed by hand: 14:20:00 gives 15:20:00. Filling the
// fields from code doesn't come through here, because the start's signal is blocked there.
void TAbaAgendaContribuinte::edHoraInicioChange()
{
    edHoraTermino->setTime(CamposCompromisso::TerminoPara(edHoraInicio->time()));
}

// The signal connection ignores the result; saving uses it to stop, since the button can be
// clicked with the end still not after the start.
bool TAbaAgendaContribuinte::edHoraTerminoExit()
{
    return CamposCompromisso::ConferirTermino(FCampos);
}

// Each check that fails returns early, leaving the tab in editing mode with the typed values in
// place. Only a completed save reaches the return to browsing at the end.
void TAbaAgendaContribuinte::btnAgendaSalvarClick()
{
    if (CpfDoCombo().isEmpty()) {
        MostrarInformacao(QStringLiteral("Informe o contribuinte relacionado ao compromisso."));
        cbxContribuinte->setFocus();
        return;
    }
    if (!edHoraTerminoExit())
        return;
    const bool novo = Fcompromisso.Id.trimmed().isEmpty();
    // Runs while Fcompromisso still has its stored date and times; the fields are copied into it
    // only afterwards.
    if (!CamposCompromisso::ConferirConflitos(
            FCampos, novo, Fcompromisso, Fcompromisso.Id,
            [this] { return IdDoCpf(FExercicio, CpfDoCombo()); }, true))
        return;
    AtualizarDadosAgenda();
    if (!novo) {
        const ResultadoSimples r = Fcompromisso.Alterar(Fcompromisso.Id.toLongLong());
        if (!r) {
            MostrarErro(r.Erro());
            return;
        }
    } else {
        const Resultado<QString> r = Fcompromisso.Incluir();
        if (!r) {
            MostrarErro(r.Erro());
            return;
        }
        // The list is read again to take in the new appointment, in its place by date and start.
        Listar(EFiltroAgenda::Todos, FContribID);
    }
    btnAgendaCancelarClick();
}

// Also the normal end of a successful save. Reloading the current row's fields is what discards
// typed values that weren't saved.
void TAbaAgendaContribuinte::btnAgendaCancelarClick()
{
    BtnAgendaInserir->setEnabled(true);
    AgendaEnableButtons();
    BtnAgendaSalvar->setEnabled(false);
    btnAgendaCancelar->setEnabled(false);
    HabilitarCamposAgenda(false);
    grdCompromisso->setFocus();
    AgendaEnableButtons();
}

void TAbaAgendaContribuinte::btnAgendaExcluirClick()
{
    if (!CamposCompromisso::ConfirmarExclusao())
        return;
    const int linha = LinhaSelecionada();
    if (linha >= 0) {
        const ResultadoSimples r = Fcompromisso.Excluir(FModelo->Linha(linha).Id.toLongLong());
        if (!r) {
            MostrarErro(r.Erro());
            return;
        }
    }
    Listar(EFiltroAgenda::Todos, QString());
    grdCompromisso->setFocus();
    AgendaEnableButtons();
}

void TAbaAgendaContribuinte::ListarPeriodo(int dias)
{
    const EFiltroAgenda filtro = dias == 1    ? EFiltroAgenda::Dia
                                 : dias == 7  ? EFiltroAgenda::SeteDias
                                 : dias == 30 ? EFiltroAgenda::Mes
                                              : EFiltroAgenda::Todos;
    Listar(filtro, QString());
    AgendaEnableButtons();
}

// Fills in the request and leaves the drawing to ImprimirRelatorio. A failed load of the
// parameters, needed for the office's name, doesn't stop the report.
void TAbaAgendaContribuinte::btnAgendaImprimirClick()
{
    RegistrarImpressao(QStringLiteral("Analise Caixa-Agenda"), false);
    TParametros parametros(FExercicio);
    (void)parametros.Carregar(QString());
    TPedidoRelatorio p;
    p.Tipo = 2;
    p.TipoComponente = QStringLiteral("advStringGrid");
    p.NomeComponente = QStringLiteral("grdCompromisso");
    // The name carries the CPF of the workspace's taxpayer, so reports of different taxpayers
    // don't overwrite each other.
    p.NomeArquivoSaida =
        QStringLiteral("agenda_") + RemoverPontoTraco(FCPF) + QStringLiteral(".PDF");
    p.Mensagem2 = parametros.FEscritorio.FNome;
    p.TextoTitulo = QStringLiteral("AGENDA DE COMPROMISSOS");
    p.AlinhamentoTitulo = QStringLiteral("C");
    p.TextoCabecalho = QStringLiteral("Data: ") + AgoraLocal().date().toString(FORMATO_DATA);
    p.DataEmissao = p.TextoCabecalho;
    p.DescricaoColuna[0] = QStringLiteral("Data");
    p.DescricaoColuna[1] = QStringLiteral("Início");
    p.DescricaoColuna[2] = QStringLiteral("Término");
    p.DescricaoColuna[3] = QStringLiteral("Contribuinte/Responsável/Local");
    p.DescricaoColuna[4] = QStringLiteral("Observações");
    p.PosicaoColuna = {0, 90, 135, 180, 380, 180, 380, 180, 380, 0};
    p.FonteTitulo = {QStringLiteral("verdana"), 8, true};
    p.FonteCabecalho = {QStringLiteral("verdana"), 6, true};
    p.FonteDetalhe = {QStringLiteral("verdana"), 6, false};
    p.FonteRodape = {QStringLiteral("verdana"), 6, false};
    // The notice that the file was created is asked for only when no save folder is set in
    // sDiretorioSalvar.
    p.InformaCriacaoDoArquivo = sDiretorioSalvar.isEmpty();
    p.PastaSalvar = sDiretorioSalvar;
    ImprimirRelatorio(this, FExercicio, p);
    // A tab opened with number 1 is recorded a second time, under the spouse's entry.
    if (FNumero == 1)
        RegistrarImpressao(QStringLiteral("Analise Caixa\\Conjuge-Agenda"), false);
}

void TAbaAgendaContribuinte::btnAgendaExportarClick()
{
    // Exports the ticked rows, whichever row is current.
    const QList<qint64> ids = FModelo->Marcados();
    if (ids.isEmpty()) {
        MostrarAviso(QStringLiteral("Não foi selecionado nenhum compromisso."));
        return;
    }
    const QString arquivo = Dialogos().EscolherArquivo(
        QStringLiteral("Salvar como"),
        QDir(DiretorioRelatoriosCartas()).filePath(QStringLiteral("Compromissos.ics")),
        QStringLiteral("Calendário (*.ics)"), true);
    // An empty path means that the user closed the file dialog, and the export ends without a
    // message.
    if (arquivo.isEmpty())
        return;
    // "Não" is preselected, so a hasty Enter keeps the existing file.
    if (QFileInfo::exists(arquivo)
        && !Perguntar(QStringLiteral("O arquivo ") + arquivo
                          + QStringLiteral(" já existe, deseja sobrescrever?"),
                      RespostaDialogo::Nao)) {
        MostrarInformacao(QStringLiteral("Processo de exportação cancelado pelo usuário."));
        return;
    }
    // Creates the folders of the path when they are missing, since the file can't be written
    // without them.
    QDir().mkpath(QFileInfo(arquivo).path());
    const Resultado<int> r = TCalendarioCompromissos::Exportar(FExercicio, ids, arquivo, false);
    if (!r) {
        MostrarErro(r.Erro());
        return;
    }
    // The value returned by the export is the count shown here. The file opens in the system's
    // calendar application only on "Sim".
    if (Perguntar(QStringLiteral("Fim da exportação. Foi(ram) exportado(s) ")
                      + QString::number(r.Valor())
                      + QStringLiteral(" compromisso(s). Deseja importá-los para o seu "
                                       "aplicativo padrão de compromissos?"),
                  RespostaDialogo::Nao))
        Dialogos().AbrirArquivo(arquivo);
}
