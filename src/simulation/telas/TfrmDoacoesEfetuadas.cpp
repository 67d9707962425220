// The donation edit screen of a simulation.

#include "TfrmDoacoesEfetuadas.h"

#include "CaixasTela.h"

#include <simulation/NumeroGeral.h>
#include <simulation/doacoes/FundosDoacao.h>
#include <simulation/documento/TSimulacaoAnaliseCaixa.h>
#include <simulation/editor/TCaixasSimulacao.h>

#include <common/Conversoes.h>
#include <common/Documentos.h>
#include <common/FormatoN.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace simulacao;

namespace {

// Edits one donation of a simulation and shows a statement of the donation totals in a tab of its
// own. The code chosen first governs what follows: which tabs exist, which boxes are open and
// whether saving becomes possible. Three pages are built once and then moved in and out of the tab
// widget. Entering and leaving a number box switches its text between a plain form for typing and
// a formatted one for display. The totals are calculated as the form opens, while the donation's
// own fields are written only on saving, so cancelling drops what was typed.
const QString ATENCAO = QStringLiteral("Atenção");
// Serves twice: as entry 0 of the code box and as the beneficiary name stored with a direct
// donation. It does not start with a two-digit code as the other entries do, so that entry is
// recognised by its index.
const QString NOME_ECA = QStringLiteral("Doação Diretamente na Declaração - ECA");

// Strips the mask before a document is checked: "123.456.789-09" becomes "12345678909". A text
// without digits gives an empty string.
QString Digitos(const QString& texto)
{
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

}   // namespace

// An id from 0 to the donation count less one edits that donation; any other value starts a new
// one. With three donations, 0 to 2 load a record, while 3 or -1 leave the tabs hidden until a
// code is chosen. Loading comes last because it fills widgets on several pages.
TfrmDoacoesEfetuadas::TfrmDoacoesEfetuadas(TSimulacaoAnaliseCaixa& simulacao, int id,
                                           bool simulacaoSimplificada, QWidget* parent)
    : TfrmMOForm(parent), FRelacaoDoacao(simulacao), FId(id),
      bSimulacaoSimplificada(simulacaoSimplificada)
{
    setObjectName(QStringLiteral("frmDoacoesEfetuadas"));
    SetTitulo(QStringLiteral("Doações Efetuadas"));
    setFixedSize(734, 614);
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
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(new QLabel(QStringLiteral("Codigo"), this));
    cmbCodigo = new QComboBox(this);
    cmbCodigo->setObjectName(QStringLiteral("cmbCodigo"));
    cmbCodigo->addItem(NOME_ECA);
    // The first two characters of each entry are the donation's code. Loading, the choice of tabs
    // and saving cut them out with left(2), so a new entry must keep that form.
    for (const char* t :
         {"40-Doações em 2015 - Estatuto da Criança e do Adolescente .", "41-Incentivo à cultura.",
          "42-Incentivo à atividade audiovisual.", "43-Incentivo ao desporto.",
          "44-Doações - Estatuto do Idoso.",
          "45-Incentivo ao Programa Nacional de Apoio à Atenção da Saúde da Pessoa com "
          "Deficiência (Pronas/PCD).",
          "46-Incentivo ao Programa Nacional de Apoio à Atenção Oncológica (Pronon).",
          "80-Doações em espécie.", "81-Doações em bens e direitos.", "99-Outras."})
        cmbCodigo->addItem(QString::fromUtf8(t));
    // Adding to an empty combo box selects the first entry, so the choice is undone here. The
    // handler is not connected yet, so neither change starts anything.
    cmbCodigo->setCurrentIndex(-1);
    codigo->addWidget(cmbCodigo, 1);
    raiz->addLayout(codigo);

    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    pgcPrincipal->setUsesScrollButtons(false);
    pgcPrincipal->setElideMode(Qt::ElideNone);
    // The donation's data.
    auto* dados = new QWidget(this);
    auto* gd = new QGridLayout(dados);
    gd->addWidget(
        new QLabel(QStringLiteral("Nome do Fundo / Instituição ou Donatário / Beneficiário")), 0,
        0, 1, 2);
    edNomeBeneficiario = new QLineEdit(dados);
    edNomeBeneficiario->setObjectName(QStringLiteral("edNomeBeneficiario"));
    edNomeBeneficiario->setMaxLength(60);
    gd->addWidget(edNomeBeneficiario, 1, 0, 1, 2);
    gd->addWidget(new QLabel(QStringLiteral("CPF / CNPJ")), 2, 0);
    edCnpjFundo = NovaCaixaDigitos(dados, QStringLiteral("edCnpjFundo"), 18);
    // The box also shows a formatted CPF or CNPJ, with dots, slash and dash, so no validator is
    // kept on it. The limit of 18 is the 14 digits of a CNPJ and its four marks.
    edCnpjFundo->setValidator(nullptr);
    edCnpjFundo->setText(QStringLiteral("0"));
    edCnpjFundo->setEnabled(false);
    gd->addWidget(edCnpjFundo, 3, 0);
    auto* valores = new QGroupBox(QStringLiteral(" Valores "), dados);
    auto* gv = new QGridLayout(valores);
    gv->addWidget(new QLabel(QStringLiteral("Valor Pago")), 0, 0);
    edValorPago = NovaCaixaDinheiro(valores, QStringLiteral("edValorPago"));
    edValorPago->setMaxLength(14);
    gv->addWidget(edValorPago, 1, 0);
    gv->addWidget(new QLabel(QStringLiteral("Parcela não dedutível ")), 0, 1);
    edParcelaDedutivel = NovaCaixaDinheiro(valores, QStringLiteral("edParcelaDedutivel"));
    edParcelaDedutivel->setMaxLength(14);
    // Closed until cmbCodigoChange opens it for one of the codes that use it.
    edParcelaDedutivel->setEnabled(false);
    gv->addWidget(edParcelaDedutivel, 1, 1);
    gd->addWidget(valores, 4, 0, 1, 2);
    gd->setRowStretch(5, 1);
    dados->setObjectName(QStringLiteral("tsDados"));
    FAbaDados = dados;

    // The direct donation to a fund.
    auto* eca = new QWidget(this);
    auto* ge = new QVBoxLayout(eca);
    auto* tipo = new QGroupBox(QStringLiteral(" Tipo de Fundo "), eca);
    auto* lt = new QHBoxLayout(tipo);
    rdbNacional = new QRadioButton(QStringLiteral("Nacional"), tipo);
    rdbNacional->setObjectName(QStringLiteral("rdbNacional"));
    rdbEstadual = new QRadioButton(QStringLiteral("Estadual"), tipo);
    rdbEstadual->setObjectName(QStringLiteral("rdbEstadual"));
    rdbMunicipal = new QRadioButton(QStringLiteral("Municipal"), tipo);
    rdbMunicipal->setObjectName(QStringLiteral("rdbMunicipal"));
    for (QRadioButton* b : {rdbNacional, rdbEstadual, rdbMunicipal})
        lt->addWidget(b);
    ge->addWidget(tipo);
    grpNacional = new QGroupBox(eca);
    grpNacional->setObjectName(QStringLiteral("grpNacional"));
    auto* ln = new QHBoxLayout(grpNacional);
    ln->addWidget(new QLabel(QStringLiteral("CNPJ")));
    edCNPJ = new QLineEdit(grpNacional);
    edCNPJ->setObjectName(QStringLiteral("edCNPJ"));
    edCNPJ->setReadOnly(true);
    ln->addWidget(edCNPJ, 1);
    ge->addWidget(grpNacional);
    grpEstadualMunicipal = new QGroupBox(eca);
    grpEstadualMunicipal->setObjectName(QStringLiteral("grpEstadualMunicipal"));
    auto* lm = new QGridLayout(grpEstadualMunicipal);
    lm->addWidget(new QLabel(QStringLiteral("UF")), 0, 0);
    cmbUF = new QComboBox(grpEstadualMunicipal);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    // Only the first two characters of a state entry are compared and stored. No state is chosen
    // at the start.
    cmbUF->addItems(TextosUF());
    cmbUF->setCurrentIndex(-1);
    lm->addWidget(cmbUF, 1, 0);
    lblDescricao = new QLabel(QStringLiteral("CNPJ"), grpEstadualMunicipal);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    lm->addWidget(lblDescricao, 0, 1);
    edCnpjEca = new QLineEdit(grpEstadualMunicipal);
    edCnpjEca->setObjectName(QStringLiteral("edCnpjEca"));
    edCnpjEca->setReadOnly(true);
    lm->addWidget(edCnpjEca, 1, 1);
    cmbMunicipio = new QComboBox(grpEstadualMunicipal);
    cmbMunicipio->setObjectName(QStringLiteral("cmbMunicipio"));
    lm->addWidget(cmbMunicipio, 1, 2);
    lm->setColumnStretch(2, 1);
    grpEstadualMunicipal->hide();
    ge->addWidget(grpEstadualMunicipal);
    ge->addWidget(new QLabel(QStringLiteral("Valor Pago")));
    edValorPagoEca = NovaCaixaDinheiro(eca, QStringLiteral("edValorPagoEca"));
    edValorPagoEca->setMaxLength(14);
    ge->addWidget(edValorPagoEca);
    ge->addStretch();
    eca->setObjectName(QStringLiteral("tsEca"));
    FAbaEca = eca;

    // The statement.
    auto* apuracao = new QWidget(this);
    auto* ga = new QGridLayout(apuracao);
    ga->addWidget(new QLabel(QStringLiteral("<b>DEMONSTRATIVO DA APURAÇÃO DAS DOAÇÕES</b>")), 0, 0,
                  1, 3, Qt::AlignCenter);
    ga->addWidget(new QLabel(QStringLiteral("<b>Valor da Doação (R$)</b>")), 1, 1);
    ga->addWidget(new QLabel(QStringLiteral("<b>Limite de Dedução (R$)</b>")), 1, 2);
    // Rows 0 and 1 hold the title and the column headings. Each call of the helper below takes the
    // next row, so after its twelve calls r is 14.
    int r = 2;
    // Adds one row and files its value labels in FApuracao under their object names, by which
    // CalcularValoresSimulacao finds them. A null name leaves the cell empty, as in the group
    // headings and in rows 41 to 44, where no limit of their own is shown.
    const auto linha = [&](const char* legenda, const char* doacao, const char* limite) {
        ga->addWidget(new QLabel(QString::fromUtf8(legenda)), r, 0);
        for (const auto& [nome, coluna] : {std::pair(doacao, 1), std::pair(limite, 2)}) {
            if (!nome)
                continue;
            auto* v = new QLabel(QStringLiteral("0,00"));
            v->setObjectName(QString::fromLatin1(nome));
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FApuracao.insert(v->objectName(), v);
            ga->addWidget(v, r, coluna);
        }
        ++r;
    };
    linha("  Grupo 1 - Limite de dedução = 6% (geral)", nullptr, nullptr);
    linha("    40 - ECA", "lblTotalEca", "lblTotalLimiteDeducao");
    linha("    41 - Incentivo à cultura", "lblTotalIncentivoCultura", nullptr);
    linha("    42 - Incentivo à Atividade AudioVisual", "lblTotalIncentivoAtividade", nullptr);
    linha("    43 - Incentivo ao Desporto", "lblTotalIncentivoDesporto", nullptr);
    linha("    44 - Estatuto do Idoso", "lblTotalEstatutoIdoso", nullptr);
    linha("    Subtotal - grupo 1", "lblTotalGrupo1", nullptr);
    linha("  Grupo 2 - Limite de dedução = 1% por item", nullptr, nullptr);
    linha("    45 - Pronas/PCD", "lblTotalValorDoacaoPronas", "lblTotalLimiteDeducaoPronas");
    linha("    46 - Pronon", "lblTotalValorDoacaoPronon", "lblTotalLimiteDeducaoPronon");
    linha("    Subtotal - grupo 2", "lblTotalValorDoacaoGrupo2", "lblTotalLimiteDeducaoGrupo2");
    linha("  TOTAL GERAL", "lblTotalValorDoacaoGeral", "lblTotalLimiteDeducaoGeral");
    ga->addWidget(new QLabel(QStringLiteral("<b>DOAÇÃO DIRETAMENTE AO ECA *</b>")), r++, 0, 1, 3);
    ga->addWidget(new QLabel(QStringLiteral("Valor disponível para doação")), r, 0);
    ga->addWidget(new QLabel(QStringLiteral("Valor da Doação (R$)")), r, 1);
    ga->addWidget(new QLabel(QStringLiteral("3% Limite de Dedução (R$)")), r++, 2);
    // These three values sit under their captions: the section title took row 14 and the captions
    // row 15, so r is 16 here.
    for (const auto& [nome, coluna] :
         {std::pair("lblValorDisponivelDoacao", 0), std::pair("lblTotalDoacaoEca", 1),
          std::pair("lblTotalLimiteDeducaoEca", 2)}) {
        auto* v = new QLabel(QStringLiteral("0,00"));
        v->setObjectName(QString::fromLatin1(nome));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FApuracao.insert(v->objectName(), v);
        ga->addWidget(v, r, coluna);
    }
    ++r;
    ga->addWidget(new QLabel(QStringLiteral("* Somente para Declaração Completa")), r++, 0, 1, 3);
    pnlImpostoDevido = new QLabel(apuracao);
    pnlImpostoDevido->setObjectName(QStringLiteral("pnlImpostoDevido"));
    ga->addWidget(pnlImpostoDevido, r++, 0, 1, 3);
    ga->setRowStretch(r, 1);
    apuracao->setObjectName(QStringLiteral("tsApuracao"));
    FAbaApuracao = apuracao;
    raiz->addWidget(pgcPrincipal, 1);

    connect(cmbCodigo, &QComboBox::currentIndexChanged, this, [this] { cmbCodigoChange(); });
    // Leaving the code box with a code chosen locks it and opens the document box. With nothing
    // chosen, the box stays open for a choice.
    new TFocoCaixa(cmbCodigo, [this] {
        if (cmbCodigo->currentIndex() < 0)
            return;
        cmbCodigo->setEnabled(false);
        edCnpjFundo->setEnabled(true);
    });
    // setChecked does not emit clicked. CarregarDados therefore checks the button and calls
    // TipoFundo itself, and the switch runs once.
    connect(rdbNacional, &QRadioButton::clicked, this, [this] { TipoFundo(u'N'); });
    connect(rdbEstadual, &QRadioButton::clicked, this, [this] { TipoFundo(u'E'); });
    connect(rdbMunicipal, &QRadioButton::clicked, this, [this] { TipoFundo(u'M'); });
    connect(cmbUF, &QComboBox::currentIndexChanged, this, [this] { cmbUFChange(); });
    connect(cmbMunicipio, &QComboBox::currentIndexChanged, this, [this] {
        // A municipality's entry ends with its fund's CNPJ in the formatted 18 characters, 14
        // digits and four marks. The cut puts that number into the box that saving reads.
        if (cmbMunicipio->currentIndex() >= 0)
            edCnpjEca->setText(cmbMunicipio->currentText().right(18));
    });
    new TFocoCaixa(
        edCnpjFundo, [this] { SairDocumento(); }, [this] { EntrarDocumento(); });
    // The three value boxes share one pair of handlers. Each box is captured by value, as the loop
    // variable is gone by the time they run.
    for (QLineEdit* v : {edValorPago, edParcelaDedutivel, edValorPagoEca})
        new TFocoCaixa(
            v, [this, v] { SairValor(v); }, [this, v] { EntrarValor(v); });
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(cancelar, &QAbstractButton::clicked, this, &QDialog::reject);

    Aparencia::AplicaLayout(this);
    // Only the statement's tab shows until a code is chosen.
    Abas(false, false, true);
    CalcularValoresSimulacao();
    // Saving opens in cmbCodigoChange, once a code has led to a page to fill in.
    btnSalvar->setEnabled(false);
    if (FId < 0 || FId >= FRelacaoDoacao.FListaDoacao.Count()) {
        pgcPrincipal->hide();
        return;
    }
    CarregarDados();
    // CarregarDados sets the code with signals blocked, so the choice of tabs has to be run by
    // hand, after the boxes are filled.
    cmbCodigoChange();
}

void TfrmDoacoesEfetuadas::keyPressEvent(QKeyEvent* e)
{
    // In a dialog, Enter would press the default button. Here the main and the keypad key both
    // move to the next field, as Tab does.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextPrevChild(true);
        return;
    }
    TfrmMOForm::keyPressEvent(e);
}

