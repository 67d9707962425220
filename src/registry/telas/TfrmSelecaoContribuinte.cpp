/*
 * Lets the user pick one taxpayer, two taxpayers of one group or a taxpayer with dependants,
 * according to FTela (0, 1 or 2), or open or delete a stored simulation. Taxpayer rows go from
 * FModelo through the sort proxy FOrdenacao to the grid, with FAgrupamento in between while the
 * list is grouped; NaOrdenacao and NaGrade translate indexes, so the other methods work on
 * FOrdenacao rows in both states. Ticks, moves of the current row and regrouping lead to
 * AtualizarBotao, which enables or disables the button. Aceitar and EscolherSimulacao fill the
 * result fields before they call accept(), so the getters hold the choice once the dialog is
 * accepted.
 */
#include "TfrmSelecaoContribuinte.h"

#include "TAgrupamentoTela.h"

#include "../BancoRegistro.h"
#include "../TAgrupamentoContribuintes.h"
#include "../TContribuinte.h"
#include "../TModeloGradeContribuintes.h"

#include <common/Log.h>
#include <common/Relogio.h>
#include <common/RotinasTexto.h>

#include <controls/VariantePrograma.h>
#include <controls/Ganchos.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>

#include <data/TParametros.h>

#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>

#include <reports/telas/ImpressaoRelatorios.h>

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Columns of the taxpayer grid (the loader's).
constexpr int kColMarca = 0;
constexpr int kColCpf = 1;
constexpr int kColNome = 2;
constexpr int kColGrupo = 4;
// Shown in mode 2 only, but Celula reads the model and not the grid, so a hidden column can still
// be read.
constexpr int kColDependentes = 8;

const QString ORIGEM = QStringLiteral("unSelecaoContribuinte");

// The taxpayer grid tells whenever its current row moves (a click, the keys, a search), whatever
// model it shows at the time.
class TGradeContribuintes : public QTreeView
{
public:
    using QTreeView::QTreeView;
    // A plain callback: the class has no Q_OBJECT and so cannot declare a signal of its own.
    std::function<void()> AoMudarLinha;

protected:
    void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override
    {
        QTreeView::currentChanged(atual, anterior);
        // Empty until the end of the constructor and again from the destructor on; a row that
        // moves at those times must not reach the dialog.
        if (AoMudarLinha)
            AoMudarLinha();
    }
};

// Joins the separations to their dependant rows and filters by the principal taxpayer, so a
// separation that took out 3 dependants adds 3. A failed query is passed on as a failure and not
// as 0, which callers would read as "none used".
Resultado<int> ContarDependentes(const TExercicio& exercicio, const QString& cpf, bool soOficiais)
{
    // Every dependant row of the taxpayer's separations counts, also of a separation that took
    // several dependants out at once.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM SeparacaoDependente s JOIN Unificacao u "
                                 "ON u.UnificacaoId = s.UnificacaoId WHERE u.CpfA = ?");
    QVariantList valores = {cpf};
    if (soOficiais) {
        // The condition and its value are added together: the values must stay in the order of the
        // question marks.
        sql += QStringLiteral(" AND u.unificada = ?");
        valores << 1;
    }
    auto q = registro::ConsultarAnual(exercicio, sql, valores);
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    return q.Valor().next() ? q.Valor().value(0).toInt() : 0;
}

}   // namespace

// Counts simulations and official separations alike, so a dependant in a mere simulation is
// already used up for Aceitar.
Resultado<int> TfrmSelecaoContribuinte::NrDependentesUtilizados(const TExercicio& exercicio,
                                                                const QString& cpf)
{
    return ContarDependentes(exercicio, cpf, false);
}

Resultado<bool> TfrmSelecaoContribuinte::TestaUnificadoFechado(const TExercicio& exercicio,
                                                               const QString& cpf)
{
    const Resultado<int> n = ContarDependentes(exercicio, cpf, true);
    if (!n)
        return Resultado<bool>::Falha(n.Erro());
    // Zero official dependant rows gives true, one or more gives false; a failed count never gets
    // this far.
    return n.Valor() == 0;
}

