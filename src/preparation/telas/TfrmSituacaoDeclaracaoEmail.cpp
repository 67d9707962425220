/*
 * Sends the situation letter to the ticked taxpayers from a grid that is loaded once, on the first
 * show. btnPlanilhaEmailClick copies the rows, asks which account to use and lets FCarta run the
 * letters, reporting through TProgressoPainel. When an account's sender was chosen, each letter
 * goes through EnviarPorRemetente, which works on a second thread while a nested event loop keeps
 * the window alive. The user can therefore cancel or close in mid-run; FEnviando,
 * FFecharAoTerminar and FTempoEsgotado carry those events to the code that ends the run.
 */
#include "TfrmSituacaoDeclaracaoEmail.h"

#include <common/IProgresso.h>
#include <common/Log.h>
#include <controls/Ganchos.h>
#include <controls/TelasEmail.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>
#include <preparation/manutencao/TCartaSituacao.h>
#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/telas/TAgrupamentoTela.h>
#include <registry/telas/TListaAgrupadaTela.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

namespace {

// The progress panel of the run: the taxpayer being sent; "Cancelar" hides it, which stops the
// run before the next taxpayer.
class TProgressoPainel final : public IProgresso
{
public:
    // The widgets are borrowed, not owned, so they must outlive the run.
    TProgressoPainel(QWidget* painel, QLabel* passo, QLabel* nome, std::function<bool()> parar)
        : FPainel(painel), FPasso(passo), FNome(nome), FParar(std::move(parar))
    {}
    void DefinirTotal(int) override {}
    // The step number is not shown; the call serves to let pending clicks on "Cancelar" or the
    // close button through.
    void DefinirPasso(int) override { QApplication::processEvents(); }
    void DefinirTexto(const QString& texto) override
    {
        FPasso->setText(QStringLiteral("Enviando e-mail para o(a) Sr(a):"));
        FNome->setText(texto);
        QApplication::processEvents();
    }
    // A widget is also not visible while its window is hidden, so the panel has to be shown before
    // the run starts or the run would count as cancelled at once.
    bool Cancelado() const override { return !FPainel->isVisible() || FParar(); }

private:
    QWidget* FPainel;
    QLabel* FPasso;
    QLabel* FNome;
    std::function<bool()> FParar;   // the run ran out of time or the screen is closing
};

}   // namespace

