// The simulation centre: taxpayer grid, simulation grid and the editor's tab.

#include "TfrmCentralSimulacao.h"

#include "TfrmAnaliseSimulacao.h"

#include <simulation/documento/TSimulacaoAnaliseCaixa.h>
#include <simulation/documento/TSimulacoes.h>

#include <common/Log.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace simulacao;

namespace {

// Shows the taxpayers of one exercise beside the stored simulations of the chosen one, and opens a
// simulation in a second tab. Clicking a taxpayer reloads the simulation grid by CPF; the buttons
// then act on the current rows. Creating and altering meet in one opening routine, which builds
// the editor and keeps a weak pointer to it; while that pointer is set, no second editor is built.
// The editor reports back by signals: a save reloads the grid at once, a close request removes the
// tab and starts a one-shot timer that reloads it later.
const QString ATENCAO = QStringLiteral("Atenção");

// Both grids are read only and choose one whole row at a time. The methods below take the CPF, the
// name and the simulation from the current index, so they rely on the row being the unit of
// choice.
QTableView* NovaGrade(QWidget* pai, const QString& nome)
{
    auto* grade = new QTableView(pai);
    grade->setObjectName(nome);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(20);
    grade->setAlternatingRowColors(true);
    Aparencia::MontaGridPadrao(grade, false);
    return grade;
}

// An empty text passes, as the loop finds nothing to reject, so callers test for emptiness first.
bool SoDigitos(const QString& texto)
{
    for (const QChar c : texto)
        if (!c.isDigit())
            return false;
    return true;
}

}   // namespace