TfrmSelecaoContribuinte::TfrmSelecaoContribuinte(const TExercicio& exercicio, int Tela,
                                                 QWidget* pai)
    : TfrmMOForm(pai), FExercicio(exercicio), FTela(Tela)
{
    setWindowTitle(FTela == 2 ? QStringLiteral("Selecionar Contribuintes / Simulação da Separação")
                              : QStringLiteral("Selecionar Contribuintes / Simulação"));
    setObjectName(QStringLiteral("frmSelecaoContribuinte"));
    // Mode 0 opens at 788 x 359 because the simulation half is hidden, mode 1 at 788 x 561 and
    // mode 2 at 994 x 561, with room for the extra columns.
    resize(FTela == 2 ? 994 : 788, FTela == 0 ? 359 : 561);
    auto* layout = new QVBoxLayout(this);
    auto* ferramentas = new QHBoxLayout;
    btnSelecionar = new TMOFlatButton(
        FTela == 0 ? QStringLiteral("Selecionar") : QStringLiteral("Simular"), this);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnSelecionar->setFixedSize(100, 30);
    btnSelecionar->setEnabled(false);
    btnImprimir = new TMOFlatButton(QStringLiteral("Imprimir/ PDF"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setFixedSize(100, 30);
    btnImprimir->setVisible(FTela != 0);
    ferramentas->addWidget(btnSelecionar);
    ferramentas->addWidget(btnImprimir);
    ferramentas->addStretch(1);
    layout->addLayout(ferramentas);
    auto* titulo = new QHBoxLayout;
    lblContribuintes = new QLabel(QStringLiteral("  Contribuintes ( 0 )"), this);
    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    Aparencia::MontaEditPadrao(edtPesquisa);
    cbxFiltroGrupos = new TMOFlatComboBox(this);
    cbxFiltroGrupos->setObjectName(QStringLiteral("cbxFiltroGrupos"));
    cbxFiltroGrupos->addItems(
        {QStringLiteral("Mostrar Contribuintes"), QStringLiteral("Mostrar Grupos")});
    titulo->addWidget(lblContribuintes);
    titulo->addWidget(edtPesquisa, 1);
    titulo->addWidget(cbxFiltroGrupos);
    layout->addLayout(titulo);

    FModelo = new TModeloGradeContribuintes(this);
    FOrdenacao = new QSortFilterProxyModel(this);
    // The grid shows the proxy and not FModelo, so its row numbers are sorted positions; never use
    // them as rows of FModelo.
    FOrdenacao->setSourceModel(FModelo);
    FOrdenacao->setSortCaseSensitivity(Qt::CaseInsensitive);
    FAgrupamento = new TAgrupamentoContribuintes(this);
    grdContribuintes = new TGradeContribuintes(this);
    grdContribuintes->setObjectName(QStringLiteral("grdContribuintes"));
    grdContribuintes->setModel(FOrdenacao);
    grdContribuintes->setRootIsDecorated(false);
    grdContribuintes->setUniformRowHeights(true);
    grdContribuintes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContribuintes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdContribuintes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContribuintes->setSortingEnabled(true);
    grdContribuintes->header()->setStretchLastSection(false);
    grdContribuintes->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(grdContribuintes, 1);
    // Needs the grid, the proxy, the grouped model and the combo box to exist already. It receives
    // the group and CPF columns by their numbers in the flat list.
    FGrupos = new TAgrupamentoTela(grdContribuintes, FOrdenacao, FAgrupamento, cbxFiltroGrupos,
                                   kColGrupo, kColCpf, this);
    // The 2019 program's group and ungroup buttons above the grid.
    if (Programa2019())
        layout->insertWidget(layout->indexOf(grdContribuintes),
                            FGrupos->BotoesAgrupamento(grdContribuintes->parentWidget(), true));
    FGrupos->FColunaNome = [] { return kColNome; };
    FGrupos->FAjustarColunas = [this] { AjustarColunas(false); };
    // The way back to the flat list: the plain model comes first, because the sort and the widths
    // that follow must apply to the columns of that model.
    FGrupos->FVoltarPlano = [this] {
        FGrupos->MostrarPlano();
        grdContribuintes->sortByColumn(kColNome, Qt::AscendingOrder);
        AjustarColunas(false);
    };
    // Switching models changes what the grid's current row refers to, so the button is judged
    // again.
    FGrupos->FAposTrocar = [this] { AtualizarBotao(); };
    // A sort while grouped rebuilds the groups collapsed.
    connect(FAgrupamento, &QAbstractItemModel::modelReset, this, [this] {
        if (Agrupado())
            FGrupos->MenuAgrupamento(false, true, false, true);
    });

    auto* faixa = new QHBoxLayout;
    lblSimulacoes = new QLabel(QStringLiteral("  Simulações ( 0 )"), this);
    auto* lblExcluir =
        new QLabel(QStringLiteral("Pressione DEL para excluir uma simulação."), this);
    faixa->addWidget(lblSimulacoes, 1);
    faixa->addWidget(lblExcluir);
    layout->addLayout(faixa);
    FSimulacoes = new QStandardItemModel(this);
    grdSimulacoes = new QTableView(this);
    grdSimulacoes->setObjectName(QStringLiteral("grdSimulacoes"));
    grdSimulacoes->setModel(FSimulacoes);
    grdSimulacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSimulacoes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSimulacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSimulacoes->setSortingEnabled(true);
    grdSimulacoes->verticalHeader()->hide();
    // The grid has the focus when DEL is pressed, so the key is caught in eventFilter before the
    // grid handles it.
    grdSimulacoes->installEventFilter(this);
    layout->addWidget(grdSimulacoes, 1);
    // Mode 0 hides the simulation widgets but still creates them, so the loading code can use them
    // without null checks.
    if (FTela == 0) {
        lblSimulacoes->hide();
        lblExcluir->hide();
        grdSimulacoes->hide();
    }

    popup = new QMenu(this);
    acMarcarTodos = popup->addAction(QStringLiteral("Marcar todos"));
    acDesmarcarTodos = popup->addAction(QStringLiteral("Desmarcar todos"));
    QAction* separadorMarcar = popup->addSeparator();
    // The grouping actions join the menu here, after the separator, and the pointers below are
    // only taken from FGrupos, which supplies them.
    FGrupos->AdicionarAcoes(popup);
    acAgrupar = FGrupos->AcaoAgrupar();
    acExpandir = FGrupos->AcaoExpandir();
    acContrair = FGrupos->AcaoContrair();
    acDesagrupar = FGrupos->AcaoDesagrupar();
    // Only the unification ticks rows.
    acMarcarTodos->setVisible(FTela == 1);
    acDesmarcarTodos->setVisible(FTela == 1);
    separadorMarcar->setVisible(FTela == 1);
    connect(acMarcarTodos, &QAction::triggered, this, [this] { MarcarTodos(true); });
    connect(acDesmarcarTodos, &QAction::triggered, this, [this] { MarcarTodos(false); });
    connect(grdContribuintes, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // For a scroll area Qt gives this position in viewport coordinates, so it is the viewport
        // that maps it; mapping from the grid itself would shift the menu by the header's height.
        popup->popup(grdContribuintes->viewport()->mapToGlobal(p));
    });
    connect(btnSelecionar, &QAbstractButton::clicked, this, [this] { Aceitar(); });
    connect(btnImprimir, &QAbstractButton::clicked, this, [this] { Imprimir(); });
    connect(grdContribuintes, &QTreeView::clicked, this, [this] { AtualizarBotao(); });
    connect(grdContribuintes, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        // A double click chooses only in mode 0. The other modes need ticks or a further dialog
        // and start from the button.
        if (FTela != 0)
            return;
        // Aceitar reads the grid's current row and not the clicked index, so the two must agree
        // first.
        grdContribuintes->setCurrentIndex(i);
        Aceitar();
    });
    connect(grdSimulacoes, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { EscolherSimulacao(i.row()); });
    // Ticking a row does not have to move the current row, so changes of the model's data are
    // followed as well.
    connect(FModelo, &QAbstractItemModel::dataChanged, this, [this] { AtualizarBotao(); });
    connect(edtPesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { Pesquisar(t); });
    // Once the dialog is whole: the button follows the current row, however it moves.
    static_cast<TGradeContribuintes*>(grdContribuintes)->AoMudarLinha = [this] {
        AtualizarBotao();
    };
    // Comes last, since loading uses both grids, their models, the combo box and FGrupos.
    Carregar();
}