TfrmSituacaoDeclaracaoEmail::TfrmSituacaoDeclaracaoEmail(const TExercicio& exercicio, QWidget* pai)
    : TfrmMOForm(pai), FCarta(std::make_unique<TCartaSituacao>(exercicio)),
      FContribuinte(std::make_unique<TContribuinte>(exercicio))
{
    setObjectName(QStringLiteral("frmSituacaoDeclaracaoEmail"));
    SetTitulo(QStringLiteral("Envio de Carta ao Contribuinte"));
    resize(900, 560);
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    btnEditar = new TMOFlatButton(QStringLiteral("Editar Mensagem"), this);
    btnEditar->setObjectName(QStringLiteral("btnEditar"));
    btnConfig = new TMOFlatButton(QStringLiteral("Configurar"), this);
    btnConfig->setObjectName(QStringLiteral("btnConfig"));
    btnPlanilhaEmail = new TMOFlatButton(QStringLiteral("Enviar"), this);
    btnPlanilhaEmail->setObjectName(QStringLiteral("btnPlanilhaEmail"));
    for (TMOFlatButton* b : {btnEditar, btnConfig, btnPlanilhaEmail}) {
        b->setMinimumSize(b->fontMetrics().horizontalAdvance(b->text()) + 24, 30);
        topo->addWidget(b);
    }
    topo->addStretch();
    l->addLayout(topo);
    auto* assunto = new QHBoxLayout;
    assunto->addWidget(new QLabel(QStringLiteral("Assunto: "), this));
    // Starting text only: the first showEvent passes it with the exercise to
    // TCartaSituacao::Assunto and puts the result in its place.
    edAssunto = new QLineEdit(QStringLiteral("Situação da Declaração do IRPF 9999"), this);
    edAssunto->setObjectName(QStringLiteral("edAssunto"));
    assunto->addWidget(edAssunto, 1);
    cbxFiltroGrupos = new QComboBox(this);
    cbxFiltroGrupos->setObjectName(QStringLiteral("cbxFiltroGrupos"));
    cbxFiltroGrupos->addItems(
        {QStringLiteral("Mostrar Contribuintes"), QStringLiteral("Mostrar Grupos")});
    assunto->addWidget(cbxFiltroGrupos);
    l->addLayout(assunto);

    FModelo = new TModeloGradeContribuintes(this);
    grdContribuinte = new QTreeView(this);
    grdContribuinte->setObjectName(QStringLiteral("grdContribuinte"));
    grdContribuinte->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContribuinte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContribuinte->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(grdContribuinte, 1);
    FLista = new TListaAgrupadaTela(grdContribuinte, FModelo, cbxFiltroGrupos, COL_GRUPO, COL_NOME,
                                    this);
    // The list calls back with the column offset d whenever it needs the widths set;
    // AjustarColunas explains the offset.
    FLista->FAjustarColunas = [this](int d) { AjustarColunas(d); };
    FLista->FMostrarMarcas = true;
    // Ticking from the menu goes through this form's MarcarTodos instead of straight to the list,
    // so that the send button is enabled or disabled along with the ticks.
    popup = FLista->MontarMenu(this, false, [this](bool marcar) { MarcarTodos(marcar); });
    FLista->Agrupamento()->AcaoAgrupar()->setText(QStringLiteral("Agrupar contribuintes"));
    FLista->Agrupamento()->AcaoDesagrupar()->setText(QStringLiteral("Desagrupar contribuintes"));

    pnlImpressao = new QWidget(this);
    pnlImpressao->setObjectName(QStringLiteral("pnlImpressao"));
    pnlImpressao->setAutoFillBackground(true);
    pnlImpressao->setStyleSheet(
        QStringLiteral("#pnlImpressao { background: white; border: 1px solid #C0C0C0; }"));
    auto* lp = new QVBoxLayout(pnlImpressao);
    lp->addWidget(new QLabel(QStringLiteral("Por favor aguarde..."), pnlImpressao));
    Label10 = new QLabel(pnlImpressao);
    Label10->setObjectName(QStringLiteral("Label10"));
    lblContribuinte = new QLabel(pnlImpressao);
    lblContribuinte->setObjectName(QStringLiteral("lblContribuinte"));
    lp->addWidget(Label10);
    lp->addWidget(lblContribuinte);
    lp->addWidget(new QLabel(QStringLiteral("Status do envio"), pnlImpressao));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlImpressao);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    lp->addWidget(btnCancelar, 0, Qt::AlignRight);
    // The panel belongs to no layout because it floats over the grid, so its size is set by hand
    // here and its position at the start of each run.
    pnlImpressao->resize(420, 150);
    pnlImpressao->hide();

    // The office's e-mail screens, when the program has them.
    connect(btnEditar, &QAbstractButton::clicked, this, [this] {
        // The service is looked up at each click, and both it and its function are tested, since a
        // program may register the screens only in part.
        const auto telas = ServicosPrograma().Obter<TTelasEmail>();
        if (telas && telas->EditarMensagem)
            EditarMensagemEmail(TCartaSituacao::ArquivoModelo(), this);
        else
            MostrarInformacao(ServicoNaoInstalado(NomeEditorEmail()));
    });
    connect(btnConfig, &QAbstractButton::clicked, this, [this] {
        const auto telas = ServicosPrograma().Obter<TTelasEmail>();
        if (telas && telas->Configurar)
            ConfigurarEmail(this);
        else
            MostrarInformacao(ServicoNaoInstalado(NomeConfiguracaoEmail()));
    });
    connect(btnPlanilhaEmail, &QAbstractButton::clicked, this,
            [this] { btnPlanilhaEmailClick(); });
    // Hiding is the whole cancel signal, read later by Cancelado(); a letter already being sent is
    // not interrupted. After a run that ended with missing addresses the same button just
    // dismisses the panel.
    connect(btnCancelar, &QAbstractButton::clicked, pnlImpressao, &QWidget::hide);
}

TfrmSituacaoDeclaracaoEmail::~TfrmSituacaoDeclaracaoEmail()
{
    // FRemetente is set only while a run with an own account is under way.
    if (FRemetente)
        FRemetente->Interromper();
}