void TfrmDoacoesEfetuadas::CalcularValoresSimulacao()
{
    TListaDoacao& l = FRelacaoDoacao.FListaDoacao;
    // The totals read below are those this call works out, so it has to come first.
    l.Calcular();
    pnlImpostoDevido->setText(QStringLiteral(" Imposto Devido:")
                              + FormatoN(l.TotalImpostoDevido, 15, 2, Arredonda::MeioParaCima));
    const auto mostrar = [this](const char* nome, const Valor& v) {
        // value() gives a null pointer for a name that was never filed, so each name passed here
        // must match, letter for letter, one given to a label in the constructor.
        FApuracao.value(QString::fromLatin1(nome))->setText(TextoMoeda(v));
    };
    mostrar("lblTotalEca", l.TotalEca);
    mostrar("lblTotalLimiteDeducao", l.TotalLimiteDeducao);
    mostrar("lblTotalIncentivoCultura", l.TotalIncentivoCultura);
    mostrar("lblTotalIncentivoAtividade", l.TotalIncentivoAtividade);
    mostrar("lblTotalIncentivoDesporto", l.TotalIncentivoDesporto);
    mostrar("lblTotalEstatutoIdoso", l.TotalEstatutoIdoso);
    mostrar("lblTotalGrupo1", l.TotalGrupo1);
    mostrar("lblTotalValorDoacaoPronas", l.TotalValorDoacaoPronas);
    mostrar("lblTotalLimiteDeducaoPronas", l.TotalLimiteDeducaoPronas);
    mostrar("lblTotalValorDoacaoPronon", l.TotalValorDoacaoPronon);
    mostrar("lblTotalLimiteDeducaoPronon", l.TotalLimiteDeducaoPronon);
    mostrar("lblTotalValorDoacaoGrupo2", l.TotalValorDoacaoGrupo2);
    mostrar("lblTotalLimiteDeducaoGrupo2", l.TotalLimiteDeducaoGrupo2);
    mostrar("lblTotalValorDoacaoGeral", l.TotalValorDoacaoGeral);
    mostrar("lblTotalLimiteDeducaoGeral", l.TotalLimiteDeducaoGeral);
    mostrar("lblValorDisponivelDoacao", l.ValorDisponivelDoacao);
    mostrar("lblTotalDoacaoEca", l.TotalDoacaoEca);
    mostrar("lblTotalLimiteDeducaoEca", l.TotalLimiteDeducaoEca);
}

