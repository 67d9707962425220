// The register of the standard item descriptions of delivery protocols.

#include "TfrmHistorico.h"

#include <office/protocolos/THistorico.h>

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <controls/Ganchos.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TParametros.h>
#include <platform/ServicoDialogos.h>
#include <reports/telas/ImpressaoRelatorios.h>

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

// Shows the stored descriptions in a grid and lets the user add, change, delete, import and print
// them through a single description field. FModo decides what is allowed: Navegar puts the window
// in browsing, Editar leaves it for inserting or editing, and a successful save or a cancel comes
// back through Navegar. Every change goes through THistorico, after which Carregar reads the list
// again. Carregar has to run before Navegar, because Navegar fills the fields and sets the row
// buttons from the grid's current row. The number of the record being worked on is kept in
// edtCodigo between these steps.
TfrmHistorico::TfrmHistorico(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOForm(parent), FExercicio(exercicio)
{
    setObjectName(QStringLiteral("frmHistorico"));
    SetTitulo(QStringLiteral("Cadastro de Históricos"));
    // The window frees itself once closed, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout();
    auto botao = [this, barra](const QString& texto, const QString& nome) {
        auto* b = new TMOFlatButton(texto, this);
        b->setObjectName(nome);
        b->setMinimumSize(100, 30);
        barra->addWidget(b);
        return b;
    };
    btnInserir = botao(QStringLiteral("&Inserir"), QStringLiteral("btnInserir"));
    btnEditar = botao(QStringLiteral("&Editar"), QStringLiteral("btnEditar"));
    btnExcluir = botao(QStringLiteral("E&xcluir"), QStringLiteral("btnExcluir"));
    btnImprimir = botao(QStringLiteral("Im&primir / PDF"), QStringLiteral("btnImprimir"));
    btnSalvar = botao(QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = botao(QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    btnImportar = botao(QStringLiteral("Imp&ortar"), QStringLiteral("btnImportar"));
    barra->addStretch();
    layout->addLayout(barra);

    auto* campos = new QGridLayout();
    campos->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    campos->addWidget(new QLabel(QStringLiteral("Descrição (*)"), this), 0, 1);
    edtCodigo = new QLineEdit(this);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaximumWidth(80);
    edtDescricao = new QLineEdit(this);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    Aparencia::MontaEditPadraoCadastro(edtCodigo);
    Aparencia::MontaEditPadraoCadastro(edtDescricao);
    // The limit holds for typed, pasted and loaded text alike: a QLineEdit cuts whatever goes past
    // 40 characters.
    edtDescricao->setMaxLength(40);
    campos->addWidget(edtCodigo, 1, 0);
    campos->addWidget(edtDescricao, 1, 1);
    layout->addLayout(campos);

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    layout->addWidget(lblTitulo);
    grdHistoricos = new QTableWidget(this);
    grdHistoricos->setObjectName(QStringLiteral("grdHistoricos"));
    grdHistoricos->setColumnCount(2);
    grdHistoricos->setHorizontalHeaderLabels(
        {QStringLiteral("Número"), QStringLiteral("Descrição")});
    grdHistoricos->setColumnWidth(0, 60);
    grdHistoricos->setColumnWidth(1, 740);
    grdHistoricos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHistoricos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdHistoricos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHistoricos->verticalHeader()->hide();
    grdHistoricos->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdHistoricos, 1);
    resize(860, 520);

    connect(btnInserir, &QAbstractButton::clicked, this, [this] { Editar(0); });
    connect(btnEditar, &QAbstractButton::clicked, this, [this] { Editar(1); });
    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    // Cancel writes nothing: Navegar replaces the typed text with the values of the current row,
    // or with blanks when there is none.
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { Navegar(); });
    connect(btnExcluir, &QAbstractButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnImportar, &QAbstractButton::clicked, this, [this] { btnImportarClick(); });
    connect(btnImprimir, &QAbstractButton::clicked, this, [this] { btnImprimirClick(); });
    connect(grdHistoricos, &QTableWidget::cellClicked, this,
            [this](int linha, int) { SelecionarLinha(linha); });

    Carregar();
    Navegar();
}

// Rebuilds the grid and the count in the title from a new read. It leaves the fields and buttons
// alone, so callers follow it with Navegar.
void TfrmHistorico::Carregar()
{
    const Resultado<QList<TLinhaHistorico>> lista = THistorico::Listar(FExercicio);
    // The old rows go before the result is tested, so a failed read leaves an empty list that
    // agrees with the zero in the title instead of stale rows.
    grdHistoricos->setRowCount(0);
    if (!lista) {
        lblTitulo->setText(QStringLiteral("Históricos ( 0 )"));
        MostrarErro(lista.Erro());
        return;
    }
    grdHistoricos->setRowCount(int(lista.Valor().size()));
    for (int i = 0; i < lista.Valor().size(); ++i) {
        const TLinhaHistorico& l = lista.Valor().at(i);
        auto* codigo = new QTableWidgetItem(l.Codigo);
        codigo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdHistoricos->setItem(i, 0, codigo);
        grdHistoricos->setItem(i, 1, new QTableWidgetItem(l.Descricao));
    }
    lblTitulo->setText(QStringLiteral("Históricos ( %1 )").arg(lista.Valor().size()));
}

// Returns the window to browsing, whether at the start, after a change or on cancel. Edit and
// delete are turned off first and come back only if SelecionarLinha finds a usable row.
void TfrmHistorico::Navegar()
{
    // The mode has to be reset before the call to SelecionarLinha at the end, which returns at
    // once in any other mode and would leave the fields blank.
    FModo = -1;
    btnInserir->setEnabled(true);
    btnImprimir->setEnabled(true);
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
    // Import is offered only while THistorico gives a file to import from; this is asked again at
    // each return to browsing.
    btnImportar->setEnabled(!THistorico::ArquivoImportacao(FExercicio).isEmpty());
    edtCodigo->clear();
    edtDescricao->clear();
    edtCodigo->setEnabled(false);
    edtDescricao->setEnabled(false);
    grdHistoricos->setFocus();
    SelecionarLinha(grdHistoricos->currentRow());
}

// Copies a row into the fields, from where editing, saving and deleting take the number and text.
void TfrmHistorico::SelecionarLinha(int linha)
{
    // While inserting or editing, a click on the list must not overwrite the typed text or change
    // the number about to be saved.
    if (FModo != -1)
        return;
    // A row outside the list gives a null item, for example -1 when the grid has no current row.
    // It is then handled like a row with a blank number: fields cleared, edit and delete off.
    const QTableWidgetItem* codigo =
        linha >= 0 && linha < grdHistoricos->rowCount() ? grdHistoricos->item(linha, 0) : nullptr;
    if (!codigo || codigo->text().trimmed().isEmpty()) {
        edtCodigo->clear();
        edtDescricao->clear();
        btnEditar->setEnabled(false);
        btnExcluir->setEnabled(false);
        return;
    }
    grdHistoricos->selectRow(linha);
    edtCodigo->setText(codigo->text().trimmed());
    edtDescricao->setText(grdHistoricos->item(linha, 1)->text());
    btnEditar->setEnabled(true);
    btnExcluir->setEnabled(true);
}

// Opens the description for typing and locks the actions that would interfere, so that only save
// and cancel remain. The number field stays disabled in both modes, since a new number comes from
// THistorico and an existing one must not change.
void TfrmHistorico::Editar(int modo)
{
    FModo = modo;
    for (TMOFlatButton* b : {btnInserir, btnEditar, btnExcluir, btnImprimir})
        b->setEnabled(false);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    btnImportar->setEnabled(false);
    // Inserting starts from blank fields. Editing keeps what SelecionarLinha copied there,
    // including the number that btnSalvarClick later passes to Alterar.
    if (modo == 0) {
        edtCodigo->clear();
        edtDescricao->clear();
    }
    edtDescricao->setEnabled(true);
    edtDescricao->setFocus();
}

// Writes the record according to FModo. Each early return skips Navegar, so after a blank
// description or a failed write the window stays in the same mode with the typed text, ready for
// another try.
void TfrmHistorico::btnSalvarClick()
{
    if (edtDescricao->text().trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("O campo descrição é de preenchimento obrigatório."));
        edtDescricao->setFocus();
        return;
    }
    THistorico h(FExercicio);
    // Only the check above trims; the text is handed over as typed, with any spaces at its ends.
    h.Descricao = edtDescricao->text();
    if (FModo == 0) {
        const Resultado<QString> novo = h.Incluir();
        if (!novo) {
            MostrarErro(novo.Erro());
            return;
        }
        edtCodigo->setText(novo.Valor());
    } else {
        // The record is found by the number in edtCodigo, not by the grid's row. toLongLong yields
        // 0 for text that is not a number.
        const ResultadoSimples r = h.Alterar(edtCodigo->text().trimmed().toLongLong());
        if (!r) {
            MostrarErro(r.Erro());
            return;
        }
    }
    Carregar();
    Navegar();
}