TfrmSelecaoContribuinte::~TfrmSelecaoContribuinte()
{
    // The grid outlives this part of the dialog while Qt frees the children.
    static_cast<TGradeContribuintes*>(grdContribuintes)->AoMudarLinha = nullptr;
}

// Rebuilds both lists from the start state: button off, flat list, sorted by name. The flat model
// must be back before the sort and the widths, which use its column numbers.
void TfrmSelecaoContribuinte::Carregar()
{
    btnSelecionar->setEnabled(false);
    // Every load shows the flat list.
    FGrupos->MostrarPlano();
    cbxFiltroGrupos->setCurrentIndex(0);
    FGrupos->MenuAgrupamento(true, false, false, false);
    TContribuinte c(FExercicio);
    const Resultado<int> r =
        c.CarregaGridContribuinte(*FModelo, true, true, FTela == 1, FTela == 2);
    // A failed load is only logged; the dialog stays usable with the rows FModelo holds, and the
    // label counts those.
    if (!r)
        RegistrarLog(ORIGEM, QStringLiteral("Carregar"), QStringLiteral("Erro : ") + r.Erro());
    lblContribuintes->setText(QStringLiteral("  Contribuintes ( %1 )").arg(FModelo->Quantidade()));
    grdContribuintes->sortByColumn(kColNome, Qt::AscendingOrder);
    AjustarColunas(true);
    CarregarSimulacoes();
}

