// The calculator dialog: exact money arithmetic on two amounts.

#include "TFrmCalculadora.h"

#include <controls/telas/AparenciaPadrao.h>

#include <common/Valor.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds a form whose result follows the typing: a change in either amount or in the operation
// runs Calcular, so there is no button to compute. Calcular reads everything again from the fields
// and keeps no state between runs.
TFrmCalculadora::TFrmCalculadora(QWidget* pai) : QDialog(pai)
{
    setWindowTitle(QStringLiteral("Calculadora"));
    edtValor1 = new QLineEdit(this);
    edtValor2 = new QLineEdit(this);
    Aparencia::MontaEditValor(edtValor1, true);
    Aparencia::MontaEditValor(edtValor2, true);
    cmbOperacao = new QComboBox(this);
    cmbOperacao->addItems(
        {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("×"), QStringLiteral("÷")});
    lblResultado = new QLabel(this);
    lblResultado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botoes->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fechar"));
    auto* l = new QFormLayout(this);
    l->addRow(QStringLiteral("Valor"), edtValor1);
    l->addRow(QStringLiteral("Operação"), cmbOperacao);
    l->addRow(QStringLiteral("Valor"), edtValor2);
    l->addRow(QStringLiteral("Resultado"), lblResultado);
    l->addRow(botoes);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(edtValor1, &QLineEdit::textChanged, this, &TFrmCalculadora::Calcular);
    connect(edtValor2, &QLineEdit::textChanged, this, &TFrmCalculadora::Calcular);
    connect(cmbOperacao, &QComboBox::currentIndexChanged, this, &TFrmCalculadora::Calcular);
}

void TFrmCalculadora::Calcular()
{
    const std::optional<Valor> a = Valor::DeTextoBR(edtValor1->text().trimmed());
    const std::optional<Valor> b = Valor::DeTextoBR(edtValor2->text().trimmed());
    // Both amounts must parse; while one is blank or half typed the result is emptied, so no stale
    // total stays beside new input.
    if (!a || !b) {
        lblResultado->clear();
        return;
    }
    // Kept optional because a division may yield no value, which the label reports as a division
    // by zero. With 2 and 3 in the fields, "÷" shows 0,67, since the text has two places rounded
    // half up.
    std::optional<Valor> r;
    switch (cmbOperacao->currentIndex()) {
    case 0: r = *a + *b; break;
    case 1: r = *a - *b; break;
    case 2: r = a->Vezes(*b, Arredonda::MeioParaCima); break;
    // Index 3, the "÷" entry, lands here; the cases follow the order of the items added in the
    // constructor.
    default: r = a->Dividido(*b, Arredonda::MeioParaCima); break;
    }
    lblResultado->setText(r ? r->EmTextoBR(2, Arredonda::MeioParaCima)
                            : QStringLiteral("Divisão por zero"));
}
