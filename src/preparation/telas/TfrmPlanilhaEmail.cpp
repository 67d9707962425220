// The worksheet e-mail screen.

#include "TfrmPlanilhaEmail.h"

#include "TFrmMsgContrSemEmail.h"

#include <common/Log.h>
#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <controls/TelasEmail.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TPainelListaContribuintes.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/telas/TAgrupamentoTela.h>
#include <registry/telas/TListaAgrupadaTela.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Columns of the loader's grid (the node column comes in front when grouped).
constexpr int COL_MARCA = 0;
// Kept hidden by AjustarColunas in both layouts.
constexpr int COL_IMAGEM = 1;
// The key by which SelecionaContribuinte finds the rows to mark, and the sort column once the list
// is ungrouped.
constexpr int COL_CPF = 2;
constexpr int COL_NOME = 3;
constexpr int COL_EMAIL = 4;
// The last column shown: AjustarColunas hides everything after it, and its width table ends here.
constexpr int COL_GRUPO = 5;

// What the send shows on the progress panel.
class TAcompanhamentoPainel final : public IAcompanhamentoEmailPlanilha
{
public:
    // Keeps only a reference to the form. The object is a local of btnPlanilhaEmailClick, so it
    // does not outlive the form during a send.
    explicit TAcompanhamentoPainel(TfrmPlanilhaEmail& t) : FTela(t) {}
    void Situacao(const QString& situacao, const QString& nome) override
    {
        FTela.Label10->setText(situacao);
        FTela.lblContribuinte->setText(nome);
        FTela.lblStatus->setText(situacao + u' ' + nome);
        // The send runs on the interface thread, so the labels repaint only if events are
        // processed here. This also lets clicks through, including the one on "Cancelar".
        QApplication::processEvents();
    }
    void AvisoPlanilha(const QString& mensagem) override { MostrarInformacao(mensagem); }

private:
    TfrmPlanilhaEmail& FTela;
};

}   // namespace

