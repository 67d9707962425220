/*
 * Lists an exercise's taxpayers with the status of their declarations at the RFB, and lets the
 * user refresh, change, print or e-mail them. The first show updates the stored records and then
 * loads the grid; the refresh button does the same with a status query in between, and the change
 * and e-mail actions end in that refresh. FModelo holds the rows and FLista presents them grouped
 * or plain. Handlers therefore take the current row from FLista and read its cells from FModelo,
 * never from view columns, which shift by one when grouped.
 */
#include "TfrmAtualizarSituacaoDeclaracao.h"

#include "TJanelaEspera.h"
#include "TfrmMudaStatusDeclaracao.h"
#include "TfrmSituacaoDeclaracaoEmail.h"

#include <common/ArquivoConfiguracao.h>
#include <common/Log.h>
#include <common/Relogio.h>
#include <common/RotinasTexto.h>
#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <controls/VariantePrograma.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TPainelListaContribuintes.h>
#include <data/Tdm.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>
#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/TSituacaoRfb.h>
#include <registry/telas/TAgrupamentoTela.h>
#include <registry/telas/TListaAgrupadaTela.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString ORIGEM = QStringLiteral("unAtualizarSituacaoDeclaracao");
const QString ULTIMA = QStringLiteral("Última atualização em: ");

QString TextoEspera()
{
    return QStringLiteral(" Atualizando Situação RFB das declarações e \r"
                          " Sincronização com Portal Fiscor.")
           + QString(11, u' ');
}

// The window and its wait cursor last as long as the returned pointer, so callers must keep it in
// a variable; a discarded result would close the window at once.
std::unique_ptr<TJanelaEspera> Abreespera()
{
    return std::make_unique<TJanelaEspera>(TextoEspera(), QColor(0xE5, 0xE5, 0xE5),
                                           QFont(QStringLiteral("Arial"), 11));
}

// The minimum width follows the caption: a text 100 pixels wide gives a button of at least 124.
TMOFlatButton* Botao(const QString& texto, const char* nome, QWidget* pai)
{
    auto* b = new TMOFlatButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumSize(b->fontMetrics().horizontalAdvance(texto) + 24, 30);
    return b;
}

// The "#" target only makes the label clickable. The label does not open links by itself, so
// whoever connects linkActivated decides what happens. The text is escaped because it is placed
// inside markup.
QLabel* Link(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(
        QStringLiteral("<a href=\"#\">") + texto.toHtmlEscaped() + QStringLiteral("</a>"), pai);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return l;
}

}   // namespace

