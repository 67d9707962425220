// The registration data of the new taxpayer of a separation and the occupation tree.

#include "TfrmCadNovoContribuinte.h"

#include <common/Documentos.h>
#include <common/Log.h>
#include <common/Relogio.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TTabelasCodigo.h>
#include <platform/ServicoDialogos.h>
#include <registry/BancoRegistro.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Works on its own copy of the text, so the caller's string stays as it was. Only dots, hyphens
// and slashes go: "123.456.789-09" becomes "12345678909", while spaces and brackets remain.
QString SemPontuacao(QString t)
{
    return t.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
}

// The object name equals the member name, so a box can be found by name from outside the class. A
// `maximo` of 0 sets no limit here and leaves Qt's default length in force.
QLineEdit* Campo(const char* nome, int maximo, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

// The pattern also matches the empty text, so such a box may be left blank. The validator is a
// child of the box and is deleted with it.
void SoDigitos(QLineEdit* e)
{
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
}

// Phone boxes: nine digits at most are typed, and the formatted text ("91234-5678") stays
// editable. The limit is on typing only: a longer prefilled number is shown whole.
class ValidadorTelefone : public QValidator
{
public:
    using QValidator::QValidator;
    // Answers only Acceptable or Invalid, never Intermediate, so a wrong key is refused at the
    // moment it is typed. Empty text counts zero digits and zero hyphens and is accepted, which
    // lets the box be left blank.
    State validate(QString& texto, int&) const override
    {
        int digitos = 0;
        int hifens = 0;
        for (const QChar c : texto) {
            if (c >= u'0' && c <= u'9')
                ++digitos;
            else if (c == u'-')
                ++hifens;
            else
                return Invalid;
        }
        // Digits and hyphens are counted apart so that formatting does not use up the digit limit:
        // "91234-5678" has ten characters but nine digits and one hyphen, and passes. The position
        // of the hyphen is not checked.
        return digitos <= 9 && hifens <= 1 ? Acceptable : Invalid;
    }
};

void DigitosTelefone(QLineEdit* e)
{
    e->setValidator(new ValidadorTelefone(e));
}

}   // namespace

// The texts are both what the combo shows and what is stored as the address type, so rewording an
// entry stops addresses saved with the old text from being matched in PreencheDadosAuto. That
// match ignores case.
QStringList TfrmCadNovoContribuinte::TiposLogradouro()
{
    return {
        QStringLiteral("Aeroporto"), QStringLiteral("Alameda"),     QStringLiteral("Área"),
        QStringLiteral("Avenida"),   QStringLiteral("Campo"),       QStringLiteral("Chácara"),
        QStringLiteral("Colônia"),   QStringLiteral("Condomínio"),  QStringLiteral("Conjunto"),
        QStringLiteral("Distrito"),  QStringLiteral("Esplanada"),   QStringLiteral("Estação"),
        QStringLiteral("Estrada"),   QStringLiteral("Favela"),      QStringLiteral("Fazenda"),
        QStringLiteral("Feira"),     QStringLiteral("Jardim"),      QStringLiteral("Ladeira"),
        QStringLiteral("Lago"),      QStringLiteral("Lagoa"),       QStringLiteral("Largo"),
        QStringLiteral("Linha"),     QStringLiteral("Loteamento"),  QStringLiteral("Margem"),
        QStringLiteral("Morro"),     QStringLiteral("Núcleo"),      QStringLiteral("Outros"),
        QStringLiteral("Parque"),    QStringLiteral("Passagem"),    QStringLiteral("Passarela"),
        QStringLiteral("Pátio"),     QStringLiteral("Praça"),       QStringLiteral("Praia"),
        QStringLiteral("Quadra"),    QStringLiteral("Recanto"),     QStringLiteral("Residencial"),
        QStringLiteral("Rodovia"),   QStringLiteral("Rua"),         QStringLiteral("Setor"),
        QStringLiteral("Sítio"),     QStringLiteral("Superquadra"), QStringLiteral("Travessa"),
        QStringLiteral("Trecho"),    QStringLiteral("Trevo"),       QStringLiteral("Vale"),
        QStringLiteral("Vereda"),    QStringLiteral("Via"),         QStringLiteral("Viaduto"),
        QStringLiteral("Viela"),     QStringLiteral("Vila")};
}

