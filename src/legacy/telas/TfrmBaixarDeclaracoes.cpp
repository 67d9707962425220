// The e-CAC tool's taxpayer list.

#include "TfrmBaixarDeclaracoes.h"

#include "TfrmBaixarDeclaracoesECAC.h"

#include <common/Log.h>
#include <common/RotinasTexto.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TPainelListaContribuintes.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/telas/TAgrupamentoTela.h>
#include <registry/telas/TListaAgrupadaTela.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Lists the registry's taxpayers in a grid, flat or grouped, and opens the e-CAC download dialog
// for the current one. The constructor builds the window and connects it, but the rows are loaded
// only when the window is first shown. CpfAtual turns the current grid row into a CPF, and both
// the state of the button and the click on it depend on that CPF. The click looks the CPF up again
// in the registry and fills the dialog from the record found, not from the grid.
const QString ORIGEM = QStringLiteral("BaixarDeclaracoes");
// Columns of the flat list: CPF, name, e-mail, group.
constexpr int COL_CPF = 0;
constexpr int COL_NOME = 1;
constexpr int COL_GRUPO = 3;

}   // namespace

// FExercicio is declared before FContribuinte in the class, so the moved-in exercise is already in
// place when TContribuinte is built from it. Swapping the two declarations would break this.
TfrmBaixarDeclaracoes::TfrmBaixarDeclaracoes(TExercicio exercicio, QWidget* parent)
    : TfrmMOFormBase(parent), FExercicio(std::move(exercicio)),
      FContribuinte(std::make_unique<TContribuinte>(FExercicio))
{
    setObjectName(QStringLiteral("TfrmBaixarDeclaracoes"));
    SetTitulo(QStringLiteral("Baixar Declarações via eCAC"));
    resize(900, 600);
    auto* l = new QVBoxLayout(this);
    auto* painel =
        new TPainelListaContribuintes({.NomeTitulo = QStringLiteral("lblTitulo"),
                                       .NomePesquisa = QStringLiteral("edtPesquisa"),
                                       .Agrupamento = TOpcoesPainelLista::Grupos::Botoes,
                                       .MenuContexto = true},
                                      this);
    lblTitulo = painel->Titulo;
    edtPesquisa = painel->Pesquisa;
    btnVerificarDec =
        new TMOFlatButton(QStringLiteral("Verificar as Declarações Disponíveis no eCAC"), this);
    btnVerificarDec->setObjectName(QStringLiteral("btnVerificarDec"));
    // The minimum width follows the caption in the current font, plus 24 pixels of margin, so the
    // long text is not cut.
    btnVerificarDec->setMinimumWidth(
        btnVerificarDec->fontMetrics().horizontalAdvance(btnVerificarDec->text()) + 24);
    btnAgrupar = painel->Agrupar;
    btnAgrupar->setText(QStringLiteral("+"));
    btnAgrupar->setToolTip(QStringLiteral("Agrupar Contribuintes"));
    btnDesagrupar = painel->Desagrupar;
    btnDesagrupar->setText(QStringLiteral("-"));
    btnDesagrupar->setToolTip(QStringLiteral("Desagrupar Contribuintes"));
    painel->BarraPesquisa->addSpacing(10);
    painel->BarraPesquisa->addWidget(btnVerificarDec);

    // The grouped/flat switch lives in the buttons and the menu: the combo stays hidden.
    FFiltro = new QComboBox(this);
    FFiltro->addItems({QStringLiteral("Mostrar Contribuintes"), QStringLiteral("Mostrar Grupos")});
    FFiltro->hide();

    FModelo = new TModeloGradeContribuintes(this);
    grdContribuinte = painel->Grade;
    l->addWidget(painel, 1);
    auto* obs = new QLabel(QStringLiteral("    Obs : Para executar essa opção é necessário que o "
                                          "contribuinte esteja previamente cadastrado na opção de "
                                          "Dados do Contribuinte."),
                           this);
    obs->setWordWrap(true);
    l->addWidget(obs);

    FLista = new TListaAgrupadaTela(grdContribuinte, FModelo, FFiltro, COL_GRUPO, COL_NOME, this);
    // The list calls this with the column shift of the view it shows; AjustarColunas explains the
    // shift.
    FLista->FAjustarColunas = [this](int d) { AjustarColunas(d); };
    FLista->FAposTrocar = [this] {
        connect(
            grdContribuinte->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { grdContribuinteClickCell(); }, Qt::UniqueConnection);
        grdContribuinteClickCell();
    };
    popup = new QMenu(this);
    FLista->Agrupamento()->AdicionarAcoes(popup);
    // A scroll area such as this tree reports the point in its viewport's coordinates, so the
    // mapping to the screen starts from the viewport and not from the grid.
    connect(grdContribuinte, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        popup->popup(grdContribuinte->viewport()->mapToGlobal(p));
    });
    connect(btnAgrupar, &QAbstractButton::clicked, this,
            [this] { FLista->Agrupamento()->Agrupar(); });
    connect(btnDesagrupar, &QAbstractButton::clicked, this,
            [this] { FLista->Agrupamento()->Desagrupar(); });
    connect(edtPesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { FLista->Pesquisar(t); });
    connect(grdContribuinte, &QTreeView::clicked, this, [this] { grdContribuinteClickCell(); });
    connect(
        grdContribuinte->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this] { grdContribuinteClickCell(); }, Qt::UniqueConnection);
    connect(btnVerificarDec, &QAbstractButton::clicked, this, [this] { btnVerificarDecClick(); });
}

