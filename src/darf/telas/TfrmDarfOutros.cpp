// The other DARFs screen.

#include "TfrmDarfOutros.h"

#include "../TConteudoDarf.h"
#include "../TDarfOutros.h"
#include "../TEmissorDarf.h"
#include "../TImpressaoDarf.h"
#include "../TModeloDarfsOutros.h"

#include <common/ModeloAno.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TExercicio.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>

#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Shows one taxpayer's other DARFs in a grid over a slip form, and keeps the form, the store and
// the buttons in step. A grid click or a change in the model reaches CarregarLinha, which makes
// that row the store's current record and copies it to the boxes. Incluir and Editar unlock the
// boxes, and Salvar writes them into that same current record, so whatever moves the current
// record also decides what the next save writes. Printing works on the checked rows and not on the
// boxes, and rereads each one from the store.
const QString FORMATO_DATA = QStringLiteral("dd/MM/yyyy");

// Both date boxes come from here, so they share the format that CarregarLinha and btnSalvarClick
// use to turn the stored text into dates and back.
QDateEdit* Data(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(QDate::currentDate(), pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(FORMATO_DATA);
    d->setCalendarPopup(true);
    return d;
}

}   // namespace

// Builds the widgets first, then the connections, then fills and enables. The order matters:
// Recarregar uses the model, the title label and the grid, and the enabling at the end depends on
// the number of rows it loaded.
TfrmDarfOutros::TfrmDarfOutros(const TExercicio& exercicio, const QString& cpf, QWidget* pai)
    : TfrmMOForm(pai), FExercicio(exercicio), FCPF(cpf),
      FDarfOutros(std::make_unique<TDarfOutros>(exercicio.Pasta()
                                                + QStringLiteral("/Dados/DarfsDiversos.xml")))
{
    setObjectName(QStringLiteral("frmDarfOutros"));
    setWindowTitle(QStringLiteral("Outros DARFs"));
    resize(900, 640);

    // Tool bar.
    auto* barra = new QHBoxLayout;
    // The lambda captures local variables by reference and is called only while the constructor
    // runs. Each button is owned by the form, and the bar only places it.
    const auto botao = [&](const QString& texto, const char* nome) {
        auto* b = new TMOFlatButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFixedSize(90, 30);
        barra->addWidget(b);
        return b;
    };
    btnIncluir = botao(QStringLiteral("Incluir"), "btnIncluir");
    btnEditar = botao(QStringLiteral("Editar"), "btnEditar");
    btnExcluir = botao(QStringLiteral("Excluir"), "btnExcluir");
    btnImprimir = botao(QStringLiteral("Imprimir"), "btnImprimir");
    btnSalvar = botao(QStringLiteral("Salvar"), "btnSalvar");
    btnCancelar = botao(QStringLiteral("Cancelar"), "btnCancelar");
    barra->addStretch(1);

    // The DARF form with its numbered boxes.
    auto* formulario = new QGroupBox(
        QStringLiteral("MINISTÉRIO DA FAZENDA - SECRETARIA DA RECEITA FEDERAL - Documento de "
                       "Arrecadação de Receitas Federais - DARF"),
        this);
    auto* grade = new QGridLayout(formulario);
    lblNOME = new QLabel(formulario);
    lblNOME->setObjectName(QStringLiteral("lblNOME"));
    lblTELEFONE = new QLabel(formulario);
    lblTELEFONE->setObjectName(QStringLiteral("lblTELEFONE"));
    lblCPF = new QLabel(FCPF, formulario);
    lblCPF->setObjectName(QStringLiteral("lblCPF"));
    txtObservacoes = new QLineEdit(formulario);
    txtObservacoes->setObjectName(QStringLiteral("txtObservacoes"));
    txtObservacoes->setMaxLength(40);
    txtPeriodo = Data(formulario, "txtPeriodo");
    txtReceita = new QLineEdit(formulario);
    txtReceita->setObjectName(QStringLiteral("txtReceita"));
    txtReceita->setMaxLength(4);
    txtReceita->setAlignment(Qt::AlignCenter);
    // The pattern also matches an empty text, so the box can be cleared. The validator is a child
    // of the box and goes away with it.
    txtReceita->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), txtReceita));
    txtReferencia = new QLineEdit(formulario);
    txtReferencia->setObjectName(QStringLiteral("txtReferencia"));
    txtReferencia->setMaxLength(17);
    txtReferencia->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d*")), txtReferencia));
    txtVencimento = Data(formulario, "txtVencimento");
    // The money boxes share this setup. They hold text with a comma for the cents; the validator
    // limits the characters only, and the sum is left to Totalizar.
    const auto valor = [&](const char* nome, int tamanho) {
        auto* e = new QLineEdit(QStringLiteral("0,00"), formulario);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), e));
        // Without this filter the form would not see the focus and key events of the amount boxes,
        // and the total would be recomputed only on saving.
        e->installEventFilter(this);
        return e;
    };
    txtPrincipal = valor("txtPrincipal", 12);
    txtMulta = valor("txtMulta", 12);
    txtJuros = valor("txtJuros", 12);
    // The total takes one character more than its parts: three amounts of 9.999.999,99 (12
    // characters) add up to 29.999.999,97 (13 characters).
    txtTotal = valor("txtTotal", 13);
    txtTotal->setReadOnly(true);
    // Wraps one control, or two stacked ones, in a titled box at a cell of the form's grid. Only
    // the name box passes a second control, the telephone.
    const auto caixa = [&](int linha, int coluna, const QString& titulo, QWidget* controle,
                           QWidget* segundo = nullptr) {
        auto* g = new QGroupBox(titulo, formulario);
        auto* l = new QVBoxLayout(g);
        l->setContentsMargins(4, 2, 4, 2);
        l->addWidget(controle);
        if (segundo)
            l->addWidget(segundo);
        grade->addWidget(g, linha, coluna);
    };
    caixa(0, 0, QStringLiteral("01 NOME / TELEFONE"), lblNOME, lblTELEFONE);
    caixa(1, 0, QStringLiteral("OBSERVAÇÕES"), txtObservacoes);
    caixa(2, 0, QStringLiteral("02 PERÍODO DE APURAÇÃO"), txtPeriodo);
    caixa(3, 0, QStringLiteral("03 NÚMERO DO CPF OU CNPJ"), lblCPF);
    caixa(4, 0, QStringLiteral("04 CÓDIGO DA RECEITA"), txtReceita);
    caixa(0, 1, QStringLiteral("05 NÚMERO DE REFERÊNCIA"), txtReferencia);
    caixa(1, 1, QStringLiteral("06 DATA DE VENCIMENTO"), txtVencimento);
    caixa(2, 1, QStringLiteral("07 VALOR DO PRINCIPAL"), txtPrincipal);
    caixa(3, 1, QStringLiteral("08 VALOR DA MULTA"), txtMulta);
    caixa(4, 1, QStringLiteral("09 VALOR DOS JUROS E/OU ENCARGOS DL-1.025/69"), txtJuros);
    caixa(5, 1, QStringLiteral("10 VALOR TOTAL"), txtTotal);

    // Print options.
    auto* impressao = new QHBoxLayout;
    impressao->addWidget(new QLabel(QStringLiteral("Opção de Impressão"), this));
    rbLaser = new QRadioButton(QStringLiteral("Laser"), this);
    rbLaser->setObjectName(QStringLiteral("rbLaser"));
    rbLaser->setChecked(true);
    rbJatoTinta = new QRadioButton(QStringLiteral("Jato de tinta"), this);
    rbJatoTinta->setObjectName(QStringLiteral("rbJatoTinta"));
    rbFormulario = new QRadioButton(QStringLiteral("Formulário contínuo"), this);
    rbFormulario->setObjectName(QStringLiteral("rbFormulario"));
    impressao->addWidget(rbLaser);
    impressao->addWidget(rbJatoTinta);
    impressao->addWidget(rbFormulario);
    impressao->addSpacing(20);
    impressao->addWidget(new QLabel(QStringLiteral("Número de cópias"), this));
    edCopias = new QSpinBox(this);
    edCopias->setObjectName(QStringLiteral("edCopias"));
    // Zero can be chosen here; edCopiasChange warns about it and btnImprimirClick refuses to print
    // with it.
    edCopias->setRange(0, 5);
    edCopias->setValue(1);
    impressao->addWidget(edCopias);
    impressao->addStretch(1);

    // The taxpayer's DARFs.
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    FModelo = new TModeloDarfsOutros(this);
    grdDarf = new QTreeView(this);
    grdDarf->setObjectName(QStringLiteral("grdDarf"));
    grdDarf->setModel(FModelo);
    grdDarf->setRootIsDecorated(false);
    grdDarf->setUniformRowHeights(true);
    grdDarf->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDarf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The id column is only hidden: the code reads a row's id from the model, through
    // Darf(row).FId, and never from the view.
    grdDarf->setColumnHidden(TModeloDarfsOutros::Id, true);
    // The model's size hints give the widths only: the titles' row keeps a height of its own.
    grdDarf->header()->setFixedHeight(grdDarf->fontMetrics().height() + 8);
    // The loop stops at Id, so just the columns placed before the hidden one get a width from the
    // model.
    for (int c = 0; c < TModeloDarfsOutros::Id; ++c)
        grdDarf->setColumnWidth(c, TModeloDarfsOutros::Largura(c));

    auto* geral = new QVBoxLayout(this);
    geral->addLayout(barra);
    geral->addWidget(formulario);
    geral->addLayout(impressao);
    geral->addWidget(lblTitulo);
    // The stretch factor gives the grid the spare height when the window grows; the form above
    // keeps its own size.
    geral->addWidget(grdDarf, 1);

    connect(btnIncluir, &QAbstractButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnEditar, &QAbstractButton::clicked, this, [this] { btnEditarClick(); });
    connect(btnExcluir, &QAbstractButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnImprimir, &QAbstractButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { btnCancelarClick(); });
    connect(grdDarf, &QTreeView::clicked, this,
            [this](const QModelIndex& i) { CarregarLinha(i.row()); });
    // A change in the model's data also loads its row, which ends in HabilitarImpressao, so the
    // print controls follow the checked rows without a separate signal.
    connect(FModelo, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& i) { CarregarLinha(i.row()); });
    // Connected after the initial value of 1 was set, so building the form does not call the
    // handler.
    connect(edCopias, &QSpinBox::valueChanged, this, [this](int v) { edCopiasChange(v); });

    // Showing.
    TContribuinte contribuinte(exercicio);
    // When the taxpayer cannot be read, the name and telephone labels stay empty and the screen
    // still opens; the CPF label was already filled from the argument.
    if (contribuinte.LerContribuinte(FCPF)) {
        lblNOME->setText(contribuinte.FNome);
        lblTELEFONE->setText(contribuinte.FTelefone);
    }
    // Has to come before the print button is set, because that line asks the model for its row
    // count.
    Recarregar();
    btnIncluir->setEnabled(true);
    for (TMOFlatButton* b : {btnEditar, btnExcluir, btnSalvar, btnCancelar})
        b->setEnabled(false);
    btnImprimir->setEnabled(FModelo->rowCount() > 0);
    // The print options stay off until a row is loaded and HabilitarImpressao finds a checked
    // DARF.
    for (QWidget* w :
         std::initializer_list<QWidget*>{rbLaser, rbJatoTinta, rbFormulario, edCopias})
        w->setEnabled(false);
    HabilitarCampos(false);
    btnIncluir->setFocus();
}