// Builds and wires the widgets only. The combos are still empty and no value is shown when it
// ends: Mostrar sets the record afterwards, and PreencheDadosAuto fills everything on the first
// show.
TfrmCadNovoContribuinte::TfrmCadNovoContribuinte(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOForm(parent), FExercicio(exercicio)
{
    SetTitulo(QStringLiteral("Dados Cadastrais do Novo Contribuinte"));
    setModal(true);
    resize(760, 640);
    auto* raiz = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("O atual dependente está marcado para a realização da oficialização. Isso "
                       "requer que seja criada uma declaração individual para ele. Antes de "
                       "prosseguir com a oficialização da separação, é necessário informar os "
                       "Dados Cadastrais do dependente que está sendo separado:"),
        this);
    intro->setWordWrap(true);
    raiz->addWidget(intro);

    auto* declaracao = new QGroupBox(QStringLiteral("Dados da Declaração:"), this);
    auto* dl = new QHBoxLayout(declaracao);
    dl->addWidget(new QLabel(QStringLiteral("Declaração de Ajuste Anual Original"), declaracao));
    Label22 = new QLabel(declaracao);
    Label22->setObjectName(QStringLiteral("Label22"));
    Label22->setMinimumWidth(250);
    dl->addWidget(Label22);
    dl->addStretch();
    raiz->addWidget(declaracao);

    auto* contribuinte = new QGroupBox(QStringLiteral("Dados do Contribuinte:"), this);
    auto* cf = new QGridLayout(contribuinte);
    // Fourteen characters hold the formatted number, eleven digits with two dots and a hyphen. The
    // box is disabled because the number identifies the dependant being separated; it is set by
    // PreencheDadosAuto and read back on confirmation.
    edtCPF = Campo("edtCPF", 14, contribuinte);
    edtCPF->setEnabled(false);
    edtContribuinte = Campo("edtContribuinte", 60, contribuinte);
    edtEmail = Campo("edtEmail", 35, contribuinte);
    edtDtNascimento = new QDateEdit(contribuinte);
    edtDtNascimento->setObjectName(QStringLiteral("edtDtNascimento"));
    edtDtNascimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDtNascimento->setCalendarPopup(true);
    edtTituloEleitor = Campo("edtTituloEleitor", 13, contribuinte);
    edtDDDTel = Campo("edtDDDTel", 2, contribuinte);
    // No length limit here or on the mobile number: the validator set below counts the digits, and
    // a character limit would also count the hyphen that formatting adds.
    edtTelefone = Campo("edtTelefone", 0, contribuinte);
    edtDDDCel = Campo("edtDDDCel", 2, contribuinte);
    edtCelular = Campo("edtCelular", 0, contribuinte);
    for (QLineEdit* e : {edtDDDTel, edtDDDCel})
        SoDigitos(e);
    for (QLineEdit* e : {edtTelefone, edtCelular})
        DigitosTelefone(e);
    rdbSimConjuge = new QRadioButton(QStringLiteral("Sim"), contribuinte);
    rdbSimConjuge->setObjectName(QStringLiteral("rdbSimConjuge"));
    rdbNaoConjuge = new QRadioButton(QStringLiteral("Não"), contribuinte);
    rdbNaoConjuge->setObjectName(QStringLiteral("rdbNaoConjuge"));
    auto* grupoConjuge = new QButtonGroup(contribuinte);
    grupoConjuge->addButton(rdbSimConjuge);
    grupoConjuge->addButton(rdbNaoConjuge);
    edtCPFConjuge = Campo("edtCPFConjuge", 14, contribuinte);
    chkbxDoencaGrave = new QCheckBox(QStringLiteral("Declarante é pessoa com doença grave ou "
                                                    "deficiência física ou mental?"),
                                     contribuinte);
    chkbxDoencaGrave->setObjectName(QStringLiteral("chkbxDoencaGrave"));
    // Hidden and in no layout, yet still needed: PreencheDadosAuto selects the record's group in
    // it and ArmazenaDadosTemporario reads the description back from its current text.
    cbxGrupo = new QComboBox(contribuinte);
    cbxGrupo->setObjectName(QStringLiteral("cbxGrupo"));
    cbxGrupo->hide();
    edtObservacoes = Campo("edtObservacoes", 60, contribuinte);
    edtObservacoes->hide();
    int l = 0;
    // Puts the label in `coluna` and the box in the next column, stretched over `vao` columns. The
    // last call of a row passes `l++`, which uses the current row and then moves on:
    // "Contribuinte" has its label in row 0, column 2, its box over columns 3 to 5, and leaves `l`
    // at 1.
    auto par = [&](const QString& rotulo, QWidget* w, int linha, int coluna, int vao = 1) {
        cf->addWidget(new QLabel(rotulo, contribuinte), linha, coluna);
        cf->addWidget(w, linha, coluna + 1, 1, vao);
    };
    par(QStringLiteral("CPF"), edtCPF, l, 0);
    par(QStringLiteral("Contribuinte"), edtContribuinte, l++, 2, 3);
    par(QStringLiteral("Conta de e-mail"), edtEmail, l, 0, 3);
    par(QStringLiteral("Data Nascimento"), edtDtNascimento, l++, 4);
    par(QStringLiteral("Título Eleitoral"), edtTituloEleitor, l, 0);
    par(QStringLiteral("DDD"), edtDDDTel, l, 2);
    par(QStringLiteral("Telefone"), edtTelefone, l++, 4);
    par(QStringLiteral("DDD"), edtDDDCel, l, 2);
    par(QStringLiteral("Celular"), edtCelular, l++, 4);
    // Placed by hand because two radio buttons share one label: the label takes columns 0 and 1,
    // the buttons 2 and 3, which leaves 4 and 5 for the spouse's CPF in the same row.
    cf->addWidget(new QLabel(QStringLiteral("Possui cônjuge ou companheiro(a)?"), contribuinte), l,
                  0, 1, 2);
    cf->addWidget(rdbSimConjuge, l, 2);
    cf->addWidget(rdbNaoConjuge, l, 3);
    par(QStringLiteral("CPF Cônjuge"), edtCPFConjuge, l++, 4);
    cf->addWidget(chkbxDoencaGrave, l++, 0, 1, 6);
    raiz->addWidget(contribuinte);

    auto* endereco = new QGroupBox(QStringLiteral("Endereço:"), this);
    auto* ef = new QGridLayout(endereco);
    rdbBrasil = new QRadioButton(QStringLiteral("Brasil"), endereco);
    rdbBrasil->setObjectName(QStringLiteral("rdbBrasil"));
    rdbExterior = new QRadioButton(QStringLiteral("Exterior"), endereco);
    rdbExterior->setObjectName(QStringLiteral("rdbExterior"));
    // The country pair and the change-of-address pair have the same parent, and Qt makes sibling
    // radio buttons exclude one another. Without a group for each pair, choosing an answer in one
    // would clear the other.
    auto* grupoPais = new QButtonGroup(endereco);
    grupoPais->addButton(rdbBrasil);
    grupoPais->addButton(rdbExterior);
    rdbSimMudanca = new QRadioButton(QStringLiteral("Sim"), endereco);
    rdbSimMudanca->setObjectName(QStringLiteral("rdbSimMudanca"));
    rdbNaoMudanca = new QRadioButton(QStringLiteral("Não"), endereco);
    rdbNaoMudanca->setObjectName(QStringLiteral("rdbNaoMudanca"));
    auto* grupoMudanca = new QButtonGroup(endereco);
    grupoMudanca->addButton(rdbSimMudanca);
    grupoMudanca->addButton(rdbNaoMudanca);
    cbxTipo = new QComboBox(endereco);
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    edtLogradouro = Campo("edtLogradouro", 60, endereco);
    edtNumero = Campo("edtNumero", 6, endereco);
    edtComplemento = Campo("edtComplemento", 20, endereco);
    edtBairro = Campo("edtBairro", 20, endereco);
    cbxUF = new QComboBox(endereco);
    cbxUF->setObjectName(QStringLiteral("cbxUF"));
    cbxMunicipio = new QComboBox(endereco);
    cbxMunicipio->setObjectName(QStringLiteral("cbxMunicipio"));
    // Nine characters are the eight digits of a CEP plus the hyphen that formatting inserts.
    edtCep = Campo("edtCep", 9, endereco);
    SoDigitos(edtCep);
    ef->addWidget(rdbBrasil, 0, 0);
    ef->addWidget(rdbExterior, 0, 1);
    ef->addWidget(new QLabel(QStringLiteral("Houve mudança de endereço?"), endereco), 0, 2);
    ef->addWidget(rdbSimMudanca, 0, 3);
    ef->addWidget(rdbNaoMudanca, 0, 4);
    // The same placing as `par`, on the address grid, with the row given as a fixed number by each
    // call.
    auto parE = [&](const QString& rotulo, QWidget* w, int linha, int coluna, int vao = 1) {
        ef->addWidget(new QLabel(rotulo, endereco), linha, coluna);
        ef->addWidget(w, linha, coluna + 1, 1, vao);
    };
    parE(QStringLiteral("Tipo"), cbxTipo, 1, 0);
    parE(QStringLiteral("Logradouro"), edtLogradouro, 1, 2, 3);
    parE(QStringLiteral("Número"), edtNumero, 2, 0);
    parE(QStringLiteral("Complemento"), edtComplemento, 2, 2);
    parE(QStringLiteral("Bairro/Distrito"), edtBairro, 2, 4);
    parE(QStringLiteral("UF"), cbxUF, 3, 0);
    parE(QStringLiteral("Município"), cbxMunicipio, 3, 2);
    parE(QStringLiteral("CEP"), edtCep, 3, 4);
    raiz->addWidget(endereco);

    auto* ocupacao = new QGroupBox(QStringLiteral("Ocupação Principal:"), this);
    auto* of = new QGridLayout(ocupacao);
    cbxNatOcupacao = new QComboBox(ocupacao);
    cbxNatOcupacao->setObjectName(QStringLiteral("cbxNatOcupacao"));
    // Three digits, because the tree hands over only the part of the occupation code that follows
    // its two-character group.
    edtCodOcupPrincipal = Campo("edtCodOcupPrincipal", 3, ocupacao);
    SoDigitos(edtCodOcupPrincipal);
    btnOcupacao = new TMOFlatButton(QStringLiteral("..."), ocupacao);
    btnOcupacao->setObjectName(QStringLiteral("btnOcupacao"));
    btnOcupacao->setFixedSize(32, 24);
    // Shows the description that came with a code picked in the tree. It is for display only and
    // does not go into the returned record.
    edtDescOcupPrincipal = Campo("edtDescOcupPrincipal", 0, ocupacao);
    edtDescOcupPrincipal->setEnabled(false);
    of->addWidget(new QLabel(QStringLiteral("Natureza da Ocupação"), ocupacao), 0, 0);
    of->addWidget(cbxNatOcupacao, 0, 1, 1, 3);
    of->addWidget(new QLabel(QStringLiteral("Ocupação Principal"), ocupacao), 1, 0);
    of->addWidget(edtCodOcupPrincipal, 1, 1);
    of->addWidget(btnOcupacao, 1, 2);
    of->addWidget(edtDescOcupPrincipal, 1, 3);
    of->setColumnStretch(3, 1);
    raiz->addWidget(ocupacao);

    auto* barra = new QHBoxLayout;
    barra->addStretch();
    btnConfirmar = new TMOFlatButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new TMOFlatButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (TMOFlatButton* b : {btnConfirmar, btnCancelar}) {
        b->setMinimumWidth(100);
        barra->addWidget(b);
    }
    raiz->addLayout(barra);

    connect(btnConfirmar, &QAbstractButton::clicked, this,
            &TfrmCadNovoContribuinte::btnConfirmarClick);
    connect(btnCancelar, &QAbstractButton::clicked, this,
            &TfrmCadNovoContribuinte::btnCancelarClick);
    connect(btnOcupacao, &QAbstractButton::clicked, this,
            &TfrmCadNovoContribuinte::edtCodOcupPrincipalClickBtn);
    // `toggled` fires for the button being released as well as for the one being pressed, hence
    // the test of `marcado` in both handlers. Clearing the box here keeps a spouse's CPF from
    // being stored together with the answer "Não".
    connect(rdbNaoConjuge, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            edtCPFConjuge->clear();
    });
    // Brings back the CPF the record came with, not one typed since: after typing another number,
    // choosing "Não" and then "Sim" shows the original again.
    connect(rdbSimConjuge, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            edtCPFConjuge->setText(FCpfConjugeOrig);
    });
    // Punctuation is removed before formatting, so text that was formatted earlier can pass
    // through again without gaining a second hyphen. A blank box is left blank. The mobile number
    // and the CEP follow the same pattern.
    connect(edtTelefone, &QLineEdit::editingFinished, this, [this] {
        if (!edtTelefone->text().trimmed().isEmpty())
            edtTelefone->setText(FormatarTelefone(SemPontuacao(edtTelefone->text())));
    });
    connect(edtCelular, &QLineEdit::editingFinished, this, [this] {
        if (!edtCelular->text().trimmed().isEmpty())
            edtCelular->setText(FormatarTelefone(SemPontuacao(edtCelular->text())));
    });
    connect(edtCep, &QLineEdit::editingFinished, this, [this] {
        if (!edtCep->text().trimmed().isEmpty())
            edtCep->setText(FormatarCEP(SemPontuacao(edtCep->text())));
    });
    // `activated` reports only a choice made by the user. Selecting the state from code does not
    // fire it, so PreencheDadosAuto has to call CarregarMunicipios itself.
    connect(cbxUF, &QComboBox::activated, this, &TfrmCadNovoContribuinte::CarregarMunicipios);
}

