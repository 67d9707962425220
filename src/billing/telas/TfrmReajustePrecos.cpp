// The readjustment of the current base year's prices.

#include "TfrmReajustePrecos.h"

#include <billing/precos/TTabelaPrecos.h>

#include <controls/telas/TEditN.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <platform/ServicoDialogos.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Asks for a reference year and a percentage, then has the price table refill its current year
// from them. The constructor offers the five years before the table's base year and wires the
// buttons; Confirmar checks the percentage, then the reference year, then asks before overwriting,
// and only after that changes the table. A refusal at any step leaves the dialog open with its
// inputs, so mrOk tells the caller that the readjustment was run. The table is not owned here.
TfrmReajustePrecos::TfrmReajustePrecos(TTabelaPrecos* tabelaPrecos, QWidget* pai)
    : TfrmMOForm(pai), fTabelaPrecos(tabelaPrecos)
{
    setObjectName(QStringLiteral("frmReajustePrecos"));
    setWindowTitle(QStringLiteral("Reajuste de Preços"));
    resize(380, 190);

    auto* dica =
        new QLabel(QStringLiteral("Selecione e ano referência e o percentual a aplicar"), this);
    cmbxAnoReferencia = new TMOFlatComboBox(this);
    cmbxAnoReferencia->setObjectName(QStringLiteral("cmbxAnoReferencia"));
    // With a base year of 2025 the list runs from 2024 down to 2020, the latest being preselected.
    // Without a table the base is 0, and Confirmar refuses whatever is chosen.
    const int b = fTabelaPrecos ? fTabelaPrecos->AnoBaseAtual().toInt() : 0;
    for (int i = 1; i <= 5; ++i)
        cmbxAnoReferencia->addItem(QString::number(b - i));
    cmbxAnoReferencia->setCurrentIndex(0);
    mnEdtPercentual = new TEditN(this);
    mnEdtPercentual->setObjectName(QStringLiteral("mnEdtPercentual"));
    mnEdtPercentual->SetEditType(TEditN::etFloat);
    mnEdtPercentual->SetEditPrecision(2);
    mnEdtPercentual->setAlignment(Qt::AlignRight);
    mnEdtPercentual->setText(QStringLiteral("0,00"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ano Referência"), cmbxAnoReferencia);
    form->addRow(QStringLiteral("Percentual"), mnEdtPercentual);

    BtnOK = new TMOFlatButton(QStringLiteral("&Ok"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setFixedSize(100, 30);
    btnCancelar = new TMOFlatButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setFixedSize(100, 30);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnOK);
    botoes->addWidget(btnCancelar);

    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(dica);
    coluna->addLayout(form);
    coluna->addStretch(1);
    coluna->addLayout(botoes);

    connect(BtnOK, &QAbstractButton::clicked, this, [this] { Confirmar(); });
    connect(btnCancelar, &QAbstractButton::clicked, this,
            [this] { done(TMOFlatButton::mrCancel); });
}

void TfrmReajustePrecos::Confirmar()
{
    // A blank edit is read as 0, so it fails the test below with the same message as zero, a
    // negative number or unreadable text.
    const std::optional<Valor> percentual = Valor::DeTextoBR(
        mnEdtPercentual->text().trimmed().isEmpty() ? QStringLiteral("0")
                                                    : mnEdtPercentual->text().trimmed());
    if (!percentual || *percentual <= Valor()) {
        MostrarAviso(QStringLiteral("Informe um valor no campo \"percentual\"."));
        mnEdtPercentual->setFocus();
        return;
    }
    const QString ano = cmbxAnoReferencia->currentText();
    // The null test must stay first, since the calls further down use the table unchecked.
    if (!fTabelaPrecos || !fTabelaPrecos->HaValoresPreenchidos(ano)) {
        MostrarAviso(QStringLiteral("Não é possível replicar os valores. Não existem preços "
                                    "gravados na tabela no ano referência escolhido."));
        return;
    }
    // Asked only when there is something to overwrite; answering no returns before anything has
    // been changed.
    if (fTabelaPrecos->HaValoresPreenchidos()
        && !PerguntarSimNao(QStringLiteral("Já existem preços gravados na tabela do ano atual. "
                                           "Deseja sobrepor os mesmos?"),
                            QStringLiteral("Pergunta")))
        return;
    // The percentage goes in as typed: 10,00 is passed as 10, not as 0,10.
    fTabelaPrecos->ReajustarPrecos(ano, *percentual);
    done(TMOFlatButton::mrOk);
}