void TfrmHistorico::btnExcluirClick()
{
    if (!PerguntarSimNao(QStringLiteral("Confirma a exclusão deste histórico?")))
        return;
    THistorico h(FExercicio);
    // Success here carries an outcome, not simply a deletion done: MensagemExclusao words it for
    // the user, and only a failure is shown as an error.
    const Resultado<THistorico::EExclusao> r = h.Excluir(edtCodigo->text().trimmed().toLongLong());
    if (!r)
        MostrarErro(r.Erro());
    else
        MostrarInformacao(THistorico::MensagemExclusao(r.Valor()));
    // The list is read again even after a failure, so it shows what is stored now.
    Carregar();
    Navegar();
}

void TfrmHistorico::btnImportarClick()
{
    // Importing adds records without looking for earlier copies, as the question warns: running it
    // twice duplicates them, hence the confirmation.
    if (!PerguntarSimNao(QStringLiteral("Os históricos registrados em ") + FExercicio.AnoBase()
                         + QStringLiteral(" serão importados para este ano. Se executado mais de "
                                          "uma vez os registros serão duplicados. Você confirma "
                                          "esta importação?")))
        return;
    const Resultado<int> r =
        THistorico::Importar(FExercicio, THistorico::ArquivoImportacao(FExercicio));
    // The reload comes before the messages, so the list behind them is already up to date.
    Carregar();
    Navegar();
    // Any failure gets the same fixed warning; the error text carried by the result is not shown.
    if (!r) {
        MostrarAviso(QStringLiteral("Arquivo de históricos do ano anterior não encontrado ou "
                                    "corrompido. Importação não realizada"));
        return;
    }
    MostrarInformacao(QStringLiteral("Importação realizada com sucesso."));
}

