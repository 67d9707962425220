/*
 * Lists the taxpayer groups of one exercise in a grid and lets the user insert, edit and delete
 * them, each with an optional representative taxpayer. A clicked row is read from storage by its
 * code into the edit fields; Inserir or Editar unlocks them, and Salvar writes them back, updates
 * the representative's own record and reloads the grid. Two things on the screen serve as state:
 * an enabled description field means editing is under way, and an empty code field means that
 * Salvar inserts instead of updating. FCarregando keeps the representative handler quiet while
 * code changes the combo.
 */
#include "TfrmGrupo.h"

#include "../TContribuinte.h"
#include "../TGrupo.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <controls/NotificacaoEvento.h>

#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <platform/ServicoDialogos.h>

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Takes what stands before the first hyphen of a combo entry: "12345678901 - Ana" gives
// "12345678901". An entry without a hyphen comes back whole, trimmed.
QString ObterCPF(const QString& entrada)
{
    const int traco = entrada.indexOf(QLatin1Char('-'));
    return (traco < 0 ? entrada : entrada.left(traco)).trimmed();
}

// Only the first hyphen separates, so a hyphenated name survives: "12345678901 - Ana-Maria" gives
// "Ana-Maria". Without a hyphen there is no name and the result is empty.
QString ObterNome(const QString& entrada)
{
    const int traco = entrada.indexOf(QLatin1Char('-'));
    return traco < 0 ? QString() : entrada.mid(traco + 1).trimmed();
}

// The button belongs to pai, which deletes it; callers only keep the pointer.
TMOFlatButton* Botao(const QString& legenda, const QString& nome, QWidget* pai)
{
    auto* b = new TMOFlatButton(legenda, pai);
    b->setObjectName(nome);
    b->setFixedSize(100, 30);
    return b;
}

}   // namespace

