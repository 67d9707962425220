// The payment-control screen.

#include "TfrmFaturamentoBaixa.h"

#include "TfrmBaixa.h"

#include <billing/pagamentos/TBaixaHonorarios.h>
#include <common/Log.h>
#include <controls/Ganchos.h>
#include <controls/VariantePrograma.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <data/TParametros.h>
#include <platform/ServicoDialogos.h>
#include <registry/TAgrupamentoContribuintes.h>
#include <registry/telas/TAgrupamentoTela.h>
#include <registry/telas/TListaAgrupadaTela.h>
#include <reports/telas/ImpressaoRelatorios.h>

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The source name of this screen's log entries.
const QString ORIGEM = QStringLiteral("TfrmFaturamentoBaixa");
using C = TModeloRecibosBaixa;
// Flat-view widths of the columns.
const int LARGURAS[] = {20, 78, 90, 200, 150, 150, 80, 100, 78, 78, 0};

// Dates and values sort by what they hold, the rest as text ignoring case.
class TOrdenacaoRecibos final : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Qt passes indexes of the source model, so row() goes straight to Linha without mapping. The
    // cast holds only while the source is a TModeloRecibosBaixa. Values are compared as stored
    // because as text "1000" would come before "200".
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override
    {
        const auto* m = static_cast<const TModeloRecibosBaixa*>(sourceModel());
        const TLinhaRecibo& x = m->Linha(a.row());
        const TLinhaRecibo& y = m->Linha(b.row());
        switch (a.column()) {
        case C::Data: return x.Data < y.Data;
        case C::Vencimento: return x.Vencimento < y.Vencimento;
        case C::PagoEm: return x.PagoEm < y.PagoEm;
        case C::ValorRecibo: return x.ValorHonorario < y.ValorHonorario;
        default: return QSortFilterProxyModel::lessThan(a, b);
        }
    }
};

TMOButton* Botao(const QString& legenda, const QString& nome, QWidget* pai)
{
    auto* b = new TMOButton(legenda, pai);
    b->setObjectName(nome);
    b->setMinimumSize(120, 30);
    return b;
}

}   // namespace

// Only builds the screen; the receipts are first loaded by showEvent.
TfrmFaturamentoBaixa::TfrmFaturamentoBaixa(const TExercicio& exercicio, QWidget* pai)
    : TfrmMOFormBase(pai), FExercicio(exercicio)
{
    SetTitulo(QStringLiteral("Controle de Baixa"));
    MontarTela();
}

// The child objects are deleted by the base destructor, after this class's own members are gone. A
// signal sent by a child at that point would run a lambda on a half-destroyed form, so the
// connections towards it are cut first.
TfrmFaturamentoBaixa::~TfrmFaturamentoBaixa()
{
    const auto filhos = findChildren<QObject*>();
    for (QObject* filho : filhos)
        disconnect(filho, nullptr, this, nullptr);
}

