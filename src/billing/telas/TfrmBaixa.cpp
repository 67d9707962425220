// The settlement dialog of the payment control.

#include "TfrmBaixa.h"

#include <billing/pagamentos/TBaixaHonorarios.h>
#include <billing/pagamentos/TTiposPagtoDAO.h>
#include <common/Log.h>
#include <common/Relogio.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString ORIGEM = QStringLiteral("TfrmBaixa");

TMOFlatButton* Botao(const QString& legenda, const QString& nome, QWidget* pai)
{
    auto* b = new TMOFlatButton(legenda, pai);
    b->setObjectName(nome);
    b->setMinimumSize(110, 28);
    return b;
}

// Starts on today, the same date ValidaDtaBaixa falls back to, so a picker nobody touched passes
// the check. The calendar popup must stay on, because Montar connects to the picker's
// calendarWidget.
QDateEdit* Picker(const QString& nome, QWidget* pai)
{
    auto* d = new QDateEdit(AgoraLocal().date(), pai);
    d->setObjectName(nome);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// An invalid date becomes an empty text, so a receipt without a payment date gets a blank cell in
// the grid.
QString Data(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}   // namespace

// The single receipt is kept as a list of one, so Montar and the settlement read it with
// FLinhas.first() and need no field of their own for it.
TfrmBaixa::TfrmBaixa(const TExercicio& exercicio, const TLinhaRecibo& linha, QWidget* pai)
    : TfrmMOForm(pai), FExercicio(exercicio), FLinhas{linha}, FLote(false), FBaixa(true)
{
    Montar();
}

// FLote is true even for a list of one row; the constructor used decides the form, not the number
// of receipts. The list must not be empty, since Montar reads its first row in this mode as well.
TfrmBaixa::TfrmBaixa(const TExercicio& exercicio, const QList<TLinhaRecibo>& linhas, bool baixa,
                     QWidget* pai)
    : TfrmMOForm(pai), FExercicio(exercicio), FLinhas(linhas), FLote(true), FBaixa(baixa)
{
    Montar();
}

// Builds both forms whichever constructor ran and then shows one, so the widgets of the other
// exist too and are merely hidden. The handlers are connected at the end, once the combos are
// filled and the mode is applied.
void TfrmBaixa::Montar()
{
    setObjectName(QStringLiteral("frmBaixa"));
    setModal(true);
    auto* raiz = new QVBoxLayout(this);

    // The single form.
    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* f = new QFormLayout(Panel4);
    const TLinhaRecibo& l = FLinhas.first();
    lblCPF = new QLabel(l.Cpf, Panel4);
    lblNome = new QLabel(l.Nome, Panel4);
    lblData = new QLabel(Data(l.Data), Panel4);
    lblValor = new QLabel(l.ValorHonorario.EmTextoBR(2, Arredonda::MeioParaCima), Panel4);
    lblCPF->setObjectName(QStringLiteral("lblCPF"));
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblData->setObjectName(QStringLiteral("lblData"));
    lblValor->setObjectName(QStringLiteral("lblValor"));
    cmbTipoPagto = new QComboBox(Panel4);
    cmbTipoPagto->setObjectName(QStringLiteral("cmbTipoPagto"));
    edDataPagto = Picker(QStringLiteral("edDataPagto"), Panel4);
    f->addRow(QStringLiteral("CPF "), lblCPF);
    f->addRow(QStringLiteral("Nome"), lblNome);
    f->addRow(QStringLiteral("Data"), lblData);
    f->addRow(QStringLiteral("Valor"), lblValor);
    f->addRow(QStringLiteral("Tipo de Pagamento"), cmbTipoPagto);
    f->addRow(QStringLiteral("Data da Baixa"), edDataPagto);
    auto* b4 = new QHBoxLayout;
    BtnBaixar = Botao(QStringLiteral("&Baixar"), QStringLiteral("BtnBaixar"), Panel4);
    BtnCancelar = Botao(QStringLiteral("&Cancelar"), QStringLiteral("BtnCancelar"), Panel4);
    b4->addStretch();
    b4->addWidget(BtnBaixar);
    b4->addWidget(BtnCancelar);
    f->addRow(b4);
    raiz->addWidget(Panel4);

    // The batch form.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* v1 = new QVBoxLayout(Panel1);
    grdPagamentos = new QTableWidget(0, 7, Panel1);
    grdPagamentos->setObjectName(QStringLiteral("grdPagamentos"));
    grdPagamentos->setHorizontalHeaderLabels(
        {QStringLiteral("Data"), QStringLiteral("CPF N°"), QStringLiteral("Contribuinte"),
         QStringLiteral("Tipo de Pagamento"), QStringLiteral("Valor"),
         QStringLiteral("Data Pagto"), QStringLiteral("Codigo")});
    grdPagamentos->verticalHeader()->hide();
    grdPagamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPagamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The last column holds HonorarioId and stays hidden. The settlement takes its ids from
    // FLinhas and not from these cells.
    const int larguras[] = {78, 90, 150, 130, 100, 85, 0};
    for (int c = 0; c < 7; ++c)
        grdPagamentos->setColumnWidth(c, larguras[c]);
    grdPagamentos->setColumnHidden(6, true);
    for (const TLinhaRecibo& r : FLinhas) {
        const int i = grdPagamentos->rowCount();
        grdPagamentos->insertRow(i);
        const QStringList celulas = {Data(r.Data),
                                     r.Cpf,
                                     r.Nome,
                                     r.TipoPagamento,
                                     r.ValorHonorario.EmTextoBR(2, Arredonda::MeioParaCima),
                                     Data(r.PagoEm),
                                     QString::number(r.HonorarioId)};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            // Column 4 is Valor, aligned to the right so that the amounts line up.
            if (c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item, so it is not deleted here.
            grdPagamentos->setItem(i, c, item);
        }
    }
    grdPagamentos->setMinimumSize(660, 200);
    v1->addWidget(grdPagamentos, 1);
    auto* linhaLote = new QHBoxLayout;
    auto* rotuloTipo = new QLabel(QStringLiteral("Tipo de Pagamento"), Panel1);
    cmbTipoPagLote = new QComboBox(Panel1);
    cmbTipoPagLote->setObjectName(QStringLiteral("cmbTipoPagLote"));
    cmbTipoPagLote->setMinimumWidth(220);
    edPagtoLote = Picker(QStringLiteral("edPagtoLote"), Panel1);
    BtnBaixaLote = Botao(QStringLiteral("&Baixar"), QStringLiteral("BtnBaixaLote"), Panel1);
    BtnFechar = Botao(QStringLiteral("C&ancelar"), QStringLiteral("BtnFechar"), Panel1);
    linhaLote->addWidget(rotuloTipo);
    linhaLote->addWidget(cmbTipoPagLote);
    linhaLote->addSpacing(10);
    linhaLote->addWidget(new QLabel(QStringLiteral("Data da Baixa"), Panel1));
    linhaLote->addWidget(edPagtoLote);
    linhaLote->addStretch();
    linhaLote->addWidget(BtnBaixaLote);
    linhaLote->addWidget(BtnFechar);
    v1->addLayout(linhaLote);
    raiz->addWidget(Panel1, 1);

    // Has to run before the type of the receipt is looked up below: it adds the items to search
    // and puts both combos back on item 0.
    PreencheTipos();
    Panel4->setVisible(!FLote);
    Panel1->setVisible(FLote);
    if (!FLote) {
        SetTitulo(QStringLiteral("Controle de Baixa"));
        setFixedWidth(500);
        // A receipt that already has a payment type shows it; item 0 keeps it.
        const QString tipo = FLinhas.first().TipoPagamento;
        // Compares the part after the first " - ": an item "3 - Pix" is matched as "Pix", and
        // later separators stay in the name. Without a match the combo remains on item 0.
        for (int i = 1; i < cmbTipoPagto->count(); ++i) {
            if (cmbTipoPagto->itemText(i).section(QStringLiteral(" - "), 1) == tipo)
                cmbTipoPagto->setCurrentIndex(i);
        }
    } else if (FBaixa) {
        SetTitulo(QStringLiteral("Controle de Baixa"));
    } else {
        // Cancelling reuses the batch form. It needs neither date nor type, so the picker is
        // disabled and the type is hidden; edPagtoLoteCloseUp relies on that disabled state to
        // skip its check.
        SetTitulo(QStringLiteral("Cancelar Baixa"));
        // This caption takes over the shortcut letter A that BtnFechar had, which is why BtnFechar
        // moves to the letter E on the next line.
        BtnBaixaLote->setText(QStringLiteral("C&ancelar Baixa"));
        BtnFechar->setText(QStringLiteral("D&esistir"));
        edPagtoLote->setEnabled(false);
        rotuloTipo->setVisible(false);
        cmbTipoPagLote->setVisible(false);
    }

    connect(BtnBaixar, &TMOFlatButton::clicked, this, [this] { btnBaixarClick(); });
    connect(BtnCancelar, &TMOFlatButton::clicked, this, [this] { reject(); });
    connect(BtnBaixaLote, &TMOFlatButton::clicked, this, [this] { btnBaixaLoteClick(); });
    connect(BtnFechar, &TMOFlatButton::clicked, this, [this] { reject(); });
    // Two signals per picker: the click covers a day chosen in the popup, and editingFinished
    // covers a date that was typed.
    connect(edDataPagto->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { edDataPagtoCloseUp(); });
    connect(edDataPagto, &QDateEdit::editingFinished, this, [this] { edDataPagtoCloseUp(); });
    connect(edPagtoLote->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { edPagtoLoteCloseUp(); });
    connect(edPagtoLote, &QDateEdit::editingFinished, this, [this] { edPagtoLoteCloseUp(); });
}

// Both combos get the same list. If the types cannot be read, the error is only logged and the
// list shrinks to the item without a type, so the dialog can still be used.
void TfrmBaixa::PreencheTipos()
{
    TTiposPagtoDAO dao(FExercicio);
    const Resultado<QStringList> itens = dao.PreencheCombobox(TBaixaHonorarios::ITEM_SEM_TIPO);
    if (!itens)
        RegistrarLog(ORIGEM, QStringLiteral("FormShow"), itens.Erro());
    const QStringList lista = itens ? itens.Valor() : QStringList{TBaixaHonorarios::ITEM_SEM_TIPO};
    cmbTipoPagto->addItems(lista);
    cmbTipoPagLote->addItems(lista);
    cmbTipoPagto->setCurrentIndex(0);
    cmbTipoPagLote->setCurrentIndex(0);
}

// The date is tested at midnight, without a time of day. After a reset the picker already holds
// today, yet the result is still false, so the caller stops and the user confirms the corrected
// date with another click.
bool TfrmBaixa::ValidaDtaBaixa(QDateEdit* picker)
{
    if (TBaixaHonorarios::ValidaDtaBaixa(QDateTime(picker->date(), QTime(0, 0))))
        return true;
    MostrarErro(TBaixaHonorarios::MSG_DATA_FUTURA);
    picker->setDate(AgoraLocal().date());
    picker->setFocus();
    return false;
}

void TfrmBaixa::edDataPagtoCloseUp()
{
    // The result is not needed here, because the picker has already been corrected; the button
    // handlers run the check again before they settle.
    ValidaDtaBaixa(edDataPagto);
}

void TfrmBaixa::edPagtoLoteCloseUp()
{
    if (edPagtoLote->isEnabled())
        ValidaDtaBaixa(edPagtoLote);
}

void TfrmBaixa::btnBaixarClick()
{
    // Checked again here because this handler can also be called directly, without the picker's
    // signals having run.
    if (!ValidaDtaBaixa(edDataPagto))
        return;
    // Uses the same Baixar as the batch, with a list of one id. PegaID takes the payment type from
    // the text of the chosen item, so the item texts must keep the form PreencheCombobox gives
    // them.
    const ResultadoSimples r =
        TBaixaHonorarios(FExercicio)
            .Baixar({FLinhas.first().HonorarioId}, QDateTime(edDataPagto->date(), QTime(0, 0)),
                    TBaixaHonorarios::PegaID(cmbTipoPagto->currentText()));
    // The dialog stays open after an error, with the date and type still chosen, and closes as
    // accepted only on success. The caller can therefore tell a settlement from a withdrawal.
    if (!r) {
        MostrarErro(r.Erro());
        return;
    }
    accept();
}

// Works on every receipt of the list, whatever rows are selected in the grid. All ids go out in
// one call, and FBaixa chooses between settling them and cancelling their payment.
void TfrmBaixa::btnBaixaLoteClick()
{
    QList<qint64> ids;
    for (const TLinhaRecibo& l : FLinhas)
        ids << l.HonorarioId;
    ResultadoSimples r;
    if (FBaixa) {
        if (!ValidaDtaBaixa(edPagtoLote))
            return;
        r = TBaixaHonorarios(FExercicio)
                .Baixar(ids, QDateTime(edPagtoLote->date(), QTime(0, 0)),
                        TBaixaHonorarios::PegaID(cmbTipoPagLote->currentText()));
    } else {
        // No date check in this branch: cancelling takes the ids alone.
        r = TBaixaHonorarios(FExercicio).CancelarBaixa(ids);
    }
    if (!r) {
        MostrarErro(r.Erro());
        return;
    }
    accept();
}