// `dados` goes in as the prefill and comes out as the result. The return value is true only when
// btnConfirmarClick accepted the data; after a cancel `dados` gets back the values it had, since
// only ArmazenaDadosTemporario changes the dialog's record.
bool TfrmCadNovoContribuinte::Mostrar(const TExercicio& exercicio, TRecCadNovoContribuinte& dados,
                                      QWidget* pai)
{
    TfrmCadNovoContribuinte dialogo(exercicio, pai);
    // Must come before the dialog is shown, because the first showEvent reads this record to fill
    // the boxes.
    dialogo.FDadosContribuinte = dados;
    Dialogos().ExibirJanela(&dialogo);
    dados = dialogo.FDadosContribuinte;
    return dialogo.FConfirmar;
}

// A show event can come more than once in a dialog's life. Filling again would overwrite what the
// user has typed and add every combo entry a second time, so only the first one fills.
void TfrmCadNovoContribuinte::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    if (FMostrado)
        return;
    FMostrado = true;
    PreencheDadosAuto();
}

// Empties the list first, so towns of the previous state never stay selectable. With no state
// chosen the list stays empty, and a failed lookup also ends as an empty list, without a message.
void TfrmCadNovoContribuinte::CarregarMunicipios()
{
    cbxMunicipio->clear();
    if (cbxUF->currentText().isEmpty())
        return;
    cbxMunicipio->addItems(
        TTabelasCodigo::CarregaMunicipio(FExercicio, cbxUF->currentText()).ValorOu(QStringList()));
}