// The order matters: Grupos() goes through FLista, so the list must exist before the group
// buttons, the menu and its texts. The signals are connected last, so that filling the widgets
// calls no handler.
void TfrmFaturamentoBaixa::MontarTela()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 10);
    raiz->setSpacing(8);

    auto* topo = new QHBoxLayout;
    lblTitulo = new QLabel(QStringLiteral("Recibos ( 0 )"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    lblTitulo->setFont(negrito);
    rdTodos = new QRadioButton(QStringLiteral("Todos"), this);
    rdEmAberto = new QRadioButton(QStringLiteral("A Receber"), this);
    rdBaixadas = new QRadioButton(QStringLiteral("Recebidos"), this);
    rdTodos->setObjectName(QStringLiteral("rdTodos"));
    rdEmAberto->setObjectName(QStringLiteral("rdEmAberto"));
    rdBaixadas->setObjectName(QStringLiteral("rdBaixadas"));
    rdTodos->setChecked(true);
    edtContribuintePesquisa = new QLineEdit(this);
    edtContribuintePesquisa->setObjectName(QStringLiteral("edtContribuintePesquisa"));
    cbxFiltroGrupos = new TMOFlatComboBox(this);
    cbxFiltroGrupos->setObjectName(QStringLiteral("cbxFiltroGrupos"));
    cbxFiltroGrupos->addItems(
        {QStringLiteral("Mostrar Contribuintes"), QStringLiteral("Mostrar Grupos")});
    cbxFiltroGrupos->setMinimumWidth(170);
    topo->addWidget(lblTitulo);
    topo->addSpacing(20);
    topo->addWidget(edtContribuintePesquisa, 1);
    topo->addSpacing(10);
    topo->addWidget(cbxFiltroGrupos);
    topo->addSpacing(15);
    topo->addWidget(rdTodos);
    topo->addWidget(rdEmAberto);
    topo->addWidget(rdBaixadas);
    raiz->addLayout(topo);

    FModelo = new TModeloRecibosBaixa(FExercicio, this);
    auto* ordenacao = new TOrdenacaoRecibos(this);
    ordenacao->setSortCaseSensitivity(Qt::CaseInsensitive);
    // The rows are sorted only on request, by RecarregarGrid. Otherwise a change in a row, such as
    // ticking it, could move it under the user's mouse.
    ordenacao->setDynamicSortFilter(false);
    grdRecibos = new QTreeView(this);
    grdRecibos->setObjectName(QStringLiteral("grdRecibos"));
    // The grid lines are the style sheet's; the search starts on the name and the flat list is
    // in date order.
    FLista = new TListaAgrupadaTela(grdRecibos, FModelo, C::Cpf, cbxFiltroGrupos, C::Grupo,
                                    C::Contribuinte, this,
                                    {.Ordenacao = ordenacao,
                                     .Bordas = false,
                                     .ColunaPesquisa = C::Contribuinte,
                                     .ColunaPlano = C::Data,
                                     .MenuAoRecarregar = false});
    // The header does not sort this list.
    grdRecibos->setSortingEnabled(false);
    grdRecibos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRecibos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecibos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRecibos->setStyleSheet(
        QStringLiteral("QTreeView { gridline-color: #C0C0C0; border: 1px solid #C0C0C0; }"));
    raiz->addWidget(grdRecibos, 1);

    auto* botoes = new QHBoxLayout;
    btnBaixar = Botao(QStringLiteral("Baixar"), QStringLiteral("btnBaixar"), this);
    btnCancelarBaixa =
        Botao(QStringLiteral("Cancelar Baixa"), QStringLiteral("btnCancelarBaixa"), this);
    btnImprimir = Botao(QStringLiteral("Imprimir/PDF"), QStringLiteral("btnImprimir"), this);
    btnAtualizar = Botao(QStringLiteral("Atualizar"), QStringLiteral("btnAtualizar"), this);
    btnAtualizar->SetEnabled(true);
    botoes->addWidget(btnBaixar);
    botoes->addWidget(btnCancelarBaixa);
    botoes->addWidget(btnImprimir);
    botoes->addStretch();
    botoes->addWidget(btnAtualizar);
    raiz->addLayout(botoes);

    // The 2019 program's group and ungroup buttons above the grid.
    if (Programa2019())
        raiz->insertWidget(raiz->indexOf(grdRecibos),
                           Grupos()->BotoesAgrupamento(grdRecibos->parentWidget(), false));
    // The column argument is ignored: AjustarColunas works out the whole layout from the grid's
    // present model and grouping.
    FLista->FAjustarColunas = [this](int) { AjustarColunas(); };

    // Marking from the menu goes through MarcarNaoBaixados, which also sets the payment buttons.
    popup = FLista->MontarMenu(this, false, [this](bool marcar) { MarcarNaoBaixados(marcar); });
    popup->setObjectName(QStringLiteral("popup"));
    acMarcarTodos = FLista->AcaoMarcar();
    acDesmarcarTodos = FLista->AcaoDesmarcar();
    acMarcarTodos->setText(QStringLiteral("Marcar todos não baixados"));
    acDesmarcarTodos->setText(QStringLiteral("Desmarcar todos não baixados"));
    Grupos()->AcaoAgrupar()->setText(QStringLiteral("Agrupar"));
    Grupos()->AcaoDesagrupar()->setText(QStringLiteral("Desagrupar"));
    Grupos()->MenuAgrupamento(true, false, false, false);

    connect(FModelo, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& papeis) {
                // By Qt's convention an empty role list means that any role may have changed, so
                // it counts as a possible change of tick.
                if (papeis.isEmpty() || papeis.contains(Qt::CheckStateRole))
                    CheckBoxClicado();
            });
    connect(edtContribuintePesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { FLista->Pesquisar(t); });
    // clicked rather than toggled: moving from one radio button to another toggles two of them and
    // would load the list twice. It is not sent by setChecked, which is why DefinirStatus calls
    // StatusClicado itself.
    for (QRadioButton* r : {rdTodos, rdEmAberto, rdBaixadas})
        connect(r, &QRadioButton::clicked, this, [this] { StatusClicado(); });
    connect(btnBaixar, &TMOButton::clicked, this, [this] { btnBaixarClick(); });
    connect(btnCancelarBaixa, &TMOButton::clicked, this, [this] { btnCancelarBaixaClick(); });
    connect(btnImprimir, &TMOButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnAtualizar, &TMOButton::clicked, this, [this] { Atualizar(); });
}

