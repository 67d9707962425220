// The price editor of one base year.

#include "TfrmPrecos.h"

#include <billing/calculo/ServicosFaturamento.h>
#include <billing/precos/TPrecos.h>

#include <controls/telas/TEditN.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Builds a two-column grid of price edits over a TPrecos record owned elsewhere, and keeps record
// and edits in step. Preencher writes the record into the edits; Copiar parses the edits back and
// stores them together only if they all read as values. The event filter joins the two: when an
// edit loses focus it queues a Copiar, so the record follows the typing without a save button.
// FAvisando is shared by Copiar and the filter, so that the warning's own focus changes don't
// start another round.
const QString INVALIDO = QStringLiteral("Valor inválido.");

}   // namespace

TfrmPrecos::TfrmPrecos(TPrecos* precos, bool editavel, QWidget* pai)
    : TfrmMOFormBase(pai), FPrecos(precos), FEditavel(editavel)
{
    setObjectName(QStringLiteral("frmPrecos"));
    setWindowTitle(QStringLiteral("Parâmetros de Faturamento"));
    // Clears the window flag so that the form sits inside its parent instead of opening as a
    // window of its own.
    setWindowFlag(Qt::Window, false);
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(12);
    grade->setVerticalSpacing(4);
    for (int col = 0; col < 2; ++col) {
        auto* d = new QLabel(QStringLiteral("Descrição"), this);
        auto* p = new QLabel(QStringLiteral("Preço Unitário"), this);
        QFont f = d->font();
        f.setBold(true);
        d->setFont(f);
        p->setFont(f);
        grade->addWidget(d, 0, col * 2);
        grade->addWidget(p, 0, col * 2 + 1);
    }
    for (int i = 0; i < TPrecos::ITENS; ++i) {
        auto* e = new TEditN(this);
        e->SetEditType(TEditN::etFloat);
        e->SetEditPrecision(2);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(110);
        e->setObjectName(i == TPrecos::Hora ? QStringLiteral("mnEdtValorHora")
                                            : QStringLiteral("edValor") + QString::number(i + 1));
        // The filter is what triggers Copiar; an edit without it would change on screen but not
        // start a copy on leaving.
        e->installEventFilter(this);
        FEdits[static_cast<size_t>(i)] = e;
        auto* rotulo = new QLabel(
            QString::fromUtf8(ServicosFaturamento()[static_cast<size_t>(i)].Grade), this);
        rotulo->setBuddy(e);
        // Left column: the hourly rate, then items 1 to 7; right column: items 8 to 14.
        int linha = 0;
        int col = 0;
        if (i == TPrecos::Hora)
            linha = 1;
        else if (i < 7)
            linha = i + 2;
        else {
            // Row 0 holds the headings. Item 6 lands on row 8 of the left side, under the hourly
            // rate on row 1; item 7 starts the right side at row 1 and item 13 ends it at row 7.
            linha = i - 7 + 1;
            col = 2;
        }
        grade->addWidget(rotulo, linha, col);
        grade->addWidget(e, linha, col + 1);
        if (!editavel) {
            e->setReadOnly(true);
            e->setEnabled(false);
        }
    }
    // Tab order follows the columns as laid out.
    QWidget* anterior = FEdits[TPrecos::Hora];
    for (int i = 0; i < TPrecos::Hora; ++i) {
        setTabOrder(anterior, FEdits[static_cast<size_t>(i)]);
        anterior = FEdits[static_cast<size_t>(i)];
    }

    lblInfo = new QLabel(
        QStringLiteral("Estas informações são importadas automaticamente do Fiscor de anos "
                       "anteriores."),
        this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setTextFormat(Qt::RichText);
    lblInfo->setWordWrap(true);
    lblInfo->setVisible(!editavel);

    btnReajustar = new TMOFlatButton(QStringLiteral("Reajustar Preços"), this);
    btnReajustar->setObjectName(QStringLiteral("btnReajustar"));
    btnReajustar->setFixedSize(130, 30);
    btnReajustar->setVisible(editavel);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(10, 10, 10, 10);
    coluna->addLayout(grade);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblInfo, 1);
    rodape->addWidget(btnReajustar);
    coluna->addLayout(rodape);
    coluna->addStretch(1);
    // Runs last because it writes through FEdits, which the loop above has to fill first.
    Preencher();
}

void TfrmPrecos::Preencher()
{
    if (!FPrecos)
        return;
    for (int i = 0; i < TPrecos::ITENS; ++i)
        Edit(i)->setText(
            FPrecos->Valores[static_cast<size_t>(i)].EmTextoBR(2, Arredonda::MeioParaCima, false));
}

bool TfrmPrecos::Copiar()
{
    if (!FPrecos || !FEditavel)
        return true;
    // Values are gathered here first, so a bad edit halfway leaves the record as it was. A blank
    // edit keeps the default Valor.
    std::array<Valor, TPrecos::ITENS> lidos{};
    for (int i = 0; i < TPrecos::ITENS; ++i) {
        const QString t = Edit(i)->text().trimmed();
        if (t.isEmpty())
            continue;
        const std::optional<Valor> v = Valor::DeTextoBR(t);
        if (!v) {
            // A queued Copiar can run while the warning is open; it then still returns false, but
            // shows no second message.
            if (!FAvisando) {
                FAvisando = true;
                MostrarAviso(INVALIDO);
                Edit(i)->setFocus();
                FAvisando = false;
            }
            return false;
        }
        lidos[static_cast<size_t>(i)] = *v;
    }
    FPrecos->Valores = lidos;
    return true;
}

bool TfrmPrecos::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && !FAvisando) {
        auto* edit = qobject_cast<TEditN*>(objeto);
        if (edit && edit->text().trimmed().isEmpty())
            edit->setText(QStringLiteral("0,00"));
        // Leaving any edit copies the fifteen values into the table's record at once.
        QMetaObject::invokeMethod(
            this, [this] { Copiar(); }, Qt::QueuedConnection);
    }
    return TfrmMOFormBase::eventFilter(objeto, e);
}