void TfrmSituacaoDeclaracaoEmail::closeEvent(QCloseEvent* e)
{
    // A letter under way is ended first; the screen closes once the run has stopped.
    if (FEnviando) {
        // The flag stops the run before its next taxpayer, even when there is no sender to
        // interrupt. The event is refused here, and btnPlanilhaEmailClick calls close() again once
        // FEnviando is false.
        FFecharAoTerminar = true;
        if (FRemetente)
            FRemetente->Interromper();
        e->ignore();
        return;
    }
    TfrmMOForm::closeEvent(e);
}

// Looks like a plain blocking call to FCarta, but window events are handled while it waits, so
// other methods of this form can run before it returns.
ResultadoEmail TfrmSituacaoDeclaracaoEmail::EnviarPorRemetente(const QString& assunto,
                                                               const QString& corpoHtml,
                                                               const QString& destinatario,
                                                               const QStringList& anexos)
{
    // The thread works on copies and shared pointers and touches no member of the form, so the
    // sender and the result stay alive as long as the thread needs them.
    const std::shared_ptr<IRemessaEmail> remetente = FRemetente;
    auto resultado = std::make_shared<ResultadoSimples>();
    std::unique_ptr<QThread> linha(
        QThread::create([remetente, resultado, assunto, corpoHtml, destinatario, anexos] {
            *resultado = remetente->Enviar(assunto, corpoHtml, destinatario, anexos);
        }));
    QEventLoop espera;
    // Connected before the start so that the signal cannot be missed. It is emitted in the other
    // thread and queued for this one, so even a letter that ends before exec() still ends the
    // loop.
    connect(linha.get(), &QThread::finished, &espera, &QEventLoop::quit);
    linha->start();
    espera.exec();
    // The finished signal comes slightly before the thread has really ended, and destroying a
    // running QThread aborts the program. Waiting also makes the result complete before it is
    // read.
    linha->wait();
    if (resultado->Ok())
        return ResultadoEmail::Resposta(200, QString());
    // A timeout is recognised by its message text alone, so the sender must return exactly this
    // message. The flag then makes Cancelado() true and no further letter is started.
    if (resultado->Erro() == MensagemTempoEsgotadoEmail())
        FTempoEsgotado = true;
    return ResultadoEmail::Falha(resultado->Erro());
}

void TfrmSituacaoDeclaracaoEmail::showEvent(QShowEvent* e)
{
    TfrmMOForm::showEvent(e);
    // Show events come again whenever the window is hidden and shown; loading again would lose the
    // ticks and an edited subject.
    if (FMostrado)
        return;
    FMostrado = true;
    FLista->PrepararCarga();
    const Resultado<int> r =
        FContribuinte->CarregaGridContribuinteStatus(*FModelo, true, true, true, true);
    // A failed load is only logged, and ConcluirCarga still runs so that it always pairs with
    // PrepararCarga.
    if (!r)
        RegistrarLog(QStringLiteral("unSituacaoDecaracaoEmail"), QStringLiteral("FormShow"),
                     QStringLiteral("Erro : ") + r.Erro());
    FLista->ConcluirCarga();
    FLista->Agrupamento()->MenuAgrupamento(true, false, false, false);
    edAssunto->setText(TCartaSituacao::Assunto(FCarta->Exercicio(), edAssunto->text()));
    btnPlanilhaEmail->setEnabled(true);
}

// Sets widths and visibility for model columns shifted by d in the view: d is 1 when the view has
// an extra column in front. With d = 1, model column 1 is view column 2 and gets 180, while the
// front column gets 19.
void TfrmSituacaoDeclaracaoEmail::AjustarColunas(int d)
{
    const int larguras[] = {117, 180, 127, 127, 17, 137, 17, 141, 105, 127, 0};
    QHeaderView* cabecalho = grdContribuinte->header();
    // A width set by hand has no effect on a section in stretch or fit-to-contents mode, so every
    // section is made interactive first.
    for (int col = 0; col < cabecalho->count(); ++col)
        cabecalho->setSectionResizeMode(col, QHeaderView::Interactive);
    if (d == 1)
        grdContribuinte->setColumnWidth(0, 19);
    // The limit of 10 keeps the index inside the eleven widths; later model columns are left as
    // they are. Column 10 is always hidden, so its 0 is never applied, and the group column is
    // hidden when d is 1.
    for (int col = 0; col < FModelo->columnCount() && col <= 10; ++col) {
        const bool oculta = col == 10 || (d == 1 && col == COL_GRUPO);
        grdContribuinte->setColumnHidden(col + d, oculta);
        if (!oculta)
            grdContribuinte->setColumnWidth(col + d, larguras[col]);
    }
}

