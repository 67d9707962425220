// The dependants of a simulation.

#include "TfrmRelacaoDependentes.h"

#include "CaixasTela.h"

#include <simulation/TModeloGrade.h>
#include <simulation/dependentes/TDependentes.h>
#include <simulation/editor/TabelasTelas.h>
#include <simulation/pagamentos/TListaPagamentos.h>

#include <common/Documentos.h>
#include <common/Relogio.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace simulacao;

namespace {

// Lets the user list, add, change and delete the dependants held in a TDependentes store. Clicking
// a grid row loads its record into FDependente and the input boxes; Inserir or Editar then records
// the operation in sOperacao and unlocks the boxes. Salvar writes according to sOperacao and
// rebuilds the grid, while Cancelar locks the boxes again without writing. The button states
// double as the form's mode: an enabled btnSalvar means that an edit is open. Reloading the grid
// drops FDependente, so a row has to be chosen again before editing.
const QString ATENCAO = QStringLiteral("Atenção");

}   // namespace

// `pagamentos` may be null; the form still works, but btnExcluirClick then refuses every deletion.
TfrmRelacaoDependentes::TfrmRelacaoDependentes(TDependentes& dependentes,
                                               TListaPagamentos* pagamentos, QWidget* parent)
    : TfrmMOForm(parent), FDependentes(dependentes), FRelacaoPagamentos(pagamentos)
{
    setObjectName(QStringLiteral("frmRelacaoDependentes"));
    SetTitulo(QStringLiteral("Relação de Dependentes"));
    setFixedSize(723, 467);
    auto* raiz = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    // Adds each button to the row as it is created, so the order of the calls below is the order
    // on screen.
    const auto botao = [&](const char* nome, const QString& legenda) {
        auto* b = new TMOFlatButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFixedSize(90, 28);
        botoes->addWidget(b);
        return b;
    };
    btnInserir = botao("btnInserir", QStringLiteral("&Inserir"));
    btnEditar = botao("btnEditar", QStringLiteral("&Editar"));
    btnExcluir = botao("btnExcluir", QStringLiteral("E&xcluir"));
    btnSalvar = botao("btnSalvar", QStringLiteral("&Salvar"));
    btnCancelar = botao("btnCancelar", QStringLiteral("&Cancelar"));
    botoes->addStretch();
    raiz->addLayout(botoes);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Tipo de Dependente"), this), 0, 0);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItems(TextosTiposDependente());
    // Filling an empty combo box selects its first item; -1 undoes that, so that the type is a
    // deliberate choice and btnSalvarClick can notice a missing one.
    cbTipo->setCurrentIndex(-1);
    cbTipo->setMinimumContentsLength(40);
    // Sizes the box for 40 characters instead of its longest item, so long type descriptions do
    // not stretch the fixed-width form.
    cbTipo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    g->addWidget(cbTipo, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nome do Dependente"), this), 1, 0);
    edNome = new QLineEdit(this);
    edNome->setObjectName(QStringLiteral("edNome"));
    g->addWidget(edNome, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("CPF"), this), 2, 0);
    // 14 characters hold a punctuated CPF: 11 digits, two dots and a hyphen.
    edCpf = NovaCaixaDigitos(this, QStringLiteral("edCpf"), 14);
    g->addWidget(edCpf, 2, 1);
    dtNascimento = new QDateEdit(this);
    dtNascimento->setObjectName(QStringLiteral("dtNascimento"));
    dtNascimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtNascimento->setCalendarPopup(true);
    dtNascimento->setDate(AgoraLocal().date());
    g->addWidget(dtNascimento, 2, 2);
    chkAlimentando = new QCheckBox(QStringLiteral("Alimentando"), this);
    chkAlimentando->setObjectName(QStringLiteral("chkAlimentando"));
    g->addWidget(chkAlimentando, 2, 3);
    g->setColumnStretch(3, 1);
    raiz->addLayout(g);
    lblCabecalho = new QLabel(QStringLiteral("Dependentes"), this);
    lblCabecalho->setObjectName(QStringLiteral("lblCabecalho"));
    raiz->addWidget(lblCabecalho);
    grdDependentes = new QTableView(this);
    grdDependentes->setObjectName(QStringLiteral("grdDependentes"));
    grdDependentes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDependentes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDependentes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDependentes->verticalHeader()->hide();
    grdDependentes->horizontalHeader()->setStretchLastSection(true);
    Aparencia::MontaGridPadrao(grdDependentes, false);
    raiz->addWidget(grdDependentes, 1);

    connect(btnInserir, &QAbstractButton::clicked, this, [this] { btnInserirClick(); });
    connect(btnEditar, &QAbstractButton::clicked, this, [this] { btnEditarClick(); });
    connect(btnExcluir, &QAbstractButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { btnCancelarClick(); });
    connect(grdDependentes, &QTableView::clicked, this, [this] { SelecionarLinha(); });
    connect(grdDependentes, &QTableView::doubleClicked, this, [this] {
        SelecionarLinha();
        // FDependente is null when the selection found no record, and then there is nothing to
        // edit.
        if (FDependente)
            btnEditarClick();
    });
    new TFocoCaixa(
        edCpf, [this] { SairCpf(); },
        [this] {
            QString t = edCpf->text();
            // The punctuation goes before the limit drops to 11, because setMaxLength cuts the
            // text: "123.456.789-01" would otherwise become "123.456.789" and lose its last two
            // digits.
            edCpf->setText(t.remove(u'.').remove(u'-').remove(u'/'));
            edCpf->setMaxLength(11);
        });
    new TFocoCaixa(dtNascimento, [this] { SairData(); });

    // The form opens in browsing mode: the boxes are locked and Inserir is the one operation
    // available until a row is chosen.
    Entradas(false);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    Aparencia::AplicaLayout(this);
    // The columns exist only once the model is set, so the widths are applied after the load.
    CarregarGrade();
    const int larguras[] = {38, 61, 256, 100, 150, 99};
    for (int c = 0; c < 6; ++c)
        grdDependentes->setColumnWidth(c, larguras[c]);
}