// Builds the widgets and connections only; the data is first read in showEvent. The model and the
// panel must exist before FLista, which is given the grid, the model and the group filter.
TfrmAtualizarSituacaoDeclaracao::TfrmAtualizarSituacaoDeclaracao(const TExercicio& exercicio,
                                                                 QWidget* pai)
    : TfrmMOFormBase(pai), FExercicio(exercicio),
      FContribuinte(std::make_unique<TContribuinte>(exercicio))
{
    setObjectName(QStringLiteral("frmAtualizarSituacaoDeclaracao"));
    SetTitulo(QStringLiteral(" Situação da Declaração na RFB"));
    auto* l = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    btnConsultarReceita =
        Botao(QStringLiteral("Consultar Restituição RFB"), "btnConsultarReceita", this);
    btnModificarSituacao = Botao(QStringLiteral("Alterar Situação"), "btnModificarSituacao", this);
    btnImprimirPDF = Botao(QStringLiteral("Imprimir / PDF"), "btnImprimirPDF", this);
    btnImprimirListagem = Botao(QStringLiteral("Imprimir Listagem"), "btnImprimirListagem", this);
    btnEnviarEmail = Botao(QStringLiteral("Enviar E-Mail"), "btnEnviarEmail", this);
    btnAtualizar = Botao(QStringLiteral("Atualizar"), "btnAtualizar", this);
    for (TMOFlatButton* b : {btnConsultarReceita, btnModificarSituacao, btnImprimirPDF,
                             btnImprimirListagem, btnEnviarEmail, btnAtualizar})
        topo->addWidget(b);
    topo->addStretch();
    lblUltimaAtualizaco = new QLabel(ULTIMA, this);
    lblUltimaAtualizaco->setObjectName(QStringLiteral("lblUltimaAtualizaco"));
    topo->addWidget(lblUltimaAtualizaco);
    l->addLayout(topo);

    auto* ajuda = new QHBoxLayout;
    auto* clique = Link(QStringLiteral(" Clique AQUI"), this);
    clique->setObjectName(QStringLiteral("lblCliqueAqui"));
    auto* portal = Link(QStringLiteral("Portal"), this);
    portal->setObjectName(QStringLiteral("lblPortal"));
    ajuda->addWidget(clique);
    ajuda->addWidget(
        new QLabel(QStringLiteral("para saber como configurar os dados de acesso no"), this));
    ajuda->addWidget(portal);
    ajuda->addWidget(new QLabel(QStringLiteral("e sincronismo da Situação RFB."), this));
    ajuda->addStretch();
    l->addLayout(ajuda);

    FModelo = new TModeloGradeContribuintes(this);
    auto* painel =
        new TPainelListaContribuintes({.NomeTitulo = QStringLiteral("lblTituloContribuintes"),
                                       .DicaPesquisa = TOpcoesPainelLista::DicaCpfOuNome(),
                                       .MenuContexto = true},
                                      this);
    l->addWidget(painel, 1);
    lblTituloContribuintes = painel->Titulo;
    cbxFiltroGrupos = painel->Filtro;
    edtPesquisar = painel->Pesquisa;
    grdContribuinte = painel->Grade;
    // The tooltip over the portal mark needs moves without a pressed button, and a scroll area's
    // mouse events go to its viewport, hence the filter on the viewport.
    grdContribuinte->setMouseTracking(true);
    grdContribuinte->viewport()->installEventFilter(this);
    FLista = new TListaAgrupadaTela(grdContribuinte, FModelo, cbxFiltroGrupos, COL_GRUPO, COL_NOME,
                                    this);
    // The 2019 program's group and ungroup buttons above the grid.
    if (Programa2019())
        painel->Corpo->insertWidget(painel->Corpo->indexOf(grdContribuinte),
                                    FLista->Agrupamento()->BotoesAgrupamento(this, true));
    // The argument is the column shift of the view shown: 1 when grouped, 0 otherwise.
    FLista->FAjustarColunas = [this](int d) { AjustarColunas(d); };
    FLista->FMostrarMarcas = true;
    // Each view has its own selection: the row buttons follow the current row of the one shown.
    FLista->FAposTrocar = [this] {
        ConectarSelecao();
        grdContribuinteClick();
    };
    popup = new QMenu(this);
    // The actions belong to FLista's grouping object; the menu only shows them, and the calls that
    // follow give them this screen's wording.
    FLista->Agrupamento()->AdicionarAcoes(popup);
    FLista->Agrupamento()->AcaoAgrupar()->setText(QStringLiteral("Agrupar contribuintes"));
    FLista->Agrupamento()->AcaoExpandir()->setText(QStringLiteral("Expandir grupos"));
    FLista->Agrupamento()->AcaoContrair()->setText(QStringLiteral("Contrair grupos"));
    FLista->Agrupamento()->AcaoDesagrupar()->setText(QStringLiteral("Desagrupar contribuintes"));
    connect(grdContribuinte, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // For a scroll area the requested position is in viewport coordinates, so it is mapped
        // from the viewport and not from the grid, whose header would shift the menu.
        popup->popup(grdContribuinte->viewport()->mapToGlobal(p));
    });

    connect(btnAtualizar, &QAbstractButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnModificarSituacao, &QAbstractButton::clicked, this,
            [this] { btnModificarSituacaoClick(); });
    connect(btnImprimirPDF, &QAbstractButton::clicked, this, [this] { btnImprimirPDFClick(); });
    connect(btnImprimirListagem, &QAbstractButton::clicked, this,
            [this] { btnImprimirListagemClick(); });
    connect(btnEnviarEmail, &QAbstractButton::clicked, this, [this] { btnEnviarEmailClick(); });
    connect(btnConsultarReceita, &QAbstractButton::clicked, this,
            [this] { btnConsultarReceitaClick(); });
    connect(clique, &QLabel::linkActivated, this, [this] { AbrirAjuda(); });
    connect(portal, &QLabel::linkActivated, this, [this] { AbrirPortal(); });
    connect(edtPesquisar, &QLineEdit::textChanged, this,
            [this](const QString& t) { FLista->Pesquisar(t); });
    // A click on the row that is already current does not emit currentChanged, so clicks are
    // connected as well as the selection.
    connect(grdContribuinte, &QTreeView::clicked, this, [this] { grdContribuinteClick(); });
    ConectarSelecao();
}