void TfrmSituacaoDeclaracaoEmail::MarcarTodos(bool marcar)
{
    FLista->MarcarTodos(marcar);
    btnPlanilhaEmail->setEnabled(marcar);
}

void TfrmSituacaoDeclaracaoEmail::btnPlanilhaEmailClick()
{
    Label10->clear();
    lblContribuinte->clear();
    QList<TLinhaCarta> linhas;
    bool algum = false;
    // Rows are copied in the list's display order, ticked or not, each with its own mark: five
    // rows with two ticked give five entries. Ticks changed during the run do not affect it.
    for (int linha : FLista->LinhasEmOrdem()) {
        const TLinhaListView& l = FModelo->Linha(linha);
        linhas << TLinhaCarta{FModelo->Cpf(linha).trimmed(), FModelo->Texto(linha, COL_NOME),
                              FModelo->Texto(linha, COL_EMAIL), l.Marcado};
        algum = algum || l.Marcado;
    }
    if (!algum) {
        MostrarAviso(QStringLiteral("Não foi selecionado nenhum declarante."));
        return;
    }
    // The program may send through one of the office's own accounts, chosen now, each
    // connection and letter within the time limit.
    const TRemessaEmail remessa = RemessaEmail(this, TEMPO_LIMITE);
    if (remessa.Cancelada)
        return;
    // Centred anew each time because the window can be resized: at 900 by 560 the 420 by 150 panel
    // goes to 240, 205.
    pnlImpressao->move((width() - pnlImpressao->width()) / 2,
                       (height() - pnlImpressao->height()) / 2);
    pnlImpressao->show();
    pnlImpressao->raise();
    FRemetente = remessa.Remetente;
    // Set before the run because events are handled inside it: closeEvent relies on FEnviando, the
    // disabled button prevents a second run inside the first, and the two stop flags must not keep
    // values from an earlier run.
    FEnviando = true;
    FTempoEsgotado = false;
    FFecharAoTerminar = false;
    btnPlanilhaEmail->setEnabled(false);
    TProgressoPainel progresso(pnlImpressao, Label10, lblContribuinte,
                               [this] { return FTempoEsgotado || FFecharAoTerminar; });
    TCartaSituacao::TEnviar envio;
    // Without a sender envio stays empty and FCarta receives no transport from this screen. The
    // adapter drops the second text and the first list, and passes the paths on as attachments.
    if (FRemetente)
        envio = [this](const QString& assunto, const QString&, const QString& corpo,
                       const QString& destinatario, const QStringList&,
                       const QStringList& caminhos) {
            return EnviarPorRemetente(assunto, corpo, destinatario, caminhos);
        };
    const Resultado<TResultadoCartas> r =
        FCarta->Enviar(linhas, edAssunto->text(), progresso, envio);
    // Cleared before the outcomes below, since closeEvent would refuse their close() while
    // FEnviando is true.
    FEnviando = false;
    FRemetente.reset();
    btnPlanilhaEmail->setEnabled(true);
    if (FTempoEsgotado) {
        // The first letter out of time ends the run and the screen.
        pnlImpressao->hide();
        MostrarAviso(MensagemTempoEsgotadoEmail());
        close();
        return;
    }
    // Tested before the result because the screen was asked to close: it closes without any
    // message about the letters.
    if (FFecharAoTerminar) {
        close();
        return;
    }
    if (!r) {
        pnlImpressao->hide();
        MostrarAviso(r.Erro());
        close();
        return;
    }
    if (r.Valor().SemEmail) {
        // The panel stays up until "Cancelar".
        MostrarAviso(TCartaSituacao::MSG_SEM_EMAIL);
        return;
    }
    // Timeout and closing were dealt with above, so what remains is "Cancelar", which has already
    // hidden the panel.
    if (r.Valor().Cancelado)
        return;
    // Any taxpayer not sent turns the closing message from information into a warning; the panel
    // stays behind it until it is answered.
    if (r.Valor().NaoEnviados.isEmpty())
        MostrarInformacao(TCartaSituacao::MensagemFim(r.Valor()));
    else
        MostrarAviso(TCartaSituacao::MensagemFim(r.Valor()));
    pnlImpressao->hide();
}
