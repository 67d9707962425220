// The domestic-worker screen of a simulation.

#include "TfrmSimulacaoTrabalhoDomestico.h"

#include "CaixasTela.h"

#include <simulation/documento/TSimulacaoAnaliseCaixa.h>
#include <simulation/editor/TCaixasSimulacao.h>

#include <common/FormatoN.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace simulacao;

namespace {

// Edits one domestic-worker payment of a simulation directly in its payment list and shows the
// employer's contribution computed for it. Typing or choosing a name fixes the current item, held
// by its list id; leaving a month box validates the months, writes the form into the item, has the
// list compute the amounts and shows them again. Because the list changes before anything is
// saved, Desfazer can remove a pending new item or put back the copy of a chosen one. Saving
// clears that undo state before closing, so the close and the destructor then find nothing to
// revert.
const QString ATENCAO = QStringLiteral("Atenção");
const QString DATA_INVALIDA =
    QStringLiteral("Data informada é invalida. Informe a data no formato mm/aaaa.");
const QString DESLIGAMENTO_SUPERIOR =
    QStringLiteral("A Data de Desligamento deve ser superior a data de admissão.");
const QString ADMISSAO_OBRIGATORIA = QStringLiteral("A Data de Admissão deve ser informada.");

// Keeps only the digits, so the separator and the blanks of the input mask drop out: "03/____"
// gives "03".
QString Digitos(const QString& texto)
{
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

// A month box holds a month when it has a digit other than zero.
bool TemMes(const QLineEdit* caixa)
{
    // "00/0000" counts as empty, while a half-typed "03/____" counts as filled; Mes then finds no
    // month in the latter, which is how the callers tell a blank box from an invalid one.
    const QString d = Digitos(caixa->displayText());
    return std::any_of(d.cbegin(), d.cend(), [](QChar c) { return c != u'0'; });
}

// The month as year * 12 + month; nothing for a text that is no month.
std::optional<int> Mes(const QLineEdit* caixa)
{
    // A first day is put before the month so that QDate checks the whole text; "13/2018" or a
    // missing year gives an invalid date.
    const QDate d =
        QDate::fromString(QStringLiteral("01/") + caixa->text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    // Consecutive months differ by one even across a year: 12/2018 is 24228 and 01/2019 is 24229,
    // so plain integer comparison orders them.
    return d.year() * 12 + d.month();
}

// Builds the fixed limits on the same scale as Mes; the two formulas must stay equal or the range
// checks compare unlike numbers.
constexpr int MES(int ano, int mes)
{
    return ano * 12 + mes;
}

}   // namespace

// Builds the form and connects it. The simulation is kept by reference and is still used by the
// destructor, so it must outlive this widget.
TfrmSimulacaoTrabalhoDomestico::TfrmSimulacaoTrabalhoDomestico(TSimulacaoAnaliseCaixa& simulacao,
                                                               Valor impostoDevido1,
                                                               QWidget* parent)
    : TfrmMOFormBase(parent), FSimulacaoDomestico(simulacao), dImpostoDevido1(impostoDevido1)
{
    setObjectName(QStringLiteral("frmSimulacaoTrabalhoDomestico"));
    SetTitulo(QStringLiteral("Simulação de Trabalho Doméstico"));
    auto* raiz = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    auto* salvar = new TMOFlatButton(QStringLiteral("&Salvar"), this);
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    auto* cancelar = new TMOFlatButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (TMOFlatButton* b : {salvar, cancelar}) {
        b->setFixedSize(90, 28);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    raiz->addLayout(botoes);

    auto* dados = new QGroupBox(QStringLiteral(" Dados Empregado (a) "), this);
    auto* g = new QGridLayout(dados);
    g->addWidget(new QLabel(QStringLiteral("Nome"), dados), 0, 0);
    cbNome = new QComboBox(dados);
    cbNome->setObjectName(QStringLiteral("cbNome"));
    cbNome->setEditable(true);
    // Pressing Enter must not add the typed name to the entries: NomeAlterado takes any text found
    // among them as an existing payment.
    cbNome->setInsertPolicy(QComboBox::NoInsert);
    cbNome->addItems(FSimulacaoDomestico.FListaPagamentos.TextosComboTrabalhoDomestico());
    // Filling an empty combo selects its first entry; the selection is removed so that the form
    // opens with no worker chosen.
    cbNome->setCurrentIndex(-1);
    cbNome->setEditText(QString());
    g->addWidget(cbNome, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("CPF"), dados), 1, 0);
    edCpf = NovaCaixaDigitos(dados, QStringLiteral("edCpf"), 11);
    g->addWidget(edCpf, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("NIT"), dados), 1, 2);
    edNit = NovaCaixaDigitos(dados, QStringLiteral("edNit"), 11);
    g->addWidget(edNit, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Mês/Ano de Admissão "), dados), 2, 0);
    edAdmissao = new QLineEdit(dados);
    edAdmissao->setObjectName(QStringLiteral("edAdmissao"));
    edAdmissao->setInputMask(QStringLiteral("99/9999;_"));
    g->addWidget(edAdmissao, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Mês/Ano de Desligamento"), dados), 2, 2);
    edDemissao = new QLineEdit(dados);
    edDemissao->setObjectName(QStringLiteral("edDemissao"));
    edDemissao->setInputMask(QStringLiteral("99/9999;_"));
    g->addWidget(edDemissao, 2, 3);
    raiz->addWidget(dados);

    auto* apuracao = new QGroupBox(QStringLiteral(" Apuração da Contribuição Patronal "), this);
    auto* ga = new QGridLayout(apuracao);
    // Each row pairs an object name with its caption. MostrarItem looks the value labels up in
    // FValores by these same names, and a name missing here would give it a null pointer.
    const char* const linhas[][2] = {
        {"lblSalarioMensal", "Sobre o Salário Mensal *:"},
        {"lblDecimoTerceiro", "Sobre o 13º Salário :"},
        {"lblTercoFerias", "Sobre o 1/3 das Férias :"},
        {"lblTotalContribuicaoPatronal", "Total da Contribuição Patronal :"},
        {"lblValorDisponivelDeducao", "Valor disponível para a dedução :"},
        {"lblValorDeduzir", "Valor a deduzir :"}};
    int r = 0;
    for (const auto& l : linhas) {
        ga->addWidget(new QLabel(QString::fromUtf8(l[1]), apuracao), r, 0);
        auto* valor = new QLabel(QStringLiteral("0,00"), apuracao);
        valor->setObjectName(QString::fromLatin1(l[0]));
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setMinimumWidth(110);
        FValores.insert(valor->objectName(), valor);
        ga->addWidget(valor, r++, 1);
    }
    ga->addWidget(
        new QLabel(QStringLiteral("* Cálculo baseado no Salário Mínimo Nacional"), apuracao), r, 0,
        1, 2);
    ga->setColumnStretch(2, 1);
    raiz->addWidget(apuracao);
    raiz->addStretch();

    // Connected only after the combo was filled and emptied, so that the setup does not start a
    // new item. The second signal covers choosing the entry whose text is already shown, which
    // changes no text.
    connect(cbNome, &QComboBox::editTextChanged, this,
            [this](const QString& t) { NomeAlterado(t); });
    connect(cbNome, &QComboBox::textActivated, this,
            [this](const QString& t) { NomeAlterado(t); });
    new TFocoCaixa(edAdmissao, [this] { SairAdmissao(); });
    new TFocoCaixa(edDemissao, [this] { SairDemissao(); });
    connect(salvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(cancelar, &QAbstractButton::clicked, this, [this] { close(); });
}

// Covers destruction without a close event; after a close or a save the undo state is already
// empty and this changes nothing.
TfrmSimulacaoTrabalhoDomestico::~TfrmSimulacaoTrabalhoDomestico()
{
    Desfazer();
}

// Closing by the window or by Cancelar discards unsaved work; btnSalvarClick reaches this too, but
// with its undo state already cleared.
void TfrmSimulacaoTrabalhoDomestico::closeEvent(QCloseEvent* e)
{
    Desfazer();
    TfrmMOFormBase::closeEvent(e);
}

// A pending new item leaves the list; a chosen item gets back its values from when it was
// chosen.
void TfrmSimulacaoTrabalhoDomestico::Desfazer()
{
    TListaPagamentos& lista = FSimulacaoDomestico.FListaPagamentos;
    // Both branches find the item through FIdAtual, so the id may be reset only after them.
    if (bInserirRegistro && FIdAtual >= 0)
        lista.DeleteID(FIdAtual);
    else if (FCopia)
        if (TItemPagamento* item = Atual())
            *item = *FCopia;
    // With all three cleared, a second call does nothing. btnSalvarClick clears the same three
    // without restoring, and that is what keeps its changes.
    bInserirRegistro = false;
    FCopia.reset();
    FIdAtual = -1;
}

// Searches the list for the current id each time, since a position can shift when another item is
// deleted; -1 when no item carries the id.
int TfrmSimulacaoTrabalhoDomestico::PosicaoAtual() const
{
    const TListaPagamentos& lista = FSimulacaoDomestico.FListaPagamentos;
    for (int i = 0; i < lista.Count(); ++i)
        if (lista.Item(i).IdLista == FIdAtual)
            return i;
    return -1;
}

// The pointer leads into the list itself, so writing through it changes the simulation at once.
// Null when there is no current item; callers must check.
TItemPagamento* TfrmSimulacaoTrabalhoDomestico::Atual()
{
    const int i = PosicaoAtual();
    return i < 0 ? nullptr : &FSimulacaoDomestico.FListaPagamentos.Item(i);
}

// Decides from the combo's text whether the user is naming a new worker or has chosen a listed
// one, and makes that the current item.
void TfrmSimulacaoTrabalhoDomestico::NomeAlterado(const QString& texto)
{
    // MostrarItem may set the combo's text, which would come back here and be taken for the user's
    // typing.
    if (FMostrando)
        return;
    TListaPagamentos& lista = FSimulacaoDomestico.FListaPagamentos;
    const int escolhido = cbNome->findText(texto);
    // Each further keystroke of a new name also arrives here; bInserirRegistro lets only the first
    // one add an item. The name itself is stored later, by Recalcular or on saving.
    if (escolhido < 0) {
        if (!bInserirRegistro) {
            // A new worker: the chosen one (if any) keeps its values.
            if (FCopia)
                Desfazer();
            edCpf->clear();
            edNit->clear();
            edAdmissao->clear();
            edDemissao->clear();
            TItemPagamento& novo = lista.Add();
            novo.Codigo = QStringLiteral("50");
            novo.Tipo = QStringLiteral("T");
            FIdAtual = novo.IdLista;
            bInserirRegistro = true;
        }
        return;
    }
    // The previous item is undone before the position is checked, so a pending new item no longer
    // counts in the list.
    if (bInserirRegistro || FCopia)
        Desfazer();
    // The part before the first hyphen is the zero-based position in the payment list: "4-Nome"
    // selects Item(4).
    const int posicao = texto.section(u'-', 0, 0).trimmed().toInt();
    if (posicao < 0 || posicao >= lista.Count())
        return;
    FIdAtual = lista.Item(posicao).IdLista;
    // The copy must be taken before Recalcular writes the form into the item, or Desfazer would
    // have no earlier values to restore.
    FCopia = lista.Item(posicao);
    MostrarItem();
    edCpf->setFocus();
}

// Writes the form into the current item and then has the list compute its amounts; MostrarItem
// must follow to bring them to the screen.
void TfrmSimulacaoTrabalhoDomestico::Recalcular()
{
    TItemPagamento* item = Atual();
    if (!item)
        return;
    item->NomeBeneficiario = cbNome->currentText();
    item->Codigo = QStringLiteral("50");
    item->Tipo = QStringLiteral("T");
    item->NiBeneficiario = edCpf->text();
    item->NitEmpregadoDomestico = edNit->text();
    // A masked box left blank still returns its "/", so a box without a month is stored as an
    // empty text instead.
    item->DataAdmissao = TemMes(edAdmissao) ? edAdmissao->text() : QString();
    item->DataDemissao = TemMes(edDemissao) ? edDemissao->text() : QString();
    // Only the base years whose tax deducts the contribution offer an amount to deduct (rules
    // that cannot be read promise none; the editor tells why).
    const Resultado<TRegrasIrpf> regras = FSimulacaoDomestico.RegrasIrpf();
    const ResultadoSimples r = FSimulacaoDomestico.FListaPagamentos.CalcularTrabalhoDomestico(
        PosicaoAtual(), dImpostoDevido1, regras && regras.Valor().DeducaoEmpregadoDomestico);
    // A failed calculation only warns; the callers still go on to MostrarItem and show what the
    // item holds.
    if (!r)
        MostrarAviso(r.Erro(), ATENCAO);
}

// Copies the current item to the boxes and value labels, with FMostrando set while the combo may
// change.
void TfrmSimulacaoTrabalhoDomestico::MostrarItem()
{
    TItemPagamento* item = Atual();
    if (!item)
        return;
    FMostrando = true;
    // The text of a listed entry is left as it is, because it carries the position that
    // NomeAlterado reads; only other text is replaced by the item's name.
    const int escolhido = cbNome->findText(cbNome->currentText());
    if (escolhido < 0)
        cbNome->setEditText(item->NomeBeneficiario);
    edCpf->setText(item->NiBeneficiario);
    edNit->setText(item->NitEmpregadoDomestico);
    edAdmissao->setText(item->DataAdmissao);
    edDemissao->setText(item->DataDemissao);
    FMostrando = false;
    const auto valor = [this](const char* nome, const Valor& v) {
        FValores.value(QString::fromLatin1(nome))->setText(TextoMoeda(v));
    };
    valor("lblSalarioMensal", item->SalarioMensal);
    valor("lblDecimoTerceiro", item->DecimoTerceiro);
    valor("lblTercoFerias", item->TercoFerias);
    valor("lblTotalContribuicaoPatronal", item->TotalContribuicaoPatronal);
    valor("lblValorDisponivelDeducao", item->ValorDisponivelDeducao);
    valor("lblValorDeduzir", item->ValorDeduzir);
    // Kept for btnSalvarClick, which stores it as the item's ValorPago.
    dValorPago = item->ParcelaNaoDedutivelDomestico;
}

// Validates the admission month and recalculates only when it fits with the dismissal month. A
// blank box is accepted here; only saving demands it.
void TfrmSimulacaoTrabalhoDomestico::SairAdmissao()
{
    if (!TemMes(edAdmissao)) {
        Recalcular();
        MostrarItem();
        return;
    }
    const std::optional<int> admissao = Mes(edAdmissao);
    if (!admissao) {
        MostrarAviso(DATA_INVALIDA, ATENCAO);
        DevolverFoco(edAdmissao);
        return;
    }
    // 12/2018 (24228) passes and 01/2019 (24229) is refused.
    if (*admissao > MES(2018, 12)) {
        MostrarInformacao(
            QStringLiteral("O mês de admissão deve ser igual ou anterior a 12/2018."), ATENCAO);
        DevolverFoco(edAdmissao);
        return;
    }
    const std::optional<int> demissao = Mes(edDemissao);
    // A blank dismissal passes. An unreadable one, or one in the same month as the admission,
    // falls through to the message and sends the focus to the dismissal box.
    if (!TemMes(edDemissao) || (demissao && *demissao > *admissao)) {
        Recalcular();
        MostrarItem();
        return;
    }
    MostrarInformacao(DESLIGAMENTO_SUPERIOR, ATENCAO);
    DevolverFoco(edDemissao);
}

// Validates the dismissal month in a fixed order: readable, admission present, later than the
// admission, then within the accepted range. The first failure gives its message and skips the
// calculation.
void TfrmSimulacaoTrabalhoDomestico::SairDemissao()
{
    if (!TemMes(edDemissao)) {
        Recalcular();
        MostrarItem();
        return;
    }
    const std::optional<int> demissao = Mes(edDemissao);
    if (!demissao) {
        MostrarAviso(DATA_INVALIDA, ATENCAO);
        DevolverFoco(edDemissao);
        return;
    }
    const std::optional<int> admissao = Mes(edAdmissao);
    // This return also guarantees that the admission holds a value when it is dereferenced below.
    if (!TemMes(edAdmissao) || !admissao) {
        MostrarInformacao(ADMISSAO_OBRIGATORIA, ATENCAO);
        DevolverFoco(edAdmissao);
        return;
    }
    if (*demissao <= *admissao) {
        MostrarInformacao(DESLIGAMENTO_SUPERIOR, ATENCAO);
        DevolverFoco(edDemissao);
        return;
    }
    // Together with the next check this accepts 12/2017 to 04/2019, that is 24216 to 24232;
    // 11/2017 (24215) and 05/2019 (24233) are refused.
    if (*demissao > MES(2019, 4)) {
        MostrarInformacao(
            QStringLiteral("O mês de desligamento deve ser igual ou anterior a 04/2019."),
            ATENCAO);
        DevolverFoco(edDemissao);
        return;
    }
    if (*demissao <= MES(2017, 11)) {
        MostrarInformacao(QStringLiteral("O mês de desligamento deve ser posterior a 11/2017."),
                          ATENCAO);
        DevolverFoco(edDemissao);
        return;
    }
    Recalcular();
    MostrarItem();
}

void TfrmSimulacaoTrabalhoDomestico::btnSalvarClick()
{
    TItemPagamento* item = Atual();
    // Until a name was typed or chosen there is nothing to save, and the screen stays open.
    if (!item)
        return;
    if (!TemMes(edAdmissao)) {
        MostrarInformacao(ADMISSAO_OBRIGATORIA, ATENCAO);
        edAdmissao->setFocus();
        return;
    }
    QString nome = cbNome->currentText();
    if (nome.isEmpty())
        nome = QStringLiteral("Simulação Trabalho Doméstico");
    // Drops the position prefix of a combo entry and keeps later hyphens: "4-Nome-Composto"
    // becomes "Nome-Composto".
    if (nome.contains(u'-'))
        nome = nome.section(u'-', 1).trimmed();
    item->NomeBeneficiario = nome;
    item->Codigo = QStringLiteral("50");
    item->Tipo = QStringLiteral("T");
    item->NiBeneficiario = edCpf->text();
    item->NitEmpregadoDomestico = edNit->text();
    item->DataAdmissao = TemMes(edAdmissao) ? edAdmissao->text() : QString();
    item->DataDemissao = TemMes(edDemissao) ? edDemissao->text() : QString();
    item->ValorPago = FormatoN(dValorPago, 15, 2, Arredonda::MeioParaCima);
    item->ParcelaNaoDedutivel = FormatoN(Valor(), 15, 2, Arredonda::MeioParaCima);
    // Must come before close(), whose closeEvent calls Desfazer and would otherwise delete the new
    // item or restore the old values.
    bInserirRegistro = false;
    FCopia.reset();
    FIdAtual = -1;
    close();
}
