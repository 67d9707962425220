// The annual fee tab of the analysis screen.

#include "TfrmFaturamentoAnual.h"

#include <billing/calculo/TFaturamentoAnual.h>
#include <billing/calculo/TGradeFaturamento.h>
#include <billing/recibos/ReciboFaturamentoAnual.h>
#include <common/Log.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>
#include <registry/telas/TFrmMOAtrelarTabPreco.h>

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// What the masked date box takes when there is no date: the mask's two slashes with a blank in
// each of the eight digit places. The blanks are not digits, so the mask leaves those places open.
const QString VENCIMENTO_VAZIO = QStringLiteral("  /  /    ");

// Quantities centred, prices and subtotals to the right.
class TAlinhamentoFaturamento : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call comes first because it fills the option from the model, alignment included;
    // set before it, the alignment chosen here would be overwritten. Column 0 keeps what the base
    // gives.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        if (i.column() == 1)
            o->displayAlignment = Qt::AlignCenter;
        else if (i.column() >= 2)
            o->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

QLabel* Rotulo(const QString& texto, QWidget* pai, bool negrito = false)
{
    auto* l = new QLabel(texto, pai);
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

}   // namespace

// The fee object gets this form as its IDecisoesFaturamento, so its questions and notices come
// back through CancelarBaixa, LimparVencimento, AtrelarTabela and Avisar. It is made before the
// body runs because the grid takes its model from it. The body builds widgets and connections
// only; the recalculation waits for Atualizar.
TfrmFaturamentoAnual::TfrmFaturamentoAnual(const TExercicio& exercicio, const QString& cpf,
                                           const QString& anoExercicio, QWidget* pai)
    : QWidget(pai),
      FFaturamento(std::make_unique<TFaturamentoAnual>(exercicio, cpf, anoExercicio, *this))
{
    setObjectName(QStringLiteral("fFrmFaturamentoAnual"));
    setWindowTitle(QStringLiteral("Faturamento"));
    auto* l = new QVBoxLayout(this);

    pnlNomeTabela = new QFrame(this);
    pnlNomeTabela->setObjectName(QStringLiteral("pnlNomeTabela"));
    auto* topo = new QHBoxLayout(pnlNomeTabela);
    topo->setContentsMargins(0, 0, 0, 0);
    topo->addWidget(Rotulo(QStringLiteral("Tabela de Preço:"), pnlNomeTabela, true));
    lblNomeTabela = new QLabel(pnlNomeTabela);
    lblNomeTabela->setObjectName(QStringLiteral("lblNomeTabela"));
    topo->addWidget(lblNomeTabela, 1);
    l->addWidget(pnlNomeTabela);

    grdFaturamento = new QTableView(this);
    grdFaturamento->setObjectName(QStringLiteral("grdFaturamento"));
    // The view borrows the model: setModel takes no ownership, and the model is reached through
    // FFaturamento.
    grdFaturamento->setModel(&FFaturamento->Modelo());
    grdFaturamento->setItemDelegate(new TAlinhamentoFaturamento(grdFaturamento));
    grdFaturamento->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFaturamento->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdFaturamento->setSortingEnabled(false);
    grdFaturamento->verticalHeader()->hide();
    // The columns take the width of their contents; the description takes what is left.
    QHeaderView* cabecalho = grdFaturamento->horizontalHeader();
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for the whole header, which would otherwise put this column back to
    // ResizeToContents. The model must be set by now too, as the section has to exist.
    cabecalho->setSectionResizeMode(TGradeFaturamento::Descricao, QHeaderView::Stretch);
    l->addWidget(grdFaturamento, 1);

    pnlRodape = new QFrame(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    auto* rodape = new QHBoxLayout(pnlRodape);
    rodape->setContentsMargins(0, 0, 0, 0);
    lblValorMinimo =
        Rotulo(QStringLiteral("Total de serviços inferior ao valor mínimo."), pnlRodape);
    lblValorMinimo->setObjectName(QStringLiteral("lblValorMinimo"));
    lblValorMinimo->setStyleSheet(QStringLiteral("color: #c00000;"));
    lblValorMinimo->hide();
    rodape->addWidget(lblValorMinimo);
    rodape->addStretch(1);
    rodape->addWidget(Rotulo(QStringLiteral("Vencimento"), pnlRodape, true));
    edtDtVencimento = new QLineEdit(pnlRodape);
    edtDtVencimento->setObjectName(QStringLiteral("edtDtVencimento"));
    // Day and month may be left blank (no due date); a year typed has its four digits.
    edtDtVencimento->setInputMask(QStringLiteral("99/99/0000;_"));
    edtDtVencimento->setFixedWidth(90);
    edtDtVencimento->installEventFilter(this);
    rodape->addWidget(edtDtVencimento);
    rodape->addSpacing(10);
    lblPagamento = Rotulo(QStringLiteral("Pagamento"), pnlRodape, true);
    lblDtPagamento = new QLabel(pnlRodape);
    lblDtPagamento->setObjectName(QStringLiteral("lblDtPagamento"));
    lblCalculado = Rotulo(QStringLiteral("Calculado em"), pnlRodape, true);
    lblDtCalculado = new QLabel(pnlRodape);
    lblDtCalculado->setObjectName(QStringLiteral("lblDtCalculado"));
    // Hidden until MostrarTotais finds a valid payment or calculation date; each date shows or
    // hides its own pair of labels.
    for (QLabel* r : {lblPagamento, lblDtPagamento, lblCalculado, lblDtCalculado}) {
        r->hide();
        rodape->addWidget(r);
    }
    rodape->addSpacing(10);
    rodape->addWidget(Rotulo(QStringLiteral("Itens"), pnlRodape, true));
    lblNrItens = new QLabel(pnlRodape);
    lblNrItens->setObjectName(QStringLiteral("lblNrItens"));
    rodape->addWidget(lblNrItens);
    rodape->addSpacing(10);
    rodape->addWidget(Rotulo(QStringLiteral("Valor Recibo"), pnlRodape, true));
    lblValorRecibo = Rotulo(QString(), pnlRodape, true);
    lblValorRecibo->setObjectName(QStringLiteral("lblValorRecibo"));
    lblValorRecibo->setMinimumWidth(90);
    lblValorRecibo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rodape->addWidget(lblValorRecibo);
    // Hidden and in no layout: MostrarTotais keeps its text up to date, but it takes no room in
    // the footer.
    lblExercicio = new QLabel(pnlRodape);
    lblExercicio->setObjectName(QStringLiteral("lblExercicio"));
    lblExercicio->hide();
    l->addWidget(pnlRodape);

    // The fee keeps the model's edit hook for itself: the footer follows the model's changes.
    connect(&FFaturamento->Modelo(), &QAbstractItemModel::dataChanged, this,
            [this] { MostrarTotais(); });
    connect(&FFaturamento->Modelo(), &QAbstractItemModel::modelReset, this,
            [this] { MostrarTotais(); });
}

TfrmFaturamentoAnual::~TfrmFaturamentoAnual() = default;

void TfrmFaturamentoAnual::Atualizar()
{
    const ResultadoSimples r = FFaturamento->Recarregar();
    if (!r)
        RegistrarLog(QStringLiteral("TfrmFaturamentoAnual"), QStringLiteral("Atualizar"),
                     QStringLiteral("Erro : ") + r.Erro());
    // Runs after a failure as well, so the footer shows the state the fee object was left in.
    MostrarTotais();
}

// The flag has two readers here: showEvent recomputes only when it is set, and AtrelarTabela
// refuses to open its dialog without it.
void TfrmFaturamentoAnual::DefinirMostrar(bool mostrar)
{
    FFaturamento->DefinirMostrar(mostrar);
}

// Both ends answer the same default result, so a caller can't tell from it whether the PDF was
// written. A failure goes to the log and, when the file could not be written, to a notice.
ResultadoSimples TfrmFaturamentoAnual::ImprimirPDF(const QString& ano)
{
    bool completa = false;
    // With a factor above the default Valor() the question is skipped and completa stays false,
    // which gives the short description.
    if (!(FFaturamento->Honorario().ValorFatorSVM > Valor()))
        completa = PerguntarSimNao(QStringLiteral("Imprimir descrição completa dos serviços?"));
    QStringList avisos;
    bool gravacao = false;
    const Resultado<QString> pdf = GerarReciboFaturamentoAnual(
        FFaturamento->Exercicio(), FFaturamento->Cpf(), completa, ano, *this, avisos, gravacao);
    // Shown before the outcome is looked at, so the user gets the notices whether or not the
    // receipt was made.
    for (const QString& a : std::as_const(avisos))
        MostrarAviso(a);
    if (!pdf) {
        RegistrarLog(QStringLiteral("TfrmFaturamentoAnual"), QStringLiteral("ImprimirPDF"),
                     QStringLiteral("Erro : ") + pdf.Erro());
        // Only a failure flagged through gravacao is told to the user; the others stay in the log.
        if (gravacao)
            MostrarAviso(
                QStringLiteral("Arquivo PDF já gerado. Verifique se este encontra-se aberto."));
        return {};
    }
    Dialogos().AbrirArquivo(pdf.Valor());
    return {};
}

// Copies the fee's current state into the widgets. Model changes, Atualizar and SairVencimento all
// end here. It writes to widgets and not to the model, so it does not set off the dataChanged that
// calls it.
void TfrmFaturamentoAnual::MostrarTotais()
{
    const TFaturamentoAnual& f = *FFaturamento;
    lblNomeTabela->setText(f.NomeTabela());
    lblValorRecibo->setText(f.TextoValorRecibo());
    lblNrItens->setText(f.TextoItens());
    lblExercicio->setText(f.TextoExercicio());
    lblValorMinimo->setVisible(f.MinimoVisivel());
    const QDate vencimento = f.Vencimento();
    // A grid change can arrive while the user is typing a date; rewriting the box then would wipe
    // out the half-typed text. SairVencimento refreshes it once the focus has gone.
    if (!edtDtVencimento->hasFocus())
        edtDtVencimento->setText(vencimento.isValid()
                                     ? vencimento.toString(QStringLiteral("dd/MM/yyyy"))
                                     : VENCIMENTO_VAZIO);
    edtDtVencimento->setEnabled(!f.Bloqueado());
    const QDate pago = f.DataPagamento();
    lblPagamento->setVisible(pago.isValid());
    lblDtPagamento->setVisible(pago.isValid());
    lblDtPagamento->setText(pago.isValid() ? pago.toString(QStringLiteral("dd/MM/yyyy"))
                                           : QString());
    const QDate calculado = f.DataCalculo();
    lblCalculado->setVisible(calculado.isValid());
    lblDtCalculado->setVisible(calculado.isValid());
    lblDtCalculado->setText(calculado.isValid() ? calculado.toString(QStringLiteral("dd/MM/yyyy"))
                                                : QString());
    // Read again on each refresh, so the grid follows a model that turns read-only or editable.
    // AllEditTriggers opens the editor as soon as a cell becomes current.
    const bool editavel = !FFaturamento->Modelo().SomenteLeitura();
    grdFaturamento->setEditTriggers(editavel ? QAbstractItemView::AllEditTriggers
                                             : QAbstractItemView::NoEditTriggers);
}

void TfrmFaturamentoAnual::SairVencimento()
{
    // With an input mask, text() leaves out the blanks but keeps the separators: an empty box
    // gives "//", not VENCIMENTO_VAZIO. Whatever the fee makes of the text, MostrarTotais then
    // puts the due date it holds back into the box.
    FFaturamento->SairVencimento(edtDtVencimento->text());
    MostrarTotais();
    // The grid takes the focus wherever the user was heading.
    grdFaturamento->setFocus();
}

bool TfrmFaturamentoAnual::eventFilter(QObject* objeto, QEvent* e)
{
    // FocusOut also comes when the window is deactivated or a popup opens, so SairVencimento runs
    // then too. The event still goes on to the box, and the queued call is dropped if the form is
    // destroyed first.
    if (objeto == edtDtVencimento && e->type() == QEvent::FocusOut) {
        // Handled after the box has let the focus go.
        QMetaObject::invokeMethod(
            this, [this] { SairVencimento(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(objeto, e);
}

void TfrmFaturamentoAnual::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous shows are not left out, so restoring a minimised window recomputes as well.
    if (FFaturamento->Mostrar())
        Atualizar();
}

bool TfrmFaturamentoAnual::CancelarBaixa(const QString& pergunta)
{
    return PerguntarSimNao(pergunta);
}

bool TfrmFaturamentoAnual::LimparVencimento(const QString& pergunta)
{
    return PerguntarSimNao(pergunta);
}

// Answers true only when a table was really attached: OK with Atribuidos() at 0 gives false, and
// so does closing the dialog in another way. While the form is not marked for showing it answers
// false at once, with no notice and no window.
bool TfrmFaturamentoAnual::AtrelarTabela(const QString& aviso, const QString& cpf)
{
    if (!FFaturamento->Mostrar())
        return false;
    MostrarAviso(aviso);
    TFrmMOAtrelarTabPreco dialogo(this, cpf);
    return Dialogos().ExibirJanela(&dialogo) == TMOFlatButton::mrOk && dialogo.Atribuidos() > 0;
}

void TfrmFaturamentoAnual::Avisar(const QString& texto)
{
    MostrarAviso(texto);
}
