// The donation of a property: the donee, the type of donation and, at market value, the
// capital gain it produces.

#include "TfrmSimulacaoGCapDoacaoImovel.h"

#include "CaixasTela.h"

#include <simulation/documento/TSimulacaoAnaliseCaixa.h>
#include <simulation/imoveis/TListaImoveis.h>

#include <common/Conversoes.h>
#include <common/Documentos.h>
#include <common/FormatoN.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <declaration/TDeclaracao.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace simulacao;

namespace {

// Records the donation of one simulated property, at acquisition value or at market value. The
// form puts a tab for the donee in front of the two base class tabs; showEvent loads the names and
// the property, and TipoDoacao shows the base tabs only for market value, where the base class
// calculates the gain. Both kinds of save end in Gravar, which stores the property in the register
// before adding the donation and the cash records to the simulation. The property must be set
// before the form is shown: without a known one its data are not loaded and Gravar does nothing.
const QString ATENCAO = QStringLiteral("Atenção");

QString Digitos(const QString& texto)
{
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

}   // namespace

// The last base argument is the largest amount the base class's money boxes accept, 999.999.999,99
// here. The base constructor has already created pgcPrincipal with its two tabs, so this one only
// places it in the layout.
TfrmSimulacaoGCapDoacaoImovel::TfrmSimulacaoGCapDoacaoImovel(TListaImoveis& imoveis,
                                                             TSimulacaoAnaliseCaixa& simulacao,
                                                             QWidget* parent)
    : TfrmBaseGanhoCapital(imoveis, simulacao, Valor::Fixo("999999999.99"), parent)
{
    setObjectName(QStringLiteral("frmSimulacaoGCapDoacaoImovel"));
    SetTitulo(QStringLiteral("Simulação de Ganho de Capital  para Doação do Imóvel"));
    resize(900, 640);
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    const auto botao = [&](const char* nome, const QString& legenda) {
        auto* b = new TMOFlatButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        // The minimum width follows the caption with 24 pixels to spare but never drops below 110:
        // a caption of 80 pixels gives 110, one of 120 gives 144.
        b->setMinimumSize(qMax(110, b->fontMetrics().horizontalAdvance(legenda) + 24), 34);
        return b;
    };
    btnSalvar = botao("btnSalvar", QStringLiteral("Salvar"));
    btnSalvar->setToolTip(QStringLiteral("Salvar os dados da simulação do imóvel."));
    btnSalvar->setEnabled(false);
    btnCancelar = botao("btnCancelar", QStringLiteral("&Cancelar"));
    btnCancelar->setToolTip(QStringLiteral("Descartar as modificações nos dados."));
    btnAplicar = botao("btnAplicar", QStringLiteral("Aplicar ao Caixa"));
    btnDesfazer = botao("btnDesfazerAplicar", QStringLiteral("Desfazer Aplicação"));
    barra->addWidget(btnSalvar);
    barra->addWidget(btnCancelar);
    barra->addStretch();
    barra->addWidget(btnAplicar);
    barra->addWidget(btnDesfazer);
    btnAplicar->hide();
    btnDesfazer->hide();
    btnAplicar->setEnabled(false);
    btnDesfazer->setEnabled(false);
    raiz->addLayout(barra);
    raiz->addWidget(pgcPrincipal, 1);

    tsDoacao = new QWidget;
    auto* l = new QVBoxLayout(tsDoacao);
    auto* donatario = new QGroupBox(QStringLiteral(" Dados do Donatário "), tsDoacao);
    auto* gd = new QGridLayout(donatario);
    cbxNomeDonatario = new TMOFlatComboBox(donatario);
    cbxNomeDonatario->setObjectName(QStringLiteral("cbxNomeDonatario"));
    cbxNomeDonatario->setEditable(true);
    // Keeps a typed name out of the list; otherwise SairNome could find it there and treat it as a
    // known one.
    cbxNomeDonatario->setInsertPolicy(QComboBox::NoInsert);
    edCPF = NovaCaixaDigitos(donatario, QStringLiteral("edCPF"), 11);
    edCPF->setText(QStringLiteral("0"));
    edDataDoacao = new QLineEdit(donatario);
    edDataDoacao->setObjectName(QStringLiteral("edDataDoacao"));
    edDataDoacao->setInputMask(QStringLiteral("99/99/9999;_"));
    gd->addWidget(new QLabel(QStringLiteral("Nome :")), 0, 0);
    gd->addWidget(cbxNomeDonatario, 0, 1, 1, 3);
    gd->addWidget(new QLabel(QStringLiteral("CPF :")), 1, 0);
    gd->addWidget(edCPF, 1, 1);
    gd->addWidget(new QLabel(QStringLiteral("Data da Doação : ")), 1, 2);
    gd->addWidget(edDataDoacao, 1, 3);
    gd->setColumnStretch(1, 1);
    l->addWidget(donatario);
    pnlDadosImovel = new QGroupBox(QStringLiteral(" Dados do Imóvel "), tsDoacao);
    pnlDadosImovel->setObjectName(QStringLiteral("pnlDadosImovel"));
    auto* gi = new QGridLayout(pnlDadosImovel);
    edIdentificacaoImovel1 = new QLineEdit(pnlDadosImovel);
    edIdentificacaoImovel1->setObjectName(QStringLiteral("edIdentificacaoImovel1"));
    edIdentificacaoImovel1->setMaxLength(100);
    edIdentificacaoImovel1->setEnabled(false);
    edDataAquisicao1 = new QLineEdit(pnlDadosImovel);
    edDataAquisicao1->setObjectName(QStringLiteral("edDataAquisicao1"));
    edDataAquisicao1->setInputMask(QStringLiteral("99/99/9999;_"));
    edDataAquisicao1->setEnabled(false);
    edValorAquisicaoImovel1 =
        NovaCaixaDinheiro(pnlDadosImovel, QStringLiteral("edValorAquisicaoImovel1"));
    gi->addWidget(new QLabel(QStringLiteral("Identificação do Imóvel :")), 0, 0);
    gi->addWidget(edIdentificacaoImovel1, 0, 1, 1, 3);
    gi->addWidget(new QLabel(QStringLiteral("Data de Aquisição : ")), 1, 0);
    gi->addWidget(edDataAquisicao1, 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("Valor da Aquisição do Imóvel :")), 1, 2);
    gi->addWidget(edValorAquisicaoImovel1, 1, 3);
    l->addWidget(pnlDadosImovel);
    auto* tipo = new QGroupBox(QStringLiteral(" Tipo de Doação"), tsDoacao);
    auto* gt = new QHBoxLayout(tipo);
    rdbValorAquisicao = new QRadioButton(QStringLiteral("Doação pelo Valor de Aquisição"), tipo);
    rdbValorAquisicao->setObjectName(QStringLiteral("rdbValorAquisicao"));
    // Set before the toggled signal is connected, so TipoDoacao does not run during construction;
    // the buttons hidden above and the tabs hidden in showEvent already match this choice.
    rdbValorAquisicao->setChecked(true);
    rdbValorMercado = new QRadioButton(QStringLiteral("Doação pelo Valor de Mercado"), tipo);
    rdbValorMercado->setObjectName(QStringLiteral("rdbValorMercado"));
    gt->addWidget(rdbValorAquisicao);
    gt->addWidget(rdbValorMercado);
    gt->addStretch();
    l->addWidget(tipo);
    l->addStretch();
    // Inserting at 0 moves the base tabs to positions 1 and 2, the numbers used in showEvent and
    // TipoDoacao. Signals are blocked so that the base class's tab handler does not react while
    // the tabs are rearranged.
    pgcPrincipal->blockSignals(true);
    pgcPrincipal->insertTab(0, tsDoacao, QStringLiteral("Informações"));
    pgcPrincipal->blockSignals(false);
    setTabOrder(cbxNomeDonatario, edCPF);
    setTabOrder(edCPF, edDataDoacao);

