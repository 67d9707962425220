// The property list of a simulation.

#include "TfrmRelacaoImovel.h"

#include "CaixasTela.h"
#include "TfrmSimulacaoGCapDoacaoImovel.h"
#include "TfrmSimulacaoGanhoCapital.h"

#include <simulation/TModeloGrade.h>
#include <simulation/documento/TSimulacaoAnaliseCaixa.h>
#include <simulation/editor/TCaixasSimulacao.h>
#include <simulation/imoveis/TListaImoveis.h>

#include <common/Conversoes.h>
#include <common/ModeloAno.h>
#include <controls/Ganchos.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace simulacao;

namespace {

// Keeps the list of properties with an entry form above it, and starts the sale and donation
// simulations for the selected one. A click on a row fills the form and sets the buttons and menu
// from the row's cells; insert and edit then open the form, and save or cancel closes it. An
// enabled btnSalvar marks an edit under way, and sOperacao tells an insertion from a change. The
// grid shows the model through a sorting proxy, so a row number is not a register position and
// PosicaoAtual goes by ID. Reloading the grid drops the selection, so methods take the position
// first.
const QString ATENCAO = QStringLiteral("Atenção");
// Column positions in the model from TListaImoveis::ModeloGrade. The cells are read through the
// proxy, which sorts rows but keeps the columns in place.
constexpr int COL_ITEM = 0;
constexpr int COL_ORIGEM = 5;
constexpr int COL_SIMULADO = 6;
constexpr int COL_APLICADO = 7;
// Indexes into FOpcoes->actions(). The values must follow the order of the addAction calls in the
// constructor, or grdClick would enable the wrong entries.
enum EOpcao
{
    OP_GANHO,
    OP_DOACAO,
    OP_APLICAR,
    OP_DESFAZER
};

// Keeps just the digits, so "12/03/2015" gives "12032015". An empty masked date still holds its
// slashes and gives an empty text here, which a plain isEmpty() on the field would miss.
QString Digitos(const QString& texto)
{
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

}   // namespace

TfrmRelacaoImovel::TfrmRelacaoImovel(TListaImoveis& imoveis, TSimulacaoAnaliseCaixa& simulacao,
                                     QWidget* parent)
    : TfrmMOForm(parent), FImoveis(imoveis), FSimulacaoAnaliseCaixa(simulacao)
{
    setObjectName(QStringLiteral("frmRelacaoImovel"));
    SetTitulo(QStringLiteral("Relação de Imóveis"));
    setFixedSize(1023, 583);
    auto* raiz = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    const auto botao = [&](const char* nome, const QString& legenda) {
        auto* b = new TMOFlatButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFixedSize(100, 34);
        botoes->addWidget(b);
        return b;
    };
    btnInserir = botao("btnInserir", QStringLiteral("&Inserir"));
    btnEditar = botao("btnEditar", QStringLiteral("&Editar"));
    btnExcluir = botao("btnExcluir", QStringLiteral("E&xcluir"));
    btnExcluir->hide();
    btnSalvar = botao("btnSalvar", QStringLiteral("&Salvar"));
    btnCancelar = botao("btnCancelar", QStringLiteral("&Cancelar"));
    btnMaisOpcoes = new QToolButton(this);
    btnMaisOpcoes->setObjectName(QStringLiteral("btnMaisOpcoes"));
    btnMaisOpcoes->setText(QStringLiteral("Mais Opções"));
    btnMaisOpcoes->setPopupMode(QToolButton::InstantPopup);
    btnMaisOpcoes->setFixedHeight(34);
    // The order of these entries is the order of EOpcao; a new entry needs its value at the same
    // place there.
    FOpcoes = new QMenu(btnMaisOpcoes);
    FOpcoes->addAction(QStringLiteral("Simular Ganho de Capital"), this,
                       [this] { SimularGanhoCapital(); });
    FOpcoes->addAction(QStringLiteral("Simular Doação de Imóvel"), this,
                       [this] { SimularDoacao(); });
    FOpcoes->addAction(QStringLiteral("Aplicar ao Caixa"), this, [this] { AplicarAoCaixa(); });
    FOpcoes->addAction(QStringLiteral("Desfazer Aplicação"), this,
                       [this] { DesfazerAplicacao(); });
    btnMaisOpcoes->setMenu(FOpcoes);
    botoes->addWidget(btnMaisOpcoes);
    botoes->addStretch();
    raiz->addLayout(botoes);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Identificação do Imóvel")), 0, 0);
    edIdentificacao = new QLineEdit(this);
    edIdentificacao->setObjectName(QStringLiteral("edIdentificacao"));
    edIdentificacao->setMaxLength(60);
    g->addWidget(edIdentificacao, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo do Imóvel")), 0, 2);
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    // The first two characters of each text are the code that is stored and compared: "11 -
    // Apartamento" is saved as "11". A new entry must keep that form.
    cmbTipo->addItems({QStringLiteral("01 - Prédio residencial"),
                       QStringLiteral("02 - Prédio comercial"), QStringLiteral("03 - Galpão"),
                       QStringLiteral("11 - Apartamento"), QStringLiteral("12 - Casa"),
                       QStringLiteral("13 - Terreno"), QStringLiteral("14 - Terra nua"),
                       QStringLiteral("15 - Sala ou conjunto"), QStringLiteral("16 - Construção"),
                       QStringLiteral("17 - Benfeitorias"), QStringLiteral("18 - Loja"),
                       QStringLiteral("19 - Outros bens imóveis")});
    // No type is preselected, and btnSalvarClick refuses -1, so the user has to choose one.
    cmbTipo->setCurrentIndex(-1);
    g->addWidget(cmbTipo, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Descrição do Imóvel")), 1, 0);
    edDescricao = new QPlainTextEdit(this);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setFixedHeight(60);
    g->addWidget(edDescricao, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data da Aquisição do Imóvel")), 2, 0);
    edDataAquisicao = new QLineEdit(this);
    edDataAquisicao->setObjectName(QStringLiteral("edDataAquisicao"));
    edDataAquisicao->setInputMask(QStringLiteral("99/99/9999;_"));
    g->addWidget(edDataAquisicao, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor da Aquisição")), 2, 2);
    edValorAquisicao = NovaCaixaDinheiro(this, QStringLiteral("edValorAquisicao"));
    g->addWidget(edValorAquisicao, 2, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    raiz->addLayout(g);
    lblRelacao = new QLabel(this);
    lblRelacao->setObjectName(QStringLiteral("lblRelacao"));
    QFont f = lblRelacao->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    lblRelacao->setFont(f);
    raiz->addWidget(lblRelacao);
    grdRelacaoImoveis = new QTableView(this);
    grdRelacaoImoveis->setObjectName(QStringLiteral("grdRelacaoImoveis"));
    grdRelacaoImoveis->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRelacaoImoveis->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRelacaoImoveis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRelacaoImoveis->setSortingEnabled(true);
    grdRelacaoImoveis->verticalHeader()->hide();
    grdRelacaoImoveis->horizontalHeader()->setStretchLastSection(true);
    Aparencia::MontaGridPadrao(grdRelacaoImoveis, false);
    // The proxy stays in the grid for the life of the form and just its source changes in
    // CarregarGrade. It is what lets a header click sort the rows without touching the register.
    FOrdem = new QSortFilterProxyModel(this);
    grdRelacaoImoveis->setModel(FOrdem);
    raiz->addWidget(grdRelacaoImoveis, 1);

    connect(btnInserir, &QAbstractButton::clicked, this, [this] { btnInserirClick(); });
    connect(btnEditar, &QAbstractButton::clicked, this, [this] { btnEditarClick(); });
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { btnCancelarClick(); });
    connect(grdRelacaoImoveis, &QTableView::clicked, this, [this] { grdClick(); });
    connect(grdRelacaoImoveis, &QTableView::doubleClicked, this, [this] {
        // The row is selected first, which can ask about an edit under way. If the user keeps that
        // edit, btnEditar is still disabled and no second one starts.
        grdClick();
        if (btnEditar->isEnabled())
            btnEditarClick();
    });
    new TFocoCaixa(edDataAquisicao, [this] { SairData(); });

    Edicao(false);
    // Has to come after Edicao(false), which disables the description with the other fields.
    edDescricao->setEnabled(true);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(true);
    Acoes(true, false, false);
    CarregarGrade();
}

TfrmRelacaoImovel::~TfrmRelacaoImovel()
{
    // FModelo is a member and is destroyed before the child widgets and the proxy, which the
    // QObject base deletes later. Detaching the grid first keeps it from reacting to a proxy whose
    // source is going away.
    grdRelacaoImoveis->setModel(nullptr);
}

// Enter moves to the next field like Tab. The description is left out because Enter there has to
// be able to start a new line.
void TfrmRelacaoImovel::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !edDescricao->hasFocus()) {
        focusNextPrevChild(true);
        return;
    }
    TfrmMOForm::keyPressEvent(e);
}

void TfrmRelacaoImovel::CarregarGrade()
{
    auto novo = FImoveis.ModeloGrade(FSimulacaoAnaliseCaixa.FListaImoveisSimulados,
                                     FSimulacaoAnaliseCaixa.FListaDoacao);
    // The proxy is moved to the new model before FModelo releases the old one. This resets the
    // grid and clears its current row, so PosicaoAtual gives -1 until another row is chosen.
    FOrdem->setSourceModel(novo.get());
    const QList<int>& larguras = novo->Larguras();
    // The widths can be set only once the source is in place, because the columns come from it.
    for (int c = 0; c < larguras.size(); ++c)
        grdRelacaoImoveis->setColumnWidth(c, larguras.at(c));
    FModelo = std::move(novo);
    Rotulo();
}

void TfrmRelacaoImovel::Rotulo()
{
    lblRelacao->setText(QStringLiteral("Relação de Imóveis (%1)").arg(FImoveis.Count()));
}

// The register position of the selected row's item, found by its "Item" id; -1 for none.
int TfrmRelacaoImovel::PosicaoAtual() const
{
    const QModelIndex i = grdRelacaoImoveis->currentIndex();
    if (!i.isValid())
        return -1;
    // The row is a position in the sorted view, so the ID is read through the proxy and then
    // looked up in the register. If the property with ID 7 is at position 2 but sorted to row 0,
    // the result is 2.
    const int id = FOrdem->index(i.row(), COL_ITEM).data().toString().trimmed().toInt();
    for (int k = 0; k < FImoveis.Count(); ++k)
        if (FImoveis.Item(k).ID == id)
            return k;
    return -1;
}

QString TfrmRelacaoImovel::CelulaAtual(int coluna) const
{
    const QModelIndex i = grdRelacaoImoveis->currentIndex();
    return i.isValid() ? FOrdem->index(i.row(), coluna).data().toString().trimmed() : QString();
}

// Date and value become read-only instead of disabled, and SairData relies on that to skip its
// checks outside an edit.
void TfrmRelacaoImovel::Edicao(bool ligada)
{
    edIdentificacao->setEnabled(ligada);
    cmbTipo->setEnabled(ligada);
    edDescricao->setEnabled(ligada);
    edDataAquisicao->setReadOnly(!ligada);
    edValorAquisicao->setReadOnly(!ligada);
}

void TfrmRelacaoImovel::Acoes(bool inserir, bool editar, bool opcoes)
{
    btnInserir->setEnabled(inserir);
    btnEditar->setEnabled(editar);
    btnExcluir->setEnabled(editar);
    btnMaisOpcoes->setEnabled(opcoes);
    // Turning the options off also disables each menu entry. Turning them on leaves the entries as
    // they are, and grdClick then decides each one from the row.
    if (!opcoes)
        for (QAction* a : FOpcoes->actions())
            a->setEnabled(false);
}

// Brings buttons, menu and form in line with the selected row. It is also called by
// btnCancelarClick to put the stored values back into the form.
void TfrmRelacaoImovel::grdClick()
{
    const int posicao = PosicaoAtual();
    if (posicao < 0) {
        Acoes(true, false, false);
        return;
    }
    // During an edit, another row may replace the form's content only with the user's consent.
    // Refusing leaves the fields and buttons of the edit untouched.
    if (btnSalvar->isEnabled()) {
        if (!PerguntarSimNao(QStringLiteral("Você está em modo de edição de outro registro, "
                                            "confirma o cancelamento da edição?"),
                             ATENCAO)) {
            edIdentificacao->setFocus();
            return;
        }
        // The cancellation disables btnSalvar and then calls this method again for the same row.
        // That inner call does not enter this branch, so the nesting ends there.
        btnCancelarClick();
    }
    Acoes(true, true, true);
    // Acoes has just enabled the button for any row; this narrows it to properties typed in by the
    // user.
    btnExcluir->setEnabled(CelulaAtual(COL_ORIGEM) == u"Digitado");
    const QString s = CelulaAtual(COL_SIMULADO);
    const QString a = CelulaAtual(COL_APLICADO);
    // Examples: simulated "Sim" with applied "Não" allows both simulations and applying. "Sim"
    // with "Sim-Venda" allows just undoing, so an applied result must be undone before a new
    // simulation.
    const bool aplicado = s == u"Sim" && (a == u"Sim-Doação" || a == u"Sim-Venda");
    const QList<QAction*> opcoes = FOpcoes->actions();
    opcoes[OP_GANHO]->setEnabled(!aplicado);
    opcoes[OP_DOACAO]->setEnabled(!aplicado);
    opcoes[OP_APLICAR]->setEnabled(s == u"Sim" && a == u"Não");
    // An applied donation can be undone even when the simulated column does not say "Sim"; an
    // applied sale needs both.
    opcoes[OP_DESFAZER]->setEnabled(a == u"Sim-Doação" || (s == u"Sim" && a == u"Sim-Venda"));

    const TImovel& i = FImoveis.Item(posicao);
    edIdentificacao->setText(i.Discriminacao);
    edDescricao->setPlainText(i.DescricaoLonga);
    int tipo = -1;
    for (int k = 0; k < cmbTipo->count(); ++k)
        if (cmbTipo->itemText(k).left(2) == i.TipoDoImovel.left(2))
            tipo = k;
    cmbTipo->setCurrentIndex(tipo);
    // An invalid date and 30/12/1899 both count as no date and leave the field empty.
    edDataAquisicao->setText(i.DataAquisicaoImovel.isValid()
                                     && i.DataAquisicaoImovel != QDate(1899, 12, 30)
                                 ? i.DataAquisicaoImovel.toString(QStringLiteral("dd/MM/yyyy"))
                                 : QString());
    edValorAquisicao->setText(TextoMoeda(i.ValorAquisicaoImovel));
}

// The selected grid row stays selected while a new property is typed, so btnSalvarClick needs
// sOperacao to know that this is not a change to that row.
void TfrmRelacaoImovel::btnInserirClick()
{
    sOperacao = QStringLiteral("Inserir");
    Acoes(false, false, false);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    Edicao(true);
    edIdentificacao->clear();
    edDescricao->clear();
    edDataAquisicao->clear();
    edValorAquisicao->clear();
    cmbTipo->setCurrentIndex(-1);
    edIdentificacao->setFocus();
}

// Keeps the values grdClick put in the form. Without a selected property nothing starts, since the
// save would have no position to change.
void TfrmRelacaoImovel::btnEditarClick()
{
    if (PosicaoAtual() < 0)
        return;
    sOperacao = QStringLiteral("Alterar");
    Acoes(false, false, false);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    Edicao(true);
    edIdentificacao->setFocus();
}

void TfrmRelacaoImovel::btnCancelarClick()
{
    // Only an insertion empties the fields. For a change, the grdClick call at the end writes the
    // stored values back over what was typed.
    if (sOperacao == u"Inserir") {
        edIdentificacao->clear();
        edDescricao->clear();
        edDataAquisicao->clear();
        edValorAquisicao->clear();
        cmbTipo->setCurrentIndex(-1);
    }
    Edicao(false);
    Acoes(true, false, false);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
    grdRelacaoImoveis->setFocus();
    // Must come after btnSalvar is disabled: grdClick would otherwise take the edit as still under
    // way and ask about cancelling it.
    if (PosicaoAtual() >= 0)
        grdClick();
}

// Checks the fields in order and stops at the first one refused, with the focus put on it. The
// register is changed and saved only after all checks pass.
void TfrmRelacaoImovel::btnSalvarClick()
{
    const auto recusar = [](const QString& mensagem, QWidget* campo) {
        MostrarInformacao(mensagem, ATENCAO);
        campo->setFocus();
    };
    if (edIdentificacao->text().trimmed().isEmpty())
        return recusar(QStringLiteral("É necessário informar o identificador do imóvel."),
                       edIdentificacao);
    if (cmbTipo->currentIndex() < 0)
        return recusar(QStringLiteral("É necessário selecionar o tipo do imóvel."), cmbTipo);
    if (edDescricao->toPlainText().trimmed().isEmpty())
        return recusar(QStringLiteral("É necessário informar a descricao do imóvel."),
                       edDescricao);
    // Tests the digits because the mask's slashes keep the field's text from being empty.
    if (Digitos(edDataAquisicao->text()).isEmpty())
        return recusar(QStringLiteral("É necessário informar a data de aquisição do imóvel."),
                       edDataAquisicao);
    if (edValorAquisicao->text().trimmed().isEmpty())
        return recusar(QStringLiteral("É necessário informar o valor da aquisição do imóvel."),
                       edValorAquisicao);
    // The whole text must be a real date: 31/02/2020 or a date with missing digits parses as
    // invalid and is refused below.
    const QDate aquisicao =
        QDate::fromString(edDataAquisicao->text(), QStringLiteral("dd/MM/yyyy"));
    if (!aquisicao.isValid())
        return recusar(QStringLiteral("Data informada é invalida. Informe a data no formato "
                                      "dd/mm/aaaa."),
                       edDataAquisicao);
    const QString codigo = cmbTipo->currentText().left(2);
    const Valor valor = ConverteString(edValorAquisicao->text());
    const int posicao = PosicaoAtual();
    // The operation is tested before the position because a row can be selected during an
    // insertion; going by the position alone would overwrite that property.
    if (sOperacao != u"Inserir" && posicao >= 0)
        FImoveis.Alterar(posicao, codigo, edIdentificacao->text(), aquisicao, valor,
                         edDescricao->toPlainText());
    else
        FImoveis.Inserir(codigo, edIdentificacao->text(), aquisicao, valor,
                         edDescricao->toPlainText());
    const ResultadoSimples r = FImoveis.Salvar();
    if (!r) {
        // The edit stays under way.
        MostrarErro(r.Erro(), ATENCAO);
        return;
    }
    Rotulo();
    Acoes(true, false, false);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
    // Leaves the edit state only after a successful save. The description is enabled again
    // afterwards, as in the constructor, because Edicao(false) turns it off.
    Edicao(false);
    edDescricao->setEnabled(true);
    CarregarGrade();
}

// Checks the acquisition date when TFocoCaixa reports on the field, ahead of the checks in
// btnSalvarClick. An empty date passes here and is refused at saving, so the user can still leave
// the field blank and go on.
void TfrmRelacaoImovel::SairData()
{
    const QString d = Digitos(edDataAquisicao->text());
    if (!bValidar || d.isEmpty() || d == u"0" || edDataAquisicao->isReadOnly())
        return;
    const QDate aquisicao =
        QDate::fromString(edDataAquisicao->text(), QStringLiteral("dd/MM/yyyy"));
    if (!aquisicao.isValid()) {
        MostrarAviso(
            QStringLiteral("Data informada é invalida. Informe a data no formato dd/mm/aaaa."),
            ATENCAO);
        DevolverFoco(edDataAquisicao);
        return;
    }
    // The last accepted day is 31 December of the base year: with base year 2023, 31/12/2023
    // passes and 01/01/2024 sends the focus back to the field.
    const int ano = FSimulacaoAnaliseCaixa.Exercicio().AnoBase().toInt();
    if (aquisicao > QDate(ano, 12, 31)) {
        MostrarAviso(QStringLiteral("A data informada deve ser menor que 31/12/%1.").arg(ano),
                     ATENCAO);
        DevolverFoco(edDataAquisicao);
    }
}

// The position is taken before CarregarGrade, which clears the selection. The simulated list is
// updated first, then the grid, then the register is saved; a failed save is reported.
void TfrmRelacaoImovel::AplicarAoCaixa()
{
    const int posicao = PosicaoAtual();
    if (posicao >= 0
        && PerguntarSimNao(QStringLiteral("Deseja aplicar o valor desta simulação ao caixa?"),
                           ATENCAO)) {
        FImoveis.GerarRegistroNaAnaliseCaixa(posicao,
                                             FSimulacaoAnaliseCaixa.FListaImoveisSimulados);
        CarregarGrade();
        const ResultadoSimples r = FImoveis.Salvar();
        if (!r)
            MostrarErro(r.Erro(), ATENCAO);
    }
    // Runs after a refusal too. All actions, inserting included, stay off until a click on a row
    // makes grdClick set them again.
    Acoes(false, false, false);
}

void TfrmRelacaoImovel::DesfazerAplicacao()
{
    const int posicao = PosicaoAtual();
    if (posicao >= 0
        && PerguntarSimNao(
            QStringLiteral("Deseja desfazer a aplicação do valor desta simulação no caixa?"),
            ATENCAO)) {
        // Read from the grid before anything changes, since the reload below drops the current row
        // and the cell would come back empty.
        const bool doacao = CelulaAtual(COL_APLICADO) == u"Sim-Doação";
        // A copy, not a reference: the calls below change the register, and the ID and original
        // identification are still needed after them.
        const TImovel item = FImoveis.Item(posicao);
        // Called for an undone sale as well; the donation list is searched by the property's ID.
        FSimulacaoAnaliseCaixa.FListaDoacao.ApagarRegistroSimulacaoDoacaoImovel(item.ID);
        FImoveis.ApagarRegistroNaAnaliseCaixa(posicao,
                                              FSimulacaoAnaliseCaixa.FListaImoveisSimulados);
        FImoveis.ParaAlterar(posicao).DesfazerGCapImovel = doacao;
        if (doacao) {
            // After an undone donation the property is written back with the type, date and value
            // in the form, which grdClick filled for this row, and with its original
            // identification. An undone sale skips this.
            const QDate aquisicao =
                QDate::fromString(edDataAquisicao->text(), QStringLiteral("dd/MM/yyyy"));
            FImoveis.Alterar(posicao, cmbTipo->currentText().left(2), item.DiscriminacaoOrigem,
                             aquisicao, ConverteString(edValorAquisicao->text()));
        }
        CarregarGrade();
        const ResultadoSimples r = FImoveis.Salvar();
        if (!r)
            MostrarErro(r.Erro(), ATENCAO);
    }
    Acoes(false, false, false);
}

// The simulation window works on the same register and simulation objects, so the grid is rebuilt
// when it returns. With the selection gone, only inserting is offered until a row is clicked.
void TfrmRelacaoImovel::SimularGanhoCapital()
{
    const int posicao = PosicaoAtual();
    if (posicao < 0)
        return;
    // The reference is used up before the window is shown, because the window receives the
    // register itself and could change it.
    const TImovel& i = FImoveis.Item(posicao);
    TfrmSimulacaoGanhoCapital tela(FImoveis, FSimulacaoAnaliseCaixa, false, this);
    tela.DefinirImovel(posicao, i.ID, i.TipoDoImovel);
    tela.FecharAoSalvar = true;
    Dialogos().ExibirJanela(&tela);
    CarregarGrade();
    Acoes(true, false, false);
}

void TfrmRelacaoImovel::SimularDoacao()
{
    const int posicao = PosicaoAtual();
    if (posicao < 0)
        return;
    const TImovel& i = FImoveis.Item(posicao);
    TfrmSimulacaoGCapDoacaoImovel tela(FImoveis, FSimulacaoAnaliseCaixa, this);
    tela.DefinirImovel(posicao, i.ID, i.TipoDoImovel);
    // The type chosen in the form has priority over the stored one: "12 - Casa" gives "12". With
    // nothing chosen, the stored type is passed whole.
    tela.sTipoImovel =
        cmbTipo->currentIndex() >= 0 ? cmbTipo->currentText().left(2) : i.TipoDoImovel;
    Dialogos().ExibirJanela(&tela);
    CarregarGrade();
    Acoes(true, false, false);
}