TStatusRecibo TfrmFaturamentoBaixa::Status() const
{
    if (rdEmAberto->isChecked())
        return TStatusRecibo::AReceber;
    if (rdBaixadas->isChecked())
        return TStatusRecibo::Recebidos;
    return TStatusRecibo::Todos;
}

// Before the first showing it only sets the radio button, and the load in showEvent reads it
// through Status(). Afterwards the list is reloaded at once.
void TfrmFaturamentoBaixa::DefinirStatus(TStatusRecibo status)
{
    QRadioButton* r = status == TStatusRecibo::AReceber    ? rdEmAberto
                      : status == TStatusRecibo::Recebidos ? rdBaixadas
                                                           : rdTodos;
    r->setChecked(true);
    if (FMostrado)
        StatusClicado();
}

// A spontaneous show comes from the window system, for instance when a minimised window is
// restored. It does not reload, so the list stays as the user left it.
void TfrmFaturamentoBaixa::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    // Each activation of the tab reloads.
    if (e->spontaneous())
        return;
    FMostrado = true;
    Atualizar();
    // Set after the load so that these values are the last word: Atualizar does not set the two
    // buttons itself, and they wait for a receipt to be ticked.
    btnBaixar->SetEnabled(false);
    btnCancelarBaixa->SetEnabled(false);
}

void TfrmFaturamentoBaixa::Atualizar()
{
    // The grouping must be left before the reload: RecarregarGrid puts the flat list's sorter into
    // the grid, and AjustarColunas shifts the columns by one while Agrupado() holds.
    Grupos()->MostrarPlano();
    Grupos()->MenuAgrupamento(true, false, false, false);
    Aparencia::MontaEditPadrao(edtContribuintePesquisa);
    edtContribuintePesquisa->setPlaceholderText(
        QStringLiteral("Pesquise pelo CPF ou nome do contribuinte"));
    RecarregarGrid();
    cbxFiltroGrupos->setCurrentIndex(0);
    // An optional hook, skipped when unset. It runs once the list is reloaded and the filter is
    // back on the taxpayers.
    if (FSincronizar)
        FSincronizar();
    btnImprimir->SetEnabled(FModelo->rowCount() > 0);
}

