// The previous exercise's fee window.

#include "TfrmReciboAnoAnterior.h"

#include <billing/acesso/TModeloGradeTexto.h>
#include <billing/calculo/TFaturamentoAnoAnterior.h>
#include <controls/telas/TMOFlatButton.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

// Shows one taxpayer's fee for the previous exercise as a read-only grid with its total. The
// constructor creates the calculator, hands it the unification object and lays out an empty grid;
// the figures come later, when showEvent calls Calcular, which runs the calculator and copies its
// cells, total and minimum-value flag to the widgets. Only the window title is taken from the
// calculator before it has run.
TfrmReciboAnoAnterior::TfrmReciboAnoAnterior(const TExercicio& exercicio, const QString& cpf,
                                             QWidget* pai,
                                             std::shared_ptr<IUnificacaoFaturamento> unificacao)
    : TfrmMOForm(pai), FFaturamento(std::make_unique<TFaturamentoAnoAnterior>(
                           exercicio, cpf, std::move(unificacao)))
{
    setObjectName(QStringLiteral("frmReciboAnoAnterior"));
    setWindowTitle(FFaturamento->Titulo());
    resize(680, 640);

    FModelo =
        new TModeloGradeTexto({QStringLiteral("Descrição"), QStringLiteral("Qtde"),
                               QStringLiteral("Preço Unitário"), QStringLiteral("Sub-total")},
                              {350, 90, 100, 100}, this);
    FModelo->Alinhar(1, Qt::AlignCenter);
    FModelo->Alinhar(2, Qt::AlignRight | Qt::AlignVCenter);
    FModelo->Alinhar(3, Qt::AlignRight | Qt::AlignVCenter);
    grdAnFaturamento = new QTableView(this);
    grdAnFaturamento->setObjectName(QStringLiteral("grdAnFaturamento"));
    grdAnFaturamento->setModel(FModelo);
    grdAnFaturamento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAnFaturamento->verticalHeader()->hide();
    // The widths are set after setModel because a view without a model has no columns to resize.
    // They add up to 640, which fits the 680 wide window.
    for (int c = 0; c < 4; ++c)
        grdAnFaturamento->setColumnWidth(c, FModelo->Largura(c));

    lblValorMinimo =
        new QLabel(QStringLiteral("Total de serviços inferior ao valor mínimo."), this);
    lblValorMinimo->setObjectName(QStringLiteral("lblValorMinimo"));
    lblValorMinimo->setStyleSheet(QStringLiteral("color: #c00000;"));
    // Stays hidden until Calcular knows whether the minimum applies.
    lblValorMinimo->hide();
    auto* legenda = new QLabel(QStringLiteral("Valor do recibo"), this);
    QFont negrito = legenda->font();
    negrito.setBold(true);
    legenda->setFont(negrito);
    lblTotal = new QLabel(QStringLiteral("0,00"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setFont(negrito);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal->setMinimumWidth(100);
    btnFechar = new TMOFlatButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setFixedSize(100, 30);
    connect(btnFechar, &QAbstractButton::clicked, this, [this] { done(TMOFlatButton::mrCancel); });

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblValorMinimo);
    rodape->addStretch(1);
    auto* total = new QVBoxLayout;
    total->addWidget(legenda, 0, Qt::AlignRight);
    total->addWidget(lblTotal, 0, Qt::AlignRight);
    rodape->addLayout(total);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnFechar);
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(grdAnFaturamento, 1);
    coluna->addLayout(rodape);
    coluna->addLayout(botoes);
}

// Defined here, where TFaturamentoAnoAnterior is a complete type, as deleting the calculator
// requires.
TfrmReciboAnoAnterior::~TfrmReciboAnoAnterior() = default;

void TfrmReciboAnoAnterior::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    // Every show event recalculates, so a window hidden and shown again gets fresh figures.
    // Repeating it is harmless to the grid, whose rows are replaced and not appended.
    Calcular();
}

void TfrmReciboAnoAnterior::Calcular()
{
    // Must come first: the cells, the total and the flag read below are results of this run.
    FFaturamento->Calcular();
    QList<QStringList> linhas;
    // Cell row 0 is skipped, and LINHAS is an exclusive bound, so the last row read is LINHAS - 1.
    // Price and sub-total are trimmed because padding would shift the right-aligned text.
    if (!FFaturamento->Vazia())
        for (int l = 1; l < TFaturamentoAnoAnterior::LINHAS; ++l)
            linhas << QStringList{FFaturamento->Celula(l, 0), FFaturamento->Celula(l, 1),
                                  FFaturamento->Celula(l, 2).trimmed(),
                                  FFaturamento->Celula(l, 3).trimmed()};
    // Also called with no rows when the calculation is empty, which clears what an earlier show
    // left in the grid.
    FModelo->Definir(linhas);
    lblTotal->setText(FFaturamento->TextoTotal());
    lblValorMinimo->setVisible(FFaturamento->MinimoVisivel());
}