// Defined here and not in the header because the unique_ptr needs the complete TDarfOutros to
// delete it, and the header only declares that class by name.
TfrmDarfOutros::~TfrmDarfOutros() = default;

// Receives the events of the four amount boxes before they do. Returning true swallows the event;
// everything else goes on to the base class.
bool TfrmDarfOutros::eventFilter(QObject* objeto, QEvent* e)
{
    // Leaving the principal, fine or interest, and entering the total, sum them.
    if ((e->type() == QEvent::FocusOut
         && (objeto == txtPrincipal || objeto == txtMulta || objeto == txtJuros))
        || (e->type() == QEvent::FocusIn && objeto == txtTotal))
        Totalizar();
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The total is computed, so keys that carry text are swallowed there. Keys without text,
        // such as the arrows, still pass.
        if (objeto == txtTotal && !k->text().isEmpty())
            return true;
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && (objeto == txtPrincipal || objeto == txtMulta || objeto == txtJuros)) {
            // Enter acts as Tab between the amounts. Moving the focus sends a FocusOut through
            // this same filter, which sums the boxes, so no call to Totalizar is needed here.
            focusNextChild();
            return true;
        }
    }
    return TfrmMOForm::eventFilter(objeto, e);
}

void TfrmDarfOutros::HabilitarCampos(bool habilitar)
{
    // Locks or unlocks the boxes of the slip as a group. The name, telephone and CPF are labels
    // and are never typed in.
    for (QWidget* w : std::initializer_list<QWidget*>{txtPeriodo, txtReceita, txtReferencia,
                                                      txtVencimento, txtPrincipal, txtMulta,
                                                      txtJuros, txtTotal, txtObservacoes})
        w->setEnabled(habilitar);
}