TfrmRelacaoDependentes::~TfrmRelacaoDependentes() = default;

void TfrmRelacaoDependentes::keyPressEvent(QKeyEvent* e)
{
    // Enter moves to the next field, as Tab does, and is not passed on to the base form.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextPrevChild(true);
        return;
    }
    TfrmMOForm::keyPressEvent(e);
}

void TfrmRelacaoDependentes::CarregarGrade()
{
    // The record pointer is dropped on each reload, because the store may have changed and the
    // record may be gone.
    FDependente = nullptr;
    auto novo = FDependentes.ModeloGrade();
    // The view is switched to the new model before FModelo is replaced, since that assignment
    // releases the model the view was using.
    grdDependentes->setModel(novo.get());
    FModelo = std::move(novo);
    Cabecalho();
}

void TfrmRelacaoDependentes::Cabecalho()
{
    lblCabecalho->setText(QStringLiteral("Dependentes (%1)").arg(FDependentes.Count()));
}

void TfrmRelacaoDependentes::Entradas(bool habilitar)
{
    // Locks or unlocks the five inputs together; the buttons are left to the callers. The casts
    // give the braced list a single element type, which the loop needs.
    for (QWidget* w : {static_cast<QWidget*>(cbTipo), static_cast<QWidget*>(edNome),
                       static_cast<QWidget*>(edCpf), static_cast<QWidget*>(dtNascimento),
                       static_cast<QWidget*>(chkAlimentando)})
        w->setEnabled(habilitar);
}

// Returns the id in column 0 of the current row, or 0 when there is no row, no model or no number
// there. Callers therefore test for an id above 0.
int TfrmRelacaoDependentes::IdAtual() const
{
    const QModelIndex i = grdDependentes->currentIndex();
    if (!i.isValid() || !FModelo)
        return 0;
    return FModelo->Texto(i.row(), 0).toInt();
}