// The order matters in three places: the combos get their entries before a value is looked up in
// them, the original spouse CPF is set before its radio button, and the state is selected before
// the town. Name, CPF and birth date come from the dependant's data, phone and spouse from the
// taxpayer's.
void TfrmCadNovoContribuinte::PreencheDadosAuto()
{
    const TRecCadNovoContribuinte& d = FDadosContribuinte;
    edtCPF->setText(FormatarCpf(d.DadosDependente.Cpf));
    edtContribuinte->setText(d.DadosDependente.Nome);
    if (!d.DadosContribuinte.DDDTelefone.trimmed().isEmpty())
        edtDDDTel->setText(d.DadosContribuinte.DDDTelefone);
    if (!d.DadosContribuinte.Telefone.trimmed().isEmpty())
        edtTelefone->setText(FormatarTelefone(SemPontuacao(d.DadosContribuinte.Telefone)));
    const QString nascimento = d.DadosDependente.DtNasc.trimmed();
    // "//" is a date with nothing filled in and is treated like an empty one.
    if (!nascimento.isEmpty() && nascimento != QLatin1String("//")) {
        const QDate lida = QDate::fromString(nascimento, QStringLiteral("dd/MM/yyyy"));
        // Text that is not a real date, such as "31/02/2000", falls back to today, as a missing
        // one does. Today is later than the limit tested in btnConfirmarClick, so the user cannot
        // confirm without entering a birth date.
        edtDtNascimento->setDate(lida.isValid() ? lida : AgoraLocal().date());
    } else {
        edtDtNascimento->setDate(AgoraLocal().date());
    }
    // "C" and "S" are the only codes with a caption; for another value the label stays empty.
    if (d.Tributacao == QLatin1String("C"))
        Label22->setText(QStringLiteral("Tributação: Completa"));
    else if (d.Tributacao == QLatin1String("S"))
        Label22->setText(QStringLiteral("Tributação: Simplificada"));
    else
        Label22->clear();
    cbxTipo->addItems(TiposLogradouro());
    cbxGrupo->addItems(TTabelasCodigo::CarregaGrupo(FExercicio).ValorOu(QStringList()));
    cbxUF->addItems(TTabelasCodigo::CarregaUF(FExercicio).ValorOu(QStringList()));
    cbxNatOcupacao->addItems(
        TTabelasCodigo::CarregaNatOcupacao(FExercicio).ValorOu(QStringList()));
    cbxMunicipio->clear();
    if (d.PossuiConjuge) {
        // Set before the button is checked, because the `toggled` handler copies this member into
        // the box. The explicit setText after it also covers a button that was already checked and
        // therefore sends no signal.
        FCpfConjugeOrig = d.DadosContribuinte.CpfConjuge;
        rdbSimConjuge->setChecked(true);
        edtCPFConjuge->setText(FCpfConjugeOrig);
    } else {
        FCpfConjugeOrig.clear();
        rdbNaoConjuge->setChecked(true);
        edtCPFConjuge->clear();
    }
    if (!d.DescricaoGrupo.trimmed().isEmpty())
        cbxGrupo->setCurrentIndex(cbxGrupo->findText(d.DescricaoGrupo));
    const TRecEnderecoContribSep& e = d.EnderecoContribuinte;
    (e.Brasil ? rdbBrasil : rdbExterior)->setChecked(true);
    (e.MudancaEndereco ? rdbSimMudanca : rdbNaoMudanca)->setChecked(true);
    if (!e.Tipo.trimmed().isEmpty()) {
        // MatchFixedString ignores case, so a stored "RUA" finds "Rua". An unknown type does not
        // touch the combo, which then stays on the first entry, the one Qt selects when the list
        // is filled.
        const int i = cbxTipo->findText(e.Tipo, Qt::MatchFixedString);
        if (i >= 0)
            cbxTipo->setCurrentIndex(i);
    }
    if (!e.Logradouro.trimmed().isEmpty())
        edtLogradouro->setText(e.Logradouro);
    if (!e.Numero.trimmed().isEmpty())
        edtNumero->setText(e.Numero);
    if (!e.Complemento.trimmed().isEmpty())
        edtComplemento->setText(e.Complemento);
    if (!e.Bairro.trimmed().isEmpty())
        edtBairro->setText(e.Bairro);
    if (!e.CEP.trimmed().isEmpty())
        edtCep->setText(FormatarCEP(SemPontuacao(e.CEP)));
    if (!e.UF.trimmed().isEmpty()) {
        // The town list depends on this selection, so it is loaded at once and before the town is
        // searched below. An unknown state gives -1, an empty current text and so an empty town
        // list.
        cbxUF->setCurrentIndex(cbxUF->findText(e.UF));
        CarregarMunicipios();
    }
    if (!e.Municipio.trimmed().isEmpty())
        cbxMunicipio->setCurrentIndex(cbxMunicipio->findText(e.Municipio));
}