// Sets widths and visibility by the flat list's column numbers, shifted by d. While grouped, the
// grid has an extra column 0, so the CPF (1) is at grid column 2. Columns after kColGrupo (5 to 8)
// are shown only in mode 2.
void TfrmSelecaoContribuinte::AjustarColunas(bool abertura)
{
    // On opening the check box column keeps 1 pixel without check boxes; grouping and
    // ungrouping give it 0 and narrow the CPF.
    const int d = Agrupado() ? 1 : 0;
    const int marca = FTela == 1 ? 19 : (abertura ? 1 : 0);
    const QList<int> larguras = {marca, abertura ? 91 : 83, 181, 195, 145, 25, 25, 85, 95};
    if (Agrupado())
        grdContribuintes->setColumnWidth(0, 19);
    for (int col = 0; col < FModelo->columnCount(); ++col) {
        grdContribuintes->setColumnHidden(col + d, col > kColGrupo && FTela != 2);
        // The list has 9 widths, for columns 0 to 8; any further column of the model keeps its
        // width.
        if (col < larguras.size())
            grdContribuintes->setColumnWidth(col + d, larguras.at(col));
    }
}

bool TfrmSelecaoContribuinte::Agrupado() const
{
    return FGrupos->Agrupado();
}

void TfrmSelecaoContribuinte::AgruparContribuinte()
{
    FGrupos->Agrupar();
}

void TfrmSelecaoContribuinte::DesagruparContribuinte()
{
    FGrupos->Desagrupar();
}

void TfrmSelecaoContribuinte::ExpandirGrupos()
{
    FGrupos->ExpandirGrupos();
}

void TfrmSelecaoContribuinte::ContrairGrupos()
{
    FGrupos->ContrairGrupos();
}

void TfrmSelecaoContribuinte::MarcarTodos(bool marcar)
{
    // Opens the groups so that the changed ticks are in view. The marking itself works on FModelo
    // and does not depend on what is expanded.
    ExpandirGrupos();
    FModelo->MarcarTodos(marcar);
    btnSelecionar->setEnabled(marcar);
}

void TfrmSelecaoContribuinte::CarregarSimulacoes()
{
    // clear() also drops the header labels and resets the model, which is why the labels are set
    // again here and the column widths at the end.
    FSimulacoes->clear();
    const bool separacao = FTela == 2;
    FSimulacoes->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Contribuinte Principal"),
         separacao ? QStringLiteral("Contribuinte Desvinculado")
                   : QStringLiteral("Segundo Contribuinte"),
         QStringLiteral("Data"), QStringLiteral("Hora"),
         separacao ? QStringLiteral("Separada?") : QStringLiteral("Unificada?")});
    if (FTela != 0) {
        // The letter selects the kind of record to list: S for separations in mode 2, U for
        // unifications in mode 1.
        const auto lista = RegistrosSimulacao().Listar(FExercicio, separacao ? u'S' : u'U');
        if (!lista)
            RegistrarLog(ORIGEM, QStringLiteral("CarregarSimulacoes"),
                         QStringLiteral("Erro : ") + lista.Erro());
        else
            for (const TSimulacaoGravada& s : lista.Valor()) {
                auto* codigo = new QStandardItem;
                // Set as a value and not as text, so that a numeric code sorts as a number: 9
                // comes before 10, whereas the texts would sort "10" first.
                codigo->setData(s.Codigo, Qt::DisplayRole);
                FSimulacoes->appendRow(
                    {codigo, new QStandardItem(s.Principal), new QStandardItem(s.Segundo),
                     new QStandardItem(s.Data), new QStandardItem(s.Hora),
                     new QStandardItem(s.Oficial ? QStringLiteral("S") : QStringLiteral("N"))});
            }
    }
    lblSimulacoes->setText(QStringLiteral("  Simulações ( %1 )").arg(FSimulacoes->rowCount()));
    grdSimulacoes->sortByColumn(0, Qt::AscendingOrder);
    const int larguras[] = {61, 191, 215, 75, 75, 71};
    for (int col = 0; col < 6; ++col)
        grdSimulacoes->setColumnWidth(col, larguras[col]);
}

