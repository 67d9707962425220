// The payment list of a simulation.

#include "TfrmRelacaoPagamentos.h"

#include "CaixasTela.h"
#include "TfrmRelacaoPagtoEfetuados.h"

#include <simulation/TModeloGrade.h>
#include <simulation/documento/TSimulacaoAnaliseCaixa.h>

#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace simulacao;

// Shows the simulation's payments in a read-only grid and leaves each change to a separate editor
// that works on the same simulation object. A button or a double click leads to AbrirPagamento,
// which runs the editor and then has CarregarGrade rebuild the grid model and the count above it.
// The grid row is passed on as the position in the payment list, so the model has to keep the
// list's order.
TfrmRelacaoPagamentos::TfrmRelacaoPagamentos(TSimulacaoAnaliseCaixa& simulacao, QWidget* parent)
    : TfrmMOForm(parent), FPagamentoSimulacao(simulacao)
{
    setObjectName(QStringLiteral("frmRelacaoPagamentos"));
    SetTitulo(QStringLiteral("Relação de Pagamentos"));
    setFixedSize(991, 413);
    auto* raiz = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    auto* inserir = new TMOFlatButton(QStringLiteral("&Inserir"), this);
    inserir->setObjectName(QStringLiteral("btnInserir"));
    btnEditar = new TMOFlatButton(QStringLiteral("&Editar"), this);
    btnEditar->setObjectName(QStringLiteral("btnEditar"));
    btnExcluir = new TMOFlatButton(QStringLiteral("&Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnExcluir->hide();
    for (TMOFlatButton* b : {inserir, btnEditar, btnExcluir}) {
        b->setFixedSize(90, 28);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    raiz->addLayout(botoes);
    lblCabecalho = new QLabel(QStringLiteral(" Pagamentos (0)"), this);
    lblCabecalho->setObjectName(QStringLiteral("lblCabecalho"));
    raiz->addWidget(lblCabecalho);
    grdPagamentos = new QTableView(this);
    grdPagamentos->setObjectName(QStringLiteral("grdPagamentos"));
    grdPagamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPagamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPagamentos->verticalHeader()->hide();
    grdPagamentos->horizontalHeader()->setStretchLastSection(true);
    Aparencia::MontaGridPadrao(grdPagamentos, false);
    raiz->addWidget(grdPagamentos, 1);

    connect(inserir, &QAbstractButton::clicked, this, [this] { AbrirPagamento(-1); });
    // Without a current row, as in an empty grid, the index is invalid and the click does nothing.
    connect(btnEditar, &QAbstractButton::clicked, this, [this] {
        const QModelIndex i = grdPagamentos->currentIndex();
        if (i.isValid())
            AbrirPagamento(i.row());
    });
    // The row buttons start disabled and are enabled by a click on the grid while the list holds
    // at least one payment.
    connect(grdPagamentos, &QTableView::clicked, this, [this] {
        const bool com = FPagamentoSimulacao.FListaPagamentos.Count() > 0;
        btnEditar->setEnabled(com);
        btnExcluir->setEnabled(com);
    });
    connect(grdPagamentos, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            AbrirPagamento(i.row());
    });
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    Aparencia::AplicaLayout(this);
    CarregarGrade();
}

TfrmRelacaoPagamentos::~TfrmRelacaoPagamentos() = default;

void TfrmRelacaoPagamentos::CarregarGrade()
{
    auto novo = FPagamentoSimulacao.FListaPagamentos.ModeloGrade();
    // The view gets the new model while the old one is still alive in FModelo; the move on the
    // next line then destroys the old one. In the reverse order the view would briefly point to a
    // deleted model.
    DefinirModeloGrade(grdPagamentos, novo.get(), *novo);
    FModelo = std::move(novo);
    lblCabecalho->setText(
        QStringLiteral("  Pagamentos (%1)").arg(FPagamentoSimulacao.FListaPagamentos.Count()));
}

void TfrmRelacaoPagamentos::AbrirPagamento(int posicao)
{
    // The editor lives on the stack, so it is destroyed when this method ends and nothing may keep
    // a pointer to it.
    TfrmRelacaoPagtoEfetuados editor(FPagamentoSimulacao, posicao, this);
    Dialogos().ExibirJanela(&editor);
    // Runs after a cancel too, since the editor's result is not looked at; the same rows are then
    // simply rebuilt.
    CarregarGrade();
}