TfrmCentralSimulacao::TfrmCentralSimulacao(const TExercicio& exercicio,
                                           IJanelaPrincipalSimulacao* janela, QWidget* parent)
    : TfrmMOFormBase(parent), FExercicio(exercicio), FJanela(janela)
{
    setObjectName(QStringLiteral("frmCentralSimulacao"));
    SetTitulo(QStringLiteral("Central de Simulações"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    pcPrincipal = new QTabWidget(this);
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    pcPrincipal->setTabsClosable(true);
    raiz->addWidget(pcPrincipal);

    auto* geral = new QSplitter(pcPrincipal);
    geral->setObjectName(QStringLiteral("tsGeral"));

    // Taxpayers.
    auto* esquerda = new QWidget(geral);
    auto* le = new QVBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Contribuinte"), esquerda));
    edtPesquisa = new QLineEdit(esquerda);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    Aparencia::MontaEditPadrao(edtPesquisa);
    filtros->addWidget(edtPesquisa, 1);
    le->addSpacing(8);
    le->addLayout(filtros);
    grdContribuinte = NovaGrade(esquerda, QStringLiteral("grdContribuinte"));
    le->addWidget(grdContribuinte, 1);

    // Simulations.
    auto* direita = new QWidget(geral);
    auto* ld = new QVBoxLayout(direita);
    ld->setContentsMargins(0, 0, 0, 0);
    auto* titulo = new QLabel(QStringLiteral(" Simulações"), direita);
    titulo->setFixedHeight(36);
    ld->addWidget(titulo);
    auto* botoes = new QHBoxLayout;
    const auto botao = [&](const char* nome, const QString& legenda) {
        auto* b = new TMOFlatButton(legenda, direita);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFixedSize(std::max(100, b->fontMetrics().horizontalAdvance(legenda) + 16), 30);
        botoes->addWidget(b);
        return b;
    };
    btnNovaSimulacao = botao("btnNovaSimulacao", QStringLiteral("Nova Simulação"));
    btnAltSimulacao = botao("btnAltSimulacao", QStringLiteral("Alterar Simulação"));
    btnDelSimulacao = botao("btnDelSimulacao", QStringLiteral("Excluir Simulação"));
    botoes->addStretch();
    ld->addLayout(botoes);
    grdSimulacao = NovaGrade(direita, QStringLiteral("grdSimulacao"));
    ld->addWidget(grdSimulacao, 1);
    geral->addWidget(esquerda);
    geral->addWidget(direita);
    geral->setSizes({477, 600});
    pcPrincipal->addTab(geral, QStringLiteral("Geral"));
    // The general tab must stay, yet setTabsClosable gives it a close button too. The side that
    // holds the button depends on the style, so both are cleared.
    pcPrincipal->tabBar()->setTabButton(0, QTabBar::RightSide, nullptr);
    pcPrincipal->tabBar()->setTabButton(0, QTabBar::LeftSide, nullptr);

    FModeloContribuintes = new TModeloGradeContribuintes(this);
    FOrdemContribuintes = new QSortFilterProxyModel(this);
    // The grid shows the proxy, so a row number taken from the view counts in sorted order and is
    // not a row of the source model.
    FOrdemContribuintes->setSourceModel(FModeloContribuintes);
    FOrdemContribuintes->setSortCaseSensitivity(Qt::CaseInsensitive);
    grdContribuinte->setModel(FOrdemContribuintes);
    FListaSimulacoes = new TSimulacoes(FExercicio, this);
    grdSimulacao->setModel(FListaSimulacoes);

    tmrAtualizaLista = new QTimer(this);
    tmrAtualizaLista->setObjectName(QStringLiteral("tmrAtualizaLista"));
    tmrAtualizaLista->setSingleShot(true);
    tmrAtualizaLista->setInterval(INTERVALO_ATUALIZACAO_MS);
    connect(tmrAtualizaLista, &QTimer::timeout, this, [this] { tmrAtualizaListaTimer(); });

    connect(edtPesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { edtPesquisaChange(t); });
    // The signal is clicked, not a change of the current row: moving the row from code, as the
    // search does, does not reload the simulations.
    connect(grdContribuinte, &QTableView::clicked, this, [this] { grdContribuinteClick(); });
    connect(grdSimulacao, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            btnAltSimulacaoClick();
    });
    connect(btnNovaSimulacao, &QAbstractButton::clicked, this,
            [this] { btnNovaSimulacaoClick(); });
    connect(btnAltSimulacao, &QAbstractButton::clicked, this, [this] { btnAltSimulacaoClick(); });
    connect(btnDelSimulacao, &QAbstractButton::clicked, this, [this] { btnDelSimulacaoClick(); });
    connect(pcPrincipal, &QTabWidget::tabCloseRequested, this, [this](int indice) {
        // Index 0 is the general tab; the other tab can only be the editor's, so the index need
        // not be passed on.
        if (indice > 0)
            FecharAnaliseSimulacao();
    });

    // Runs last, when the models and views it fills exist. The list starts with "-1", the value
    // used wherever there is no CPF to list.
    CarregarContribuintes();
    AtualizarListaSimulacoes(QStringLiteral("-1"));
}

TfrmCentralSimulacao::~TfrmCentralSimulacao()
{
    // Left to Qt, the editor would be deleted with the child widgets in the base destructor, after
    // this class's own members are gone but with its signals still connected to lambdas that use
    // them. The QPointer becomes null by itself.
    if (FEditor)
        delete FEditor.data();
}

void TfrmCentralSimulacao::CarregarContribuintes()
{
    TContribuinte contribuinte(FExercicio);
    const Resultado<int> r =
        contribuinte.CarregaGridContribuinteBase(*FModeloContribuintes, true, true, false);
    if (!r)
        MostrarAviso(r.Erro(), ATENCAO);
    // Sorting by name comes before the choice of proxy row 0 below, so the first name in order
    // becomes the current taxpayer.
    FOrdemContribuintes->sort(1, Qt::AscendingOrder);
    for (int c = 2; c < FModeloContribuintes->columnCount(); ++c)
        grdContribuinte->setColumnHidden(c, true);
    grdContribuinte->setColumnWidth(0, 112);
    grdContribuinte->horizontalHeader()->setStretchLastSection(true);
    if (FOrdemContribuintes->rowCount() > 0)
        grdContribuinte->setCurrentIndex(FOrdemContribuintes->index(0, 0));
}

QString TfrmCentralSimulacao::CpfAtual() const
{
    const QModelIndex i = grdContribuinte->currentIndex();
    if (!i.isValid())
        return {};
    // Read through the proxy, since the source model may hold another taxpayer at the same row
    // number.
    return FOrdemContribuintes->index(i.row(), 0).data().toString().trimmed();
}

QString TfrmCentralSimulacao::NomeAtual() const
{
    const QModelIndex i = grdContribuinte->currentIndex();
    if (!i.isValid())
        return {};
    return FOrdemContribuintes->index(i.row(), 1).data().toString().trimmed();
}

QString TfrmCentralSimulacao::NomeDoCpf(const QString& cpf) const
{
    for (int r = 0; r < FModeloContribuintes->rowCount(); ++r) {
        if (FModeloContribuintes->index(r, 0).data().toString().trimmed() == cpf)
            return FModeloContribuintes->index(r, 1).data().toString().trimmed();
    }
    return NomeAtual();
}

int TfrmCentralSimulacao::LinhaSimulacao() const
{
    const QModelIndex i = grdSimulacao->currentIndex();
    // The row is also checked against the list, so an index past the end of a shorter, reloaded
    // list gives -1.
    return i.isValid() && i.row() < FListaSimulacoes->rowCount() ? i.row() : -1;
}

// Reloads the grid for one CPF. Altering and deleting are enabled only when there are rows, and
// the first row becomes current so that both have a target. After a failed load the warning shows
// and the remaining steps still run on the rows the list holds.
void TfrmCentralSimulacao::AtualizarListaSimulacoes(const QString& cpf)
{
    const ResultadoSimples r = FListaSimulacoes->Carregar(cpf);
    if (!r)
        MostrarAviso(r.Erro(), ATENCAO);
    // One width for each of the five columns; the loop bound and the array must change together.
    const int larguras[] = {61, 215, 97, 97, 165};
    for (int c = 0; c < 5; ++c)
        grdSimulacao->setColumnWidth(c, larguras[c]);
    const bool comSimulacoes = FListaSimulacoes->rowCount() > 0;
    btnAltSimulacao->setEnabled(comSimulacoes);
    btnDelSimulacao->setEnabled(comSimulacoes);
    if (comSimulacoes)
        grdSimulacao->setCurrentIndex(FListaSimulacoes->index(0, 0));
}

void TfrmCentralSimulacao::edtPesquisaChange(const QString& texto)
{
    if (texto.isEmpty())
        return;
    // The first character decides the column: a digit the CPF, anything else the name; a
    // longer text keeps the column. The first cell holding the text anywhere is chosen.
    if (texto.size() == 1)
        FColunaPesquisa = texto.at(0).isDigit() ? 0 : 1;
    for (int r = 0; r < FOrdemContribuintes->rowCount(); ++r) {
        const QString celula = FOrdemContribuintes->index(r, FColunaPesquisa).data().toString();
        if (celula.contains(texto, Qt::CaseInsensitive)) {
            grdContribuinte->setCurrentIndex(FOrdemContribuintes->index(r, FColunaPesquisa));
            return;
        }
    }
}

void TfrmCentralSimulacao::grdContribuinteClick()
{
    const QString cpf = CpfAtual();
    AtualizarListaSimulacoes(cpf.isEmpty() || !SoDigitos(cpf) ? QStringLiteral("-1") : cpf);
}

void TfrmCentralSimulacao::btnNovaSimulacaoClick()
{
    const QString cpf = CpfAtual();
    if (cpf.isEmpty()) {
        MostrarAviso(
            QStringLiteral("Para efetuar a simulação é necessário selecionar um contribuinte !"),
            ATENCAO);
        return;
    }
    if (!SoDigitos(cpf)) {
        MostrarAviso(QStringLiteral("Problemas na leitura do CPF do contribuinte selecionado !"),
                     ATENCAO);
        return;
    }
    const bool importar = PerguntarSimNao(
        QStringLiteral("Deseja importar os dados da última declaração realizada ?"), ATENCAO);
    // Without the import the list is loaded with "-1" before the editor opens. The new simulation
    // still takes its CPF from the taxpayer grid, which this does not touch.
    if (!importar)
        AtualizarListaSimulacoes(QStringLiteral("-1"));
    AbrirAnaliseSimulacao(importar ? 0 : 1);
}

void TfrmCentralSimulacao::btnAltSimulacaoClick()
{
    if (LinhaSimulacao() < 0)
        return;
    AbrirAnaliseSimulacao(2);
}

void TfrmCentralSimulacao::btnDelSimulacaoClick()
{
    const int linha = LinhaSimulacao();
    if (linha < 0) {
        MostrarAviso(QStringLiteral("Para excluir é necessário selecionar uma simulação!"),
                     ATENCAO);
        return;
    }
    if (!PerguntarSimNao(QStringLiteral("Deseja excluir a simulação selecionada ?"), ATENCAO))
        return;
    const ResultadoSimples r = FListaSimulacoes->Excluir(linha);
    if (!r) {
        MostrarAviso(r.Erro(), ATENCAO);
        return;
    }
    MostrarAviso(QStringLiteral("Arquivo excluído com sucesso!"), ATENCAO);
    // The list's own CPF is used here, not the taxpayer row, which a search may have moved since
    // the list was loaded.
    AtualizarListaSimulacoes(FListaSimulacoes->CPF());
}

// The type is 0 for a new simulation with imported data, 1 for a new one without them and 2 for a
// stored one. While an editor is open, its tab is brought forward and the request goes no further.
void TfrmCentralSimulacao::AbrirAnaliseSimulacao(int tipo)
{
    if (FEditor) {
        pcPrincipal->setCurrentWidget(FEditor);
        return;
    }
    const QString cpf = tipo == 2 ? FListaSimulacoes->CPF() : CpfAtual();
    Resultado<std::unique_ptr<TSimulacaoAnaliseCaixa>> simulacao =
        tipo == 2 ? FListaSimulacoes->Abrir(LinhaSimulacao())
                  : TSimulacaoAnaliseCaixa::Nova(FExercicio, cpf, QString(), tipo == 1);
    // A failure leaves before the wait cursor is set, so setOverrideCursor is matched by the
    // restoreOverrideCursor at the end.
    if (!simulacao) {
        MostrarAviso(simulacao.Erro(), ATENCAO);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A search may have moved the taxpayer row since the list was loaded: the name is the one
    // of the simulation's own CPF.
    auto* editor = new TfrmAnaliseSimulacao(std::move(simulacao.Valor()), cpf, NomeDoCpf(cpf),
                                            FJanela, pcPrincipal);
    editor->setWindowFlags(Qt::Widget);
    FEditor = editor;
    const QString descricao = editor->Simulacao().FParametrosSimulacao.FDescricao;
    const int aba = pcPrincipal->addTab(
        editor, descricao.trimmed().isEmpty() ? QStringLiteral("Simulação") : descricao);
    pcPrincipal->setCurrentIndex(aba);
    for (const auto lado : {QTabBar::RightSide, QTabBar::LeftSide})
        if (QWidget* fechar = pcPrincipal->tabBar()->tabButton(aba, lado))
            fechar->setToolTip(QStringLiteral("Fechar"));
    connect(editor, &TfrmAnaliseSimulacao::NomeAlterado, this, [this](const QString& nome) {
        // Closing clears FEditor while the editor lives on until its deferred deletion; a rename
        // arriving in between finds no tab to change.
        if (FEditor)
            pcPrincipal->setTabText(pcPrincipal->indexOf(FEditor), nome);
    });
    connect(editor, &TfrmAnaliseSimulacao::Salva, this, [this] {
        const QString atual = CpfAtual();
        AtualizarListaSimulacoes(atual.isEmpty() || !SoDigitos(atual) ? QStringLiteral("-1")
                                                                      : atual);
    });
    // Closing waits for the next pass of the event loop, so the editor's code that emitted the
    // request has returned before its tab is removed.
    connect(editor, &TfrmAnaliseSimulacao::PedidoFechar, this,
            [this] { QTimer::singleShot(0, this, [this] { FecharAnaliseSimulacao(); }); });
    QApplication::restoreOverrideCursor();
}

void TfrmCentralSimulacao::FecharAnaliseSimulacao()
{
    if (!FEditor)
        return;
    pcPrincipal->setEnabled(false);
    TfrmAnaliseSimulacao* editor = FEditor.data();
    // Cleared first, so a repeated close returns at once and a new editor can open while the old
    // one awaits deletion.
    FEditor.clear();
    pcPrincipal->removeTab(pcPrincipal->indexOf(editor));
    editor->hide();
    // removeTab does not delete the page, so this must. deleteLater keeps the editor alive for the
    // event still being handled.
    editor->deleteLater();
    tmrAtualizaLista->start();
    pcPrincipal->setEnabled(true);
}

void TfrmCentralSimulacao::tmrAtualizaListaTimer()
{
    tmrAtualizaLista->stop();
    const QString cpf = CpfAtual();
    // This reload comes from the timer and not from a click, and its failure goes to the log
    // without a message box. The two buttons are put back to the state they had before it.
    const bool alterar = btnAltSimulacao->isEnabled();
    const bool excluir = btnDelSimulacao->isEnabled();
    const ResultadoSimples r =
        FListaSimulacoes->Carregar(cpf.isEmpty() || !SoDigitos(cpf) ? QStringLiteral("-1") : cpf);
    if (!r)
        RegistrarLog(QStringLiteral("TfrmCentralSimulacao"), QStringLiteral("Atualizar"),
                     r.Erro());
    btnAltSimulacao->setEnabled(alterar);
    btnDelSimulacao->setEnabled(excluir);
}