    // The two radio buttons share a parent and exclude each other, so a change of either toggles
    // this one and a single connection is enough.
    connect(rdbValorAquisicao, &QRadioButton::toggled, this, [this] { TipoDoacao(); });
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] {
        if (rdbValorAquisicao->isChecked())
            GravarDoacaoValorAquisicao();
        else
            GravarDoacaoValorMercado();
    });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { reject(); });
    btnCancelar->installEventFilter(this);
    new TFocoCaixa(cbxNomeDonatario, [this] { SairNome(); });
    new TFocoCaixa(
        edCPF, [this] { SairCPF(); }, [this] { EntrarCPF(); });
}

// The pointer reaches the button before the click takes the focus from a box, so bValidar is
// already off when that box's leave handler runs; it is switched on again when the pointer moves
// away.
bool TfrmSimulacaoGCapDoacaoImovel::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == btnCancelar) {
        if (evento->type() == QEvent::Enter)
            bValidar = false;
        else if (evento->type() == QEvent::Leave)
            bValidar = true;
    }
    return TfrmBaseGanhoCapital::eventFilter(objeto, evento);
}

void TfrmSimulacaoGCapDoacaoImovel::showEvent(QShowEvent* e)
{
    TfrmBaseGanhoCapital::showEvent(e);
    // A spontaneous show comes from the window system, for instance on restoring a minimised
    // window; loading again then would overwrite what the user has typed.
    if (e->spontaneous())
        return;
    Aparencia::AplicaLayout(this);
    bValidar = true;
    pgcPrincipal->blockSignals(true);
    pgcPrincipal->setCurrentWidget(tsDoacao);
    pgcPrincipal->setTabVisible(1, false);
    pgcPrincipal->setTabVisible(2, false);
    pgcPrincipal->blockSignals(false);
    CarregarDoacao();
}