// Fills the form from the record at FId, which the constructor has already checked to be in range.
// Both pages are filled whatever the code is, because the tabs are chosen only afterwards.
void TfrmDoacoesEfetuadas::CarregarDados()
{
    pgcPrincipal->show();
    const TDoacaoItem& d = FRelacaoDoacao.FListaDoacao.Item(FId);
    // Entries are compared by their first two characters from index 1 on. Code "41" stops at index
    // 2; "00" matches none of them, so index 0, the direct donation, stands.
    int indice = 0;
    for (int i = 1; i < cmbCodigo->count(); ++i)
        if (cmbCodigo->itemText(i).left(2) == d.Codigo.left(2)) {
            indice = i;
            break;
        }
    {
        // Keeps cmbCodigoChange from running while the boxes are still being filled.
        const QSignalBlocker bloqueio(cmbCodigo);
        cmbCodigo->setCurrentIndex(indice);
    }
    edNomeBeneficiario->setText(d.NomeBeneficiario);
    // The record has one paid value, but each page has a box of its own for it, so both are set.
    edValorPago->setText(TextoMoeda(ConverteString(d.ValorPago)));
    edValorPagoEca->setText(TextoMoeda(ConverteString(d.ValorPago)));
    edParcelaDedutivel->setText(TextoMoeda(ConverteString(d.ParcelaNaoDedutivel)));
    // TipoFundo clears the state, the CNPJ and, for a municipal fund, the list of municipalities.
    // It therefore has to run before those are loaded below. A record without a fund type leaves
    // the buttons as they are.
    if (d.TipoFundo == u"N") {
        rdbNacional->setChecked(true);
        TipoFundo(u'N');
    } else if (d.TipoFundo == u"E") {
        rdbEstadual->setChecked(true);
        TipoFundo(u'E');
    } else if (d.TipoFundo == u"M") {
        rdbMunicipal->setChecked(true);
        TipoFundo(u'M');
    }
    if (!d.Uf.trimmed().isEmpty()) {
        int uf = -1;
        for (int i = 0; i < cmbUF->count(); ++i)
            if (cmbUF->itemText(i).left(2) == d.Uf.left(2))
                uf = i;
        // Without the two blockers, setting the state would run cmbUFChange, and filling the
        // municipalities would copy the first entry's CNPJ into the box.
        const QSignalBlocker bloqueio(cmbUF);
        cmbUF->setCurrentIndex(uf);
        const QSignalBlocker bloqueioMunicipio(cmbMunicipio);
        cmbMunicipio->clear();
        cmbMunicipio->addItems(FundosMunicipais(FRelacaoDoacao.Exercicio(), d.Uf));
        int municipio = -1;
        // Saving stored the name as TextoSemTraco returned it, so each entry goes through the same
        // function before the comparison. With no match the index stays -1 and no municipality is
        // chosen.
        for (int i = 0; i < cmbMunicipio->count(); ++i)
            if (TextoSemTraco(cmbMunicipio->itemText(i)) == d.NomeMunicipio)
                municipio = i;
        cmbMunicipio->setCurrentIndex(municipio);
    }
    edCnpjFundo->setText(d.NiBeneficiario);
    // Has to follow TipoFundo, which empties this box.
    edCnpjEca->setText(d.NiBeneficiario);
    // A stored donation keeps its code. Since the locked code box can no longer be left to open
    // the document box, that box is opened here.
    cmbCodigo->setEnabled(false);
    for (QWidget* w :
         {static_cast<QWidget*>(edNomeBeneficiario), static_cast<QWidget*>(edValorPago),
          static_cast<QWidget*>(edCnpjFundo), static_cast<QWidget*>(cmbMunicipio)})
        w->setEnabled(true);
}