// A load that fails is logged and shown, but the method goes on, so the grid, widths and title
// still match what the model holds.
void TfrmFaturamentoBaixa::RecarregarGrid()
{
    const Resultado<int> carga = FModelo->Carregar(Status());
    if (!carga) {
        RegistrarLog(ORIGEM, QStringLiteral("CarregaGridView"), carga.Erro());
        MostrarErro(carga.Erro());
    }
    grdRecibos->setModel(FLista->Ordenacao());
    // Needed on each load, since the sorter does not sort by itself and header sorting is off.
    grdRecibos->sortByColumn(C::Data, Qt::AscendingOrder);
    // Comes after setModel because a newly set model gives the header new sections, without the
    // widths and hidden columns.
    AjustarColunas();
    lblTitulo->setText(FModelo->Titulo());
}

void TfrmFaturamentoBaixa::StatusClicado()
{
    Grupos()->MostrarPlano();
    Grupos()->MenuAgrupamento(true, false, false, false);
    cbxFiltroGrupos->setCurrentIndex(0);
    RecarregarGrid();
    const TStatusRecibo s = Status();
    btnBaixar->SetEnabled(s != TStatusRecibo::Recebidos);
    btnCancelarBaixa->SetEnabled(s != TStatusRecibo::AReceber);
    btnImprimir->SetEnabled(FModelo->rowCount() > 0);
}

// From the first tick on the model decides, from its marked rows, and replaces what StatusClicado
// set for the filter.
void TfrmFaturamentoBaixa::CheckBoxClicado()
{
    btnBaixar->SetEnabled(FModelo->PodeBaixar());
    btnCancelarBaixa->SetEnabled(FModelo->PodeCancelar());
}

void TfrmFaturamentoBaixa::MarcarNaoBaixados(bool marcar)
{
    FModelo->MarcarNaoBaixados(marcar);
    // Comes after the marking, whose dataChanged may already have run CheckBoxClicado. Unmarking
    // always turns the payment off, and cancelling is off both ways, as this command is about
    // unpaid receipts.
    btnBaixar->SetEnabled(marcar && FModelo->PodeBaixar());
    btnCancelarBaixa->SetEnabled(false);
}

// Without an FLista the screen counts as flat.
bool TfrmFaturamentoBaixa::Agrupado() const
{
    return FLista && FLista->Agrupado();
}

// Unlike Agrupado, it does not test FLista, so it may be called only once MontarTela has made the
// list.
TAgrupamentoTela* TfrmFaturamentoBaixa::Grupos() const
{
    return FLista->Agrupamento();
}

// From a model column to its place in the grid, which differs while grouped. AjustarColunas goes
// the other way by subtracting one, so the two must agree on the shift.
int TfrmFaturamentoBaixa::ColunaGrade(int coluna) const
{
    return Agrupado() ? TAgrupamentoContribuintes::ColunaDaOrigem(coluna) : coluna;
}

// Lays out both views with one width table. Grouped, the grid has an extra first column, so d is
// 1: grid column 4 is model column 3 and gets LARGURAS[3], 200. Grid column 0 gives -1, is passed
// over by the range test and gets its 20 at the end.
void TfrmFaturamentoBaixa::AjustarColunas()
{
    const bool agrupado = Agrupado();
    const int d = agrupado ? 1 : 0;
    const int colunas = grdRecibos->model() ? grdRecibos->model()->columnCount() : 0;
    // The name takes what the other columns leave (a stretched column takes no width).
    QHeaderView* cabecalho = grdRecibos->header();
    // Clears the stretch left by the other view, where the name stood in a different place; two
    // columns would stretch otherwise.
    cabecalho->setSectionResizeMode(QHeaderView::Interactive);
    // Qt requires the section to exist, and with no model in the grid there are none.
    if (colunas > ColunaGrade(C::Contribuinte))
        cabecalho->setSectionResizeMode(ColunaGrade(C::Contribuinte), QHeaderView::Stretch);
    for (int c = 0; c < colunas; ++c) {
        const int origem = c - d;
        // Set for every column, shown ones too, so that the group column comes back when the list
        // returns to flat.
        grdRecibos->setColumnHidden(c, origem == C::Codigo || (agrupado && origem == C::Grupo));
        // LARGURAS is indexed by model column and must have an entry for each one below
        // C::COLUNAS; a column added to the model needs its width there.
        if (origem >= 0 && origem < C::COLUNAS)
            grdRecibos->setColumnWidth(c, LARGURAS[origem]);
    }
    if (agrupado)
        grdRecibos->setColumnWidth(0, 20);
}