// A view gets another selection model when its model is replaced, which leaves the old connection
// bound to the previous one. Call this again after anything that may swap it. Dropping the old
// connection first keeps a single call per change; on the first run there is none and the
// disconnect does nothing.
void TfrmAtualizarSituacaoDeclaracao::ConectarSelecao()
{
    disconnect(FSelecao);
    FSelecao = connect(grdContribuinte->selectionModel(), &QItemSelectionModel::currentChanged,
                       this, [this] { grdContribuinteClick(); });
}

// Defined here, where TContribuinte is a complete type, because destroying the unique_ptr member
// needs it.
TfrmAtualizarSituacaoDeclaracao::~TfrmAtualizarSituacaoDeclaracao() = default;

void TfrmAtualizarSituacaoDeclaracao::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    // A widget can receive this event several times, for instance when hidden and shown again; the
    // update and the load run only the first time.
    if (FMostrado)
        return;
    FMostrado = true;
    // The records are updated before the grid is loaded, so the first listing already reflects
    // them.
    AtualizaNumRecibo();
    IniExecGrid();
    AtivarBotoes(false);
    FLista->Agrupamento()->MenuAgrupamento(true, false, false, false);
    FLista->Preparar();
    cbxFiltroGrupos->setCurrentIndex(0);
    // Preparing the list or setting the filter can reach grdContribuinteClick through the callback
    // and the selection signal, so the row buttons are switched off again.
    AtivarBotoes(false);
    btnEnviarEmail->setEnabled(true);
    lblUltimaAtualizaco->setText(ULTIMA + QStringLiteral("\r\n") + UltimaAtualizacaoUsuario());
}

// The steps common to the first show and to btnAtualizarClick. It opens no waiting window, so each
// caller must hold its own.
void TfrmAtualizarSituacaoDeclaracao::AtualizacaoRegistro()
{
    FContribuinte->AtualizaNumRecibo();
    FContribuinte->AtualizaNumReciboRetificadora(QString());
    FContribuinte->AtualizaStatusRFBNaoTransmitida();
    FContribuinte->AtualizaStatusRFBTransmitida();
}

void TfrmAtualizarSituacaoDeclaracao::AtualizaNumRecibo()
{
    const auto espera = Abreespera();
    AtualizacaoRegistro();
}

void TfrmAtualizarSituacaoDeclaracao::IniExecGrid()
{
    // PrepararCarga and ConcluirCarga enclose the filling of the model; ConcluirCarga also has to
    // run after a failed load, which is why an error does not return early.
    FLista->PrepararCarga();
    const Resultado<int> r =
        FContribuinte->CarregaGridContribuinteStatus(*FModelo, true, true, false, true);
    if (!r) {
        RegistrarLog(ORIGEM, QStringLiteral("IniExecGrid"), QStringLiteral("Erro : ") + r.Erro());
        MostrarErro(QStringLiteral("Não foi possível carregar a lista de contribuintes: ")
                    + r.Erro());
    }
    // After a failure the title counts the rows the model holds at that moment. Twelve rows read
    // "Contribuintes ( 12 )".
    lblTituloContribuintes->setText(
        QStringLiteral("Contribuintes ( %1 )").arg(r ? r.Valor() : FModelo->Quantidade()));
    FLista->ConcluirCarga();
    // The load may have left the grid with another selection model, so the connection is made
    // again.
    ConectarSelecao();
    cbxFiltroGrupos->setCurrentIndex(0);
    grdContribuinte->setFocus();
}