// Fills the name list and then the property's boxes. A failed read of the names is reported and
// adds none, but the box is editable, so a name can still be typed.
void TfrmSimulacaoGCapDoacaoImovel::CarregarDoacao()
{
    TContribuinte contribuinte(FSimulacaoAnaliseCaixa.Exercicio());
    const Resultado<QStringList> nomes =
        contribuinte.CarregarContribuintes(FSimulacaoAnaliseCaixa.Declaracao().CpfSemPontuacao());
    if (!nomes)
        MostrarErro(nomes.Erro(), ATENCAO);
    else {
        QStringList lista = nomes.Valor();
        lista.sort(Qt::CaseInsensitive);
        cbxNomeDonatario->addItems(lista);
    }
    // Adding items to an empty combo box can select the first; clearing selection and text keeps
    // it from being taken for the donee.
    cbxNomeDonatario->setCurrentIndex(-1);
    cbxNomeDonatario->setEditText(QString());
    if (PosicaoImovel() < 0)
        return;
    // Runs first because the date copied below is read from the base class's box, which this call
    // fills.
    CarregarDadosSimulacao();
    const TImovel& i = FImoveis.Item(PosicaoImovel());
    edIdentificacaoImovel1->setText(i.Discriminacao);
    edDataAquisicao1->setText(edDataAquisicao->text());
    edValorAquisicaoImovel1->setText(
        FormatoN(i.ValorAquisicaoImovel, 0, 2, Arredonda::MeioParaCima));
}

void TfrmSimulacaoGCapDoacaoImovel::TipoDoacao()
{
    const bool mercado = rdbValorMercado->isChecked();
    pgcPrincipal->blockSignals(true);
    pgcPrincipal->setTabText(0, mercado ? QStringLiteral("Donatário")
                                        : QStringLiteral("Informações"));
    pnlDadosImovel->setVisible(!mercado);
    pgcPrincipal->setTabVisible(1, mercado);
    pgcPrincipal->setTabVisible(2, mercado);
    pgcPrincipal->blockSignals(false);
    btnAplicar->setVisible(mercado);
    btnDesfazer->setVisible(mercado);
}

// Runs the base version for the figures, then sets the caption again; each later match overwrites
// an earlier one. With "Não" to the second question and "Sim" to the fifth, the base leaves the
// caption of the application, while here "Único imóvel" wins. The arguments are the question's
// index and the button number: 0 yes, 1 no, 2 partly.
void TfrmSimulacaoGCapDoacaoImovel::CarregarApuracaoGanhoCapital()
{
    if (PosicaoImovel() < 0)
        return;
    TfrmBaseGanhoCapital::CarregarApuracaoGanhoCapital();
    // This screen's order: the application, then a property of small value, then the only
    // property (whatever question 3 says).
    if (Marcado(4, 0) || Marcado(4, 2))
        lblReducaoVariavel->setText(
            QStringLiteral("Valor de Redução ref Aplicação em outro imóvel :"));
    if (Marcado(0, 1))
        lblReducaoVariavel->setText(QStringLiteral("Valor de Redução ref Bem de pequeno valor :"));
    if (Marcado(1, 1))
        lblReducaoVariavel->setText(QStringLiteral("Valor de Redução ref Único imóvel :"));
}

// A name that is not in the list empties the CPF and date boxes. The save button, disabled at
// construction, is enabled here, and only for a name that is not empty.
void TfrmSimulacaoGCapDoacaoImovel::SairNome()
{
    if (cbxNomeDonatario->findText(cbxNomeDonatario->currentText(), Qt::MatchExactly) < 0) {
        edCPF->clear();
        edDataDoacao->clear();
    }
    btnSalvar->setEnabled(!cbxNomeDonatario->currentText().isEmpty());
}

