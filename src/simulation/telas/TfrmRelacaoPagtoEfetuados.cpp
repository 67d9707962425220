// The payment editor of a simulation.

#include "TfrmRelacaoPagtoEfetuados.h"

#include "CaixasTela.h"

#include <simulation/documento/TSimulacaoAnaliseCaixa.h>
#include <simulation/editor/TCaixasSimulacao.h>
#include <simulation/editor/TabelasTelas.h>

#include <common/Conversoes.h>
#include <common/Documentos.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace simulacao;

namespace {

// Edits one payment through a form whose fields depend on the chosen payment code. The constructor
// builds the boxes, connects the handlers and then calls CarregarPagamento, where setting the code
// fires CodigoEscolhido to enable, hide or lock fields before the remaining data is filled in.
// Leaving the document or the non-deductible box runs a check that formats the text or sends the
// user back. Saving needs a code, writes the boxes into the list item, closes the dialog and
// recomputes the simulation; cancelling leaves the list as it was.
const QString ATENCAO = QStringLiteral("Atenção");

// The text is taken by value, so the removals work on a copy and the caller's string keeps its
// punctuation. A formatted CPF goes from 14 characters to 11, a formatted CNPJ from 18 to 14.
QString SemPontuacao(QString texto)
{
    return texto.remove(u'.').remove(u'-').remove(u'/');
}

// An empty text also gives true, so SairDocumento tests for empty first.
bool SoDigitos(const QString& texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit(); });
}

}   // namespace

