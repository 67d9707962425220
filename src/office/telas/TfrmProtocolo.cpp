// The protocol tool tab.

#include "TfrmProtocolo.h"

#include "ExibirJanela.h"
#include "TfrmHistorico.h"
#include "TfrmProtocoloAlteracao.h"
#include "TfrmProtocoloDetalhe.h"
#include "TfrmProtocolosImpressao.h"

#include <office/protocolos/TModeloProtocolos.h>
#include <office/protocolos/TProtocolo.h>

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
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// Lists the delivery protocols and leads to the windows that create, change, delete and print
// them. FModelo holds the rows and the grid's current row is the one choice the actions share:
// NumeroAtual turns it into a protocol number, and the edit and delete buttons follow it. Clicks,
// arrow keys and the search all move that row. After an insertion, a change or a confirmed
// deletion, Carregar reads the list again and leaves no row current, so the user has to choose
// again before editing or deleting.
TfrmProtocolo::TfrmProtocolo(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOFormBase(parent), FExercicio(exercicio)
{
    setObjectName(QStringLiteral("frmProtocolo"));
    DefinirLayoutPadrao(true);   // the standard flat look each time it is shown
    SetTitulo(QStringLiteral("Controle de Protocolos"));

    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout();
    auto botao = [this, barra](const QString& texto, const QString& nome) {
        auto* b = new TMOFlatButton(texto, this);
        b->setObjectName(nome);
        b->setMinimumSize(120, 33);
        barra->addWidget(b);
        return b;
    };
    btnHistoricos = botao(QStringLiteral("&Cadastrar Histórico"), QStringLiteral("btnHistoricos"));
    btnIncluir = botao(QStringLiteral("&Incluir"), QStringLiteral("btnIncluir"));
    btnEditar = botao(QStringLiteral("&Editar"), QStringLiteral("btnEditar"));
    btnExcluir = botao(QStringLiteral("E&xcluir"), QStringLiteral("btnExcluir"));
    btnImprimir = botao(QStringLiteral("&Imprimir / PDF"), QStringLiteral("btnImprimir"));
    btnProtocolo = botao(QStringLiteral("Emitir &Protocolo"), QStringLiteral("btnProtocolo"));
    barra->addStretch();
    layout->addLayout(barra);

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    layout->addWidget(lblTitulo);
    edtContribuintePesquisa = new QLineEdit(this);
    edtContribuintePesquisa->setObjectName(QStringLiteral("edtContribuintePesquisa"));
    Aparencia::MontaEditPadrao(edtContribuintePesquisa);
    layout->addWidget(edtContribuintePesquisa);

    FModelo = new TModeloProtocolos(this);
    grdProtocolos = new QTableView(this);
    grdProtocolos->setObjectName(QStringLiteral("grdProtocolos"));
    // The model must be set before the selection model is connected further down: setModel gives
    // the view a new selection model, and a connection made to an earlier one would no longer see
    // the row change.
    grdProtocolos->setModel(FModelo);
    grdProtocolos->setColumnHidden(TModeloProtocolos::Marca, true);
    grdProtocolos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProtocolos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdProtocolos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProtocolos->verticalHeader()->hide();
    // Widths are indexed by model column. The leading 0 stands for the hidden Marca column, which
    // the loop skips by starting at 1. A new column in the model needs an entry here too, or the
    // loop reads past the array.
    const int larguras[] = {0, 60, 90, 90, 120, 300, 90};
    for (int c = 1; c < TModeloProtocolos::Colunas; ++c)
        grdProtocolos->setColumnWidth(c, larguras[c]);
    // This column takes the space left over, so its width from the table above does not last.
    grdProtocolos->horizontalHeader()->setSectionResizeMode(TModeloProtocolos::Contribuinte,
                                                            QHeaderView::Stretch);
    layout->addWidget(grdProtocolos, 1);
    resize(1000, 600);

    connect(btnHistoricos, &QAbstractButton::clicked, this,
            [this] { ExibirEFechar(new TfrmHistorico(FExercicio, this)); });
    connect(btnIncluir, &QAbstractButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnEditar, &QAbstractButton::clicked, this, [this] { btnEditarClick(); });
    connect(btnExcluir, &QAbstractButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnImprimir, &QAbstractButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnProtocolo, &QAbstractButton::clicked, this,
            [this] { ExibirEFechar(new TfrmProtocolosImpressao(FExercicio, this)); });
    connect(grdProtocolos, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { SelecionarLinha(i.row()); });
    connect(edtContribuintePesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { Pesquisar(t); });
    // The arrow keys and the search move the current row too.
    connect(grdProtocolos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { AtualizarBotoesLinha(); });

    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    Carregar();
}

// Reads the list again and brings the title and buttons into line with it. Printing and issuing
// need at least one row; editing and deleting need a current one.
void TfrmProtocolo::Carregar()
{
    const Resultado<int> n = FModelo->Carregar(FExercicio);
    // A failed read is only logged, with no message to the user. The count below comes from the
    // model itself, so the title matches the rows really shown.
    if (!n)
        RegistrarLog(QStringLiteral("unProtocolo"), QStringLiteral("Carregar"),
                     QStringLiteral("Erro : ") + n.Erro());
    const int quantos = FModelo->rowCount();
    lblTitulo->setText(QStringLiteral("Protocolos ( %1 )").arg(quantos));
    btnImprimir->setEnabled(quantos > 0);
    btnProtocolo->setEnabled(quantos > 0);
    // The reload leaves no row current: editing and deleting wait for a row to be chosen.
    grdProtocolos->setCurrentIndex(QModelIndex());
    AtualizarBotoesLinha();
}

void TfrmProtocolo::AtualizarBotoesLinha()
{
    const bool linha = !NumeroAtual().isEmpty();
    btnEditar->setEnabled(linha);
    btnExcluir->setEnabled(linha);
}

// Gives the number of the current row, or an empty string when no row is current. Callers take
// empty as nothing to act on.
QString TfrmProtocolo::NumeroAtual() const
{
    const QModelIndex i = grdProtocolos->currentIndex();
    // The index is checked against the model's size as well, so that Linha is not asked for a row
    // beyond the end.
    if (!i.isValid() || i.row() >= FModelo->rowCount())
        return QString();
    return FModelo->Linha(i.row()).Numero;
}

// Makes a row current and sets the buttons for it. They are turned off first, so a row out of
// range or without a number leaves them off.
void TfrmProtocolo::SelecionarLinha(int linha)
{
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    if (linha < 0 || linha >= FModelo->rowCount())
        return;
    // The index points at the Numero column because the first column is hidden.
    grdProtocolos->setCurrentIndex(FModelo->index(linha, TModeloProtocolos::Numero));
    // Setting the index signals only when the row changes. A click on the row that is already
    // current gives no signal, so the buttons turned off above have to be turned on again here.
    if (!FModelo->Linha(linha).Numero.isEmpty()) {
        btnEditar->setEnabled(true);
        btnExcluir->setEnabled(true);
    }
}

// Moves to the first row that matches the text as it is typed. The list is not filtered, and when
// nothing matches the current row stays where it was.
void TfrmProtocolo::Pesquisar(const QString& texto)
{
    // The first character picks the column and later ones keep it: "1" selects Cpf, and "12" goes
    // on searching there. After clearing the field, a letter switches to Contribuinte. Text pasted
    // in one go, with more than one character, keeps the column chosen before.
    if (texto.size() == 1)
        FColunaPesquisa = texto.at(0).isDigit() ? int(TModeloProtocolos::Cpf)
                                                : int(TModeloProtocolos::Contribuinte);
    // A negative column means none has been chosen yet.
    if (texto.isEmpty() || FColunaPesquisa < 0)
        return;
    // Rows are tried from the top and the text may stand anywhere in the cell, in either case:
    // "12" also stops at a value containing 312.
    for (int i = 0; i < FModelo->rowCount(); ++i) {
        if (FModelo->index(i, FColunaPesquisa)
                .data()
                .toString()
                .contains(texto, Qt::CaseInsensitive)) {
            grdProtocolos->setCurrentIndex(FModelo->index(i, TModeloProtocolos::Numero));
            return;
        }
    }
}

void TfrmProtocolo::btnIncluirClick()
{
    ExibirEFechar(new TfrmProtocoloDetalhe(FExercicio, this));
    // The list is read again however the entry window was left.
    Carregar();
    btnEditar->setEnabled(false);
    btnExcluir->setEnabled(false);
    grdProtocolos->setFocus();
}

void TfrmProtocolo::btnEditarClick()
{
    const QString numero = NumeroAtual();
    if (numero.isEmpty())
        return;
    auto* edicao = new TfrmProtocoloAlteracao(FExercicio, this);
    // The number has to be set before CarregarProtocolo is called, and both come before the window
    // is shown, so that it opens already filled.
    edicao->Numero = numero;
    edicao->CarregarProtocolo();
    ExibirEFechar(edicao);
    Carregar();
    grdProtocolos->setFocus();
}

// Deletes the current protocol after a question. The number is taken before the question is shown,
// so the deletion applies to the row that was current at the click.
void TfrmProtocolo::btnExcluirClick()
{
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = QStringLiteral("Atenção");
    p.texto = QStringLiteral("Confirma a exclusão do protocolo selecionado?");
    p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
    // No is the default answer, so a stray Enter does not delete.
    p.padrao = RespostaDialogo::Nao;
    const QString numero = NumeroAtual();
    if (numero.isEmpty())
        return;
    if (Dialogos().Mostrar(p) != RespostaDialogo::Sim)
        return;
    TProtocolo protocolo(FExercicio);
    const ResultadoSimples r = protocolo.DeletarPtc(numero);
    if (r)
        MostrarInformacao(QStringLiteral("Exclusão realizada com sucesso."));
    else
        MostrarErro(r.Erro());
    // The reload happens after a failure too, so the list shows what is stored. Answering No
    // returns earlier and keeps the current row.
    Carregar();
}

void TfrmProtocolo::btnImprimirClick()
{
    RegistrarImpressao(QStringLiteral("Controle de Protocolos"), false);
    TParametros parametros(FExercicio);
    const ResultadoSimples lidos =
        parametros.Carregar(QDir(FExercicio.Pasta()).filePath(QStringLiteral("Dados/Geral.xml")));
    // As the office name is all that is taken from the parameters, a failed read is logged and the
    // printing goes on.
    if (!lidos)
        RegistrarLog(QStringLiteral("unProtocolo"), QStringLiteral("ImprimirPDF"),
                     QStringLiteral("Erro : ") + lidos.Erro());
    // The six columns as listed, without the tick column.
    QStandardItemModel linhas(FModelo->rowCount(), 6);
    // Report column c takes model column c + 1, which skips the tick column: 0 reads column 1, the
    // number, and 5 reads column 6, the last one.
    for (int r = 0; r < FModelo->rowCount(); ++r)
        for (int c = 0; c < 6; ++c)
            linhas.setItem(r, c, new QStandardItem(FModelo->index(r, c + 1).data().toString()));
    TPedidoRelatorio p;
    p.Tipo = 6;
    p.TipoComponente = QStringLiteral("advStringGrid");
    p.NomeComponente = QStringLiteral("grdProtocolos");
    // The report gets a pointer to a local model, which is valid only until this function returns,
    // so the report must finish with it inside the call below.
    p.Grade = &linhas;
    p.NomeArquivoSaida = QStringLiteral("relacao_protocolos.PDF");
    p.Mensagem2 = parametros.FEscritorio.FNome;
    p.TextoTitulo = QStringLiteral("RELAÇÃO DE PROTOCOLOS GERADOS");
    p.AlinhamentoTitulo = QStringLiteral("C");
    p.TextoCabecalho =
        QStringLiteral("Data: ") + AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
    p.DataEmissao = p.TextoCabecalho;
    // The three arrays run in parallel, one entry per column copied above. Entry 4, for example,
    // is "Nome", at position 235 with size 180. A change in the columns must be made in all three
    // and in the loop limits.
    const char* const titulos[] = {"Número", "Data", "Hora", "CPF No.", "Nome", "Entregue"};
    const int posicoes[] = {0, 45, 105, 160, 235, 435};
    const int tamanhos[] = {40, 45, 45, 90, 180, 45};
    for (int i = 0; i < 6; ++i) {
        // The titles are plain char strings with accents, as in "Número", so they are decoded as
        // UTF-8; reading them as Latin-1 would garble the accented letters.
        p.DescricaoColuna[std::size_t(i)] = QString::fromUtf8(titulos[i]);
        p.PosicaoColuna[std::size_t(i)] = posicoes[i];
        p.TamanhoColuna[std::size_t(i)] = tamanhos[i];
    }
    p.FonteTitulo = {QStringLiteral("verdana"), 9, true};
    p.FonteCabecalho = {QStringLiteral("verdana"), 8, true};
    p.FonteDetalhe = {QStringLiteral("verdana"), 9, false};
    p.FonteRodape = {QStringLiteral("verdana"), 6, false};
    p.InformaCriacaoDoArquivo = true;
    ImprimirRelatorio(nullptr, FExercicio, p);
}