void TfrmDarfOutros::Recarregar()
{
    // Carregar fills the model from the store for this CPF and returns the count shown in the
    // title, for example " DARFs ( 3 )".
    const int n = FModelo->Carregar(*FDarfOutros, FCPF);
    lblTitulo->setText(QStringLiteral(" DARFs ( %1 )").arg(n));
    // Sorting again after each load keeps the order by revenue code, so row 0, which the callers
    // load next, is the first in that order.
    grdDarf->sortByColumn(TModeloDarfsOutros::Receita, Qt::AscendingOrder);
}

void TfrmDarfOutros::Totalizar()
{
    // A temporary record lends its SomaTotal to the screen, so the store's current record is not
    // touched until the user saves.
    TDarfOutro soma;
    soma.FPrincipal = txtPrincipal->text();
    soma.FMulta = txtMulta->text();
    soma.FJuros = txtJuros->text();
    const Resultado<QString> total = soma.SomaTotal();
    // When the amounts cannot be summed, the total box keeps its previous text and no message is
    // shown.
    if (total)
        txtTotal->setText(total.Valor());
}

void TfrmDarfOutros::LimparCampos()
{
    // Dates go back to today, since a date box has no empty state here; the text boxes become
    // empty, the amounts included, and not "0,00".
    txtPeriodo->setDate(QDate::currentDate());
    txtVencimento->setDate(QDate::currentDate());
    for (QLineEdit* e :
         {txtReceita, txtReferencia, txtPrincipal, txtMulta, txtJuros, txtTotal, txtObservacoes})
        e->clear();
}