void TfrmHistorico::btnImprimirClick()
{
    RegistrarImpressao(QStringLiteral("Cadastro de Históricos"), false);
    TParametros parametros(FExercicio);
    const ResultadoSimples lidos =
        parametros.Carregar(QDir(FExercicio.Pasta()).filePath(QStringLiteral("Dados/Geral.xml")));
    // A failed read of the parameters is only logged. The list is still printed, with the office
    // name as the parameters object holds it.
    if (!lidos)
        RegistrarLog(QStringLiteral("unHistorico"), QStringLiteral("ImprimirPDF"),
                     QStringLiteral("Erro : ") + lidos.Erro());
    TPedidoRelatorio p;
    p.Tipo = 7;
    p.TipoComponente = QStringLiteral("advStringGrid");
    p.NomeComponente = QStringLiteral("grdHistoricos");
    // The report receives the grid's own model, not a copy, so it works on the rows of the last
    // Carregar.
    p.Grade = grdHistoricos->model();
    p.NomeArquivoSaida = QStringLiteral("cadastro_historicos_protocolo.PDF");
    p.Mensagem2 = parametros.FEscritorio.FNome;
    p.TextoTitulo = QStringLiteral("CADASTRO DE HISTÓRICOS");
    p.AlinhamentoTitulo = QStringLiteral("C");
    // In a Qt date format MM is the month and mm the minutes. The fifth of March 2024 gives "Data:
    // 05/03/2024".
    p.TextoCabecalho =
        QStringLiteral("Data: ") + AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
    p.DataEmissao = p.TextoCabecalho;
    p.DescricaoColuna[0] = QStringLiteral("Número");
    p.DescricaoColuna[1] = QStringLiteral("Descrição");
    // One entry per possible column: the number starts at 0 and the description at 60. The other
    // eight have no title and stay at zero.
    p.PosicaoColuna = {0, 60, 0, 0, 0, 0, 0, 0, 0, 0};
    p.FonteTitulo = {QStringLiteral("verdana"), 9, true};
    p.FonteCabecalho = {QStringLiteral("verdana"), 8, true};
    p.FonteDetalhe = {QStringLiteral("verdana"), 8, false};
    p.FonteRodape = {QStringLiteral("verdana"), 6, false};
    p.InformaCriacaoDoArquivo = true;
    ImprimirRelatorio(nullptr, FExercicio, p);
}
