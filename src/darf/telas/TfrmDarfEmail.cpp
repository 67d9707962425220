// The DARF e-mail screen.

#include "TfrmDarfEmail.h"

#include "../TDarf.h"

#include <controls/Ganchos.h>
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
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShowEvent>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Columns of the loader's grid (the node column comes in front when grouped).
constexpr int COL_CPF = 1;
constexpr int COL_NOME = 2;
constexpr int COL_EMAIL = 3;
constexpr int COL_GRUPO = 4;

// Receives the progress of one send and writes it into the screen's panel. It keeps only a
// reference to the screen, so it must not outlive it; btnPlanilhaEmailClick creates it on the
// stack for the length of a single Enviar call.
class TAcompanhamentoPainel final : public IAcompanhamentoEmailDarf
{
public:
    explicit TAcompanhamentoPainel(TfrmDarfEmail& t) : FTela(t) {}
    void Situacao(const QString& situacao, const QString& nome) override
    {
        FTela.Label10->setText(situacao);
        FTela.lblContribuinte->setText(nome);
        FTela.lblStatus->setText(situacao);
        // The send runs inside the click handler, so control does not get back to the event loop
        // between taxpayers. Without this call the new texts would not be painted until the send
        // returned.
        QApplication::processEvents();
    }
    void Registrar(const QString& linha) override
    {
        FTela.lstLog->addItem(linha);
        FTela.lstLog->scrollToBottom();
    }
    void Enviado() override { MostrarInformacao(QStringLiteral("E-mail(s) enviado(s).")); }
    // Waits for the shorter of the requested time and the screen's FPausa: a request of 3000 with
    // FPausa at 1000 ends after about 1000 ms, and FPausa at 0 skips the loop altogether.
    void Pausar(int milissegundos) override
    {
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < std::min(milissegundos, FTela.FPausa)) {
            // Handling events keeps the window painting during the wait, and the short sleep keeps
            // the loop from occupying a processor core.
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(10);
        }
    }

private:
    TfrmDarfEmail& FTela;
};

}   // namespace

