// The income-source list of a simulation.

#include "TfrmRelacaoFontesPagadoras.h"

#include "TfrmEdicaoRegFontePagadora.h"

#include <simulation/TModeloGrade.h>
#include <simulation/documento/TSimulacaoAnaliseCaixa.h>
#include <simulation/editor/TCaixasSimulacao.h>
#include <simulation/fontes/TFontesPagadoras.h>

#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace simulacao;

namespace {

// Shows the income sources in a grid with their totals and lets the user apply a source to the
// simulation or take it back. The stored sources and the simulation's own list of applied ones are
// separate objects: AtualizarLista joins them into one model, and each action changes one or both
// and then rebuilds it. IndiceAtual turns the current row into a store position, and grdClick uses
// the row's origin and applied state to choose the buttons. Actions on an existing source end with
// those buttons off until a row is clicked again.
const QString ATENCAO = QStringLiteral("Atenção");
// Column positions in the model from TFontesPagadoras::ModeloGrade; they must follow its column
// order, since IndiceAtual and grdClick read cells through them.
constexpr int COL_ITEM = 0;
constexpr int COL_ORIGEM = 7;
constexpr int COL_APLICADO = 8;

}   // namespace

TfrmRelacaoFontesPagadoras::TfrmRelacaoFontesPagadoras(TFontesPagadoras& fontes,
                                                       TSimulacaoAnaliseCaixa& simulacao,
                                                       QWidget* parent)
    : TfrmMOForm(parent), FFontesPagadoras(fontes), FSimulacao(simulacao)
{
    setObjectName(QStringLiteral("frmRelacaoFontesPagadoras"));
    SetTitulo(QStringLiteral("Fontes Pagadoras"));
    setFixedSize(1141, 488);
    auto* raiz = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    const auto botao = [&](const char* nome, const QString& legenda) {
        auto* b = new TMOFlatButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        // At least 100 pixels wide, more for a long caption: a text of 130 pixels gives 146, one
        // of 60 gives 100.
        b->setFixedSize(std::max(100, b->fontMetrics().horizontalAdvance(legenda) + 16), 30);
        return b;
    };
    auto* inserir = botao("btnInserir", QStringLiteral("&Inserir"));
    btnEditar = botao("btnEditar", QStringLiteral("&Editar"));
    btnExcluir = botao("btnExcluir", QStringLiteral("E&xcluir"));
    btnAplicar = botao("btnAplicar", QStringLiteral("Aplicar ao Caixa"));
    btnDesfazerAplicar = botao("btnDesfazerAplicar", QStringLiteral("Desfazer Aplicação"));
    for (TMOFlatButton* b : {inserir, btnEditar, btnExcluir})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnAplicar);
    botoes->addWidget(btnDesfazerAplicar);
    raiz->addLayout(botoes);
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    raiz->addWidget(lblTitulo);
    grdFontesPagadoras = new QTableView(this);
    grdFontesPagadoras->setObjectName(QStringLiteral("grdFontesPagadoras"));
    grdFontesPagadoras->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFontesPagadoras->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFontesPagadoras->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFontesPagadoras->verticalHeader()->hide();
    Aparencia::MontaGridPadrao(grdFontesPagadoras, false);
    raiz->addWidget(grdFontesPagadoras, 1);
    auto* totais = new QGridLayout;
    totais->setColumnStretch(0, 1);
    totais->addWidget(new QLabel(QStringLiteral("Total de Rendimentos:")), 0, 1);
    lblTotalRendimentos = new QLabel(QStringLiteral("0,00"));
    lblTotalRendimentos->setObjectName(QStringLiteral("lblTotalRendimentos"));
    totais->addWidget(lblTotalRendimentos, 0, 2, Qt::AlignRight);
    totais->addWidget(new QLabel(QStringLiteral("Total de Deduções:")), 1, 1);
    lblTotalDeducoes = new QLabel(QStringLiteral("0,00"));
    lblTotalDeducoes->setObjectName(QStringLiteral("lblTotalDeducoes"));
    totais->addWidget(lblTotalDeducoes, 1, 2, Qt::AlignRight);
    raiz->addLayout(totais);

    connect(inserir, &QAbstractButton::clicked, this, [this] { btnInserirClick(); });
    connect(btnEditar, &QAbstractButton::clicked, this, [this] { btnEditarClick(); });
    connect(btnExcluir, &QAbstractButton::clicked, this, [this] { btnExcluirClick(); });
    // The question belongs to the button, not to Aplicar, so a new source is applied by
    // btnInserirClick without being asked about. Aplicar itself rejects the -1 that IndiceAtual
    // gives for no row.
    connect(btnAplicar, &QAbstractButton::clicked, this, [this] {
        if (bConfirmaAplicCaixa
            && !PerguntarSimNao(
                QStringLiteral("Confirma a aplicação da Fonte Pagadora à simulação?"), ATENCAO))
            return;
        Aplicar(IndiceAtual());
    });
    connect(btnDesfazerAplicar, &QAbstractButton::clicked, this, [this] { btnDesfazerClick(); });
    connect(grdFontesPagadoras, &QTableView::clicked, this, [this] { grdClick(); });
    Botoes(false, false, false);
    Aparencia::AplicaLayout(this);
    AtualizarLista();
    // Set after AtualizarLista because the header has no columns to resize before the grid has a
    // model. The nine widths add up to 1243 pixels, more than the form's 1141.
    const int larguras[] = {40, 127, 170, 238, 179, 122, 127, 111, 129};
    for (int c = 0; c < 9; ++c)
        grdFontesPagadoras->setColumnWidth(c, larguras[c]);
}