// Builds the screen without data; the rows, the final subject and the marks come with the first
// showEvent. The options and the send function are taken by value and moved into the members.
TfrmPlanilhaEmail::TfrmPlanilhaEmail(const TExercicio& exercicio, TOpcoesEmailPlanilha opcoes,
                                     const TParametros& parametros, QWidget* pai,
                                     TEnvioPlanilhaEmail::TEnviar enviar)
    : TfrmMOForm(pai), FOpcoes(std::move(opcoes)), FParametros(parametros),
      FEnvio(exercicio, std::move(enviar))
{
    setObjectName(QStringLiteral("frmPlanilhaEmail"));
    setWindowTitle(QStringLiteral("Envio da planilha por e-mail"));
    // Selecting by object name keeps the white background on the form itself, so the name set
    // above has to match.
    setStyleSheet(QStringLiteral("#frmPlanilhaEmail { background: white; }"));
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(9);
    setFont(fonte);
    resize(760, 560);

    // Tool bar.
    btnEditar = new TMOFlatButton(QStringLiteral("Editar Mensagem"), this);
    btnEditar->setObjectName(QStringLiteral("btnEditar"));
    btnConfig = new TMOFlatButton(QStringLiteral("Configurar"), this);
    btnConfig->setObjectName(QStringLiteral("btnConfig"));
    btnPlanilhaEmail = new TMOFlatButton(QStringLiteral("Enviar"), this);
    btnPlanilhaEmail->setObjectName(QStringLiteral("btnPlanilhaEmail"));
    for (TMOFlatButton* b : {btnEditar, btnConfig, btnPlanilhaEmail})
        b->setFixedSize(120, 30);
    auto* barra = new QHBoxLayout;
    barra->addWidget(btnEditar);
    barra->addWidget(btnConfig);
    barra->addStretch(1);
    barra->addWidget(btnPlanilhaEmail);

    // Subject and types.
    auto* assunto = new QHBoxLayout;
    assunto->addWidget(new QLabel(QStringLiteral("Assunto: "), this));
    // A first text only; showEvent replaces it with the subject for the exercise.
    edAssunto = new QLineEdit(TEnvioPlanilhaEmail::ASSUNTO_PADRAO, this);
    edAssunto->setObjectName(QStringLiteral("edAssunto"));
    assunto->addWidget(edAssunto, 1);
    chkTipoPlanilhaAnexo = new QGroupBox(QStringLiteral("Tipos:"), this);
    chkTipoPlanilhaAnexo->setObjectName(QStringLiteral("chkTipoPlanilhaAnexo"));
    chkPlanilhaPDF = new QCheckBox(QStringLiteral("Planilha em PDF"), chkTipoPlanilhaAnexo);
    chkPlanilhaPDF->setObjectName(QStringLiteral("chkPlanilhaPDF"));
    chkPlanilhaExcel = new QCheckBox(QStringLiteral("Planilha em Excel"), chkTipoPlanilhaAnexo);
    chkPlanilhaExcel->setObjectName(QStringLiteral("chkPlanilhaExcel"));
    auto* tipos = new QHBoxLayout(chkTipoPlanilhaAnexo);
    tipos->addWidget(chkPlanilhaPDF);
    tipos->addWidget(chkPlanilhaExcel);
    tipos->addStretch(1);
    chkResponsavel =
        new QCheckBox(QStringLiteral("Enviar as planilhas para o responsável do grupo."), this);
    chkResponsavel->setObjectName(QStringLiteral("chkResponsavel"));
    chkResponsavel->hide();

    // Taxpayer list.
    auto* lista = new TPainelListaContribuintes({.Titulo = QStringLiteral("Contribuinte"),
                                                 .NomePesquisa = QStringLiteral("edtPesquisa"),
                                                 .Agrupamento = TOpcoesPainelLista::Grupos::Botoes,
                                                 .Moldura = true},
                                                this);
    edtPesquisa = lista->Pesquisa;
    btnAgrupar = lista->Agrupar;
    btnDesagrupar = lista->Desagrupar;
    for (TMOFlatButton* b : {btnAgrupar, btnDesagrupar})
        b->setFixedSize(90, 24);

    FModelo = new TModeloGradeContribuintes(this);
    grdContribuinte = lista->Grade;
    // Switched by the two buttons; the search starts on the name and ungrouping sorts by CPF.
    FLista = new TListaAgrupadaTela(
        grdContribuinte, FModelo, nullptr, COL_GRUPO, COL_NOME, this,
        {.Bordas = false, .ColunaPesquisa = COL_NOME, .ColunaPlano = COL_CPF});
    // Called with the column shift: 0 for the flat list, 1 when the node column stands in front of
    // the model's columns.
    FLista->FAjustarColunas = [this](int d) { AjustarColunas(d); };

    // The menu's mark and unmark entries both come to this callback, told apart by its argument.
    // The two actions are then fetched from FLista, which creates them.
    popup = FLista->MontarMenu(this, false, [this](bool marcar) { FLista->MarcarTodos(marcar); });
    acMarcarTodos = FLista->AcaoMarcar();
    acDesmarcarTodos = FLista->AcaoDesmarcar();
    popup->addSeparator();
    acVisualizarPDF = popup->addAction(QStringLiteral("Visualizar PDF"));
    acVisualizarPDF->setObjectName(QStringLiteral("acVisualizarPDF"));
    acVisualizarPDF->setEnabled(false);

    // Progress panel, over the form while a send runs.
    pnlImpressao = new QFrame(this);
    pnlImpressao->setObjectName(QStringLiteral("pnlImpressao"));
    pnlImpressao->setFrameShape(QFrame::StyledPanel);
    pnlImpressao->setAutoFillBackground(true);
    auto* prg = new QVBoxLayout(pnlImpressao);
    prg->addWidget(new QLabel(QStringLiteral("Por favor aguarde..."), pnlImpressao));
    Label10 = new QLabel(pnlImpressao);
    Label10->setObjectName(QStringLiteral("Label10"));
    lblContribuinte = new QLabel(pnlImpressao);
    lblContribuinte->setObjectName(QStringLiteral("lblContribuinte"));
    lblTituloStatus = new QLabel(QStringLiteral("Status de envio"), pnlImpressao);
    lblTituloStatus->setObjectName(QStringLiteral("lblTituloStatus"));
    lblStatus = new QLabel(pnlImpressao);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    btnCancelar = new TMOFlatButton(QStringLiteral("Cancelar"), pnlImpressao);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setFixedSize(100, 30);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label10, lblContribuinte, lblTituloStatus, lblStatus})
        prg->addWidget(w);
    prg->addWidget(btnCancelar, 0, Qt::AlignRight);
    // The status title and text start hidden inside the panel and are shown by each send, so
    // showing the panel alone is not enough.
    lblTituloStatus->hide();
    lblStatus->hide();
    pnlImpressao->hide();

    auto* geral = new QVBoxLayout(this);
    geral->addLayout(barra);
    geral->addLayout(assunto);
    geral->addWidget(chkTipoPlanilhaAnexo);
    geral->addWidget(chkResponsavel);
    geral->addWidget(lista, 1);
    geral->addWidget(pnlImpressao);

    // Events.
    connect(btnEditar, &QAbstractButton::clicked, this, [this] {
        // A false result is reported as the editor service not being installed; the configuration
        // button below follows the same pattern.
        if (!EditarMensagemEmail(TEnvioPlanilhaEmail::ArquivoModelo(), this))
            MostrarInformacao(ServicoNaoInstalado(NomeEditorEmail()));
    });
    connect(btnConfig, &QAbstractButton::clicked, this, [this] {
        if (!ConfigurarEmail(this))
            MostrarInformacao(ServicoNaoInstalado(NomeConfiguracaoEmail()));
    });
    connect(btnPlanilhaEmail, &QAbstractButton::clicked, this,
            [this] { btnPlanilhaEmailClick(); });
    // "Cancelar" only hides the panel: a send in course goes on.
    connect(btnCancelar, &QAbstractButton::clicked, pnlImpressao, &QWidget::hide);
    // The grouping object is fetched at the click through Grupos, not stored when the screen is
    // built.
    connect(btnAgrupar, &QAbstractButton::clicked, this, [this] { Grupos()->Agrupar(); });
    connect(btnDesagrupar, &QAbstractButton::clicked, this, [this] { Grupos()->Desagrupar(); });
    connect(edtPesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { FLista->Pesquisar(t); });
}