void TfrmRelacaoDependentes::SelecionarLinha()
{
    const int id = IdAtual();
    if (id <= 0)
        return;
    // Choosing a row would overwrite what is being typed, so an open edit has to be given up
    // first. Answering no keeps the boxes and FDependente as they are.
    if (btnSalvar->isEnabled()) {
        if (!PerguntarSimNao(QStringLiteral("Você está em modo de edição de outro registro, "
                                            "confirma o cancelamento da edição?"),
                             ATENCAO)) {
            cbTipo->setFocus();
            return;
        }
        btnCancelarClick();
    }
    // These have to follow btnCancelarClick, which turns Editar and Excluir off.
    btnInserir->setEnabled(true);
    btnEditar->setEnabled(true);
    btnExcluir->setEnabled(true);
    FDependente = FDependentes.Ler(id);
    if (!FDependente)
        return;
    // The record keeps just the code, the first two characters of a list text, so the item is
    // looked up from it.
    cbTipo->setCurrentIndex(IndiceDoCodigo(TextosTiposDependente(), FDependente->Codigo));
    edNome->setText(FDependente->Nome);
    // The CPF box may still be limited to 11 from its last use, which would cut a punctuated
    // number; the limit is raised before the text is set.
    edCpf->setMaxLength(14);
    edCpf->setText(FDependente->Cpf);
    const QDate nascimento =
        QDate::fromString(FDependente->DataNascimento, QStringLiteral("dd/MM/yyyy"));
    if (nascimento.isValid())
        dtNascimento->setDate(nascimento);
    chkAlimentando->setChecked(FDependente->Alimentado);
}

void TfrmRelacaoDependentes::btnInserirClick()
{
    // From here btnSalvarClick adds a new record, even if FDependente still points to the row
    // chosen earlier; the boxes are emptied of that row's data.
    sOperacao = QStringLiteral("Inserir");
    btnInserir->setEnabled(false);
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    Entradas(true);
    cbTipo->setCurrentIndex(-1);
    edNome->clear();
    edCpf->clear();
    chkAlimentando->setChecked(false);
    dtNascimento->setDate(AgoraLocal().date());
    cbTipo->setFocus();
}

void TfrmRelacaoDependentes::btnEditarClick()
{
    // Works on the record that SelecionarLinha loaded; the boxes already show it, so nothing is
    // read again here.
    if (!FDependente)
        return;
    sOperacao = QStringLiteral("Alterar");
    btnInserir->setEnabled(false);
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    Entradas(true);
    cbTipo->setFocus();
}

void TfrmRelacaoDependentes::btnCancelarClick()
{
    // Only a new entry is wiped. The store needs no undoing in either case, since nothing reaches
    // it before btnSalvarClick.
    if (sOperacao == u"Inserir") {
        edCpf->clear();
        edNome->clear();
        cbTipo->setCurrentIndex(-1);
        dtNascimento->setDate(AgoraLocal().date());
    }
    sOperacao.clear();
    Entradas(false);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
    // Both stay off until a row is clicked, which reads the record afresh from the store.
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    btnInserir->setEnabled(true);
}