// Sets widths and visibility for the view shown. `d` is 1 when an extra column for the groups
// comes first, so model column 3 is then view column 4.
void TfrmAtualizarSituacaoDeclaracao::AjustarColunas(int d)
{
    // Indexed by model column, without the shift.
    const int larguras[] = {117, 180, 127, 127, 17, 137, 17, 141, 105, 127, 0};
    QHeaderView* cabecalho = grdContribuinte->header();
    // Interactive sections keep the widths set below; stretched or content-sized ones would
    // override them.
    for (int col = 0; col < cabecalho->count(); ++col)
        cabecalho->setSectionResizeMode(col, QHeaderView::Interactive);
    if (d == 1)
        grdContribuinte->setColumnWidth(0, 19);
    for (int col = 0; col < FModelo->columnCount() && col <= COL_ID; ++col) {
        // The id column is hidden but still read by btnModificarSituacaoClick. The group column is
        // hidden when grouped, since the groups already show it.
        const bool oculta = col == COL_ID || (d == 1 && col == COL_GRUPO);
        grdContribuinte->setColumnHidden(col + d, oculta);
        if (!oculta)
            grdContribuinte->setColumnWidth(col + d, larguras[col]);
    }
    // The name takes the width left over, never less than its own.
    int outras = 0;
    for (int col = 0; col < cabecalho->count(); ++col)
        if (col != COL_NOME + d && !grdContribuinte->isColumnHidden(col))
            outras += grdContribuinte->columnWidth(col);
    // With 1200 pixels of viewport and 900 taken by the other columns the name gets 300; when less
    // than its base width is left, the base width is used and the grid scrolls.
    if (COL_NOME + d < cabecalho->count())
        grdContribuinte->setColumnWidth(
            COL_NOME + d, qMax(larguras[COL_NOME], grdContribuinte->viewport()->width() - outras));
}

// Only these two buttons depend on a current row; the printing, e-mail and refresh buttons are not
// touched.
void TfrmAtualizarSituacaoDeclaracao::AtivarBotoes(bool ativar)
{
    btnConsultarReceita->setEnabled(ativar);
    btnModificarSituacao->setEnabled(ativar);
}

// The buttons go off first, so every early exit leaves them off. A negative row means there is no
// taxpayer under the cursor, and a CPF cell that is empty or that ExisteCaracter reports also
// keeps them off.
void TfrmAtualizarSituacaoDeclaracao::grdContribuinteClick()
{
    AtivarBotoes(false);
    const int linha = FLista->LinhaAtual();
    if (linha < 0)
        return;
    const QString cpf = FModelo->Texto(linha, COL_CPF).trimmed();
    if (!cpf.isEmpty() && !ExisteCaracter(cpf))
        AtivarBotoes(true);
}