// Builds the widgets and connections only; the taxpayers are loaded at the first showEvent. The
// list and the options are taken over by value, but `darf` is kept as a reference and must live as
// long as the screen.
TfrmDarfEmail::TfrmDarfEmail(QList<QStringList> selecionados, TOpcoesEmailDarf opcoes,
                             const TDarf& darf, QWidget* pai, TEnvioDarfEmail::TEnviar enviar)
    : TfrmMOForm(pai), FSelecionados(std::move(selecionados)), FOpcoes(std::move(opcoes)),
      FDarf(darf), FEnvio(std::move(enviar))
{
    setObjectName(QStringLiteral("frmDarfEmail"));
    setWindowTitle(QStringLiteral("Envio dos DARF's por E-mail"));
    resize(760, 560);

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

    auto* assunto = new QHBoxLayout;
    assunto->addWidget(new QLabel(QStringLiteral("Assunto: "), this));
    // The default subject stands only until the first showEvent, which replaces it with the one
    // built for the exercise.
    edAssunto = new QLineEdit(TEnvioDarfEmail::ASSUNTO_PADRAO, this);
    edAssunto->setObjectName(QStringLiteral("edAssunto"));
    Aparencia::MontaEditPadraoCadastro(edAssunto);
    assunto->addWidget(edAssunto, 1);

    auto* lista = new TPainelListaContribuintes({.Titulo = QStringLiteral("Contribuintes"),
                                                 .NomePesquisa = QStringLiteral("edtPesquisar"),
                                                 .Agrupamento = TOpcoesPainelLista::Grupos::Botoes,
                                                 .Moldura = true,
                                                 .SelecaoUnica = false},
                                                this);
    edtPesquisar = lista->Pesquisa;
    btnAgrupar = lista->Agrupar;
    btnDesagrupar = lista->Desagrupar;
    for (TMOFlatButton* b : {btnAgrupar, btnDesagrupar})
        b->setFixedSize(90, 24);

    FModelo = new TModeloGradeContribuintes(this);
    grdContribuinte = lista->Grade;
    // Switched by the two buttons; the search starts on the name.
    FLista = new TListaAgrupadaTela(
        grdContribuinte, FModelo, nullptr, COL_GRUPO, COL_NOME, this,
        {.Bordas = false, .ColunaPesquisa = COL_NOME, .MenuAoRecarregar = false});
    // The list calls back with the column offset, so widths and hidden columns are set again for
    // the layout it reports.
    FLista->FAjustarColunas = [this](int d) { AjustarColunas(d); };
    // The menu goes through this screen's MarcarTodos and not straight to the list's, because
    // "Enviar" has to follow the ticks.
    popuplv = FLista->MontarMenu(this, false, [this](bool marcar) { MarcarTodos(marcar); });
    Marcartodos1 = FLista->AcaoMarcar();
    Marcartodos1->setObjectName(QStringLiteral("Marcartodos1"));
    Desmarcartodos1 = FLista->AcaoDesmarcar();
    Desmarcartodos1->setObjectName(QStringLiteral("Desmarcartodos1"));

    pnlImpressao = new QFrame(this);
    pnlImpressao->setObjectName(QStringLiteral("pnlImpressao"));
    pnlImpressao->setFrameShape(QFrame::StyledPanel);
    auto* prg = new QVBoxLayout(pnlImpressao);
    prg->addWidget(new QLabel(QStringLiteral("Por favor aguarde..."), pnlImpressao));
    Label10 = new QLabel(pnlImpressao);
    lblContribuinte = new QLabel(pnlImpressao);
    lblContribuinte->setObjectName(QStringLiteral("lblContribuinte"));
    lblStatus = new QLabel(pnlImpressao);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lstLog = new QListWidget(pnlImpressao);
    lstLog->setObjectName(QStringLiteral("lstLog"));
    lstLog->setMaximumHeight(110);
    btnCancelar = new TMOFlatButton(QStringLiteral("Fechar"), pnlImpressao);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setFixedSize(100, 30);
    // The element type is spelled out because the pointers are of different classes, from which a
    // plain braced list could not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{Label10, lblContribuinte, lblStatus, lstLog})
        prg->addWidget(w);
    prg->addWidget(btnCancelar, 0, Qt::AlignRight);
    pnlImpressao->hide();

    auto* geral = new QVBoxLayout(this);
    geral->addLayout(barra);
    geral->addLayout(assunto);
    geral->addWidget(lista, 1);
    geral->addWidget(pnlImpressao);

    connect(btnEditar, &QAbstractButton::clicked, this, [this] {
        if (!EditarMensagemEmail(TEnvioDarfEmail::ArquivoModelo(), this))
            MostrarInformacao(ServicoNaoInstalado(NomeEditorEmail()));
    });
    connect(btnConfig, &QAbstractButton::clicked, this, [this] {
        if (!ConfigurarEmail(this))
            MostrarInformacao(ServicoNaoInstalado(NomeConfiguracaoEmail()));
    });
    connect(btnPlanilhaEmail, &QAbstractButton::clicked, this,
            [this] { btnPlanilhaEmailClick(); });
    // Closing only hides the panel; the log keeps its lines until the next send clears it.
    connect(btnCancelar, &QAbstractButton::clicked, pnlImpressao, &QWidget::hide);
    connect(btnAgrupar, &QAbstractButton::clicked, this, [this] { Grupos()->Agrupar(); });
    connect(btnDesagrupar, &QAbstractButton::clicked, this, [this] { Grupos()->Desagrupar(); });
    connect(edtPesquisar, &QLineEdit::textChanged, this,
            [this](const QString& t) { FLista->Pesquisar(t); });
    // Ticking a box enables "Enviar"; clearing one changes nothing.
    connect(FModelo, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex&, const QList<int>& papeis) {
                // An empty role list means in Qt that any role may have changed, so it counts as a
                // possible tick. The row comes from the model's own signal and can index FModelo
                // directly, whatever order the view shows.
                if ((papeis.isEmpty() || papeis.contains(Qt::CheckStateRole))
                    && FModelo->Linha(a.row()).Marcado)
                    btnPlanilhaEmail->setEnabled(true);
            });
}

TfrmDarfEmail::~TfrmDarfEmail() = default;

TAgrupamentoTela* TfrmDarfEmail::Grupos() const
{
    return FLista->Agrupamento();
}