// Each failed check warns, puts the focus on the box concerned and returns with the dialog still
// open and nothing stored. Only the name and the birth date are checked here.
void TfrmCadNovoContribuinte::btnConfirmarClick()
{
    if (edtContribuinte->text().trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("Campo Contribuinte não pode ser deixado em branco."));
        edtContribuinte->setFocus();
        return;
    }
    const QDate nascimento = edtDtNascimento->date();
    // The limit follows the current year, not the exercise, and both ends are excluded. In 2025 it
    // is 31/12/2024, so the latest date accepted is 30/12/2024 and the earliest is 02/01/1900.
    const QDate limite(AgoraLocal().date().year() - 1, 12, 31);
    if (!(nascimento > QDate(1900, 1, 1)) || !(nascimento < limite)) {
        MostrarAviso(QStringLiteral("Data informada no campo Data nascimento não é válida."));
        edtDtNascimento->setFocus();
        return;
    }
    // Stored before the dialog closes, since Mostrar copies the record out as soon as ExibirJanela
    // returns.
    ArmazenaDadosTemporario();
    FConfirmar = true;
    accept();
}

// Answering no returns to the dialog with everything typed still in place. Answering yes rejects
// without calling ArmazenaDadosTemporario, so the record keeps its incoming values.
void TfrmCadNovoContribuinte::btnCancelarClick()
{
    if (!PerguntarSimNao(QStringLiteral("Os dados cadastrais preenchidos serão perdidos. "
                                        "Confirma S/N?"),
                         QStringLiteral("Pergunta")))
        return;
    FConfirmar = false;
    reject();
}