void TfrmAtualizarSituacaoDeclaracao::btnAtualizarClick()
{
    // The waiting window stays up until the method ends, including the optional FSincronizar call.
    const auto espera = Abreespera();
    AtualizacaoRegistro();
    TSituacaoRfb::AtualizarSituacaRFBApi(FExercicio, QString(), 0);
    lblUltimaAtualizaco->setText(ULTIMA + QStringLiteral("\r\n")
                                 + AgoraLocal().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    // The reload comes after the status query, so the grid shows what the query stored. Row
    // numbers taken before this call no longer hold.
    IniExecGrid();
    // The reload can make a row current and enable the row buttons; the user has to pick a row
    // again.
    AtivarBotoes(false);
    if (FSincronizar)
        FSincronizar();
}

// Works in three stages: bring the row up to date, ask for the new status in a dialog, then store
// it and refresh. The row number is valid only until the refresh at the end, which reloads the
// model.
void TfrmAtualizarSituacaoDeclaracao::btnModificarSituacaoClick()
{
    const int linha = FLista->LinhaAtual();
    if (linha < 0)
        return;
    const QString cpf = FModelo->Texto(linha, COL_CPF).trimmed();
    const QString nome = FModelo->Texto(linha, COL_NOME);
    bool numero = false;
    const qint64 id = FModelo->Texto(linha, COL_ID).trimmed().toLongLong(&numero);
    // A cell such as "12a" fails the conversion and an id of 0 is refused, so nothing is asked or
    // written without a usable record id.
    if (!numero || id == 0)
        return;
    // A separate object does the reading, so the fields of FContribuinte are not overwritten.
    TContribuinte lido(FExercicio);
    QString situacao = FModelo->Texto(linha, COL_SITUACAO);
    // The stored status wins over the one in the grid, which may be older; if the reading fails,
    // the grid's value is kept.
    if (lido.LerContribuinte(cpf) && lido.FStatusReceita != situacao) {
        situacao = lido.FStatusReceita;
        FModelo->DefinirTexto(linha, COL_SITUACAO, situacao);
    }
    QString resposta;
    TSituacaoRfb::AtualizarSituacaRFBApi(FExercicio, cpf, 1, &resposta);
    lblUltimaAtualizaco->setText(ULTIMA + QStringLiteral("\r\n")
                                 + AgoraLocal().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    // The mark is shown only when the answer equals the local status. With -1 the row has no icon,
    // and eventFilter shows no tooltip for it.
    if (resposta.isEmpty() || resposta != situacao)
        FModelo->DefinirIcone(linha, COL_PORTAL, -1);
    else {
        FModelo->DefinirTexto(linha, COL_SITUACAO, resposta);
        FModelo->DefinirIcone(linha, COL_PORTAL,
                              FModelo->Imagem(TModeloGradeContribuintes::ESinal::OrigemRfb));
    }
    grdContribuinte->viewport()->update();

    // The dialog opens on the current status: SelecionarNivel receives its level, and iNivelAtual
    // keeps the same level for the dialog to know where it started.
    const int nivel = TSituacaoRfb::GetNivelStatus(situacao);
    TfrmMudaStatusDeclaracao dialogo(FExercicio, this);
    dialogo.edCpf->setText(cpf);
    dialogo.edContribuinte->setText(nome);
    dialogo.SelecionarNivel(nivel);
    dialogo.iNivelAtual = nivel;
    Dialogos().ExibirJanela(&dialogo);

    ResultadoSimples gravado;
    {
        // The inner block closes the waiting window before any error message, since that window
        // stays on top of the others.
        const auto espera = Abreespera();
        // A confirmed dialog whose FTag is 99 stores nothing here but still leads to the refresh
        // below. Listeners are notified only after a successful write.
        if (dialogo.lConfirma && dialogo.FTag != 99) {
            gravado = FContribuinte->MudaSituacaoDeclaracao(
                TSituacaoRfb::GetStatusDeclaracao(dialogo.FTag), id);
            if (gravado)
                NotificarEvento(QStringLiteral("SituacaoRFB"));
        }
    }
    if (!gravado) {
        MostrarErro(gravado.Erro());
        // The connections may be left in a bad state: they open afresh on the next use.
        FExercicio.Dados().Fechar(EConexao::fdcFiscorCfg);
        FExercicio.Dados().Fechar(EConexao::fdcGeral);
    }
    // Cancelling without an error leaves the grid as it is. After a failure the refresh reads
    // everything again, reopening the connections closed above.
    if (dialogo.lConfirma || !gravado)
        btnAtualizarClick();
}

void TfrmAtualizarSituacaoDeclaracao::btnImprimirPDFClick()
{
    RegistrarImpressao(QStringLiteral("Atualizar Situacao Declaracao"), false);
    // The report is built from the rows in FModelo, so it shows the last load and not a new
    // reading of the records.
    const Resultado<QString> r = FContribuinte->ListarStatusReceitaPDFGrid(*FModelo);
    if (!r)
        MostrarErro(r.Erro());
}

void TfrmAtualizarSituacaoDeclaracao::btnImprimirListagemClick()
{
    RegistrarImpressao(QStringLiteral("Atualizar Situacao Declaracao"), false);
    const Resultado<TDestinoImpresso> r = FContribuinte->ListarStatusReceitaGrid(*FModelo);
    if (!r) {
        MostrarErro(r.Erro());
        // Leaving here keeps the closing message for lists that were really produced.
        return;
    }
    // Where no printer exists the list went to a PDF, which opens.
    if (!r.Valor().ArquivoPdf.isEmpty())
        Dialogos().AbrirArquivo(r.Valor().ArquivoPdf);
    MostrarInformacao(QStringLiteral("Fim da Impressão."));
}

void TfrmAtualizarSituacaoDeclaracao::btnEnviarEmailClick()
{
    RegistrarEnvioEmail(QStringLiteral("Atualizar Situação Declaração"));
    {
        // The block destroys the e-mail dialog before the refresh starts. The refresh runs
        // whatever the user did in the dialog.
        TfrmSituacaoDeclaracaoEmail email(FExercicio, this);
        Dialogos().ExibirJanela(&email);
    }
    btnAtualizarClick();
}

// Opens an address kept in the machine's settings under the given name. A missing value and one
// made only of spaces both end up empty and give the same notice.
void TfrmAtualizarSituacaoDeclaracao::AbrirEnderecoConfigurado(const QString& nome)
{
    const QString endereco =
        ConfiguracoesMaquina()
            .Ler(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Enderecos"), nome)
            .value_or(QString())
            .trimmed();
    if (endereco.isEmpty()) {
        MostrarInformacao(QStringLiteral("Endereço não configurado neste computador."));
        return;
    }
    if (!Dialogos().AbrirEndereco(QUrl(endereco)))
        MostrarAviso(QStringLiteral("Não foi possível abrir o endereço ") + endereco);
}

void TfrmAtualizarSituacaoDeclaracao::btnConsultarReceitaClick()
{
    // A service that can show the query inside the program takes precedence over the configured
    // address. It needs a current row: without one nothing opens, and the address is not used
    // instead.
    if (const auto noPrograma = ServicosPrograma().Obter<TConsultaSituacaoNoPrograma>();
        noPrograma && noPrograma->Abrir) {
        const int linha = FLista->LinhaAtual();
        if (linha >= 0)
            noPrograma->Abrir(this, FModelo->Texto(linha, COL_CPF),
                              FModelo->Texto(linha, COL_DATA_NASCIMENTO));
        return;
    }
    AbrirEnderecoConfigurado(QStringLiteral("RestituicaoRFB"));
}

void TfrmAtualizarSituacaoDeclaracao::AbrirAjuda()
{
    AbrirEnderecoConfigurado(QStringLiteral("AjudaPortal"));
}

void TfrmAtualizarSituacaoDeclaracao::AbrirPortal()
{
    AbrirEnderecoConfigurado(QStringLiteral("Portal"));
}

bool TfrmAtualizarSituacaoDeclaracao::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == grdContribuinte->viewport() && e->type() == QEvent::MouseMove) {
        const auto* m = static_cast<QMouseEvent*>(e);
        const QModelIndex i = grdContribuinte->indexAt(m->position().toPoint());
        // The portal column moves one place to the right when the view is grouped.
        const int d = FLista->Agrupado() ? 1 : 0;
        bool marca = false;
        if (i.isValid() && i.column() == COL_PORTAL + d)
            marca = i.data(TModeloGradeContribuintes::PapelIcone).toInt() >= 0;
        if (marca)
            QToolTip::showText(m->globalPosition().toPoint(),
                               QStringLiteral("Sincronizado Portal"), grdContribuinte);
        else
            QToolTip::hideText();
    }
    // The event is only observed, so the grid still handles the move itself.
    return TfrmMOFormBase::eventFilter(objeto, e);
}