void TfrmDarfOutros::HabilitarImpressao()
{
    // Printing needs at least one checked row. The options and the print button are switched
    // together, so the choices are available only when there is something to print.
    const bool algum = !FModelo->IdsMarcados().isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{btnImprimir, rbLaser, rbJatoTinta,
                                                      rbFormulario, edCopias})
        w->setEnabled(algum);
}

void TfrmDarfOutros::CarregarLinha(int linha)
{
    // Callers pass row 0 without checking for an empty list, and this test turns that into a call
    // that does nothing. The buttons then keep the state they had.
    if (linha < 0 || linha >= FModelo->rowCount())
        return;
    // Both are switched off first and come back only after a successful read, so a row that cannot
    // be loaded cannot be edited or deleted.
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    const int id = FModelo->Darf(linha).FId.toInt();
    // An empty or non-numeric id becomes 0 and the store is not asked. A successful Ler moves the
    // store's current record, which Atual then returns and which a later save writes to.
    if (id != 0 && FDarfOutros->Ler(id)) {
        const TDarfOutro& d = FDarfOutros->Atual();
        txtPeriodo->setDate(QDate::fromString(d.FPeriodo, FORMATO_DATA));
        txtVencimento->setDate(QDate::fromString(d.FVencimento, FORMATO_DATA));
        txtReceita->setText(d.FReceita);
        txtReferencia->setText(d.FReferencia);
        txtPrincipal->setText(d.FPrincipal);
        txtMulta->setText(d.FMulta);
        txtJuros->setText(d.FJuros);
        txtTotal->setText(d.FTotal);
        txtObservacoes->setText(d.FObservacao);
        btnEditar->setEnabled(true);
        btnExcluir->setEnabled(true);
    }
    // Runs even when the record was not read, because the check marks belong to the model and may
    // have changed anyway.
    HabilitarImpressao();
}