TfrmRelacaoPagtoEfetuados::TfrmRelacaoPagtoEfetuados(TSimulacaoAnaliseCaixa& simulacao, int id,
                                                     QWidget* parent)
    : TfrmMOForm(parent), FRelacaoPagto(simulacao), FId(id)
{
    setObjectName(QStringLiteral("frmRelacaoPagtoEfetuados"));
    DefinirLayoutPadrao(true);   // the standard flat look each time it is shown
    SetTitulo(QStringLiteral("Dados do Pagamento"));
    setFixedSize(730, 364);
    auto* raiz = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    btnSalvar = new TMOFlatButton(QStringLiteral("&Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    auto* cancelar = new TMOFlatButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (TMOFlatButton* b : {btnSalvar, cancelar}) {
        b->setFixedSize(90, 28);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    raiz->addLayout(botoes);

    auto* g = new QGridLayout;
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Codigo"), this), r, 0);
    cbCodigo = new QComboBox(this);
    cbCodigo->setObjectName(QStringLiteral("cbCodigo"));
    cbCodigo->addItems(TextosCodigosPagamento());
    // Adding items to an empty combo box selects the first one; -1 takes that back, so a new
    // payment starts without a code. The change signal is connected further down, so
    // CodigoEscolhido does not run here.
    cbCodigo->setCurrentIndex(-1);
    g->addWidget(cbCodigo, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Despesa realizada com"), this), r, 0);
    rdbTitular = new QRadioButton(QStringLiteral("Titular"), this);
    rdbTitular->setObjectName(QStringLiteral("rdbTitular"));
    rdbDependente = new QRadioButton(QStringLiteral("Dependente"), this);
    rdbDependente->setObjectName(QStringLiteral("rdbDependente"));
    rdbTitular->setChecked(true);
    g->addWidget(rdbTitular, r, 1);
    g->addWidget(rdbDependente, r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Nome do Dependente"), this), r, 0);
    cbDependente = new QComboBox(this);
    cbDependente->setObjectName(QStringLiteral("cbDependente"));
    g->addWidget(cbDependente, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nome do beneficiário"), this), r, 0);
    edNome = new QLineEdit(this);
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setMaxLength(60);
    g->addWidget(edNome, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("CNPJ ou CPF do beneficiário"), this), r, 0);
    edDocumento = NovaCaixaDigitos(this, QStringLiteral("edDocumento"), 14);
    edDocumento->setToolTip(QStringLiteral("Digite o CPF ou CNPJ, sem os pontos e o traço."));
    g->addWidget(edDocumento, r, 1);
    lblNit = new QLabel(QStringLiteral("NIT"), this);
    edNit = NovaCaixaDigitos(this, QStringLiteral("edNit"), 11);
    g->addWidget(lblNit, r, 2);
    g->addWidget(edNit, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Valor"), this), r, 0);
    edValor = NovaCaixaDinheiro(this, QStringLiteral("edValor"));
    g->addWidget(edValor, r++, 1);
    lblParcela = new QLabel(QStringLiteral("Parcela não dedutível / valor reembolsado"), this);
    edParcela = NovaCaixaDinheiro(this, QStringLiteral("edParcela"));
    g->addWidget(lblParcela, r, 0);
    g->addWidget(edParcela, r++, 1);
    g->setColumnStretch(3, 1);
    raiz->addLayout(g);
    raiz->addStretch();

    lblNit->hide();
    edNit->hide();
    // These stay disabled until a code is chosen; CodigoEscolhido then enables them, except the
    // dependant combo, which follows the radio buttons.
    for (QWidget* w : {static_cast<QWidget*>(edNome), static_cast<QWidget*>(edDocumento),
                       static_cast<QWidget*>(rdbTitular), static_cast<QWidget*>(rdbDependente),
                       static_cast<QWidget*>(cbDependente)})
        w->setEnabled(false);

    connect(cbCodigo, &QComboBox::currentIndexChanged, this, [this] { CodigoEscolhido(); });
    // Uses clicked, which setChecked from code does not emit. Loading a payment can therefore set
    // the radio buttons without this handler clearing the dependant.
    for (QRadioButton* b : {rdbTitular, rdbDependente})
        connect(b, &QRadioButton::clicked, this, [this] {
            cbDependente->setEnabled(rdbDependente->isChecked());
            cbDependente->setCurrentIndex(-1);
        });
    new TFocoCaixa(
        edDocumento, [this] { SairDocumento(); },
        [this] {
            // The punctuation has to go before the limit drops to 14, because setMaxLength cuts
            // longer text: a formatted CNPJ of 18 characters would lose its last four.
            edDocumento->setText(SemPontuacao(edDocumento->text()));
            edDocumento->setMaxLength(14);
        });
    new TFocoCaixa(edParcela, [this] { SairParcela(); });
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    // Closes without saving.
    connect(cancelar, &QAbstractButton::clicked, this, &QDialog::reject);

    cbDependente->addItems(FRelacaoPagto.FListaDependentes.TextosCombo());
    cbDependente->setCurrentIndex(-1);
    // Comes last because it relies on the filled combos and on the connected code signal.
    CarregarPagamento();
}

void TfrmRelacaoPagtoEfetuados::keyPressEvent(QKeyEvent* e)
{
    // Enter moves to the next field like Tab. The early return keeps the key from the base dialog,
    // where it could press a default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextPrevChild(true);
        return;
    }
    TfrmMOForm::keyPressEvent(e);
}

QString TfrmRelacaoPagtoEfetuados::CodigoAtual() const
{
    // The first two characters of the combo text are the payment code; without a selection the
    // result is empty, which the callers read as no code chosen.
    return cbCodigo->currentIndex() < 0 ? QString() : cbCodigo->currentText().left(2);
}

void TfrmRelacaoPagtoEfetuados::CarregarPagamento()
{
    // A position outside the list, such as -1, means a new payment, and the form keeps its initial
    // state.
    if (FId < 0 || FId >= FRelacaoPagto.FListaPagamentos.Count())
        return;
    const TItemPagamento& p = FRelacaoPagto.FListaPagamentos.Item(FId);
    // Must come before the other fields: the index change runs CodigoEscolhido, which enables the
    // radio buttons and resets the dependant for code 50. Done later, it could undo what is loaded
    // below.
    cbCodigo->setCurrentIndex(IndiceDoCodigo(TextosCodigosPagamento(), p.Codigo));
    // Code 50 counts as the holder's whatever type is stored, matching the rule in
    // CodigoEscolhido.
    const bool titular = p.Tipo == u"T" || p.Codigo == u"50";
    rdbTitular->setChecked(titular);
    rdbDependente->setChecked(!titular);
    cbDependente->setEnabled(!titular && rdbDependente->isEnabled());
    if (!titular && !p.IdDependente.trimmed().isEmpty()) {
        // Compared as numbers, so a stored "03" finds the dependant with id 3. If none matches,
        // the combo stays without a selection.
        const int id = p.IdDependente.trimmed().toInt();
        for (int i = 0; i < cbDependente->count(); ++i)
            if (TDependentes::IdDoTextoCombo(cbDependente->itemText(i)) == id)
                cbDependente->setCurrentIndex(i);
    }
    edNome->setText(p.NomeBeneficiario);
    // The stored number may carry punctuation, and a formatted CNPJ needs 18 characters; with the
    // box's initial limit of 14 it would be cut.
    edDocumento->setMaxLength(18);
    edDocumento->setText(p.NiBeneficiario);
    edNit->setText(p.NitEmpregadoDomestico);
    edValor->setText(TextoMoeda(ConverteString(p.ValorPago)));
    edParcela->setText(TextoMoeda(ConverteString(p.ParcelaNaoDedutivel)));
}

void TfrmRelacaoPagtoEfetuados::CodigoEscolhido()
{
    const QString codigo = CodigoAtual();
    const int n = codigo.toInt();
    lblNit->hide();
    edNit->hide();
    // An empty code converts to 0 and keeps the field visible. Code 60 also keeps it, since the
    // comparison is strict, but the list below makes it read-only; 61 hides it.
    const bool semParcela = codigo == u"36" || codigo == u"38" || n > 60;
    lblParcela->setVisible(!semParcela);
    edParcela->setVisible(!semParcela);
    if (codigo == u"50") {
        rdbDependente->setChecked(false);
        // Qt does not let the checked button of an auto-exclusive group be unchecked directly, so
        // it is this line that moves the choice from the dependant to the holder.
        rdbTitular->setChecked(true);
        cbDependente->setCurrentIndex(-1);
        cbDependente->setEnabled(false);
        lblNit->show();
        edNit->show();
    }
    const bool escolhido = !codigo.isEmpty();
    edNome->setEnabled(escolhido);
    edDocumento->setEnabled(escolhido);
    rdbTitular->setEnabled(escolhido);
    // Code 50 allows only the holder, so the dependant option stays locked even though a code is
    // chosen.
    rdbDependente->setEnabled(escolhido && codigo != u"50");
    edValor->setReadOnly(false);
    static const QStringList SO_LEITURA = {
        QStringLiteral("36"), QStringLiteral("38"), QStringLiteral("60"), QStringLiteral("61"),
        QStringLiteral("62"), QStringLiteral("66"), QStringLiteral("70"), QStringLiteral("71"),
        QStringLiteral("72"), QStringLiteral("76"), QStringLiteral("99")};
    edParcela->setReadOnly(SO_LEITURA.contains(codigo));
}

void TfrmRelacaoPagtoEfetuados::SairDocumento()
{
    const QString texto = edDocumento->text().trimmed();
    if (texto.isEmpty())
        return;
    if (!SoDigitos(texto)) {
        MostrarAviso(QStringLiteral("O conteúdo deve ser numérico."), ATENCAO);
        edDocumento->clear();
        DevolverFoco(edDocumento);
        return;
    }
    // Raised before the formatted text is set: 14 digits become 18 characters and would be cut at
    // the typing limit of 14.
    edDocumento->setMaxLength(18);
    if (texto.size() == 11) {
        edDocumento->setText(FormatarCpf(texto));
    } else if (texto.size() == 14) {
        edDocumento->setText(FormatarCNPJ(texto).Valor());
    } else {
        MostrarAviso(QStringLiteral("Deverá ser digitado um CPF ou CNPJ."), ATENCAO);
        DevolverFoco(edDocumento);
    }
}

void TfrmRelacaoPagtoEfetuados::SairParcela()
{
    // Equal amounts pass: 100,00 against 100,00 is accepted, while 100,01 against 100,00 clears
    // the box and returns the focus to it.
    if (ConverteString(edParcela->text()) > ConverteString(edValor->text())) {
        MostrarInformacao(QStringLiteral("O valor da parcela dedutível / valor reembolsado não "
                                         "pode ser maior que o valor pago."),
                          ATENCAO);
        edParcela->clear();
        DevolverFoco(edParcela);
    }
}

void TfrmRelacaoPagtoEfetuados::btnSalvarClick()
{
    const QString codigo = CodigoAtual();
    // Tested before the list is touched, so a missing code does not leave an empty new payment
    // behind.
    if (codigo.isEmpty()) {
        MostrarAviso(QStringLiteral("O código do pagamento precisa ser informado."), ATENCAO);
        cbCodigo->setFocus();
        return;
    }
    TListaPagamentos& lista = FRelacaoPagto.FListaPagamentos;
    // A new payment is appended here, an existing one is reused. Either way p refers to the item
    // inside the list, so the assignments below change the simulation directly.
    TItemPagamento& p = FId < 0 || FId >= lista.Count() ? lista.Add() : lista.Item(FId);
    const QString documento = SemPontuacao(edDocumento->text().trimmed());
    if (!documento.isEmpty()) {
        // The length picks the check: 11 digits are tested as a CPF, 14 as a CNPJ. The punctuation
        // is removed only for this test; the item receives the text as shown in the box.
        const bool cnpj = documento.size() > 12;
        if (!ValidaDocumento(documento, cnpj ? TipoDocumento::Cnpj : TipoDocumento::Cpf))
            MostrarAviso(cnpj ? QStringLiteral("O número de CNPJ não é válido.")
                              : QStringLiteral("O número de CPF não é válido."),
                         ATENCAO);
    }
    p.Codigo = codigo;
    // The typed document is the beneficiary's; a dependant's payment also carries the
    // dependant's CPF and name, by which education is capped per person.
    p.NiBeneficiario = edDocumento->text();
    // Id 0 stands for no dependant chosen; the lookup is then skipped and the pointer stays null,
    // which the code below allows for.
    const int id = cbDependente->currentIndex() < 0
                       ? 0
                       : TDependentes::IdDoTextoCombo(cbDependente->currentText());
    const TDependente* dependente = id > 0 ? FRelacaoPagto.FListaDependentes.Ler(id) : nullptr;
    // The holder's branch also resets the dependant's CPF and name, so a payment switched from a
    // dependant to the holder keeps none of the old data.
    if (rdbTitular->isChecked()) {
        p.Tipo = QStringLiteral("T");
        p.CpfDependente = CPF_VAZIO;
        p.DependenteOuAlimentando.clear();
    } else {
        p.Tipo = QStringLiteral("D");
        p.CpfDependente =
            dependente && !dependente->Cpf.trimmed().isEmpty() ? dependente->Cpf : CPF_VAZIO;
        p.DependenteOuAlimentando = dependente ? dependente->Nome : QString();
    }
    // Padded to two digits, so 3 is stored as "03" and 12 as "12"; without a dependant it is
    // empty. CarregarPagamento turns it back into a number.
    p.IdDependente = id > 0 ? QStringLiteral("%1").arg(id, 2, 10, QLatin1Char('0')) : QString();
    p.NomeBeneficiario = edNome->text();
    p.ValorPago = edValor->text();
    p.ParcelaNaoDedutivel = edParcela->text();
    p.NitEmpregadoDomestico = edNit->text();
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->setEnabled(false);
    // Hides the dialog but does not leave the method, so the recomputation below still runs, on
    // the list as just changed. If it fails, the error is shown and the payment stays in the list.
    accept();
    const ResultadoSimples r = FRelacaoPagto.Simular();
    if (!r)
        MostrarAviso(r.Erro(), ATENCAO);
    // Reset after the recomputation whether it succeeded or not.
    FRelacaoPagto.FParametrosSimulacao.fAdvertencia = false;
}