void TfrmCadNovoContribuinte::ArmazenaDadosTemporario()
{
    // Starts from an empty record instead of changing the old one, so a field not assigned below
    // goes back as a new record leaves it, DadosDependente among them. The type, the taxation and
    // the companion have no box here and are therefore carried over by hand; a new field without a
    // box needs the same.
    TRecCadNovoContribuinte r;
    r.Tipo = FDadosContribuinte.Tipo;
    r.Tributacao = FDadosContribuinte.Tributacao;
    r.DadosContribuinte.Companheiro = FDadosContribuinte.DadosContribuinte.Companheiro;
    TRecDadosContribuintesSep& c = r.DadosContribuinte;
    c.Cpf = edtCPF->text();
    // The CPF is stored twice, as shown and without punctuation. Phones and CEP are stored only as
    // they stand in their boxes, so with their hyphen once formatted.
    c.CpfSemPonto = SemPontuacao(edtCPF->text());
    c.Nome = edtContribuinte->text();
    c.Email = edtEmail->text();
    c.DtNasc = edtDtNascimento->date().toString(QStringLiteral("dd/MM/yyyy"));
    c.TitEleitor = edtTituloEleitor->text();
    c.DDDTelefone = edtDDDTel->text();
    c.Telefone = edtTelefone->text();
    c.DDDCelular = edtDDDCel->text();
    c.Celular = edtCelular->text();
    c.CpfConjuge = edtCPFConjuge->text();
    c.DescGrupo = cbxGrupo->currentText();
    c.Observacoes = edtObservacoes->text();
    c.DoencaGrave = chkbxDoencaGrave->isChecked();
    TRecEnderecoContribSep& e = r.EnderecoContribuinte;
    e.Brasil = rdbBrasil->isChecked();
    e.MudancaEndereco = rdbSimMudanca->isChecked();
    r.PossuiConjuge = rdbSimConjuge->isChecked();
    e.Tipo = cbxTipo->currentText();
    e.Logradouro = edtLogradouro->text();
    e.Numero = edtNumero->text();
    e.Complemento = edtComplemento->text();
    e.Bairro = edtBairro->text();
    e.UF = cbxUF->currentText();
    e.Municipio = cbxMunicipio->currentText();
    e.CEP = edtCep->text();
    // Only the first two characters of the chosen entry are kept, as its code. With nothing
    // selected the text is empty and so is the code.
    r.OcupacaoContribuinte.CodigoNatOcupacao = cbxNatOcupacao->currentText().left(2);
    // Read from the box, so a code typed by hand counts just as one picked in the tree.
    r.OcupacaoContribuinte.CodigoOcupacaoPrinc = edtCodOcupPrincipal->text();
    FDadosContribuinte = r;
}