TfrmBaixarDeclaracoes::~TfrmBaixarDeclaracoes() = default;

void TfrmBaixarDeclaracoes::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    // A show event comes each time the window is shown again; the flag keeps the load to the first
    // one.
    if (FMostrado)
        return;
    FMostrado = true;
    btnVerificarDec->setEnabled(false);
    // The model is filled between PrepararCarga and ConcluirCarga. Both are called even when the
    // load fails, so the pair stays balanced.
    FLista->PrepararCarga();
    const Resultado<int> r =
        FContribuinte->CarregaGridContribuinteBase(*FModelo, true, true, false);
    if (!r) {
        RegistrarLog(ORIGEM, QStringLiteral("FormShow"), QStringLiteral("Erro : ") + r.Erro());
        MostrarErro(r.Erro());
    }
    // A failed load has shown its message by now and goes on with a count of zero: 12 taxpayers
    // give "Contribuintes ( 12 )", a failure "Contribuintes ( 0 )".
    lblTitulo->setText(QStringLiteral("Contribuintes ( ") + QString::number(r.ValorOu(0))
                       + QStringLiteral(" )"));
    FLista->ConcluirCarga();
    FLista->Agrupamento()->MenuAgrupamento(true, false, false, false);
    FLista->Preparar();
    grdContribuinteClickCell();
}

// `d` is how many columns the grid has before the CPF. With d = 0 the widths go to columns 0 to 3;
// with d = 1 column 0 is a narrow one of 19 pixels and the CPF's 113 pixels go to column 1.
void TfrmBaixarDeclaracoes::AjustarColunas(int d)
{
    const int larguras[] = {113, 181, 285, 195};
    if (d == 1)
        grdContribuinte->setColumnWidth(0, 19);
    for (int c = 0; c < 4; ++c)
        grdContribuinte->setColumnWidth(c + d, larguras[c]);
    // Columns past the group are hidden. For a model of 6 columns and d = 1, these are the grid's
    // columns 5 and 6.
    for (int c = 4 + d; c < FModelo->columnCount() + d; ++c)
        grdContribuinte->setColumnHidden(c, true);
}

// A negative row means that no taxpayer is current, and the result is then empty; callers take an
// empty CPF as "nothing to open".
QString TfrmBaixarDeclaracoes::CpfAtual() const
{
    const int linha = FLista->LinhaAtual();
    return linha < 0 ? QString() : FModelo->Texto(linha, COL_CPF).trimmed();
}

// Run after the load and on clicks in the grid, so that the button is enabled only for a CPF that
// btnVerificarDecClick would accept.
void TfrmBaixarDeclaracoes::grdContribuinteClickCell()
{
    const QString cpf = CpfAtual();
    btnVerificarDec->setEnabled(!cpf.isEmpty() && !ExisteCaracter(cpf));
}

void TfrmBaixarDeclaracoes::btnVerificarDecClick()
{
    // The same test as for the button is made again, because this method is public and can be
    // called without a click.
    const QString cpf = CpfAtual();
    if (cpf.isEmpty() || ExisteCaracter(cpf))
        return;
    btnVerificarDec->setEnabled(false);
    // The lookup also leaves the record in FContribuinte, whose FCpf and FNome fill the dialog
    // below. An empty id means no match, and then no dialog opens.
    const Resultado<QString> id = FContribuinte->PesquisarCpf(cpf);
    if (!id) {
        MostrarErro(id.Erro());
    } else if (!id.Valor().isEmpty()) {
        TfrmBaixarDeclaracoesECAC dialogo(FExercicio, this);
        dialogo.edCPF->setText(FContribuinte->FCpf);
        dialogo.edNome->setText(FContribuinte->FNome);
        // The hook runs once the taxpayer's fields are filled and before the window appears, so it
        // sees the dialog ready for use.
        if (FAoAbrirDialogo)
            FAoAbrirDialogo(dialogo);
        Dialogos().ExibirJanela(&dialogo);
    }
    // Reached after an error, an empty result and a closed dialog alike, so the button does not
    // stay disabled.
    btnVerificarDec->setEnabled(true);
}