void TfrmSimulacaoGCapDoacaoImovel::EntrarCPF()
{
    const QString t = edCPF->text();
    // Undoes the mask by position: "123.456.789-01" becomes "12345678901". The text has to be
    // shortened before the limit goes back to 11, as setMaxLength cuts off whatever is longer.
    if (!t.isEmpty() && t.size() == 14)
        edCPF->setText(t.mid(0, 3) + t.mid(4, 3) + t.mid(8, 3) + t.mid(12, 2));
    edCPF->setMaxLength(11);
    // Deferred until the focus event is over, because the mouse click that gave the focus would
    // otherwise drop the selection.
    QTimer::singleShot(0, edCPF, [this] { edCPF->selectAll(); });
}

void TfrmSimulacaoGCapDoacaoImovel::SairCPF()
{
    const QString t = Digitos(edCPF->text());
    // An empty box is accepted here; leaving it without a CPF raises no message.
    if (edCPF->text().isEmpty())
        return;
    if (!ValidaDocumento(t, TipoDocumento::Cpf)) {
        MostrarInformacao(
            QStringLiteral("Número de CPF incorreto. Favor informar um número válido de CPF."),
            ATENCAO);
        edCPF->clear();
        Devolver(edCPF);
        return;
    }
    // Raised before setText, which would otherwise cut the 14-character formatted number to 11.
    edCPF->setMaxLength(14);
    edCPF->setText(FormatarCpf(t));
}

void TfrmSimulacaoGCapDoacaoImovel::GravarDoacaoValorAquisicao()
{
    Gravar(false);
}

void TfrmSimulacaoGCapDoacaoImovel::GravarDoacaoValorMercado()
{
    Gravar(true);
}

// Shared by both types of donation; valorMercado changes only the wording of the description.
// accept comes last, so the form closes only after a successful save, and an unknown property ends
// the call without any change.
void TfrmSimulacaoGCapDoacaoImovel::Gravar(bool valorMercado)
{
    const int p = PosicaoImovel();
    if (p < 0)
        return;
    const QString nome = cbxNomeDonatario->currentText();
    const QString cpf = edCPF->text();
    const QString dataDoacao = edDataDoacao->text();
    const QString identificacaoDoacao = edIdentificacaoImovel1->text();
    // At acquisition value the text reads "Casa Bem doado para NOME CPF ... Data da Doação ...";
    // at market value the same parts follow each other without the two labels.
    const QString descricao =
        edIdentificacaoImovel->text() + QStringLiteral(" Bem doado para ") + nome + u' '
        + (valorMercado ? QString() : QStringLiteral("CPF ")) + cpf + u' '
        + (valorMercado ? QString() : QStringLiteral("Data da Doação ")) + dataDoacao;
    const QDate aquisicao =
        QDate::fromString(edDataAquisicao1->text(), QStringLiteral("dd/MM/yyyy"));

    // The register first: a failure leaves the simulation untouched and the screen open.
    const TImovel antes = FImoveis.Item(p);
    FImoveis.Alterar(p, sTipoImovel, descricao, aquisicao.isValid() ? aquisicao : QDate(),
                     ConverteString(edValorAquisicaoImovel1->text().trimmed()));
    TImovel& i = FImoveis.ParaAlterar(p);
    i.Simulado = true;
    i.DoacaoAplicadoAoCaixa = true;
    const ResultadoSimples r = FImoveis.Salvar();
    if (!r) {
        // Puts back the copy taken before Alterar, which undoes the new description and both flags
        // in the list.
        FImoveis.ParaAlterar(p) = antes;
        MostrarErro(r.Erro(), ATENCAO);
        return;
    }
    TDoacaoItem& d = FSimulacaoAnaliseCaixa.FListaDoacao.Add();
    d.Codigo = QStringLiteral("81");
    d.NomeBeneficiario = identificacaoDoacao + QStringLiteral(" - Doado para ") + nome + u' ' + cpf
                         + u' ' + dataDoacao;
    d.ValorPago = edValorAquisicaoImovel1->text();
    d.NiBeneficiario = cpf;
    d.DoacaoImovel = QStringLiteral("S");
    d.IdImovel = iIdSimulacao;
    FImoveis.GerarRegistroNaAnaliseCaixa(p, FSimulacaoAnaliseCaixa.FListaImoveisSimulados);
    accept();
}