void TfrmDoacoesEfetuadas::cmbCodigoChange()
{
    if (cmbCodigo->currentIndex() < 0)
        return;
    // Entry 0 carries no number of its own, so it gets "00", the code under which a direct
    // donation is saved.
    const QString codigo =
        cmbCodigo->currentIndex() == 0 ? QStringLiteral("00") : cmbCodigo->currentText().left(2);
    // Closed first, so that a box opened for an earlier code does not stay open. Codes 41, 80 and
    // 99 open it again below.
    edParcelaDedutivel->setEnabled(false);
    pgcPrincipal->show();
    if (codigo == u"00") {
        // A direct donation is not offered in a simplified simulation: the pages are hidden, the
        // notice is shown and the tabs are not rebuilt.
        if (bSimulacaoSimplificada) {
            pgcPrincipal->hide();
            MostrarAviso(SOMENTE_COMPLETA, ATENCAO);
            return;
        }
        Abas(false, true, true);
        pgcPrincipal->setCurrentWidget(FAbaEca);
        rdbNacional->setFocus();
    } else {
        // Codes 80, 81 and 99 have no row in the statement, so its tab is left out for them. Code
        // 41, for example, shows both the data and the statement.
        Abas(true, false, codigo != u"81" && codigo != u"80" && codigo != u"99");
        pgcPrincipal->setCurrentWidget(FAbaDados);
        edNomeBeneficiario->setFocus();
        if (codigo == u"41" || codigo == u"80" || codigo == u"99")
            edParcelaDedutivel->setEnabled(true);
    }
    btnSalvar->setEnabled(true);
}

