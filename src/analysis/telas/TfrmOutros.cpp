// The dialog of the office's extra receipts or payments of one base year.

#include "TfrmOutros.h"

#include <common/FormatoN.h>
#include <common/Log.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Lists the extra receipts or payments of one taxpayer and base year, and edits them one entry at
// a time. The caller sets the public fields; the first show copies them into FOutros and loads the
// grid. From then on the buttons switch between a list state and a typing state, with FInsert
// telling btnOKClick whether to insert or to edit the current row. A successful save or delete
// reloads the grid, so rows, FQuantidade and total come from one load.
const QString ERRO_GRAVACAO = QStringLiteral("Problemas na gravação dos dados.");

// The grid and the total share this format. btnEditarClick copies the grid text back into
// edtValor, which btnOKClick then parses, so any change here must stay readable by
// TOutros::LerValorDigitado.
QString N(const Valor& v)
{
    return FormatoN(v, 0, 2, Arredonda::MeioParaCima);
}

}   // namespace

TfrmOutros::TfrmOutros(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOFormBase(parent), FOutros(exercicio)
{
    // Closing only hides the dialog; the object lives on until its owner or parent deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlag(Qt::FramelessWindowHint, false);
    setModal(true);
    resize(460, 420);

    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    btnNovo = new TMOFlatButton(QStringLiteral("&Inserir"), this);
    btnEditar = new TMOFlatButton(QStringLiteral("&Editar"), this);
    btnExcluir = new TMOFlatButton(QStringLiteral("E&xcluir"), this);
    btnOK = new TMOFlatButton(QStringLiteral("&Salvar"), this);
    btnCancelar = new TMOFlatButton(QStringLiteral("&Cancelar"), this);
    for (TMOFlatButton* b : {btnNovo, btnEditar, btnExcluir, btnOK, btnCancelar})
        barra->addWidget(b);
    barra->addStretch();
    raiz->addLayout(barra);

    lblExercicio = new QLabel(this);
    raiz->addWidget(lblExercicio);
    auto* campos = new QHBoxLayout;
    campos->addWidget(new QLabel(QStringLiteral("Descrição"), this));
    edtDescricao = new QLineEdit(this);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(35);
    campos->addWidget(edtDescricao, 1);
    campos->addWidget(new QLabel(QStringLiteral("Valor"), this));
    edtValor = new QLineEdit(QStringLiteral("0,00"), this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setMaxLength(17);
    Aparencia::MontaEditValor(edtValor);
    edtValor->setAlignment(Qt::AlignRight);
    campos->addWidget(edtValor);
    raiz->addLayout(campos);

    grdOutros = new QTableWidget(this);
    grdOutros->setObjectName(QStringLiteral("grdOutros"));
    Aparencia::MontaGridPadrao(grdOutros, false, false);
    grdOutros->setColumnCount(3);
    grdOutros->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Valor")});
    grdOutros->setColumnWidth(0, 67);
    grdOutros->setColumnWidth(2, 125);
    // The description takes whatever width the two fixed columns leave.
    grdOutros->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    raiz->addWidget(grdOutros, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total"), this));
    lblValTotal = new QLabel(QStringLiteral("0,00"), this);
    lblValTotal->setObjectName(QStringLiteral("lblValTotal"));
    rodape->addWidget(lblValTotal);
    raiz->addLayout(rodape);

    connect(btnNovo, &QAbstractButton::clicked, this, &TfrmOutros::btnNovoClick);
    connect(btnEditar, &QAbstractButton::clicked, this, &TfrmOutros::btnEditarClick);
    connect(btnExcluir, &QAbstractButton::clicked, this, &TfrmOutros::btnExcluirClick);
    connect(btnOK, &QAbstractButton::clicked, this, &TfrmOutros::btnOKClick);
    connect(btnCancelar, &QAbstractButton::clicked, this, &TfrmOutros::btnCancelarClick);
}

// Any nonzero kind gets the receipts caption. FOutros takes the kind over only in FormShow, so
// this belongs before the first show.
void TfrmOutros::setTipoOutros(int tipo)
{
    TipoOutros = tipo;
    setWindowTitle(TipoOutros != 0 ? QStringLiteral("Outros Recebimentos")
                                   : QStringLiteral("Outros Pagamentos"));
}

// Qt sends a show event at every showing, but only the first may run FormShow: a second run would
// reload the grid and wipe a line being typed.
void TfrmOutros::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    if (!FMostrado) {
        FMostrado = true;
        FormShow();
    }
}

// Reapplies the caption because TipoOutros is public and may have been assigned without the
// setter. StatusBotoesInicial comes after Carregar because it reads the FQuantidade and the grid
// row that the load leaves.
void TfrmOutros::FormShow()
{
    setTipoOutros(TipoOutros);
    lblExercicio->setText(QStringLiteral("Ano Base: ") + QString::number(AnoBase));
    Edicao(false);
    // Clearing comes before the keys are assigned, so that it cannot undo them.
    FOutros.LimparInformacoes();
    FOutros.FContribuinteId = ContribuinteId;
    FOutros.FTipoOutros = TipoOutros;
    FOutros.FAnoBase = AnoBase;
    Carregar();
    FInsert = false;
    StatusBotoesInicial();
}

// Replaces rows, count and total together. The grid keeps at least one row: with no entries, or
// after a failed load, it shows one blank row while FQuantidade is 0; with 3 entries it has 3
// rows.
void TfrmOutros::Carregar()
{
    const Resultado<TListaOutros> lista = FOutros.CarregaOutros(ContribuinteId, TipoOutros);
    // clearContents removes the cells but keeps the column headers, which are set only in the
    // constructor.
    grdOutros->clearContents();
    if (!lista) {
        RegistrarLog(QStringLiteral("unOutros"), QStringLiteral("CarregaOutros"), lista.Erro());
        MostrarErro(lista.Erro(), QStringLiteral("Erro"));
        grdOutros->setRowCount(1);
        FQuantidade = 0;
        lblValTotal->setText(N(Valor()));
        return;
    }
    const QList<TLinhaOutros>& linhas = lista.Valor().Linhas;
    FQuantidade = int(linhas.size());
    grdOutros->setRowCount(std::max<int>(1, FQuantidade));
    for (int i = 0; i < FQuantidade; ++i) {
        const TLinhaOutros& l = linhas.at(i);
        grdOutros->setItem(i, 0, new QTableWidgetItem(QString::number(l.OutrosId)));
        grdOutros->setItem(i, 1, new QTableWidgetItem(l.Descricao));
        auto* v = new QTableWidgetItem(N(l.Valor_));
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdOutros->setItem(i, 2, v);
    }
    // Each successful load moves the selection to the first row, even after saving or deleting
    // further down.
    grdOutros->setCurrentCell(0, 0);
    lblValTotal->setText(N(lista.Valor().Total));
}

// Switching off also empties the fields; switching on leaves their text alone, so the caller fills
// them.
void TfrmOutros::Edicao(bool ligada)
{
    if (!ligada) {
        edtDescricao->clear();
        edtValor->setText(QStringLiteral("0,00"));
    }
    edtDescricao->setEnabled(ligada);
    edtValor->setEnabled(ligada);
}

// With no current row Qt answers -1, which is taken as row 0. A missing cell or a text that is no
// number gives 0, meaning no entry; a cell "17" gives 17.
qint64 TfrmOutros::IdLinhaAtual() const
{
    const QTableWidgetItem* i = grdOutros->item(std::max(0, grdOutros->currentRow()), 0);
    return i ? i->text().toLongLong() : 0;
}

bool TfrmOutros::IsExisteRegistro() const
{
    const QTableWidgetItem* d = grdOutros->item(std::max(0, grdOutros->currentRow()), 1);
    return IdLinhaAtual() > 0 || (d && !d->text().trimmed().isEmpty());
}

// Returns the buttons to the list state. A closed analysis, "C", disables all five, which is what
// keeps the dialog read-only.
void TfrmOutros::StatusBotoesInicial()
{
    if (Tipo == QStringLiteral("C")) {
        for (TMOFlatButton* b : {btnNovo, btnEditar, btnExcluir, btnOK, btnCancelar})
            b->setEnabled(false);
        return;
    }
    btnOK->setEnabled(false);
    btnCancelar->setEnabled(false);
    btnNovo->setEnabled(true);
    // Two or more entries are enough by themselves; below that the current row decides. One loaded
    // entry has an id, so editing is allowed; the blank row of an empty list has neither id nor
    // description, so it is not.
    const bool existe = FQuantidade >= 2 || IsExisteRegistro();
    btnEditar->setEnabled(existe);
    btnExcluir->setEnabled(existe);
}

void TfrmOutros::StatusBotoesEdicao()
{
    btnOK->setEnabled(true);
    btnCancelar->setEnabled(true);
    btnNovo->setEnabled(false);
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
}

// The limit is checked before typing starts, so the user does not fill in an entry that cannot be
// stored. btnOKClick still handles the same message coming from the insert.
void TfrmOutros::btnNovoClick()
{
    if (FQuantidade >= TOutros::LIMITE_REGISTROS) {
        MostrarAviso(outros::MensagemLimite());
        return;
    }
    FInsert = true;
    edtDescricao->clear();
    edtValor->setText(QStringLiteral("0,00"));
    Edicao(true);
    edtDescricao->setFocus();
    StatusBotoesEdicao();
}

// Fills the fields from the grid's text, without reading the database again; missing cells give an
// empty description and "0,00".
void TfrmOutros::btnEditarClick()
{
    FInsert = false;
    const int linha = std::max(0, grdOutros->currentRow());
    Edicao(true);
    const QTableWidgetItem* d = grdOutros->item(linha, 1);
    const QTableWidgetItem* v = grdOutros->item(linha, 2);
    edtDescricao->setText(d ? d->text() : QString());
    edtValor->setText(v ? v->text() : QStringLiteral("0,00"));
    edtDescricao->setFocus();
    StatusBotoesEdicao();
}

bool TfrmOutros::TemAlteracoesPendentes() const
{
    // A new button starts enabled, so without FMostrado a dialog never shown would report pending
    // changes. isEnabledTo(this) ignores whether the dialog itself is disabled and looks only at
    // what lies below it.
    return (FMostrado && btnOK->isEnabledTo(this)) || TfrmMOFormBase::TemAlteracoesPendentes();
}

// Validates, writes, notifies, then reloads. Rejected input leaves the typing state on for
// correction; a failed write returns the buttons to the list state without reloading.
void TfrmOutros::btnOKClick()
{
    const QString descricao = edtDescricao->text().trimmed();
    const ResultadoSimples valido = TOutros::Validar(descricao, edtValor->text());
    if (!valido) {
        MostrarAviso(valido.Erro(), QStringLiteral("Aviso"));
        if (valido.Erro() == outros::MensagemSemDescricao())
            edtDescricao->setFocus();
        else
            edtValor->setFocus();
        return;
    }
    FOutros.FDescricao = descricao;
    // The dereference depends on Validar having accepted this same text above; it must not move
    // before that check.
    FOutros.FValor = *TOutros::LerValorDigitado(edtValor->text());
    const ResultadoSimples r =
        FInsert ? FOutros.InsertOutros() : FOutros.EditOutros(IdLinhaAtual());
    if (!r) {
        RegistrarLog(QStringLiteral("unOutros"), QStringLiteral("btnOKClick"), r.Erro());
        // The limit message tells the user what happened and is shown as it is; other errors go in
        // detail to the log only.
        MostrarErro(r.Erro() == outros::MensagemLimite() ? r.Erro() : ERRO_GRAVACAO,
                    QStringLiteral("Erro"));
        grdOutros->setFocus();
        StatusBotoesInicial();
        return;
    }
    NotificarEvento(QStringLiteral("OutrosPagamentosRecebimentos"));
    Carregar();
    Edicao(false);
    FInsert = false;
    StatusBotoesInicial();
}

// The buttons are recomputed on every path: deleting the only entry leaves FQuantidade at 0 and a
// blank row, so edit and delete switch off.
void TfrmOutros::btnExcluirClick()
{
    if (PerguntarSimNao(
            QStringLiteral("Você tem certeza que deseja excluir o registro selecionado?"),
            QStringLiteral("Pergunta"))) {
        const ResultadoSimples r = FOutros.DeleteOutros(IdLinhaAtual());
        if (r) {
            Carregar();
        } else {
            RegistrarLog(QStringLiteral("unOutros"), QStringLiteral("btnExcluirClick"), r.Erro());
            MostrarErro(ERRO_GRAVACAO, QStringLiteral("Erro"));
            grdOutros->setFocus();
        }
    }
    StatusBotoesInicial();
}

// No reload is needed, since typing changes only the two fields and never the grid.
void TfrmOutros::btnCancelarClick()
{
    FInsert = false;
    StatusBotoesInicial();
    Edicao(false);
    grdOutros->setFocus();
}