void TfrmRelacaoDependentes::btnSalvarClick()
{
    // A type is required unless Alimentando is ticked; in that case the code may be saved empty.
    if (cbTipo->currentText().trimmed().isEmpty() && !chkAlimentando->isChecked()) {
        MostrarInformacao(QStringLiteral("É necessário selecionar o tipo de dependente."),
                          ATENCAO);
        cbTipo->setFocus();
        return;
    }
    if (edNome->text().trimmed().isEmpty()) {
        MostrarInformacao(QStringLiteral("É necessário informar o nome do dependente."), ATENCAO);
        edNome->setFocus();
        return;
    }
    // The code is the first two characters of the list text, so an item starting with "21" is
    // saved as "21".
    const QString codigo = cbTipo->currentIndex() < 0 ? QString() : cbTipo->currentText().left(2);
    const QString nascimento = dtNascimento->date().toString(QStringLiteral("dd/MM/yyyy"));
    // A change is written straight through the record pointer, with no separate call to the store.
    // It has to happen before CarregarGrade, which sets that pointer to null.
    if (sOperacao == u"Alterar" && FDependente) {
        FDependente->Codigo = codigo;
        FDependente->Cpf = edCpf->text();
        FDependente->Nome = edNome->text();
        FDependente->DataNascimento = nascimento;
        FDependente->Alimentado = chkAlimentando->isChecked();
    } else if (sOperacao == u"Inserir") {
        FDependentes.AddDependente(codigo, edCpf->text(), edNome->text(), nascimento, QString(),
                                   chkAlimentando->isChecked());
    }
    sOperacao.clear();
    Entradas(false);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    btnInserir->setEnabled(true);
    // Rebuilds the rows and the count in the caption. Editar and Excluir were turned off above
    // because no record is loaded afterwards.
    CarregarGrade();
}

void TfrmRelacaoDependentes::btnExcluirClick()
{
    // Without the payments there is no way to tell whether a dependant is in use, so the deletion
    // is refused instead of risking payments that refer to a missing record.
    if (!FRelacaoPagamentos) {
        MostrarInformacao(QStringLiteral("Não foi passada a relação de pagamentos para verificar "
                                         "se o dependente possui pagamentos relacionados. A "
                                         "exclusão não será permitida de nenhum dependente."),
                          ATENCAO);
        return;
    }
    // The id comes from the grid's current row, not from FDependente. With no row it is 0, and
    // neither the payments test nor the question is reached.
    const int id = IdAtual();
    if (id > 0 && FRelacaoPagamentos->DependentePossuiPagamentos(id)) {
        MostrarInformacao(QStringLiteral("Este dependente não pode ser excluído, pois possui "
                                         "pagamentos relacionados. Para excluí-lo, você precisa "
                                         "excluir os pagamentos relacionados."),
                          ATENCAO);
        return;
    }
    if (id > 0
        && PerguntarSimNao(QStringLiteral("Confirma a exclusão deste dependente?"), ATENCAO)) {
        FDependentes.Excluir(id);
        // The reload also clears FDependente, which may refer to the record just removed.
        CarregarGrade();
        if (FDependentes.Count() == 0) {
            // With no dependants left there is nothing to edit or delete. Otherwise the buttons
            // stay on, and btnEditarClick does nothing until a row is loaded.
            btnExcluir->setEnabled(false);
            btnEditar->setEnabled(false);
        } else {
            grdDependentes->setFocus();
        }
    }
    Cabecalho();
}

void TfrmRelacaoDependentes::SairCpf()
{
    const QString texto = edCpf->text().trimmed();
    // An empty CPF is accepted, so the field can be left blank.
    if (texto.isEmpty())
        return;
    // The text is expected without punctuation, as the box's other focus handler leaves it, so a
    // complete number has 11 characters.
    if (texto.size() != 11) {
        MostrarInformacao(
            QStringLiteral("Número de CPF incorreto. Favor informar um número válido de CPF."),
            ATENCAO);
        // The rejected text is removed before the focus returns, so the user starts from an empty
        // box and can also leave it that way.
        edCpf->clear();
        DevolverFoco(edCpf);
        return;
    }
    // The limit goes back to 14 first; under 11, the formatted "123.456.789-01" would be cut to
    // "123.456.789".
    edCpf->setMaxLength(14);
    edCpf->setText(FormatarCpf(texto));
}

void TfrmRelacaoDependentes::SairData()
{
    // Today is accepted, which lets the default date set for a new record pass. A later date stays
    // in the box, and the focus goes back to it for correction.
    if (dtNascimento->date() > AgoraLocal().date()) {
        MostrarAviso(
            QStringLiteral("A data de nascimento deve ser menor ou igual à data de hoje."),
            ATENCAO);
        DevolverFoco(dtNascimento);
    }
}