void TfrmDarfOutros::btnIncluirClick()
{
    // While a slip is being typed only Salvar and Cancelar stay on, so no second operation starts
    // from the buttons.
    for (TMOFlatButton* b : {btnIncluir, btnEditar, btnExcluir, btnImprimir})
        b->setEnabled(false);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    HabilitarCampos(true);
    // Resets the store's current record. btnSalvarClick tells a new slip from an existing one by
    // an empty FId, so a leftover id would turn the inclusion into a change of the last DARF read.
    FDarfOutros->LimparInformacoes();
}

// Same button state as an inclusion, but the store's current record is kept: its id makes
// btnSalvarClick change that record instead of adding one.
void TfrmDarfOutros::btnEditarClick()
{
    for (TMOFlatButton* b : {btnIncluir, btnEditar, btnExcluir, btnImprimir})
        b->setEnabled(false);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    HabilitarCampos(true);
}

// Returns to the browsing state. It neither reloads the boxes nor touches the store, and
// btnSalvarClick and btnExcluirClick also use it to finish.
void TfrmDarfOutros::btnCancelarClick()
{
    btnIncluir->setEnabled(true);
    for (TMOFlatButton* b : {btnEditar, btnExcluir, btnSalvar, btnCancelar})
        b->setEnabled(false);
    HabilitarCampos(false);
}

void TfrmDarfOutros::btnSalvarClick()
{
    // Sums once more, since a click on Salvar may come without a new focus change on the amounts;
    // the total copied below then matches what is typed.
    Totalizar();
    // This is a reference into the store, so the assignments below already change its current
    // record before Alterar or Incluir is called.
    TDarfOutro& d = FDarfOutros->Atual();
    d.FCpf = lblCPF->text();
    d.FPeriodo = txtPeriodo->date().toString(FORMATO_DATA);
    d.FVencimento = txtVencimento->date().toString(FORMATO_DATA);
    d.FReceita = txtReceita->text();
    d.FReferencia = txtReferencia->text();
    d.FPrincipal = txtPrincipal->text();
    d.FMulta = txtMulta->text();
    d.FJuros = txtJuros->text();
    d.FTotal = txtTotal->text();
    d.FObservacao = txtObservacoes->text();
    QString erro;
    // A filled id means the record came from the store and is changed in place; an empty one means
    // it follows btnIncluirClick and is added.
    if (!d.FId.isEmpty()) {
        const ResultadoSimples r = FDarfOutros->Alterar(d.FId.toInt());
        if (!r)
            erro = r.Erro();
    } else {
        const Resultado<QString> r = FDarfOutros->Incluir();
        if (!r)
            erro = r.Erro();
    }
    if (!erro.isEmpty()) {
        MostrarAviso(erro);
        // On failure the boxes stay unlocked with what was typed, so the user can correct it and
        // save again.
        return;
    }
    // The amounts just saved stay on the screen (loading row 1 would show another DARF's).
    const QStringList valores{d.FPrincipal, d.FMulta, d.FJuros, d.FTotal};
    // From here on the store may move to another record, so the four amounts were copied above;
    // reading them through the reference after this could give another slip's values.
    Recarregar();
    grdDarf->setFocus();
    // Loads the first row for its effect on the store and the print controls. The two calls after
    // it switch Editar and Excluir off again and clear the boxes it filled.
    CarregarLinha(0);
    btnCancelarClick();
    LimparCampos();
    txtPrincipal->setText(valores.at(0));
    txtMulta->setText(valores.at(1));
    txtJuros->setText(valores.at(2));
    txtTotal->setText(valores.at(3));
}

void TfrmDarfOutros::btnExcluirClick()
{
    const QModelIndex atual = grdDarf->currentIndex();
    // The row comes from the grid's current index and not from the boxes. With no current row the
    // id is 0 and nothing is asked or deleted.
    const int id = atual.isValid() ? FModelo->Darf(atual.row()).FId.toInt() : 0;
    if (id == 0)
        return;
    if (!PerguntarSimNao(QStringLiteral("Você confirma a exclusão deste DARF?")))
        return;
    if (!FDarfOutros->Excluir(id))
        MostrarAviso(QStringLiteral("Não foi possível excluir o DARF: o arquivo ")
                     + QDir::toNativeSeparators(FDarfOutros->Arquivo())
                     + QStringLiteral(" não pôde ser gravado."));
    // The list is read again whether or not the deletion was written, and the screen then returns
    // to the browsing state with empty boxes.
    Recarregar();
    CarregarLinha(0);
    LimparCampos();
    btnCancelarClick();
}