TfrmPlanilhaEmail::~TfrmPlanilhaEmail() = default;

// FLista owns the grouping state; this shortcut only asks it.
TAgrupamentoTela* TfrmPlanilhaEmail::Grupos() const
{
    return FLista->Agrupamento();
}

void TfrmPlanilhaEmail::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    // A spontaneous show comes from the window system, for example when a minimized window is
    // restored. Skipping it, and any show after the first, keeps the marks and the subject the
    // user has already changed.
    if (e->spontaneous() || FMostrada)
        return;
    FMostrada = true;
    // The rows must be loaded before SelecionaContribuinte at the end, which looks for the
    // requested CPFs among them.
    CarregarLista();
    edAssunto->setText(TEnvioPlanilhaEmail::Assunto(FEnvio.Exercicio()));
    chkPlanilhaPDF->setChecked(true);
    grdContribuinte->sortByColumn(COL_NOME, Qt::AscendingOrder);
    SelecionaContribuinte();
}

void TfrmPlanilhaEmail::CarregarLista()
{
    TContribuinte contribuinte(FEnvio.Exercicio());
    const Resultado<int> r =
        contribuinte.CarregaGridContribuinteBaseChkSep(*FModelo, !FOpcoes.Todos, true);
    // A failed load is only logged: the screen still opens and the layout below is still applied.
    if (!r)
        RegistrarLog(QStringLiteral("frmPlanilhaEmail"), QStringLiteral("FormShow"),
                     QStringLiteral("Erro : ") + r.Erro());
    Grupos()->MenuAgrupamento(true, false, false, false);
    // The list starts flat, so the columns are laid out without a shift.
    AjustarColunas(0);
}

// Lays out the grid for both modes, with d added to every model column to get its place in the
// view. CPF, model column 2, is view column 2 when flat and 3 when grouped.
void TfrmPlanilhaEmail::AjustarColunas(int d)
{
    // When grouped, view column 0 is the node column, which the loop below never reaches because
    // it starts at 0 + d.
    if (d == 1)
        grdContribuinte->setColumnWidth(0, 19);
    // Check box, (image, hidden), CPF, name, e-mail, group.
    const int larguras[] = {19, 0, 95, 181, 195, 145};
    QHeaderView* cabecalho = grdContribuinte->header();
    // The stretching column moves with the mode: the name is view column 3 when flat and 4 when
    // grouped. Without this reset, the section stretched before would go on stretching and the
    // widths set below would not hold for it.
    for (int col = 0; col < cabecalho->count(); ++col)
        cabecalho->setSectionResizeMode(col, QHeaderView::Interactive);
    for (int col = 0; col < FModelo->columnCount(); ++col) {
        // The group column is dropped when grouped, as the nodes already stand for the groups.
        const bool visivel =
            col <= COL_GRUPO && col != COL_IMAGEM && !(d == 1 && col == COL_GRUPO);
        grdContribuinte->setColumnHidden(col + d, !visivel);
        // Only visible columns index the width table, so its six entries are enough even if the
        // model has more columns.
        if (visivel)
            grdContribuinte->setColumnWidth(col + d, larguras[col]);
    }
    // Checked because the header can hold fewer sections than the shift assumes.
    if (COL_NOME + d < cabecalho->count())
        cabecalho->setSectionResizeMode(COL_NOME + d, QHeaderView::Stretch);
}

void TfrmPlanilhaEmail::SelecionaContribuinte()
{
    // Marks the rows of the CPFs requested by the caller, comparing without surrounding blanks.
    // The first matching row is marked and the search goes on to the next CPF; a CPF not in the
    // list is passed over silently.
    for (const QString& cpf : FOpcoes.Marcados)
        for (int linha = 0; linha < FModelo->Quantidade(); ++linha)
            if (FModelo->Texto(linha, COL_CPF).trimmed() == cpf.trimmed()) {
                FModelo->Marcar(linha, true);
                break;
            }
}

