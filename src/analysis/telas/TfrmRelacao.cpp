// Payments or donations of a declaration in a read-only grid.

#include "TfrmRelacao.h"

#include <controls/telas/AparenciaPadrao.h>
#include <declaration/TDeclaracao.h>
#include <declaration/pagamentos/TDoacao.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TPagamento.h>
#include <declaration/pagamentos/TPagamentos.h>

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

// Shows the payments or donations of Declaracao in a fixed-size grid of three columns. The caller
// sets Tipo and Declaracao first; every show event then rebuilds the grid and fills it again.
// Filling relies on one blank row being ready, and adds the next one after each item. Without a
// declaration only the headers and that blank row appear.
TfrmRelacao::TfrmRelacao(QWidget* parent) : TfrmMOForm(parent)
{
    setObjectName(QStringLiteral("frmRelacao"));
    SetTitulo(QStringLiteral("Relação de Pagamentos"));
    setModal(true);
    grdRelacao = new QTableWidget(this);
    grdRelacao->setObjectName(QStringLiteral("grdRelacao"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdRelacao);
    resize(620, 360);
    setFixedSize(size());
}

// PreparaGrid must run before Preencher, which writes from row 0 and counts on a single existing
// row.
void TfrmRelacao::showEvent(QShowEvent* evento)
{
    TfrmMOForm::showEvent(evento);
    Aparencia::AplicaLayout(this);
    PreparaGrid();
    Preencher();
}

void TfrmRelacao::PreparaGrid()
{
    // clear also drops the headers, hence the labels set again below; the row count of 1 discards
    // rows of an earlier showing.
    grdRelacao->clear();
    grdRelacao->setColumnCount(3);
    grdRelacao->setRowCount(1);
    grdRelacao->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Beneficiário"), QStringLiteral("Valor Pago")});
    Aparencia::MontaGridPadrao(grdRelacao, false, false);
    grdRelacao->setColumnWidth(0, 57);
    grdRelacao->setColumnWidth(1, 387);
    grdRelacao->setColumnWidth(2, 150);
    grdRelacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

namespace {

// The row must already exist, because setItem does not add rows. Column 2, the amount, is
// right-aligned.
void Linha(QTableWidget* g, int linha, const QStringList& textos)
{
    for (int c = 0; c < textos.size(); ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == 2)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(linha, c, item);
    }
}

}   // namespace

// Two payments take the row count from 1 to 3 and leave a blank last row; two donations end at 2
// rows, and no donations at 0.
void TfrmRelacao::Preencher()
{
    if (!Declaracao)
        return;
    if (Tipo != 0) {
        SetTitulo(QStringLiteral("Relação de Doações"));
        const TDoacoes& doacoes = Declaracao->Doacoes();
        for (int i = 0; i < doacoes.Count(); ++i) {
            const TDoacao& d = doacoes.Items(i);
            Linha(grdRelacao, i, {d.Codigo(), d.NomeBeneficiario(), d.ValorPago()});
            grdRelacao->setRowCount(grdRelacao->rowCount() + 1);
        }
        // The donations list drops the empty last row.
        grdRelacao->setRowCount(grdRelacao->rowCount() - 1);
        return;
    }
    SetTitulo(QStringLiteral("Relação de Pagamentos"));
    const TPagamentos& pagamentos = Declaracao->Pagamentos();
    for (int i = 0; i < pagamentos.Count(); ++i) {
        const TPagamento& p = pagamentos.Items(i);
        const QString& codigo = p.Codigo();
        QString beneficiario = p.NomeBeneficiario();
        // For these four codes a blank beneficiary name is replaced by the dependant or alimony
        // recipient; under other codes it stays blank.
        const bool pensao = codigo == QStringLiteral("30") || codigo == QStringLiteral("31")
                            || codigo == QStringLiteral("33") || codigo == QStringLiteral("34");
        if (pensao && beneficiario.trimmed().isEmpty())
            beneficiario = p.DependenteOuAlimentando();
        Linha(grdRelacao, i, {codigo, beneficiario, p.ValorPago()});
        grdRelacao->setRowCount(grdRelacao->rowCount() + 1);
    }
}