// Takes over whatever the tree leaves in its two members. Closing it with "Fechar" leaves both
// empty, which clears the code and description shown before.
void TfrmCadNovoContribuinte::edtCodOcupPrincipalClickBtn()
{
    TfrmOcupacaoPrincipal arvore(FExercicio, this);
    Dialogos().ExibirJanela(&arvore);
    edtCodOcupPrincipal->setText(arvore.FCodigo);
    edtDescOcupPrincipal->setText(arvore.FDescricao);
}

// ---------------------------------------------------------------- the occupation tree

TfrmOcupacaoPrincipal::TfrmOcupacaoPrincipal(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOForm(parent), FExercicio(exercicio)
{
    SetTitulo(QStringLiteral("Listagem Ocupação Principal"));
    setModal(true);
    resize(560, 520);
    auto* raiz = new QVBoxLayout(this);
    tvOcup = new QTreeWidget(this);
    tvOcup->setObjectName(QStringLiteral("tvOcup"));
    tvOcup->setHeaderHidden(true);
    tvOcup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(tvOcup, 1);
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    btnFechar = new TMOFlatButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setMinimumWidth(100);
    barra->addWidget(btnFechar);
    raiz->addLayout(barra);
    // An empty code is how the caller learns that nothing was picked, since it reads the members
    // without looking at the dialog's result.
    connect(btnFechar, &QAbstractButton::clicked, this, [this] {
        FCodigo.clear();
        FDescricao.clear();
        reject();
    });
    connect(tvOcup, &QTreeWidget::itemDoubleClicked, this, &TfrmOcupacaoPrincipal::tvOcupDblClick);
    // Called last because it fills `tvOcup`, which has to exist by then. The tree is thus complete
    // before the dialog is shown.
    CarregaOcupacaoPrincipal();
}

// Builds two levels: a group from OcupacaoPrincipal1 at the top and its occupations from
// OcupacaoPrincipal2 below. The first two characters of an occupation's code name its group and
// the next three are shown, so "12345" goes under group "12" as "345 - " and its description. The
// inner join leaves out groups without occupations.
void TfrmOcupacaoPrincipal::CarregaOcupacaoPrincipal()
{
    FCodigo.clear();
    FDescricao.clear();
    tvOcup->clear();
    auto q = registro::ConsultarAnual(
        FExercicio,
        QStringLiteral(
            "SELECT o1.Codigo, o1.Descricao, substr(o2.Codigo, 3, 3) || ' - ' || o2.Descricao "
            "FROM OcupacaoPrincipal2 o2 JOIN OcupacaoPrincipal1 o1 ON o1.Codigo = "
            "substr(o2.Codigo, 1, 2) ORDER BY o1.Codigo, o2.Codigo"));
    // A failed query is written to the log only. The dialog still opens, with an empty tree in
    // which nothing can be picked.
    if (!q) {
        RegistrarLog(QStringLiteral("TfrmOcupacaoPrincipal"),
                     QStringLiteral("CarregaOcupacaoPrincipal"), q.Erro());
        return;
    }
    QString grupo;
    QTreeWidgetItem* atual = nullptr;
    while (q.Valor().next()) {
        const QString codigo = q.Valor().value(0).toString();
        // A new group starts when the code changes, which works only because the query sorts by
        // group first; unsorted rows would repeat the same group. The test of `atual` makes the
        // first row open a group even if its code is empty, equal to the initial `grupo`.
        if (!atual || codigo != grupo) {
            atual = new QTreeWidgetItem(tvOcup, {q.Valor().value(1).toString()});
            grupo = codigo;
        }
        // The item is owned by its group, and the group by the tree, so the `clear` at the start
        // of a reload deletes them all.
        new QTreeWidgetItem(atual, {q.Valor().value(2).toString()});
    }
}

// Only an occupation can be chosen: an item that has children or has no parent is a group, and a
// double click on it leaves the dialog open.
void TfrmOcupacaoPrincipal::tvOcupDblClick()
{
    const QTreeWidgetItem* item = tvOcup->currentItem();
    if (!item || item->childCount() > 0 || !item->parent())
        return;
    const QString texto = item->text(0);
    // Splits at the first separator, so one inside the description is kept: in "123 - A - B" it is
    // found at 3, the code is "123" and the text from position 6 is "A - B". The code lacks its
    // two-character group, which is why it fits the three-digit box of the registration dialog.
    const int traco = texto.indexOf(QStringLiteral(" - "));
    FCodigo = texto.left(traco);
    FDescricao = texto.mid(traco + 3);
    accept();
}