void TfrmDoacoesEfetuadas::Abas(bool dados, bool eca, bool apuracao)
{
    // removeTab takes a page out without deleting it, and the three page pointers stay valid. The
    // tabs can thus be rebuilt in the same order as often as the code changes.
    while (pgcPrincipal->count() > 0)
        pgcPrincipal->removeTab(0);
    if (dados)
        pgcPrincipal->addTab(FAbaDados, QStringLiteral(" Dados da Doação "));
    if (eca)
        pgcPrincipal->addTab(FAbaEca, QStringLiteral(" Doações Diretamente na Declaração - ECA "));
    if (apuracao)
        pgcPrincipal->addTab(FAbaApuracao, QStringLiteral("Apuração"));
    // A page outside the tabs is still a child widget within this window and could be drawn over
    // the form, so it is hidden.
    for (QWidget* aba : {FAbaDados, FAbaEca, FAbaApuracao})
        if (pgcPrincipal->indexOf(aba) < 0)
            aba->hide();
}

void TfrmDoacoesEfetuadas::TipoFundo(QChar tipo)
{
    // Switching the kind of fund drops the chosen state and its CNPJ. The blockers keep these
    // resets from running the handlers that look up or copy a CNPJ.
    const QSignalBlocker uf(cmbUF);
    const QSignalBlocker municipio(cmbMunicipio);
    cmbUF->setCurrentIndex(-1);
    edCnpjEca->clear();
    if (tipo == u'N') {
        edCNPJ->setText(CNPJ_FUNDO_NACIONAL);
        grpNacional->show();
        grpEstadualMunicipal->hide();
        cmbMunicipio->setCurrentIndex(-1);
    } else if (tipo == u'E') {
        grpNacional->hide();
        grpEstadualMunicipal->show();
        lblDescricao->setText(QStringLiteral("CNPJ"));
        edCnpjEca->show();
        cmbMunicipio->hide();
        edCNPJ->setEnabled(false);
    } else {
        grpNacional->hide();
        grpEstadualMunicipal->show();
        lblDescricao->setText(QStringLiteral("Município"));
        // Hidden but still in use: choosing a municipality writes its CNPJ here, and saving reads
        // it from here.
        edCnpjEca->hide();
        cmbMunicipio->show();
        edCNPJ->setEnabled(false);
        edCNPJ->clear();
        cmbMunicipio->clear();
    }
}