void TfrmDarfEmail::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    // Spontaneous shows come from the window system, such as restoring a minimised window.
    // Together with FMostrada this limits the load to the first real show, so later ones do not
    // undo the user's ticks or edited subject.
    if (e->spontaneous() || FMostrada)
        return;
    FMostrada = true;
    TContribuinte contribuinte(FDarf.Exercicio());
    const Resultado<int> r = contribuinte.CarregaGridContribuinteBaseChkSepTelaDarf(
        *FModelo, FSelecionados, true, true);
    // A failed load is reported and the set-up goes on with the rows the model holds; with none,
    // the ticking loop below does nothing.
    if (!r)
        MostrarErro(r.Erro());
    grdContribuinte->sortByColumn(COL_NOME, Qt::AscendingOrder);
    AjustarColunas(0);
    Grupos()->MenuAgrupamento(true, false, false, false);
    edAssunto->setText(TEnvioDarfEmail::Assunto(FDarf.Exercicio()));
    // The list holds the marked taxpayers: all start ticked.
    for (int linha = 0; linha < FModelo->Quantidade(); ++linha)
        for (const QStringList& s : std::as_const(FSelecionados))
            if (s.value(0) == FModelo->Texto(linha, COL_CPF).trimmed())
                FModelo->Marcar(linha, true);
}

// `d` is the number of columns the view has in front of the model's: 0 ungrouped, 1 with the node
// column. With d = 1 the CPF, model column 1, is view column 2 and gets 107 pixels.
void TfrmDarfEmail::AjustarColunas(int d)
{
    if (d == 1)
        grdContribuinte->setColumnWidth(0, 19);
    const int larguras[] = {19, 107, 181, 221, 181};
    QHeaderView* cabecalho = grdContribuinte->header();
    // Qt ignores a width set on a section that stretches or fits its contents, so the sections are
    // made interactive before any width is given.
    for (int col = 0; col < cabecalho->count(); ++col)
        cabecalho->setSectionResizeMode(col, QHeaderView::Interactive);
    for (int col = 0; col < FModelo->columnCount(); ++col) {
        // The group column is hidden when grouped, since the nodes already show it. The limit at
        // COL_GRUPO also keeps `col` inside the five entries of `larguras`.
        const bool visivel = col <= COL_GRUPO && !(d == 1 && col == COL_GRUPO);
        grdContribuinte->setColumnHidden(col + d, !visivel);
        if (visivel)
            grdContribuinte->setColumnWidth(col + d, larguras[col]);
    }
}

void TfrmDarfEmail::MarcarTodos(bool marcar)
{
    FLista->MarcarTodos(marcar);
    // Set in both directions here, because the dataChanged handler only ever enables the button.
    btnPlanilhaEmail->setEnabled(marcar);
}

// Unticked rows are returned too, with Marcada false, so a caller has to test the flag. The CPF is
// trimmed, as in the comparison with FSelecionados at loading.
QList<TLinhaEmailDarf> TfrmDarfEmail::Linhas() const
{
    QList<TLinhaEmailDarf> r;
    for (int linha : FLista->LinhasEmOrdem(true))
        r << TLinhaEmailDarf{FModelo->Texto(linha, COL_CPF).trimmed(),
                             FModelo->Texto(linha, COL_NOME), FModelo->Texto(linha, COL_EMAIL),
                             FModelo->Linha(linha).Marcado};
    return r;
}

void TfrmDarfEmail::btnPlanilhaEmailClick()
{
    // A copy taken before any events are handled: ticks changed while the send runs do not alter
    // what it walks.
    const QList<TLinhaEmailDarf> linhas = Linhas();
    bool algum = false;
    for (const TLinhaEmailDarf& l : linhas)
        algum = algum || l.Marcada;
    // The button may still be enabled after the last tick was cleared by hand, so the ticks are
    // checked here. A ticked row inside a contracted group is not in `linhas` and does not count.
    if (!algum) {
        MostrarAviso(TEnvioDarfEmail::NENHUM);
        return;
    }
    // The program may send through one of the office's own accounts, chosen now.
    const TRemessaEmail remessa = RemessaEmail(this);
    if (remessa.Cancelada)
        return;
    // A chosen account gets a sender of its own for this send only; otherwise the function given
    // to the constructor is used. FEnvio itself stays unchanged for the next click.
    const TEnvioDarfEmail envio =
        remessa.Remetente ? TEnvioDarfEmail(EnviarEmailPor(remessa.Remetente)) : FEnvio;
    lstLog->clear();
    pnlImpressao->show();
    // Gets the panel on screen before Enviar takes over the thread.
    QApplication::processEvents();
    TAcompanhamentoPainel acompanhamento(*this);
    const Resultado<int> r =
        envio.Enviar(linhas, FSelecionados, edAssunto->text(), FDarf, FOpcoes, acompanhamento);
    // Only a failure is announced here; the message for sent e-mails belongs to Enviado in the
    // progress class.
    if (!r)
        MostrarInformacao(r.Erro());
}
