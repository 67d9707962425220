// The client certificate choice.

#include "TfrmCertificadoCliente.h"

#include <controls/telas/TMOFlatButton.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

// Lets the user pick one certificate from a read-only table and reports the pick as a row number.
// The constructor fills the rows in the order of the list, and Escolhido reads the selection back,
// so the number is also the index in the caller's list. The caller runs the dialog, checks that it
// was accepted and then asks for the row.
TfrmCertificadoCliente::TfrmCertificadoCliente(const QList<TCertificadoCliente>& certificados,
                                               const QString& site, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Certificado digital"));
    resize(620, 300);
    auto* aviso = new QLabel(
        QStringLiteral("O site %1 pede um certificado digital. Escolha o certificado:").arg(site),
        this);
    aviso->setWordWrap(true);
    grdCertificados = new QTableWidget(int(certificados.size()), 3, this);
    grdCertificados->setHorizontalHeaderLabels(
        {QStringLiteral("Titular"), QStringLiteral("Emissor"), QStringLiteral("Válido até")});
    grdCertificados->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCertificados->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCertificados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCertificados->verticalHeader()->hide();
    grdCertificados->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdCertificados->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The table is never sorted, which keeps row i equal to index i of the list; enabling sorting
    // would break Escolhido.
    for (int i = 0; i < certificados.size(); ++i) {
        const TCertificadoCliente& c = certificados.at(i);
        grdCertificados->setItem(i, 0, new QTableWidgetItem(c.Titular));
        grdCertificados->setItem(i, 1, new QTableWidgetItem(c.Emissor));
        grdCertificados->setItem(
            i, 2, new QTableWidgetItem(c.Validade.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    // The first row starts selected, so OK works without a click in the table.
    if (!certificados.isEmpty())
        grdCertificados->selectRow(0);
    btnOk = new TMOFlatButton(QStringLiteral("OK"), this);
    btnCancelar = new TMOFlatButton(QStringLiteral("Cancelar"), this);
    for (TMOFlatButton* b : {btnOk, btnCancelar})
        b->setFixedSize(100, 30);
    // With an empty list only Cancelar can be used.
    btnOk->setEnabled(!certificados.isEmpty());
    connect(btnOk, &TMOFlatButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &TMOFlatButton::clicked, this, &QDialog::reject);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnOk);
    rodape->addWidget(btnCancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(aviso);
    l->addWidget(grdCertificados);
    l->addLayout(rodape);
}

// Reads the selection and not the button pressed: after Cancelar it still gives the selected row,
// so the dialog's result has to be checked first.
int TfrmCertificadoCliente::Escolhido() const
{
    const QModelIndexList linhas = grdCertificados->selectionModel()->selectedRows();
    return linhas.isEmpty() ? -1 : linhas.first().row();
}