void TfrmDoacoesEfetuadas::cmbUFChange()
{
    if (cmbUF->currentIndex() < 0)
        return;
    const QString uf = cmbUF->currentText().left(2);
    // For a state fund the CNPJ follows from the state alone. A municipal fund needs a second
    // choice, so there the state only decides which municipalities are listed.
    if (rdbEstadual->isChecked()) {
        const QString cnpj = CnpjFundoEstadual(uf);
        if (!cnpj.isEmpty())
            edCnpjEca->setText(cnpj);
        return;
    }
    // Adding entries to the emptied box selects the first one, which would copy its CNPJ. The
    // blocker stops that, and the index of -1 leaves the choice to the user.
    const QSignalBlocker bloqueio(cmbMunicipio);
    cmbMunicipio->clear();
    cmbMunicipio->addItems(FundosMunicipais(FRelacaoDoacao.Exercicio(), uf));
    cmbMunicipio->setCurrentIndex(-1);
}

void TfrmDoacoesEfetuadas::EntrarDocumento()
{
    // SairDocumento lowers the limit to 14 after a CPF. Without the return to 18, a CNPJ entered
    // with its marks would be cut short.
    edCnpjFundo->setMaxLength(18);
    edCnpjFundo->setText(Digitos(edCnpjFundo->text()));
    edCnpjFundo->selectAll();
}

