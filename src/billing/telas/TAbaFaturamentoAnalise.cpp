// The annual fee tab of the analysis screen.

#include "TAbaFaturamentoAnalise.h"

#include <billing/calculo/TFaturamentoAnual.h>
#include <billing/calculo/TGradeFaturamento.h>
#include <common/FormatoN.h>
#include <common/Log.h>
#include <platform/ServicoDialogos.h>

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

// Shows the annual fee grid with its price table and total, and answers the questions the fee
// calculation asks. The tab owns the TFaturamentoAnual and passes itself to it as the decision
// maker, so reloads and edits may call back into the dialog methods below. Atualizar reloads the
// fee; an edit in the grid refreshes the labels through AoEditar.
TAbaFaturamentoAnalise::TAbaFaturamentoAnalise(const QString& cpf, const QString& exercicio,
                                               QWidget* pai)
    : QWidget(pai), FFaturamento(std::make_unique<TFaturamentoAnual>(cpf, exercicio, *this))
{
    setObjectName(QStringLiteral("fFrmFaturamentoAnual"));
    auto* l = new QVBoxLayout(this);
    lblTabela = new QLabel(this);
    lblTabela->setObjectName(QStringLiteral("lblTabela"));
    l->addWidget(lblTabela);
    grdFaturamento = new QTableView(this);
    grdFaturamento->setObjectName(QStringLiteral("grdFaturamento"));
    grdFaturamento->setModel(&FFaturamento->Modelo());
    // The columns take the width of their contents; the description takes what is left.
    QHeaderView* cabecalho = grdFaturamento->horizontalHeader();
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    cabecalho->setSectionResizeMode(TGradeFaturamento::Descricao, QHeaderView::Stretch);
    l->addWidget(grdFaturamento, 1);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(lblTotal);
    // Connected last, because MostrarTotais needs both labels to exist.
    FFaturamento->Modelo().AoEditar = [this] { MostrarTotais(); };
}

// Defined here, where TFaturamentoAnual is a complete type, as its unique_ptr needs to delete it.
TAbaFaturamentoAnalise::~TAbaFaturamentoAnalise() = default;

void TAbaFaturamentoAnalise::Atualizar()
{
    const ResultadoSimples r = FFaturamento->Recarregar();
    if (!r)
        RegistrarLog(QStringLiteral("TAbaFaturamentoAnalise"), QStringLiteral("Atualizar"),
                     QStringLiteral("Erro : ") + r.Erro());
    // Runs after a failure too, so the labels match what the fee object holds now.
    MostrarTotais();
}

void TAbaFaturamentoAnalise::DefinirMostrar(bool mostrar)
{
    FFaturamento->DefinirMostrar(mostrar);
}

void TAbaFaturamentoAnalise::MostrarTotais()
{
    lblTabela->setText(FFaturamento->NomeTabela());
    lblTotal->setText(QStringLiteral("Total: ") + FFaturamento->TextoValorRecibo());
}

bool TAbaFaturamentoAnalise::CancelarBaixa(const QString& pergunta)
{
    return PerguntarSimNao(pergunta);
}

bool TAbaFaturamentoAnalise::LimparVencimento(const QString& pergunta)
{
    return PerguntarSimNao(pergunta);
}

bool TAbaFaturamentoAnalise::AtrelarTabela(const QString& aviso, const QString&)
{
    // The answer is always no: this tab never links a price table, and it gives the notice only
    // while Mostrar() is on.
    if (FFaturamento->Mostrar())
        MostrarAviso(aviso);
    return false;
}

void TAbaFaturamentoAnalise::Avisar(const QString& texto)
{
    MostrarAviso(texto);
}
