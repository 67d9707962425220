// The donation list of a simulation.

#include "TfrmRelacaoDoacoes.h"

#include "CaixasTela.h"
#include "TfrmDoacoesEfetuadas.h"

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

namespace {

// Lists a simulation's donations in a grid and opens a second window to add or change one. The
// grid's model is a snapshot built by the list, so CarregarGrade runs after each insertion, edit
// or deletion. Grid rows serve directly as list positions, and a missing current row counts as row
// 0. Before the window opens, the tax due just calculated is copied into the list.
const QString ATENCAO = QStringLiteral("Atenção");

}   // namespace

TfrmRelacaoDoacoes::TfrmRelacaoDoacoes(TSimulacaoAnaliseCaixa& simulacao,
                                       bool simulacaoSimplificada, QWidget* parent)
    : TfrmMOForm(parent), FSimulacaoDoacao(simulacao),
      bSimulacaoSimplificada(simulacaoSimplificada)
{
    setObjectName(QStringLiteral("frmRelacaoDoacoes"));
    SetTitulo(QStringLiteral("Relação de Doações Efetuadas"));
    setFixedSize(1049, 413);
    auto* raiz = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    auto* inserir = new TMOFlatButton(QStringLiteral("&Inserir"), this);
    inserir->setObjectName(QStringLiteral("btnInserir"));
    btnEditar = new TMOFlatButton(QStringLiteral("&Editar"), this);
    btnEditar->setObjectName(QStringLiteral("btnEditar"));
    btnExcluir = new TMOFlatButton(QStringLiteral("&Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    for (TMOFlatButton* b : {inserir, btnEditar, btnExcluir}) {
        b->setFixedSize(100, 34);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    raiz->addLayout(botoes);
    Header = new QLabel(this);
    Header->setObjectName(QStringLiteral("Header"));
    raiz->addWidget(Header);
    grdRelacaoDoacoes = new QTableView(this);
    grdRelacaoDoacoes->setObjectName(QStringLiteral("grdRelacaoDoacoes"));
    grdRelacaoDoacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRelacaoDoacoes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRelacaoDoacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRelacaoDoacoes->verticalHeader()->hide();
    grdRelacaoDoacoes->horizontalHeader()->setStretchLastSection(true);
    Aparencia::MontaGridPadrao(grdRelacaoDoacoes, false);
    raiz->addWidget(grdRelacaoDoacoes, 1);

    connect(inserir, &QAbstractButton::clicked, this, [this] { btnInserirClick(); });
    connect(btnEditar, &QAbstractButton::clicked, this, [this] { btnEditarClick(); });
    connect(btnExcluir, &QAbstractButton::clicked, this, [this] { btnExcluirClick(); });
    // Inserting and editing leave Editar and Excluir as they were, so this click enables them once
    // the first donation exists.
    connect(grdRelacaoDoacoes, &QTableView::clicked, this,
            [this] { Botoes(FSimulacaoDoacao.FListaDoacao.Count() > 0); });
    // A double click does not depend on the state of btnEditar; btnEditarClick does its own range
    // check.
    connect(grdRelacaoDoacoes, &QTableView::doubleClicked, this, [this] { btnEditarClick(); });
    Aparencia::AplicaLayout(this);
    CarregarGrade();
    Botoes(FSimulacaoDoacao.FListaDoacao.Count() > 0);
}

TfrmRelacaoDoacoes::~TfrmRelacaoDoacoes() = default;

void TfrmRelacaoDoacoes::Botoes(bool habilitar)
{
    btnEditar->setEnabled(habilitar);
    btnExcluir->setEnabled(habilitar);
}

// The grid receives the new model before the move into FModelo destroys the old one; the other
// order would leave the view on a deleted model.
void TfrmRelacaoDoacoes::CarregarGrade()
{
    auto novo = FSimulacaoDoacao.FListaDoacao.ModeloGrade();
    DefinirModeloGrade(grdRelacaoDoacoes, novo.get(), *novo);
    FModelo = std::move(novo);
    Header->setText(QStringLiteral("  Doações (%1)").arg(FSimulacaoDoacao.FListaDoacao.Count()));
}

void TfrmRelacaoDoacoes::btnInserirClick()
{
    // Copied at each opening, because the calculated tax can have changed since the last one.
    FSimulacaoDoacao.FListaDoacao.TotalImpostoDevido =
        FSimulacaoDoacao.FCalculoImposto.FImpDevImpostoDevido;
    // The -1 stands in place of a list position and marks a new donation.
    TfrmDoacoesEfetuadas tela(FSimulacaoDoacao, -1, bSimulacaoSimplificada, this);
    Dialogos().ExibirJanela(&tela);
    CarregarGrade();
}

void TfrmRelacaoDoacoes::btnEditarClick()
{
    const QModelIndex i = grdRelacaoDoacoes->currentIndex();
    // With no current row the first donation is taken; the test below then covers an empty list
    // and a row past its end. With 3 donations, rows 0 to 2 pass.
    const int linha = i.isValid() ? i.row() : 0;
    if (FSimulacaoDoacao.FListaDoacao.Count() == 0
        || linha >= FSimulacaoDoacao.FListaDoacao.Count())
        return;
    FSimulacaoDoacao.FListaDoacao.TotalImpostoDevido =
        FSimulacaoDoacao.FCalculoImposto.FImpDevImpostoDevido;
    // In a simplified simulation a donation with code "00" is not opened; the user gets the
    // message instead.
    if (FSimulacaoDoacao.FListaDoacao.Item(linha).Codigo == u"00" && bSimulacaoSimplificada) {
        MostrarAviso(TfrmDoacoesEfetuadas::SOMENTE_COMPLETA, ATENCAO);
    } else {
        TfrmDoacoesEfetuadas tela(FSimulacaoDoacao, linha, bSimulacaoSimplificada, this);
        Dialogos().ExibirJanela(&tela);
    }
    CarregarGrade();
}

void TfrmRelacaoDoacoes::btnExcluirClick()
{
    TListaDoacao& lista = FSimulacaoDoacao.FListaDoacao;
    if (lista.Count() == 0)
        return;
    if (!PerguntarSimNao(QStringLiteral("Confirma a exclusão desta doação?"), ATENCAO))
        return;
    // The row is read after the question and checked against the count again before it is used.
    const QModelIndex i = grdRelacaoDoacoes->currentIndex();
    const int linha = i.isValid() ? i.row() : 0;
    if (linha < lista.Count())
        lista.Delete(linha);
    CarregarGrade();
    if (lista.Count() > 0) {
        // The index must come from the model CarregarGrade has just built. Deleting one of 3
        // donations puts the cursor on row 0 of the 2 left; deleting the last one skips this and
        // turns the buttons off.
        grdRelacaoDoacoes->setCurrentIndex(FModelo->index(0, 0));
        grdRelacaoDoacoes->setFocus();
    }
    Botoes(lista.Count() > 0);
}