TfrmRelacaoFontesPagadoras::~TfrmRelacaoFontesPagadoras() = default;

// Rebuilds rows, totals and title together. A new model also clears the grid's current row, so
// IndiceAtual gives -1 afterwards until a row is chosen; callers that need the position must take
// it first.
void TfrmRelacaoFontesPagadoras::AtualizarLista()
{
    Valor rendimentos;
    Valor deducoes;
    auto novo = FFontesPagadoras.ModeloGrade(FSimulacao.FListaFontesPagadoras,
                                             FSimulacao.FParametrosSimulacao.fInicializarZerada,
                                             rendimentos, deducoes);
    // The view does not own its model. It is switched to the new one before the move into FModelo
    // deletes the old one.
    grdFontesPagadoras->setModel(novo.get());
    FModelo = std::move(novo);
    lblTotalRendimentos->setText(TextoMoeda(rendimentos));
    lblTotalDeducoes->setText(TextoMoeda(deducoes));
    lblTitulo->setText(
        QStringLiteral("Relação de Fontes Pagadoras (%1)").arg(FModelo->rowCount()));
}

void TfrmRelacaoFontesPagadoras::Botoes(bool editar, bool aplicar, bool desfazer)
{
    btnEditar->setEnabled(editar);
    btnExcluir->setEnabled(editar);
    btnAplicar->setEnabled(aplicar);
    btnDesfazerAplicar->setEnabled(desfazer);
}

// The store position of the current row, found by its "Item" number; -1 for none.
int TfrmRelacaoFontesPagadoras::IndiceAtual() const
{
    const QModelIndex i = grdFontesPagadoras->currentIndex();
    if (!i.isValid() || !FModelo)
        return -1;
    bool ok = false;
    const int item = FModelo->Texto(i.row(), COL_ITEM).toInt(&ok);
    // "Item" counts from 1 and positions from 0, so item 3 gives 2. A cell that is not a number, a
    // zero, or a number above the store's count gives -1.
    return ok && item > 0 && item <= FFontesPagadoras.Count() ? item - 1 : -1;
}

void TfrmRelacaoFontesPagadoras::grdClick()
{
    const QModelIndex i = grdFontesPagadoras->currentIndex();
    // IndiceAtual comes first: it also covers an invalid index and a null FModelo, so the cell is
    // read only when both exist. Rows that come from the declaration offer no action here.
    if (IndiceAtual() < 0 || FModelo->Texto(i.row(), COL_ORIGEM).trimmed() == ORIGEM_DECLARACAO) {
        Botoes(false, false, false);
        return;
    }
    const bool aplicado = FModelo->Texto(i.row(), COL_APLICADO) == u"Sim";
    // Apply and undo exclude each other: an applied source gets (true, false, true), one not
    // applied (true, true, false).
    Botoes(true, !aplicado, aplicado);
}

void TfrmRelacaoFontesPagadoras::btnInserirClick()
{
    TfrmEdicaoRegFontePagadora editor(FFontesPagadoras, FSimulacao, -1, this);
    Dialogos().ExibirJanela(&editor);
    AtualizarLista();
    // Salvo() is used as the store position of the saved source. A negative value means there is
    // nothing to apply.
    if (editor.Salvo() >= 0) {
        bConfirmaAplicCaixa = false;
        Aplicar(editor.Salvo());
        bConfirmaAplicCaixa = true;
    }
}

void TfrmRelacaoFontesPagadoras::btnEditarClick()
{
    // Taken before the window opens, because AtualizarLista later drops the current row.
    const int indice = IndiceAtual();
    if (indice < 0)
        return;
    TfrmEdicaoRegFontePagadora editor(FFontesPagadoras, FSimulacao, indice, this);
    Dialogos().ExibirJanela(&editor);
    AtualizarLista();
    Botoes(false, false, false);
}

void TfrmRelacaoFontesPagadoras::btnExcluirClick()
{
    const int indice = IndiceAtual();
    if (indice < 0)
        return;
    if (PerguntarSimNao(QStringLiteral("Confirma a exclusão do registro selecionado?"), ATENCAO)) {
        // The store can refuse the deletion; its reason is then shown and nothing is saved. The
        // grid is rebuilt in either case.
        const ResultadoSimples exclusao = FFontesPagadoras.Delete(indice);
        if (!exclusao) {
            MostrarAviso(exclusao.Erro(), ATENCAO);
        } else {
            const ResultadoSimples gravacao = FFontesPagadoras.Salvar();
            if (!gravacao)
                MostrarAviso(gravacao.Erro(), ATENCAO);
        }
        AtualizarLista();
    }
    Botoes(false, false, false);
}

// Takes a store position, not a grid row, so it serves both the button and a source just inserted.
// A position outside the store changes nothing, but the row buttons still go off.
void TfrmRelacaoFontesPagadoras::Aplicar(int indice)
{
    if (indice >= 0 && indice < FFontesPagadoras.Count()) {
        FSimulacao.FListaFontesPagadoras.Aplicar(FFontesPagadoras.Item(indice));
        AtualizarLista();
    }
    Botoes(false, false, false);
}

void TfrmRelacaoFontesPagadoras::btnDesfazerClick()
{
    const int indice = IndiceAtual();
    if (indice < 0)
        return;
    if (PerguntarSimNao(
            QStringLiteral("Deseja desfazer a aplicação da Fonte Pagadora à simulação?"),
            ATENCAO)) {
        // The simulation's list is searched by the source's ID, while applying hands it the whole
        // source.
        FSimulacao.FListaFontesPagadoras.Desfazer(FFontesPagadoras.Item(indice).ID);
        AtualizarLista();
    }
    Botoes(false, false, false);
}