// A CPF up to 11 digits, a CNPJ above; false when rejected.
bool TfrmDoacoesEfetuadas::SairDocumento()
{
    const QString digitos = Digitos(edCnpjFundo->text());
    // An empty box is accepted, so the user can also move on after a rejected number has been
    // cleared.
    if (edCnpjFundo->text().trimmed().isEmpty())
        return true;
    // The digit count alone picks the check: 11 or fewer are tested as a CPF, 12 or more as a
    // CNPJ.
    const bool cpf = digitos.size() <= 11;
    if (!ValidaDocumento(digitos, cpf ? TipoDocumento::Cpf : TipoDocumento::Cnpj)) {
        MostrarInformacao(cpf ? QStringLiteral("Número de CPF incorreto. Favor informar um "
                                               "número válido de CPF.")
                              : QStringLiteral("Número de CNPJ incorreto. Favor informar um "
                                               "número válido de CNPJ."),
                          ATENCAO);
        edCnpjFundo->clear();
        DevolverFoco(edCnpjFundo);
        return false;
    }
    // Eleven digits and three marks make the 14 characters of a CPF. The mask is applied to a full
    // eleven digits only, and a CNPJ that cannot be formatted stays as it was typed.
    if (cpf && digitos.size() == 11) {
        edCnpjFundo->setText(FormatarCpf(digitos));
        edCnpjFundo->setMaxLength(14);
    } else if (!cpf) {
        const Resultado<QString> cnpj = FormatarCNPJ(digitos);
        if (cnpj)
            edCnpjFundo->setText(cnpj.Valor());
        edCnpjFundo->setMaxLength(18);
    }
    return true;
}