void TfrmDarfOutros::edCopiasChange(int valor)
{
    // Runs on each change of the copies box and is also called by btnImprimirClick. It only warns
    // and brings the focus back; the value is left as it is.
    if (valor < 1) {
        MostrarInformacao(QStringLiteral("Número de cópias não pode ser inferior a 1."));
        edCopias->setFocus();
    }
}

void TfrmDarfOutros::btnImprimirClick()
{
    if (edCopias->value() < 1) {
        edCopiasChange(edCopias->value());
        return;
    }
    // Laser is the fallback: when neither of the other two options is checked the layout is
    // FolhaSolta.
    const ELayoutDarf layout = rbFormulario->isChecked()  ? ELayoutDarf::Continuo
                               : rbJatoTinta->isChecked() ? ELayoutDarf::HP
                                                          : ELayoutDarf::FolhaSolta;
    // The job name takes the due date from the box on the screen, even when several checked slips
    // are printed in one job.
    const QString trabalho = QStringLiteral("Darf CPF ") + lblCPF->text()
                             + QStringLiteral(" Venc ")
                             + txtVencimento->date().toString(QStringLiteral("dd-MM-yyyy"));
    QList<int> ids;
    QList<TConteudoDarf> conteudos;
    for (int id : FModelo->IdsMarcados()) {
        // A checked row whose record can no longer be read is left out of the printing. The
        // content is built right away because the next Ler replaces the current record.
        if (!FDarfOutros->Ler(id))
            continue;
        ids << id;
        conteudos << TConteudoDarf::DeOutro(FDarfOutros->Atual(), lblNOME->text(),
                                            lblTELEFONE->text());
    }
    if (conteudos.isEmpty())
        return;
    // The result has three outcomes: a failure with its message, true when the slips were printed,
    // and false when there was no printer and a PDF is made instead.
    const Resultado<bool> impresso =
        TImpressaoDarf::Imprimir(conteudos, layout, edCopias->value(), trabalho);
    if (!impresso) {
        MostrarAviso(QStringLiteral("Não foi possível imprimir os DARFs: ") + impresso.Erro());
        return;
    }
    // Reported before the two outcomes part, so slips that end up as a PDF count as well.
    NotificarEvento(QStringLiteral("OutrosDarfs"));
    if (!impresso.Valor()) {
        // No printer on this computer: the slips as a PDF of the drawn form, opened.
        const Resultado<QString> pasta = FExercicio.PastaPDFs(lblCPF->text());
        if (!pasta) {
            MostrarAviso(pasta.Erro());
            return;
        }
        QDir().mkpath(pasta.Valor());
        // The name depends only on the CPF, so each PDF of the same taxpayer goes to the same
        // path.
        const QString arquivo =
            QDir(pasta.Valor())
                .filePath(QStringLiteral("DARFOUTROS") + lblCPF->text() + QStringLiteral(".PDF"));
        // Continuous form has no PDF version here and is drawn as FolhaSolta; the other layouts
        // pass unchanged.
        const ResultadoSimples gravado = TEmissorDarf::GravarPdf(
            arquivo, conteudos, layout == ELayoutDarf::Continuo ? ELayoutDarf::FolhaSolta : layout,
            edCopias->value());
        if (!gravado) {
            MostrarAviso(gravado.Erro());
            return;
        }
        Dialogos().AbrirArquivo(arquivo);
        // Leaves before the loop below, so slips that only became a PDF are not marked as printed.
        return;
    }
    // Marking happens only after the whole job went to the printer. Each record is read again to
    // make it current, since Alterar is called right after the field is set on Atual.
    for (int id : std::as_const(ids)) {
        if (!FDarfOutros->Ler(id))
            continue;
        FDarfOutros->Atual().FImpresso = QStringLiteral("Sim");
        const ResultadoSimples r = FDarfOutros->Alterar(id);
        if (!r) {
            MostrarAviso(QStringLiteral("Não foi possível marcar o DARF como impresso: ")
                         + r.Erro());
            // Stops at the first record that cannot be written: those before it stay marked, and
            // the closing message is not shown.
            return;
        }
    }
    MostrarInformacao(QStringLiteral("Fim da Impressão dos DARFs."));
}