TfrmGrupo::TfrmGrupo(const TExercicio& exercicio, QWidget* pai)
    : TfrmMOFormBase(pai), FExercicio(exercicio)
{
    setWindowTitle(QStringLiteral("Cadastro de Grupos"));
    setObjectName(QStringLiteral("frmGrupo"));
    auto* layout = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout;
    btnInserir = Botao(QStringLiteral("&Inserir"), QStringLiteral("btnInserir"), this);
    btnEditar = Botao(QStringLiteral("&Editar"), QStringLiteral("btnEditar"), this);
    btnExcluir = Botao(QStringLiteral("E&xcluir"), QStringLiteral("btnExcluir"), this);
    btnSalvar = Botao(QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"), this);
    btnCancelar = Botao(QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"), this);
    for (auto* b : {btnInserir, btnEditar, btnExcluir, btnSalvar, btnCancelar})
        barra->addWidget(b);
    barra->addStretch(1);
    layout->addLayout(barra);

    auto* dados = new QGridLayout;
    edCodigo = new QLineEdit(this);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edDescricao = new QLineEdit(this);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    cbxRepresentante = new TMOFlatComboBox(this);
    cbxRepresentante->setObjectName(QStringLiteral("cbxRepresentante"));
    edEmail = new QLineEdit(this);
    edEmail->setObjectName(QStringLiteral("edEmail"));
    dados->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    dados->addWidget(new QLabel(QStringLiteral("Descrição (*)"), this), 0, 1);
    dados->addWidget(new QLabel(QStringLiteral("Representante"), this), 0, 2);
    dados->addWidget(new QLabel(QStringLiteral("E-mail"), this), 0, 3);
    dados->addWidget(edCodigo, 1, 0);
    dados->addWidget(edDescricao, 1, 1);
    dados->addWidget(cbxRepresentante, 1, 2);
    dados->addWidget(edEmail, 1, 3);
    dados->setColumnStretch(1, 1);
    dados->setColumnStretch(2, 1);
    dados->setColumnStretch(3, 1);
    layout->addLayout(dados);
    lblTitulo = new QLabel(QStringLiteral("Grupos ( 0 )"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    layout->addWidget(lblTitulo);

    grdGrupo = new QTableWidget(this);
    grdGrupo->setObjectName(QStringLiteral("grdGrupo"));
    layout->addWidget(grdGrupo, 1);
    Aparencia::MontaGridPadrao(grdGrupo, false, false);

    connect(btnInserir, &QAbstractButton::clicked, this, [this] { Inserir(); });
    connect(btnEditar, &QAbstractButton::clicked, this, [this] { Editar(); });
    connect(btnExcluir, &QAbstractButton::clicked, this, [this] { Excluir(); });
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { Salvar(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { Cancelar(); });
    connect(grdGrupo, &QTableWidget::cellClicked, this, [this](int l, int) { ClicarCelula(l); });
    // Sorting moves other groups into the rows, so the selection goes to the first row and the
    // fields follow it.
    connect(grdGrupo->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) {
        if (grdGrupo->rowCount() > 0)
            grdGrupo->setCurrentCell(0, 0);
        PosClickGrid();
    });
    // textEdited fires for typing but not for setText, so loading a group into the fields does not
    // turn on Salvar and Cancelar.
    connect(edDescricao, &QLineEdit::textEdited, this, [this] { EmEdicao(); });
    connect(edEmail, &QLineEdit::textEdited, this, [this] { EmEdicao(); });
    connect(cbxRepresentante, &QComboBox::activated, this, [this] { RepresentanteEscolhido(); });
    // Nothing is being edited until the user starts an insert or an edit.
    EstadoInicialBotoes();
}

// Prepares the window each time it is shown. The import comes before the grid is loaded, so
// imported groups are listed at once, and the combo is filled before PosClickGrid, which looks up
// the representative in it.
void TfrmGrupo::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    Aparencia::MontaEditPadraoCadastro(edCodigo);
    Aparencia::MontaEditPadraoCadastro(edDescricao);
    Aparencia::MontaEditPadraoCadastro(edEmail);
    EstadoInicialBotoes();
    HabilitarCampos(false);
    edCodigo->setEnabled(false);
    TGrupo grupo(FExercicio);
    // The import is offered only while there is no group at all and the previous year's program is
    // found. The question is asked last, so it appears only when both hold.
    if (grupo.TotalGrupos() < 1 && FiscorVersaoAnteriorDoExercicio(FExercicio.Ano())
        && PerguntarSimNao(QStringLiteral("Não foi encontrado nenhum grupo no programa atual. "
                                          "Podemos importar os grupos do ano anterior?"))) {
        const QString arquivo =
            QDir(FExercicio.PastaAnterior(1)).filePath(QStringLiteral("Dados/Grupo.xml"));
        const ResultadoSimples r = grupo.Importar(arquivo);
        if (!r.Ok())
            MostrarErro(QStringLiteral("Ocorreu um erro na importação dos dados"));
    }
    FCarregando = true;
    cbxRepresentante->clear();
    TContribuinte contribuinte(FExercicio);
    // When the list cannot be read, the error only goes to the log; the window still opens, with
    // no representatives to choose from.
    const auto lista = contribuinte.CarregarFlatComboBox();
    if (lista)
        cbxRepresentante->addItems(lista.Valor());
    else
        RegistrarLog(QStringLiteral("unGrupo"), QStringLiteral("Representantes"), lista.Erro());
    // Qt selects the first entry when items are added to an empty combo; without this reset a
    // representative nobody chose would be showing.
    cbxRepresentante->setCurrentIndex(-1);
    FCarregando = false;
    ConfigInicioGrid();
    PosClickGrid();
}

bool TfrmGrupo::TemAlteracoesPendentes() const
{
    // Salvar is enabled exactly while there is something to save or cancel. isEnabledTo(this)
    // ignores the state of the window itself, so the answer also holds while the whole window is
    // disabled.
    return btnSalvar->isEnabledTo(this) || TfrmMOFormBase::TemAlteracoesPendentes();
}

// Only inserting is possible from here. Editar and Excluir need a group and are turned on by
// MostrarGrupo once it has read one.
void TfrmGrupo::EstadoInicialBotoes()
{
    btnInserir->setEnabled(true);
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
}

// The code field is left out on purpose of this switch: showEvent disables it, and its text comes
// from a stored group or from the insert, never from typing.
void TfrmGrupo::HabilitarCampos(bool habilitar)
{
    edDescricao->setEnabled(habilitar);
    cbxRepresentante->setEnabled(habilitar);
    edEmail->setEnabled(habilitar);
}

void TfrmGrupo::ConfigInicioGrid()
{
    TGrupo grupo(FExercicio);
    const QList<TLinhaGrupo> grupos = grupo.CarregaGridGrupos();
    // With sorting on, setting a cell could move its row at once, and the remaining cells of that
    // group would land in another row.
    grdGrupo->setSortingEnabled(false);
    // clear() removes the header texts along with the cells, so the labels are set again on each
    // load.
    grdGrupo->clear();
    grdGrupo->setColumnCount(4);
    grdGrupo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"),
                                         QStringLiteral("Representante"),
                                         QStringLiteral("E-mail")});
    grdGrupo->setRowCount(int(grupos.size()));
    for (int i = 0; i < grupos.size(); ++i) {
        const TLinhaGrupo& g = grupos.at(i);
        auto* codigo = new QTableWidgetItem;
        // Stored as a value instead of as text, so the column sorts by the type of GrupoId;
        // numbers come out as 2, 10 and not as 10, 2.
        codigo->setData(Qt::DisplayRole, g.GrupoId);
        grdGrupo->setItem(i, 0, codigo);
        grdGrupo->setItem(i, 1, new QTableWidgetItem(g.Descricao));
        grdGrupo->setItem(i, 2, new QTableWidgetItem(g.Representante));
        grdGrupo->setItem(i, 3, new QTableWidgetItem(g.Email));
    }
    lblTitulo->setText(QStringLiteral("Grupos ( %1 )").arg(grupos.size()));
    grdGrupo->setSortingEnabled(true);
    grdGrupo->sortItems(1, Qt::AscendingOrder);
    const int larguras[] = {61, 220, 220, 200};
    for (int c = 0; c < 4; ++c)
        grdGrupo->setColumnWidth(c, larguras[c]);
    // Makes sure a non-empty grid has a current row. This does not emit cellClicked, so the fields
    // change only when the caller goes on to PosClickGrid.
    if (grdGrupo->rowCount() > 0 && grdGrupo->currentRow() < 0)
        grdGrupo->setCurrentCell(0, 0);
    grdGrupo->setFocus();
}

void TfrmGrupo::PosClickGrid()
{
    MostrarGrupo(grdGrupo->currentRow());
}

void TfrmGrupo::ClicarCelula(int linha)
{
    // An enabled description field marks edit mode. Answering no returns to the field with the
    // typed text intact; answering yes ends the editing first, and only then is the clicked group
    // loaded over it.
    if (edDescricao->isEnabled()) {
        if (!PerguntarSimNao(QStringLiteral("Você está em modo de edição de um registro, confirma "
                                            "o cancelamento da edição?"))) {
            edDescricao->setFocus();
            return;
        }
        Cancelar();
    }
    MostrarGrupo(linha);
}

void TfrmGrupo::MostrarGrupo(int linha)
{
    // Turned off first, so each early return leaves them off and no group can be edited or deleted
    // that was not read.
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    // The current row is -1 in an empty grid. That, a missing cell and a text that is no number
    // all end as id 0, which stops here without touching the fields.
    const QTableWidgetItem* item = linha >= 0 ? grdGrupo->item(linha, 0) : nullptr;
    const qint64 id = item ? item->text().toLongLong() : 0;
    TGrupo grupo(FExercicio);
    if (id == 0 || !grupo.Ler(id))
        return;
    edCodigo->setText(grupo.FCodigo);
    edDescricao->setText(grupo.FDescricao);
    edEmail->setText(grupo.FEmail);
    FCarregando = true;
    cbxRepresentante->setCurrentIndex(-1);
    TContribuinte representante(FExercicio);
    // The group stores the representative's id while the combo shows CPF and name, so the id is
    // first turned into a CPF through the taxpayer's record. Without a representative, or when he
    // is not in the list, the combo stays with nothing selected.
    if (!grupo.FReprId.isEmpty() && representante.LerContribuinte(grupo.FReprId.toLongLong())) {
        for (int i = 0; i < cbxRepresentante->count(); ++i) {
            // The first 11 characters of an entry are compared as the CPF: "12345678901 - Ana"
            // matches a taxpayer whose FCpf is "12345678901".
            if (cbxRepresentante->itemText(i).left(11) == representante.FCpf) {
                cbxRepresentante->setCurrentIndex(i);
                break;
            }
        }
    }
    FCarregando = false;
    btnEditar->setEnabled(true);
    btnExcluir->setEnabled(true);
}

void TfrmGrupo::EmEdicao()
{
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
}

void TfrmGrupo::RepresentanteEscolhido()
{
    // Ignores changes made while code fills the combo, and choices made outside edit mode.
    if (FCarregando || !cbxRepresentante->isEnabled())
        return;
    const QString entrada = cbxRepresentante->currentText();
    const QString cpf = entrada.left(11);
    TContribuinte c(FExercicio);
    const auto id = c.PesquisarCpf(cpf);
    if (id && !id.Valor().isEmpty()) {
        TGrupo grupo(FExercicio);
        // Looks for a group that this taxpayer already represents. If there is one, the choice is
        // undone and the method ends before the e-mail is touched.
        const QString outro = grupo.Pesquisar(id.Valor());
        if (!outro.isEmpty()) {
            MostrarInformacao(QStringLiteral("Este contribuinte já é representante do grupo ")
                              + grupo.RetornaDescricao(outro) + QStringLiteral("."));
            cbxRepresentante->setCurrentIndex(-1);
            return;
        }
    }
    // The representative's e-mail replaces whatever the field held, but stays editable. If it
    // cannot be read, the field keeps its text.
    const auto email = c.RetornarEmail(ObterCPF(entrada));
    if (email)
        edEmail->setText(email.Valor());
    EmEdicao();
}

void TfrmGrupo::Inserir()
{
    btnInserir->setEnabled(false);
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    // The empty code is what makes Salvar insert; a code left over from the group shown before
    // would make it overwrite that group.
    edCodigo->clear();
    edDescricao->clear();
    cbxRepresentante->setCurrentIndex(-1);
    edEmail->clear();
    HabilitarCampos(true);
    edDescricao->setFocus();
}

// Leaves the code field filled, and by that Salvar knows which group to update.
void TfrmGrupo::Editar()
{
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    btnInserir->setEnabled(false);
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    HabilitarCampos(true);
    edDescricao->setFocus();
}

// Writes the group first and the representative's record second, because a new group has no code
// to hand over until Incluir returns it. Any error on the group itself leaves the window in edit
// mode with the typed data, so the user can try again.
void TfrmGrupo::Salvar()
{
    // A description made only of blanks is refused as well.
    if (edDescricao->text().trimmed().isEmpty()) {
        MostrarInformacao(
            QStringLiteral("O campo descrição é obrigatório. Informe a descrição do grupo."));
        edDescricao->setFocus();
        return;
    }
    // An edit starts from the stored group, so what the screen does not show (the legacy id)
    // stays as it is.
    TGrupo grupo(FExercicio);
    if (!edCodigo->text().isEmpty() && !grupo.Ler(edCodigo->text().toLongLong())) {
        MostrarErro(QStringLiteral("O grupo %1 não foi encontrado.").arg(edCodigo->text()));
        return;
    }
    grupo.FDescricao = edDescricao->text();
    // Stays empty when nothing is selected or the CPF is not found; the group is then saved
    // without a representative id.
    QString reprId;
    if (cbxRepresentante->currentIndex() >= 0) {
        const QString entrada = cbxRepresentante->currentText();
        TContribuinte c(FExercicio);
        const auto id = c.PesquisarCpf(ObterCPF(entrada));
        if (id && !id.Valor().isEmpty()) {
            reprId = id.Valor();
            grupo.FRepresentante = ObterNome(entrada);
        }
    }
    grupo.FReprId = reprId;
    grupo.FEmail = edEmail->text();
    if (!edCodigo->text().isEmpty()) {
        const ResultadoSimples r = grupo.Alterar(edCodigo->text().toLongLong());
        if (!r.Ok()) {
            MostrarErro(r.Erro());
            return;
        }
    } else {
        const auto r = grupo.Incluir();
        if (!r) {
            MostrarErro(r.Erro());
            return;
        }
        // Puts the new code where an edited group has its own, so the step below reads it the same
        // way in both cases.
        edCodigo->setText(r.Valor());
    }
    NotificarEvento(QStringLiteral("GruposContribuinte"));
    TContribuinte representante(FExercicio);
    // The representative becomes a member of the group he represents. By now the group is saved,
    // so an error here is shown but undoes nothing, and the window still leaves edit mode.
    if (!reprId.isEmpty() && representante.LerContribuinte(reprId.toLongLong())) {
        representante.FGrupoId = edCodigo->text();
        const ResultadoSimples r = representante.AlterarContribuinte(reprId.toLongLong(), true);
        if (!r.Ok())
            MostrarErro(r.Erro());
    }
    HabilitarCampos(false);
    EstadoInicialBotoes();
    ConfigInicioGrid();
}

// Deletes the group whose code is in the field. Excluir is enabled only after MostrarGrupo has
// read a group, so the code is filled when the button is used.
void TfrmGrupo::Excluir()
{
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = QStringLiteral("Atenção");
    p.texto = QStringLiteral("Todos os contribuintes deste grupo ficarão sem grupo definido. "
                             "Confirma a exclusão do grupo?");
    p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
    p.padrao = RespostaDialogo::Nao;
    if (Dialogos().Mostrar(p) != RespostaDialogo::Sim)
        return;
    TGrupo grupo(FExercicio);
    // The group and its members' link to it are handled in this one call. On an error the fields
    // and the grid stay as they are.
    const ResultadoSimples r = grupo.ExcluirComIntegrantes(edCodigo->text().toLongLong());
    if (!r.Ok()) {
        MostrarErro(QStringLiteral("Não foi possível excluir o grupo: ") + r.Erro());
        return;
    }
    // Emptied before the reload because PosClickGrid writes the fields only when a row can be
    // read; after the last group is deleted they have to stay blank.
    edCodigo->clear();
    edDescricao->clear();
    cbxRepresentante->setCurrentIndex(-1);
    edEmail->clear();
    ConfigInicioGrid();
    PosClickGrid();
}

// Leaves edit mode without writing anything to storage. It does not load a group either;
// ClicarCelula does that right after calling it.
void TfrmGrupo::Cancelar()
{
    HabilitarCampos(false);
    EstadoInicialBotoes();
    grdGrupo->setFocus();
}