void TfrmDoacoesEfetuadas::EntrarValor(QLineEdit* caixa)
{
    // Zero becomes an empty box, so the user need not delete it before typing. Other values lose
    // the money format until the box is left.
    const Valor v = ConverteString(caixa->text());
    caixa->setText(v.EhZero() ? QString() : TextoGeral(v));
    caixa->selectAll();
}

bool TfrmDoacoesEfetuadas::SairValor(QLineEdit* caixa)
{
    // Reverses EntrarValor: the blank left for zero becomes "0,00" first, and then the text is
    // converted and written back in the money format.
    if (caixa->text().trimmed().isEmpty())
        caixa->setText(QStringLiteral("0,00"));
    caixa->setText(TextoMoeda(ConverteString(caixa->text())));
    // Applies to this one box. With 100,00 paid, a portion of 100,00 passes and 100,01 is refused;
    // the box is then cleared and gets the focus back.
    if (caixa == edParcelaDedutivel
        && ConverteString(edParcelaDedutivel->text()) > ConverteString(edValorPago->text())) {
        MostrarInformacao(
            QStringLiteral("O valor da parcela dedutível não pode ser maior que o valor pago."),
            ATENCAO);
        caixa->clear();
        DevolverFoco(caixa);
        return false;
    }
    return true;
}

void TfrmDoacoesEfetuadas::btnSalvarClick()
{
    if (cmbCodigo->currentIndex() < 0)
        return;
    TListaDoacao& lista = FRelacaoDoacao.FListaDoacao;
    // A new item is added only at this point, so cancelling a new donation leaves no blank item in
    // the list. An existing one is changed in place through the reference.
    TDoacaoItem& d = FId < 0 || FId >= lista.Count() ? lista.Add() : lista.Item(FId);
    const QString digitos = Digitos(edCnpjFundo->text());
    if (!edCnpjFundo->text().trimmed().isEmpty()
        && !ValidaDocumento(digitos,
                            digitos.size() <= 11 ? TipoDocumento::Cpf : TipoDocumento::Cnpj))
        MostrarAviso(QStringLiteral("O número de CNPJ / CPF não é válido."), ATENCAO);
    if (pgcPrincipal->currentWidget() == FAbaEca) {
        // No numbered entry starts with "00", which is how CarregarDados brings the record back as
        // a direct donation.
        d.Codigo = QStringLiteral("00");
        d.NomeBeneficiario = NOME_ECA;
        d.ValorPago = edValorPagoEca->text();
        // A state or municipal CNPJ is held in edCnpjEca. Choosing a national fund empties that
        // box, and the number then comes from edCNPJ.
        d.NiBeneficiario = edCnpjEca->text().isEmpty() ? edCNPJ->text() : edCnpjEca->text();
        // Without a state the three place fields are cleared, so a record changed from a municipal
        // to a national fund does not keep its former place.
        if (cmbUF->currentIndex() < 0) {
            d.Uf.clear();
            d.Municipio.clear();
            d.NomeMunicipio.clear();
        } else {
            d.Uf = cmbUF->currentText().left(2);
            d.Municipio =
                cmbMunicipio->currentIndex() < 0 ? QString() : cmbMunicipio->currentText();
            // Stored beside the full entry because CarregarDados compares this form of the name
            // when it looks for the municipality again.
            d.NomeMunicipio = TextoSemTraco(d.Municipio);
        }
        if (rdbNacional->isChecked())
            d.TipoFundo = QStringLiteral("N");
        else if (rdbEstadual->isChecked())
            d.TipoFundo = QStringLiteral("E");
        else if (rdbMunicipal->isChecked())
            d.TipoFundo = QStringLiteral("M");
    } else {
        // "41-Incentivo à cultura." is stored as "41".
        d.Codigo = cmbCodigo->currentText().left(2);
        d.NomeBeneficiario = edNomeBeneficiario->text();
        d.NiBeneficiario = edCnpjFundo->text();
        // Amounts are stored as the text of the box, so a reader has to convert them, as
        // CarregarDados does with ConverteString.
        d.ValorPago = edValorPago->text();
        d.ParcelaNaoDedutivel = edParcelaDedutivel->text();
    }
    // Closes the dialog with the accepted result, by which a caller can tell a save from a cancel,
    // which ends in reject.
    accept();
}