// Turns a grid index into column 0 of the same row in FOrdenacao. Flat, the grid shows FOrdenacao
// itself and only the column changes; grouped, the index is mapped back through FAgrupamento. No
// row and a group heading both give an invalid index, which Celula reads as empty text.
QModelIndex TfrmSelecaoContribuinte::NaOrdenacao(const QModelIndex& daGrade) const
{
    if (!daGrade.isValid())
        return {};
    if (!Agrupado())
        return daGrade.siblingAtColumn(0);
    if (TAgrupamentoContribuintes::EhCabecalho(daGrade))
        return {};
    return FAgrupamento->MapearParaOrigem(
        daGrade.siblingAtColumn(TAgrupamentoContribuintes::ColunaDaOrigem(0)));
}

// The reverse of NaOrdenacao. It keeps the column it is given, and the result belongs to the model
// now in the grid, as setCurrentIndex and scrollTo require.
QModelIndex TfrmSelecaoContribuinte::NaGrade(const QModelIndex& naOrdenacao) const
{
    return Agrupado() ? FAgrupamento->MapearDaOrigem(naOrdenacao) : naOrdenacao;
}

// Grouped, it walks the groups and then the rows in each, so rows of collapsed groups are
// included. The order matters: Aceitar takes the first and last ticked rows from it, and Pesquisar
// the first match.
QList<QModelIndex> TfrmSelecaoContribuinte::LinhasEmOrdem() const
{
    QList<QModelIndex> linhas;
    if (!Agrupado()) {
        for (int i = 0; i < FOrdenacao->rowCount(); ++i)
            linhas << FOrdenacao->index(i, 0);
        return linhas;
    }
    for (int g = 0; g < FAgrupamento->rowCount(); ++g) {
        const QModelIndex grupo = FAgrupamento->index(g, 0);
        for (int f = 0; f < FAgrupamento->rowCount(grupo); ++f)
            linhas << NaOrdenacao(FAgrupamento->index(f, 1, grupo));
    }
    return linhas;
}

QString TfrmSelecaoContribuinte::Celula(const QModelIndex& linha, int coluna) const
{
    return linha.isValid() ? linha.siblingAtColumn(coluna).data().toString() : QString();
}

// Tells a real taxpayer row by its CPF: not blank and not flagged by ExisteCaracter. An invalid
// index has an empty CPF, so no selection and group headings are refused without a separate test.
bool TfrmSelecaoContribuinte::LinhaDeContribuinte(const QModelIndex& linha) const
{
    const QString cpf = Celula(linha, FModelo->ColunaCpf()).trimmed();
    return !cpf.isEmpty() && !ExisteCaracter(cpf);
}