bool TfrmPlanilhaEmail::Agrupado() const
{
    return FLista->Agrupado();
}

// Copies the grid into plain rows in the order FLista gives. Unmarked rows are included, with
// Marcado telling them apart, so choosing whom to send to is left to the code that receives them.
QList<TLinhaEmailPlanilha> TfrmPlanilhaEmail::Linhas() const
{
    QList<TLinhaEmailPlanilha> r;
    for (int linha : FLista->LinhasEmOrdem())
        r << TLinhaEmailPlanilha{FModelo->Texto(linha, COL_CPF).trimmed(),
                                 FModelo->Texto(linha, COL_NOME), FModelo->Texto(linha, COL_EMAIL),
                                 FModelo->Linha(linha).Marcado};
    return r;
}

void TfrmPlanilhaEmail::btnPlanilhaEmailClick()
{
    // The rows and the two types are read once and used for both the check and the send. Clicks
    // handled while the send processes events therefore cannot change what was checked.
    const QList<TLinhaEmailPlanilha> linhas = Linhas();
    const bool pdf = chkPlanilhaPDF->isChecked();
    const bool excel = chkPlanilhaExcel->isChecked();
    const TEnvioPlanilhaEmail::TVerificacao v = TEnvioPlanilhaEmail::Verificar(linhas, pdf, excel);
    // Missing addresses come first and have their own window; the other problems arrive as a text
    // in Mensagem.
    if (v.SemEmail) {
        TFrmMsgContrSemEmail aviso(this);
        aviso.lblPrimeiraLinha->setText(
            QStringLiteral("E-mail(s) não enviado(s): Endereço de e-mail não cadastrado."));
        // The size is fixed after the text is set, so that the hint counts the new sentence.
        aviso.setFixedSize(aviso.sizeHint());
        Dialogos().ExibirJanela(&aviso);
        return;
    }
    if (!v.Mensagem.isEmpty()) {
        MostrarAviso(v.Mensagem);
        // When no file type was chosen, the focus goes to the first of the two boxes to tick.
        if (v.SemTipo)
            chkPlanilhaPDF->setFocus();
        return;
    }
    // The program may send through one of the office's own accounts, chosen now.
    const TRemessaEmail remessa = RemessaEmail(this);
    if (remessa.Cancelada)
        return;
    // A chosen account gets a temporary sender for this send only. Otherwise a copy of FEnvio is
    // used, with the send function given to the constructor; FEnvio itself is never changed here.
    const TEnvioPlanilhaEmail envio =
        remessa.Remetente
            ? TEnvioPlanilhaEmail(FEnvio.Exercicio(), EnviarEmailPor(remessa.Remetente))
            : FEnvio;
    // Wipes what the previous send left behind, as hiding the panel does not clear its labels.
    Label10->clear();
    lblContribuinte->clear();
    lblStatus->clear();
    pnlImpressao->show();
    lblTituloStatus->show();
    lblStatus->show();
    // Lets the panel appear before the send takes over the thread.
    QApplication::processEvents();

    TAcompanhamentoPainel acompanhamento(*this);
    // Returns only when the send has ended; until then the screen lives on the events processed by
    // the progress object. The subject is taken from the field as it stands now, with the user's
    // edits.
    const Resultado<TResultadoEmailPlanilha> r =
        envio.Enviar(linhas, FOpcoes, edAssunto->text(), pdf, excel, FParametros, acompanhamento);
    // Only messages that really went out are counted, and a send with none raises no event.
    if (r && r.Valor().Enviados > 0)
        NotificarEvento(QStringLiteral("EnvioPlanilhaDadosQtde"),
                        {{}, {qint64(r.Valor().Enviados)}, {}});
    if (!r) {
        // The panel stays until "Cancelar" hides it.
        MostrarAviso(r.Erro());
        return;
    }
    // What was really sent; the refused ones with the cause, not only in the log.
    const QString fim =
        MensagemFimEnvioEmails(r.Valor().Enviados, r.Valor().NaoEnviados, r.Valor().Causas, u'\n');
    // A single refusal turns the closing message into a warning: with 5 sent and 2 refused the
    // user gets a warning, although the event above still reports 5.
    if (r.Valor().NaoEnviados.isEmpty())
        MostrarInformacao(fim);
    else
        MostrarAviso(fim);
    // Reached only after the closing message is dismissed, and for partly refused sends as well;
    // just the failed send above leaves the panel in view.
    lblTituloStatus->hide();
    lblStatus->hide();
    pnlImpressao->hide();
}