// The numbers are rows of FModelo, usable with Linha, in the order of the list on screen.
QList<int> TfrmFaturamentoBaixa::LinhasNaOrdem() const
{
    return FLista->LinhasEmOrdem();
}

void TfrmFaturamentoBaixa::btnBaixarClick()
{
    const Resultado<QList<qint64>> ids =
        TBaixaHonorarios(FExercicio)
            .Verificar(
                *FModelo, [](const QString& pergunta) { return PerguntarSimNao(pergunta); },
                [](const QString& aviso) { MostrarAviso(aviso); });
    if (!ids) {
        MostrarErro(ids.Erro());
        return;
    }
    QList<int> linhas;
    // The ids are matched against the list's own order, so the payment window receives the
    // receipts as the user sees them. If none matches, ChamaFormBaixa opens nothing.
    for (int i : LinhasNaOrdem()) {
        if (ids.Valor().contains(FModelo->Linha(i).HonorarioId))
            linhas << i;
    }
    ChamaFormBaixa(linhas, true);
}

void TfrmFaturamentoBaixa::btnCancelarBaixaClick()
{
    QList<int> linhas;
    for (int i : LinhasNaOrdem()) {
        const TLinhaRecibo& l = FModelo->Linha(i);
        // A row must be both ticked and paid. With three ticked and one of them unpaid, two go to
        // the window and the third is left out without a word.
        if (l.Marcado && l.Baixado())
            linhas << i;
    }
    ChamaFormBaixa(linhas, false);
}

// Shared end of paying (baixa true) and cancelling (false). An empty list opens no window and
// reloads nothing, but the buttons are still switched off.
void TfrmFaturamentoBaixa::ChamaFormBaixa(const QList<int>& linhas, bool baixa)
{
    if (!linhas.isEmpty()) {
        // The rows are copied before the window opens, so it works on its own list and not on the
        // model that is reloaded afterwards.
        QList<TLinhaRecibo> recibos;
        for (int i : linhas)
            recibos << FModelo->Linha(i);
        // Only a single payment uses the one-receipt form of TfrmBaixa; cancelling a single
        // receipt still goes through the list form.
        if (baixa && recibos.size() == 1) {
            TfrmBaixa dialogo(FExercicio, recibos.first(), this);
            Dialogos().ExibirJanela(&dialogo);
        } else {
            TfrmBaixa dialogo(FExercicio, recibos, baixa, this);
            Dialogos().ExibirJanela(&dialogo);
        }
        // Done however the window was closed, as its answer is not looked at.
        RecarregarGrid();
        btnImprimir->SetEnabled(FModelo->rowCount() > 0);
    }
    // Off in every case, after the reload; the next tick sets them again through CheckBoxClicado.
    btnBaixar->SetEnabled(false);
    btnCancelarBaixa->SetEnabled(false);
}

void TfrmFaturamentoBaixa::btnImprimirClick()
{
    RegistrarImpressao(QStringLiteral("Controle de Baixa"), false);
    TParametros parametros(FExercicio);
    const ResultadoSimples p = parametros.Atualizar();
    // A failure to read the parameters does not stop the printing: the report goes out with
    // whatever office name the object holds.
    if (!p)
        RegistrarLog(ORIGEM, QStringLiteral("btnImprimir"), p.Erro());
    // The report is asked for by the status filter; the ticks and the search text are not passed
    // on.
    ImprimirRelatorio(this, FExercicio,
                      TBaixaHonorarios::PedidoRelatorio(Status(), parametros.FEscritorio.FNome));
}