// In modes 0 and 2 the current row decides; in mode 1 the ticks do and the current row plays no
// part. One ticked taxpayer leaves the button off, two turn it on. Whether both belong to the same
// group is checked only in Aceitar.
void TfrmSelecaoContribuinte::AtualizarBotao()
{
    if (FTela != 1) {
        btnSelecionar->setEnabled(
            LinhaDeContribuinte(NaOrdenacao(grdContribuintes->currentIndex())));
        return;
    }
    int marcados = 0;
    for (const QModelIndex& linha : LinhasEmOrdem()) {
        if (LinhaDeContribuinte(linha)
            && linha.siblingAtColumn(kColMarca).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            ++marcados;
    }
    btnSelecionar->setEnabled(marcados >= 2);
}

// Clears the two CPFs and names only; FID, FNrCpfs, FNrDependente and FDepParam keep their values.
void TfrmSelecaoContribuinte::LimparEscolha()
{
    FCPFA.clear();
    FNomeA.clear();
    FCPFB.clear();
    FNomeB.clear();
}

// Starts from an empty choice and then follows the mode. A return without accept() leaves the
// dialog open for another try, and the paths that give up after filling the fields clear them
// again.
void TfrmSelecaoContribuinte::Aceitar()
{
    LimparEscolha();
    const QModelIndex atual = NaOrdenacao(grdContribuintes->currentIndex());
    if (FTela == 0) {
        if (!LinhaDeContribuinte(atual))
            return;
        FCPFA = Celula(atual, kColCpf).trimmed();
        FNomeA = Celula(atual, kColNome);
        accept();
        return;
    }
    if (FTela == 2) {
        bool numero = false;
        FNrDependente = Celula(atual, kColDependentes).trimmed().toInt(&numero);
        // A blank or non-numeric cell counts as no dependants, which leads past the dependants
        // dialog to the check for official separations.
        if (!numero)
            FNrDependente = 0;
        if (!LinhaDeContribuinte(atual))
            return;
        FCPFA = Celula(atual, kColCpf).trimmed();
        FNomeA = Celula(atual, kColNome);
        const Resultado<int> usados = NrDependentesUtilizados(FExercicio, FCPFA);
        if (!usados) {
            RegistrarLog(ORIGEM, QStringLiteral("NrDependentesUtilizados"),
                         QStringLiteral("Erro : ") + usados.Erro());
            MostrarErro(usados.Erro());
            LimparEscolha();
            return;
        }
        // Dependants still free: with 3 in the list and 2 used, 1 is left and the dialog opens;
        // with 2 and 2 none is left, and only the official check below decides.
        if (FNrDependente - usados.Valor() > 0) {
            const std::shared_ptr<TDialogoSeparacao> dialogo =
                ServicosPrograma().Obter<TDialogoSeparacao>();
            // Without the service, or with its function unset, the list is empty, and the next
            // test treats that like a cancelled dialog.
            const QList<TSeparacaoDependente> escolhidos = dialogo && dialogo->Escolher
                                                               ? dialogo->Escolher(FCPFA, this)
                                                               : QList<TSeparacaoDependente>();
            if (escolhidos.isEmpty()) {
                LimparEscolha();
                grdContribuintes->setFocus();
                return;
            }
            FNrCpfs = static_cast<int>(escolhidos.size());
            FDepParam = escolhidos;
            accept();
            return;
        }
        // Reached when no dependant is free, also for a taxpayer who has none. The taxpayer is
        // accepted only while none of the used dependants belongs to an official separation.
        const Resultado<bool> fechado = TestaUnificadoFechado(FExercicio, FCPFA);
        if (!fechado) {
            RegistrarLog(ORIGEM, QStringLiteral("TestaUnificadoFechado"),
                         QStringLiteral("Erro : ") + fechado.Erro());
            MostrarErro(fechado.Erro());
            LimparEscolha();
            return;
        }
        if (fechado.Valor()) {
            accept();
            return;
        }
        FNrDependente = 0;
        LimparEscolha();
        return;
    }
    // The first ticked row is the first taxpayer, the last ticked row the second.
    QVariant grupoA;
    QVariant grupoB;
    for (const QModelIndex& i : LinhasEmOrdem()) {
        const QModelIndex marca = i.siblingAtColumn(kColMarca);
        if (!LinhaDeContribuinte(i) || marca.data(Qt::CheckStateRole).toInt() != Qt::Checked)
            continue;
        const QString cpf = Celula(i, kColCpf).trimmed();
        const QString nome = Celula(i, kColNome);
        // An empty FCPFA marks the first ticked row: LimparEscolha emptied it, and
        // LinhaDeContribuinte lets no blank CPF through. Later rows overwrite the second taxpayer,
        // so ticks on X, Y and Z give X and Z.
        if (FCPFA.isEmpty()) {
            FCPFA = cpf;
            FNomeA = nome;
            grupoA = marca.data(TModeloGradeContribuintes::PapelGrupo);
        } else {
            FCPFB = cpf;
            FNomeB = nome;
            grupoB = marca.data(TModeloGradeContribuintes::PapelGrupo);
        }
    }
    if (FCPFA.isEmpty())
        return;
    // A single tick ends here too, with the same message. A row without a group value counts as 0,
    // so two such rows compare as equal.
    if (FCPFB.isEmpty() || grupoA.toInt() != grupoB.toInt()) {
        MostrarAviso(QStringLiteral("Os contribuintes não fazem parte do mesmo grupo."));
        LimparEscolha();
        return;
    }
    accept();
}

// Returns 0 for a row out of range, including the -1 of an empty selection, and for a code that is
// not a number. Out of range, oficial is not written, so callers set it beforehand.
qint64 TfrmSelecaoContribuinte::CodigoSimulacao(int linha, bool* oficial) const
{
    if (linha < 0 || linha >= FSimulacoes->rowCount())
        return 0;
    bool numero = false;
    const qint64 codigo = FSimulacoes->index(linha, 0).data().toString().toLongLong(&numero);
    // Everything except "N" in the last column counts as official, so an unexpected text blocks
    // opening and deleting.
    if (oficial)
        *oficial = FSimulacoes->index(linha, 5).data().toString() != u"N";
    return numero ? codigo : 0;
}

// Official simulations are refused with a message and the dialog stays open. Otherwise FID gets
// the code as text and the dialog is accepted.
void TfrmSelecaoContribuinte::EscolherSimulacao(int linha)
{
    bool oficial = false;
    const qint64 codigo = CodigoSimulacao(linha, &oficial);
    if (codigo == 0)
        return;
    if (oficial) {
        MostrarInformacao(FTela == 2
                              ? QStringLiteral("Declaração já separada. Não é possível visualizar "
                                               "simulações com separação já oficializada.")
                              : QStringLiteral("Declarações unificadas. Não é possível visualizar "
                                               "simulações já unificadas."));
        return;
    }
    FID = QString::number(codigo);
    // A separation also returns its principal taxpayer and number of dependants, read from the
    // stored record; for a unification only FID is set here. The read can fail, find no record or
    // find one, and only the last fills the fields.
    if (FTela == 2) {
        const auto lida = RegistrosSimulacao().LerSeparacao(FExercicio, codigo);
        if (!lida)
            RegistrarLog(ORIGEM, QStringLiteral("EscolherSimulacao"),
                         QStringLiteral("Erro : ") + lida.Erro());
        else if (lida.Valor()) {
            FCPFA = lida.Valor()->CpfA;
            FNomeA = lida.Valor()->NomeA;
            FNrCpfs = lida.Valor()->QtdeDependente;
        }
    }
    accept();
}

// Refuses official records before asking anything, then deletes by mode after the user confirms.
// In mode 0 there are no rows, so the code is 0 and nothing happens.
void TfrmSelecaoContribuinte::ExcluirSimulacao(int linha)
{
    bool oficial = false;
    const qint64 codigo = CodigoSimulacao(linha, &oficial);
    if (codigo == 0)
        return;
    if (oficial) {
        MostrarInformacao(
            FTela == 2
                ? QStringLiteral("Separação desta declaração já foi oficializada no PGD IRPF.\n"
                                 "Somente é possível excluir simulações, quando a separação "
                                 "ainda não foi oficializada.")
                : QStringLiteral("Declarações unificadas. Somente é possível excluir simulações "
                                 "que não estiverem unificadas."));
        return;
    }
    if (FTela == 1) {
        if (!PerguntarSimNao(
                QStringLiteral("Você deseja realmente excluir o registro selecionado?"),
                QStringLiteral("Confirmação")))
            return;
        const ResultadoSimples r = RegistrosSimulacao().ExcluirUnificacao(FExercicio, codigo);
        if (!r)
            MostrarErro(r.Erro());
        // Runs after a failed deletion too, so the grid shows what is really stored.
        CarregarSimulacoes();
        return;
    }
    if (!PerguntarSimNao(QStringLiteral("Confirma a exclusão da simulação selecionada?"),
                         QStringLiteral("Confirmação")))
        return;
    const auto lida = RegistrosSimulacao().LerSeparacao(FExercicio, codigo);
    if (!lida) {
        MostrarErro(lida.Erro());
        return;
    }
    // A record that no longer exists is not an error: the deletion is skipped and the reload
    // removes its row.
    if (lida.Valor()) {
        const ResultadoSimples r = RegistrosSimulacao().DeletarSeparacao(FExercicio, codigo);
        if (!r)
            MostrarErro(r.Erro());
    }
    // Reloads the taxpayers as well, which also makes the list flat again and turns the button off
    // until a row is chosen.
    Carregar();
}

void TfrmSelecaoContribuinte::Imprimir()
{
    if (FTela == 0)
        return;
    RegistrarImpressao(QStringLiteral("Seleção Contribuinte"), false);
    TParametros parametros(FExercicio);
    // A failure here is only logged; the report is still printed, with the office name as
    // parametros then holds it.
    const ResultadoSimples lidos = parametros.Carregar(QString());
    if (!lidos)
        RegistrarLog(ORIGEM, QStringLiteral("Imprimir"), QStringLiteral("Erro : ") + lidos.Erro());
    const bool separacao = FTela == 2;
    TPedidoRelatorio pedido;
    pedido.Tipo = separacao ? 12 : 8;
    pedido.NomeArquivoSaida = separacao ? QStringLiteral("simulacoes_realizadas_separacao.PDF")
                                        : QStringLiteral("simulacoes_realizadas.PDF");
    pedido.TextoTitulo = separacao ? QStringLiteral("RELAÇÃO DE SIMULAÇÕES (Separação)")
                                   : QStringLiteral("RELAÇÃO DE SIMULAÇÕES (Unificação)");
    pedido.AlinhamentoTitulo = QStringLiteral("E");
    pedido.DataEmissao = QStringLiteral("Emitido em: ")
                         + AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
    pedido.Mensagem2 = parametros.FEscritorio.FNome;
    pedido.FonteTitulo = {QStringLiteral("verdana"), 8, true};
    pedido.FonteCabecalho = {QStringLiteral("verdana"), 8, true};
    pedido.FonteDetalhe = {QStringLiteral("verdana"), 8, false};
    pedido.FonteRodape = {QStringLiteral("verdana"), 6, false};
    const QStringList titulos = {QStringLiteral("Id"),
                                 QStringLiteral("Data"),
                                 QStringLiteral("Hora"),
                                 QStringLiteral("Contribuinte Principal"),
                                 QStringLiteral("Contribuinte Desvinculado"),
                                 QStringLiteral("Unificada")};
    // The titles, positions and widths run in parallel: i = 3 is "Contribuinte Principal" at 110
    // with width 50. The loop is bounded by the titles alone, so a new title needs an entry in
    // both arrays, or they are read past their end.
    const int posicoes[] = {0, 15, 65, 110, 300, 470};
    const int tamanhos[] = {4, 10, 8, 50, 30, 3};
    for (int i = 0; i < titulos.size(); ++i) {
        pedido.DescricaoColuna[size_t(i)] = titulos.at(i);
        pedido.PosicaoColuna[size_t(i)] = posicoes[i];
        pedido.TamanhoColuna[size_t(i)] = tamanhos[i];
    }
    pedido.InformaCriacaoDoArquivo = true;
    ImprimirRelatorio(this, FExercicio, pedido);
}

// Moves to the first row, in grid order, whose cell contains the text anywhere, ignoring case.
// Without a match, or once the text is emptied, the current row stays.
void TfrmSelecaoContribuinte::Pesquisar(const QString& texto)
{
    // The first character fixes the column for the rest of the typing: "1" searches the CPF, "M"
    // the name, and "Ma" stays with the name.
    if (texto.size() == 1)
        FColunaPesquisa = texto.at(0).isDigit() ? kColCpf : kColNome;
    if (texto.isEmpty())
        return;
    for (const QModelIndex& linha : LinhasEmOrdem()) {
        if (Celula(linha, FColunaPesquisa).contains(texto, Qt::CaseInsensitive)) {
            // The match is an FOrdenacao index and must be translated before the grid can use it.
            // Making it current also updates the button through AoMudarLinha.
            const QModelIndex indice = NaGrade(linha.siblingAtColumn(FColunaPesquisa));
            grdContribuintes->setCurrentIndex(indice);
            grdContribuintes->scrollTo(indice);
            return;
        }
    }
}

bool TfrmSelecaoContribuinte::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == grdSimulacoes && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        // With no current row this passes -1, which CodigoSimulacao turns into code 0, so nothing
        // is deleted. Returning true keeps the key from the grid.
        ExcluirSimulacao(grdSimulacoes->currentIndex().row());
        return true;
    }
    return TfrmMOForm::eventFilter(objeto, e);
}
