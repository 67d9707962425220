// The batch reports window and its e-mail window.

#include "TFrmRelatorioLote.h"

#include "IFaturamentoAnalise.h"
#include "TAbaPendencias.h"
#include "TfrmAnalise.h"
#include "TfrmAnaliseCaixa.h"

#include <common/ArquivoConfiguracao.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>
#include <controls/Ganchos.h>
#include <controls/TelasEmail.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>
#include <registry/TCondicaoContribuinte.h>
#include <registry/TContribuinte.h>
#include <registry/TPendencia.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QThread>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString ROTINA = QStringLiteral("TFrmRelatorioLote");
// The progress panel's title alternates between these two in an e-mail run: this one while a
// taxpayer's files are made, TITULO_ENVIANDO while the message goes out.
const QString TITULO_GERANDO = QStringLiteral("Gerando relatório(s) para o(a) sr(a):");
const QString TITULO_ENVIANDO =
    QStringLiteral("Enviando e-mail do(s) relatório(s) para o(a) sr(a):");
const QString DICA_CAMINHO = QStringLiteral("No caminho informado, o sistema criará pastas com o "
                                            "cpf de cada contribuinte selecionado e seus "
                                            "relatórios.");
// Attempts to load a taxpayer before the reports run on what was loaded.
constexpr int TENTATIVAS = 99;

// The e-mail address registered for the CPF, as the registry's standard list gives it ("" when
// none or when it does not look like an address).
QString EmailContribuinte(const TExercicio& exercicio, const QString& cpf)
{
    // A failed query and a taxpayer without an address give the same empty string, so callers
    // treat both as "no e-mail". When the list has several rows, the first one decides.
    TContribuinte c(exercicio);
    const auto r = c.ListaContribuinte(false, TCondicaoContribuinte::PorCpf(cpf));
    return r.Ok() && !r.Valor().isEmpty()
               ? r.Valor().constFirst().value(QStringLiteral("Email")).toString().trimmed()
               : QString();
}

}   // namespace

const QString TFrmRelatorioLote::MSG_SEM_SELECAO =
    QStringLiteral("É necessário selecionar o(s) contribuinte(s) no meu painel, para seguir com a "
                   "geração do(s) relatório(s).");

// Shared by the batch window and the e-mail window, which each own one. The panel leaves its
// "Cancelar" unconnected, because the two owners react differently: the batch window raises
// FAborta, the e-mail window asks for its own closing at the end of the run.
TPainelProgressoLote::TPainelProgressoLote(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("pnlImpressao"));
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    lblAguarde = new QLabel(QStringLiteral("Por favor aguarde..."), this);
    lblTitulo = new QLabel(TITULO_GERANDO, this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblContribuinte = new QLabel(this);
    lblContribuinte->setObjectName(QStringLiteral("lblContribuinte"));
    QFont negrito = lblContribuinte->font();
    negrito.setBold(true);
    lblContribuinte->setFont(negrito);
    prgContribuinte = new QProgressBar(this);
    prgContribuinte->setObjectName(QStringLiteral("prgContribuinte"));
    lblAndamentoRel = new QLabel(this);
    lblAndamentoRel->setObjectName(QStringLiteral("lblAndamentoRel"));
    prgRelatorio = new QProgressBar(this);
    prgRelatorio->setObjectName(QStringLiteral("prgRelatorio"));
    MOFlatButton1 = new TMOFlatButton(QStringLiteral("Cancelar"), this);
    MOFlatButton1->setObjectName(QStringLiteral("MOFlatButton1"));
    l->addWidget(lblAguarde);
    l->addWidget(lblTitulo);
    l->addWidget(lblContribuinte);
    l->addWidget(prgContribuinte);
    l->addWidget(lblAndamentoRel);
    l->addWidget(prgRelatorio);
    l->addWidget(MOFlatButton1, 0, Qt::AlignRight);
    // An explicit hide keeps the panel out of sight when its window is shown; StatusProgress shows
    // it once a run has something to report.
    hide();
}

// Each entry of `contribuintes` is a pair of CPF and name. The CPF may still carry its punctuation
// and may be blank; GerarArquivosLote normalizes and filters the list when a run starts.
TFrmRelatorioLote::TFrmRelatorioLote(const TExercicio& exercicio,
                                     QList<TContribuinteLote> contribuintes, QWidget* pai)
    : TfrmMOForm(pai), FExercicio(exercicio), FContribuintes(std::move(contribuintes))
{
    setObjectName(QStringLiteral("FrmRelatorioLote"));
    SetTitulo(QStringLiteral("Relatórios em Lote"));
    // The sender is held in a member and handed to EnviarMensagem on each send, so it can be
    // replaced without touching the run.
    FEnviar = EnviarEmail;
    MontarTela();
    // The root of the last normal run, else the letters' report folder.
    QString raiz = DiretorioRelatoriosLote();
    if (raiz.trimmed().isEmpty())
        raiz = DiretorioRelatoriosCartas();
    edtCaminhoSalva->setText(QDir::toNativeSeparators(raiz));
    // No box is ticked yet, so there is nothing to generate or send. chkAnaliseCxClick enables
    // both buttons again at the first selection.
    btnGerar->setEnabled(false);
    btnEmail->setEnabled(false);
}

// Defined in this file, where TfrmAnaliseCaixa is a complete type, because destroying the window
// also deletes the workspace held in oFrmAnalise.
TFrmRelatorioLote::~TFrmRelatorioLote() = default;

// Builds the widgets first and connects them last, since the handlers reach across rows: a click
// on one box reads the whole selection and changes the two buttons at the bottom. The object names
// are kept equal to the members' names in most cases, but the expand and information buttons use
// names starting with "img".
void TFrmRelatorioLote::MontarTela()
{
    auto* l = new QVBoxLayout(this);
    auto* linhaCaminho = new QHBoxLayout;
    auto* rCaminho = new QLabel(QStringLiteral("Caminho:"), this);
    rCaminho->setToolTip(DICA_CAMINHO);
    edtCaminhoSalva = new QLineEdit(this);
    edtCaminhoSalva->setObjectName(QStringLiteral("edtCaminhoSalva"));
    edtCaminhoSalva->setToolTip(DICA_CAMINHO);
    btnAlterar = new TMOFlatButton(QStringLiteral("&Alterar"), this);
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    linhaCaminho->addWidget(rCaminho);
    linhaCaminho->addWidget(edtCaminhoSalva, 1);
    linhaCaminho->addWidget(btnAlterar);
    l->addLayout(linhaCaminho);

    auto* grupo = new QGroupBox(QStringLiteral("Relatórios"), this);
    grpRelatorios = grupo;
    grupo->setObjectName(QStringLiteral("grpRelatorios"));
    auto* lg = new QVBoxLayout(grupo);
    // Creates a box as a child of the group without placing it. The row helpers below lay it out,
    // and subPainel moves the four detail boxes into their own panels.
    auto caixa = [grupo](const QString& nome, const QString& legenda) {
        auto* c = new QCheckBox(legenda, grupo);
        c->setObjectName(nome);
        return c;
    };
    chkTodos = caixa(QStringLiteral("chkTodos"), QStringLiteral("Marcar todos"));
    chkAnaliseCx = caixa(QStringLiteral("chkAnaliseCx"), QStringLiteral("Análise de Caixa"));
    chkEvolAtivRural =
        caixa(QStringLiteral("chkEvolAtivRural"), QStringLiteral("Evolução da Atividade Rural"));
    chkRuralBrasil = caixa(QStringLiteral("chkRuralBrasil"), QStringLiteral("Brasil"));
    chkRuralExterior = caixa(QStringLiteral("chkRuralExterior"), QStringLiteral("Exterior"));
    chkSaldoPatrimonio =
        caixa(QStringLiteral("chkSaldoPatrimonio"), QStringLiteral("Evolução Patrimonial"));
    chkPatriomonioDeclaracao =
        caixa(QStringLiteral("chkPatriomonioDeclaracao"), QStringLiteral("Declaração"));
    chkPatriomonioRural = caixa(QStringLiteral("chkPatriomonioRural"), QStringLiteral("Rural"));
    chkEvolSaldoCx =
        caixa(QStringLiteral("chkEvolSaldoCx"), QStringLiteral("Evolução do Saldo de Caixa"));
    chkEvolFatura =
        caixa(QStringLiteral("chkEvolFatura"), QStringLiteral("Evolução do Faturamento"));
    chkPendencia =
        caixa(QStringLiteral("chkPendencia"), QStringLiteral("Pendências( Análise de Caixa )"));

    auto expandir = [grupo](const QString& nome) {
        auto* b = new TMOFlatButton(QStringLiteral("+"), grupo);
        b->setObjectName(nome);
        b->setFixedWidth(22);
        b->setToolTip(QStringLiteral("Expandir / recolher"));
        return b;
    };
    auto informacao = [grupo](const QString& nome) {
        auto* b = new TMOFlatButton(QStringLiteral("?"), grupo);
        b->setObjectName(nome);
        b->setFixedWidth(22);
        b->setToolTip(QStringLiteral("Informação"));
        return b;
    };
    auto subPainel = [grupo](QCheckBox* a, QCheckBox* b, const QString& nome) {
        auto* p = new QWidget(grupo);
        p->setObjectName(nome);
        auto* lp = new QHBoxLayout(p);
        lp->setContentsMargins(28, 0, 0, 0);
        a->setParent(p);
        b->setParent(p);
        lp->addWidget(a);
        lp->addWidget(b);
        lp->addStretch(1);
        p->hide();
        return p;
    };
    // One row with its widgets pushed to the left by the stretch; the second widget is optional,
    // so a null `b` simply adds nothing.
    auto linha = [](QWidget* a, QWidget* b = nullptr) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        if (b)
            h->addWidget(b);
        h->addStretch(1);
        return h;
    };
    btnExpandirRural = expandir(QStringLiteral("imgExpandirRural"));
    btnExpandirPatrimonio = expandir(QStringLiteral("imgExpandirPatrimonio"));
    btnInfoFatura = informacao(QStringLiteral("imgInfoFatura"));
    btnInfoPendencia = informacao(QStringLiteral("imgInfoPendencia"));
    pnlRural = subPainel(chkRuralBrasil, chkRuralExterior, QStringLiteral("pnlRural"));
    pnlPatrimonio =
        subPainel(chkPatriomonioDeclaracao, chkPatriomonioRural, QStringLiteral("pnlPatrimonio"));
    lg->addLayout(linha(chkTodos));
    lg->addLayout(linha(chkAnaliseCx));
    lg->addLayout(linha(chkEvolAtivRural, btnExpandirRural));
    lg->addWidget(pnlRural);
    lg->addLayout(linha(chkSaldoPatrimonio, btnExpandirPatrimonio));
    lg->addWidget(pnlPatrimonio);
    lg->addLayout(linha(chkEvolSaldoCx));
    lg->addLayout(linha(chkEvolFatura, btnInfoFatura));
    lg->addLayout(linha(chkPendencia, btnInfoPendencia));
    l->addWidget(grupo);

    pnMensagem = new QWidget(this);
    pnMensagem->setObjectName(QStringLiteral("pnMensagem"));
    auto* lm = new QHBoxLayout(pnMensagem);
    lblMensagem = new QLabel(pnMensagem);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    auto* fechar = new TMOFlatButton(QStringLiteral("X"), pnMensagem);
    fechar->setObjectName(QStringLiteral("btnFecharMensagem"));
    fechar->setFixedWidth(22);
    lm->addWidget(lblMensagem, 1);
    lm->addWidget(fechar, 0, Qt::AlignTop);
    pnMensagem->hide();
    l->addWidget(pnMensagem);

    // This panel serves the runs started with "Gerar"; a run started from the e-mail window
    // reports on that window's panel instead, as Painel() decides.
    pnlImpressao = new TPainelProgressoLote(this);
    l->addWidget(pnlImpressao);
    l->addStretch(1);

    auto* botoes = new QHBoxLayout;
    btnGerar = new TMOFlatButton(QStringLiteral("&Gerar"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnEmail = new TMOFlatButton(QStringLiteral("&Enviar E-Mail"), this);
    btnEmail->setObjectName(QStringLiteral("btnEmail"));
    btnCancelar = new TMOFlatButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch(1);
    botoes->addWidget(btnGerar);
    botoes->addWidget(btnEmail);
    botoes->addWidget(btnCancelar);
    l->addLayout(botoes);
    setMinimumWidth(520);

    connect(btnAlterar, &QAbstractButton::clicked, this, [this] { btnAlterarDirClick(); });
    connect(btnGerar, &QAbstractButton::clicked, this, [this] { btnGerarClick(); });
    connect(btnEmail, &QAbstractButton::clicked, this, [this] { btnEmailClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] { close(); });
    // Raises the flag and nothing more. The run reads it between two report kinds, so the click
    // takes effect when the kind in progress has ended.
    connect(pnlImpressao->MOFlatButton1, &QAbstractButton::clicked, this,
            [this] { FAborta = true; });
    for (QCheckBox* c : {chkAnaliseCx, chkEvolSaldoCx, chkEvolFatura, chkPendencia})
        connect(c, &QCheckBox::clicked, this, [this] { chkAnaliseCxClick(); });
    connect(chkEvolAtivRural, &QCheckBox::clicked, this,
            [this] { chkPaiClick(chkEvolAtivRural, chkRuralBrasil, chkRuralExterior); });
    connect(chkSaldoPatrimonio, &QCheckBox::clicked, this, [this] {
        chkPaiClick(chkSaldoPatrimonio, chkPatriomonioDeclaracao, chkPatriomonioRural);
    });
    for (QCheckBox* c : {chkRuralBrasil, chkRuralExterior})
        connect(c, &QCheckBox::clicked, this,
                [this] { chkFilhoClick(chkEvolAtivRural, chkRuralBrasil, chkRuralExterior); });
    for (QCheckBox* c : {chkPatriomonioDeclaracao, chkPatriomonioRural})
        connect(c, &QCheckBox::clicked, this, [this] {
            chkFilhoClick(chkSaldoPatrimonio, chkPatriomonioDeclaracao, chkPatriomonioRural);
        });
    connect(chkTodos, &QCheckBox::clicked, this, [this] { chkTodosClick(); });
    connect(btnExpandirRural, &QAbstractButton::clicked, this,
            [this] { pnlRural->setVisible(!pnlRural->isVisible()); });
    connect(btnExpandirPatrimonio, &QAbstractButton::clicked, this,
            [this] { pnlPatrimonio->setVisible(!pnlPatrimonio->isVisible()); });
    connect(btnInfoFatura, &QAbstractButton::clicked, this, [this] {
        MostrarMensagem(QStringLiteral("Este relatório somente será gerado para contribuintes\n"
                                       "que possuam tabela de preços atribuída em seu cadastro."));
    });
    connect(btnInfoPendencia, &QAbstractButton::clicked, this, [this] {
        MostrarMensagem(QStringLiteral("Este relatório somente será gerado se no Fiscor existir\n"
                                       "pendências cadastradas na análise de caixa, para o\n"
                                       "contribuinte selecionado"));
    });
    connect(fechar, &QAbstractButton::clicked, this, [this] { pnMensagem->hide(); });
}

// Both information buttons share this one message area; a second click replaces the text of the
// first, and the "X" hides it.
void TFrmRelatorioLote::MostrarMensagem(const QString& texto)
{
    lblMensagem->setText(texto);
    pnMensagem->show();
}

// Copies the boxes into a plain value, so that a run decides its kinds and their count from the
// state at its start. A parent and its details are carried separately: with just "Brasil" ticked,
// EvolAtivRural and RuralBrasil are true and RuralExterior is false, so kind 2 runs and writes the
// REARB file alone.
TSelecaoLote TFrmRelatorioLote::Selecao() const
{
    TSelecaoLote s;
    s.AnaliseCx = chkAnaliseCx->isChecked();
    s.EvolAtivRural = chkEvolAtivRural->isChecked();
    s.RuralBrasil = chkRuralBrasil->isChecked();
    s.RuralExterior = chkRuralExterior->isChecked();
    s.SaldoPatrimonio = chkSaldoPatrimonio->isChecked();
    s.PatrimonioDeclaracao = chkPatriomonioDeclaracao->isChecked();
    s.PatrimonioRural = chkPatriomonioRural->isChecked();
    s.EvolSaldoCx = chkEvolSaldoCx->isChecked();
    s.EvolFatura = chkEvolFatura->isChecked();
    s.Pendencia = chkPendencia->isChecked();
    return s;
}

void TFrmRelatorioLote::chkAnaliseCxClick()
{
    const TSelecaoLote s = Selecao();
    btnGerar->setEnabled(s.Algum());
    btnEmail->setEnabled(btnGerar->isEnabled());
    const QSignalBlocker b(chkTodos);
    chkTodos->setChecked(s.Todos());
}

// The parent imposes its state on both details: ticking it ticks the two, unticking it clears
// them. The inner scope ends the blocking before the buttons are refreshed.
void TFrmRelatorioLote::chkPaiClick(QCheckBox* pai, QCheckBox* a, QCheckBox* b)
{
    {
        const QSignalBlocker ba(a);
        const QSignalBlocker bb(b);
        a->setChecked(pai->isChecked());
        b->setChecked(pai->isChecked());
    }
    chkAnaliseCxClick();
}

// The reverse direction: the parent stays ticked as long as one detail is. Clearing "Exterior"
// while "Brasil" is ticked leaves the parent on; clearing "Brasil" too turns it off, so a parent
// is not left selected with no report beneath it.
void TFrmRelatorioLote::chkFilhoClick(QCheckBox* pai, QCheckBox* a, QCheckBox* b)
{
    {
        const QSignalBlocker bp(pai);
        pai->setChecked(a->isChecked() || b->isChecked());
    }
    chkAnaliseCxClick();
}

void TFrmRelatorioLote::chkTodosClick()
{
    const bool marcar = chkTodos->isChecked();
    for (QCheckBox* c : {chkAnaliseCx, chkEvolAtivRural, chkRuralBrasil, chkRuralExterior,
                         chkSaldoPatrimonio, chkPatriomonioDeclaracao, chkPatriomonioRural,
                         chkEvolSaldoCx, chkEvolFatura, chkPendencia}) {
        const QSignalBlocker b(c);
        c->setChecked(marcar);
    }
    // The detail panels open on ticking and on unticking alike, so the user sees what happened to
    // boxes that may have been collapsed.
    pnlRural->show();
    pnlPatrimonio->show();
    chkAnaliseCxClick();
}

void TFrmRelatorioLote::btnAlterarDirClick()
{
    const QString pasta =
        Dialogos().EscolherPasta(QStringLiteral("Selecione a pasta"), edtCaminhoSalva->text());
    // An empty answer means no folder was chosen: the path typed before stays as it is.
    if (pasta.isEmpty())
        return;
    edtCaminhoSalva->setText(QDir::toNativeSeparators(pasta));
    grpRelatorios->setEnabled(true);
    // The buttons go through the selection again, so choosing a folder does not enable "Gerar"
    // while no report is ticked.
    chkAnaliseCxClick();
}

// Run without e-mail: no ZIP and no subject. With lEmail false, Painel() gives this window's own
// progress panel and AdicionarArquivoArray collects nothing.
void TFrmRelatorioLote::btnGerarClick()
{
    GerarArquivosLote(false, false, QString());
}

// Stops at the first taxpayer without an address. Blank CPFs are passed over, as the run itself
// leaves them out, so they do not hold back the others; an empty list gives true. Each check is a
// registry query, so the time grows with the list.
bool TFrmRelatorioLote::VerificaSelEmail() const
{
    for (const TContribuinteLote& c : FContribuintes)
        if (!c.first.trimmed().isEmpty()
            && EmailContribuinte(FExercicio, RemoverPontoTraco(c.first.trimmed())).isEmpty())
            return false;
    return true;
}

void TFrmRelatorioLote::btnEmailClick()
{
    // Checked before the e-mail window opens, so that the subject is not filled in for a run that
    // cannot reach everyone selected.
    if (!VerificaSelEmail()) {
        MostrarInformacao(QStringLiteral("Existe contribuinte(s) selecionados sem e-mail "
                                         "cadastrado.\rCadastre o e-mail ou selecione apenas "
                                         "quem tenha e-mail cadastrado."));
        return;
    }
    // The window lives on the stack and ends with this handler. It keeps a reference to this one,
    // which therefore has to outlive it.
    TFrmRelatorioLoteEmail janela(*this, this);
    Dialogos().ExibirJanela(&janela);
}

// Blocks the window's own buttons for the length of the run, because StatusProgress processes
// events and a click could otherwise start a second run inside the first. The "Cancelar" of the
// progress panel is a different button and stays usable.
void TFrmRelatorioLote::desabilitabotoes()
{
    for (QWidget* b : {static_cast<QWidget*>(btnAlterar), static_cast<QWidget*>(btnGerar),
                       static_cast<QWidget*>(btnEmail), static_cast<QWidget*>(btnCancelar)})
        b->setEnabled(false);
}

// Undoes desabilitabotoes, but "Gerar" and "Enviar E-Mail" come back through chkAnaliseCxClick, so
// they stay disabled when nothing is ticked. Both windows' progress panels are hidden, which also
// covers a cancelled run.
void TFrmRelatorioLote::Habilitabotoes()
{
    btnAlterar->setEnabled(true);
    btnCancelar->setEnabled(true);
    chkAnaliseCxClick();
    pnlImpressao->hide();
    if (FJanelaEmail)
        FJanelaEmail->pnlImpressao->hide();
}

// The e-mail window's panel is used when the run sends mail and that window was passed in;
// otherwise the batch window's. GerarArquivosLote sets both members before its first call here.
TPainelProgressoLote* TFrmRelatorioLote::Painel() const
{
    return FEnviaEmail && FJanelaEmail ? FJanelaEmail->pnlImpressao : pnlImpressao;
}

// Called just before a report kind is made, with the position of that kind. The bars do not follow
// their names: prgContribuinte counts the report kinds of the current taxpayer, prgRelatorio the
// taxpayers of the run. For the third of four kinds of the second of three taxpayers, the call is
// (nome, 3, 4, 2, 3): the label reads "Total:2/3", prgContribuinte stands at 3 of 4 and
// prgRelatorio at 2 of 3.
void TFrmRelatorioLote::StatusProgress(const QString& nome, int total, int relatorios,
                                       int contribuinte, int relatorio)
{
    TPainelProgressoLote* p = Painel();
    p->show();
    // Both bars go back to zero before their maximum changes, so a value left by the previous
    // taxpayer is not measured against the new range.
    p->prgContribuinte->setValue(0);
    p->prgRelatorio->setValue(0);
    p->lblContribuinte->setText(nome);
    p->lblAndamentoRel->setText(QStringLiteral("Total:") + QString::number(contribuinte)
                                + QLatin1Char('/') + QString::number(total));
    p->prgContribuinte->setMaximum(relatorios);
    p->prgContribuinte->setValue(relatorio);
    p->prgRelatorio->setMaximum(total);
    p->prgRelatorio->setValue(contribuinte);
    // Also when a click on "Cancelar" is seen.
    QCoreApplication::processEvents();
}

// FPausa, when set, takes the place of the sleep. The sleep itself processes no events, so the
// windows do not react until it is over.
void TFrmRelatorioLote::Pausar(int ms)
{
    if (FPausa)
        FPausa(ms);
    else
        QThread::msleep(static_cast<unsigned long>(ms));
}

// Destroys the current taxpayer's workspace together with its analysis screens. With none open it
// does nothing, so it can be called before a load, after a taxpayer and at the end of the run.
void TFrmRelatorioLote::LiberarForms()
{
    oFrmAnalise.reset();
}

void TFrmRelatorioLote::AbrirDadosAnaliseCaixa(const QString& cpf, const QString& pasta)
{
    for (int tentativa = 1; tentativa <= TENTATIVAS; ++tentativa) {
        try {
            RegistrarUso(QStringLiteral("AnaliseCaixa"));
            // The workspace of the previous attempt may be half loaded, so it is dropped before a
            // new one is built.
            LiberarForms();
            // A workspace of its own, never shown, outside the main window's slots: the run's
            // analysis screens answer to it alone.
            oFrmAnalise = std::make_unique<TfrmAnaliseCaixa>(FExercicio, cpf, 0, nullptr);
            TfrmAnaliseCaixa& w = *oFrmAnalise;
            // Keeps the workspace off the screen even if one of the calls below shows it; set
            // right after construction, before those calls.
            w.setAttribute(Qt::WA_DontShowOnScreen);
            w.resize(1280, 800);
            w.sDiretorioSalvar = pasta;
            // Each of the five slots is loaded first, because TelaSlot is asked for the screen
            // afterwards; a slot without a screen is skipped. The folder and the flags are set
            // before FormShow, which is called by hand since the workspace is not opened by a
            // user.
            for (int s = 0; s < 5; ++s) {
                w.CarregarAnalise(s);
                if (TfrmAnalise* t = w.TelaSlot(s)) {
                    t->sDiretorioSalvar = pasta;
                    t->bExibeRelatorio = false;
                    t->FValorHonorario = QStringLiteral("0");
                    t->FormShow();
                }
            }
            w.CarregarDadosContribuinte();
            w.ConfigurarGrideFaturamento();
            w.CarregarFaturamento();
            // The tab may not exist. When it does, it receives the folder and the taxpayer's name
            // before it is filled; the folder makes its print silent, and the name is what the
            // print shows. The name is taken from the label after CarregarDadosContribuinte has
            // run.
            if (w.fAbaPendencias) {
                w.fAbaPendencias->sDiretorioSalvar = pasta;
                w.fAbaPendencias->DefinirEmail(w.lblContribuinteNome->text());
                w.fAbaPendencias->Carregar();
            }
            // From here on each set of data is loaded before the chart or selection that belongs
            // to it is updated; keep the pairs in this order.
            w.CarregarEvolucaoPatrimonial();
            w.AtualizarGrafico(TEvolucaoPatrimonial::LINHA_VARIACAO);
            w.CarregarEvolucaoPatrimonialAtivRural();
            w.AtualizarGraficoAtivRural(1);
            w.CarregarEvolucaoAnalise(true);
            w.AtualizarGraficoAnalise(TEvolucaoCaixa::LINHA_SALDO);
            w.CarregarEvolucaoPatrimAtivRural();
            w.AtualizarGraficoEvolPatrAtivRuralBR(9);
            w.AtualizarGraficoEvolPatrAtivRuralEX(8);
            w.CarregarTiposEvolPatrimonial();
            w.AtualizaSelecao(QStringLiteral("T"));
            w.CarregarTiposRuraisEvolPatrimonial(true);
            w.AtualizaSelecao(QStringLiteral("R"));
            // The first attempt that gets through the whole sequence ends the loop.
            return;
        } catch (const std::exception& e) {
            RegistrarLog(ROTINA,
                         QStringLiteral("AbrirDadosAnaliseCaixa - Tentativa : ")
                             + QString::number(tentativa),
                         QStringLiteral("Erro : ") + QString::fromLocal8Bit(e.what()));
        } catch (...) {
            // Exceptions not derived from std::exception are caught too, so that they lead to
            // another attempt instead of ending the run; they carry no text to log.
            RegistrarLog(ROTINA,
                         QStringLiteral("AbrirDadosAnaliseCaixa - Tentativa : ")
                             + QString::number(tentativa),
                         QStringLiteral("Erro : erro desconhecido"));
        }
        Pausar(200);
    }
}

// Collects the attachments of the current taxpayer. Outside an e-mail run nothing is kept. The
// check on disk matters because GerarRelatorio passes the expected file name whether or not the
// report was written: a report that had nothing to print simply adds no attachment.
void TFrmRelatorioLote::AdicionarArquivoArray(const QString& arquivo)
{
    if (FEnviaEmail && !arquivo.isEmpty() && QFileInfo::exists(arquivo))
        sCaminhoArquivo << arquivo;
}

// Prints through the tab's own button handler. The folder is what turns that print into a silent
// one, so it is set before the click; without a tab there is nothing to print.
void TFrmRelatorioLote::ImprimirPendencias(TfrmAnaliseCaixa& w, const QString& pasta)
{
    if (!w.fAbaPendencias)
        return;
    w.fAbaPendencias->sDiretorioSalvar = pasta;
    w.fAbaPendencias->btnPendImprimirClick();
}

// Makes one report kind, 1 to 6, by driving the loaded workspace as a user would: choose the page,
// then call the handler of its PDF button. AbrirDadosAnaliseCaixa must have run for the same CPF;
// without a workspace it returns at once. Kinds 2 and 3 can write two files each, according to
// their detail boxes. Another value of `k` does nothing.
void TFrmRelatorioLote::GerarRelatorio(int k, const QString& cpf, const QString& pasta)
{
    if (!oFrmAnalise)
        return;
    TfrmAnaliseCaixa& w = *oFrmAnalise;
    using relatorio_lote::ArquivoRelatorio;
    // A kind that fails is skipped; the next one runs.
    try {
        switch (k) {
        case 1:
            if (TfrmAnalise* t = w.TelaSlot(0)) {
                // Cleared first, so that a print that sets no name leaves it empty and
                // AdicionarArquivoArray drops it, instead of taking the name of an earlier print.
                // The screen's data are brought up to date before the print for the same taxpayer.
                t->sNomeArquivo.clear();
                t->AtualizarDados();
                t->CarregarRendimentos();
                t->actImprimirPDFExecute();
                // "…DC.pdf" or "…DS.pdf", as the declaration is.
                AdicionarArquivoArray(t->sNomeArquivo);
            }
            break;
        case 2:
            if (chkRuralBrasil->isChecked()) {
                // The same handler serves both rural reports and works on the page in front, so
                // the page has to be chosen before the call: 0 for the Brazilian report, 1 for the
                // foreign one.
                w.pagRural->setCurrentIndex(0);
                w.butGeraPDFAtivRuralClick();
                AdicionarArquivoArray(ArquivoRelatorio(pasta, QStringLiteral("REARB"), cpf));
            }
            if (chkRuralExterior->isChecked()) {
                w.pagRural->setCurrentIndex(1);
                w.butGeraPDFAtivRuralClick();
                AdicionarArquivoArray(ArquivoRelatorio(pasta, QStringLiteral("REARE"), cpf));
            }
            break;
        case 3:
            if (chkPatriomonioDeclaracao->isChecked()) {
                // Two levels of pages are set before the shared handler runs: the outer one
                // chooses between declaration (0) and rural activity (1), the inner one the page
                // within it.
                w.pagEvolPatrimonial->setCurrentIndex(0);
                w.pagDeclaracoes->setCurrentIndex(0);
                w.btnGerarPDFClick();
                AdicionarArquivoArray(ArquivoRelatorio(pasta, QStringLiteral("REP"), cpf));
            }
            if (chkPatriomonioRural->isChecked()) {
                w.pagEvolPatrimonial->setCurrentIndex(1);
                w.pagRuralGeral->setCurrentIndex(0);
                w.btnGerarPDFClick();
                AdicionarArquivoArray(
                    ArquivoRelatorio(pasta, QStringLiteral("REPAtivRural"), cpf));
            }
            break;
        case 4:
            w.btnGerarPDFAnaliseClick();
            AdicionarArquivoArray(ArquivoRelatorio(pasta, QStringLiteral("REAC"), cpf));
            break;
        case 5: {
            // This report comes from the billing service and not from the workspace, which
            // supplies just the name. Its failure arrives as a result rather than an exception, so
            // it is logged here; the missing file is then left out by AdicionarArquivoArray.
            const ResultadoSimples r = FaturamentoAnalise().GerarPDFEvolucaoFaturamento(
                cpf, w.lblContribuinteNome->text(), pasta);
            if (!r.Ok())
                RegistrarLog(ROTINA, QStringLiteral("GerarRelatorio - 5"),
                             QStringLiteral("Erro : ") + r.Erro());
            AdicionarArquivoArray(ArquivoRelatorio(pasta, QStringLiteral("REF"), cpf));
            break;
        }
        case 6:
            // Without pending items nothing is printed. The file name is still offered below, and
            // is ignored since the folder was emptied before the reports.
            if (TPendencia(FExercicio).TotalPendencias(cpf) > 0)
                ImprimirPendencias(w, pasta);
            AdicionarArquivoArray(ArquivoRelatorio(pasta, QStringLiteral("pendencias_"), cpf));
            break;
        default: break;
        }
    } catch (const std::exception& e) {
        // The kind's number goes into the log entry, as the run itself goes on without telling the
        // user which report failed.
        RegistrarLog(ROTINA, QStringLiteral("GerarRelatorio - ") + QString::number(k),
                     QStringLiteral("Erro : ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        RegistrarLog(ROTINA, QStringLiteral("GerarRelatorio - ") + QString::number(k),
                     QStringLiteral("Erro : erro desconhecido"));
    }
}

// Runs the whole batch on the calling thread: check the folder, lock the buttons, then for each
// taxpayer create the folder, load the workspace, clear old files, make the selected kinds and,
// with lEmail, send them. It returns when the run has ended or was cancelled; meanwhile events are
// processed at each progress step, which is how a cancel gets in. `lCompacta` asks for a ZIP and
// `sAssunto` is the subject; both matter only with lEmail.
void TFrmRelatorioLote::GerarArquivosLote(bool lEmail, bool lCompacta, const QString& sAssunto,
                                          TFrmRelatorioLoteEmail* janelaEmail)
{
    RegistrarUso(QStringLiteral("RelatorioLote"), QStringLiteral("\"Gerar Relatórios em Lote\""));
    // Set before anything else uses them: Painel() and AdicionarArquivoArray depend on the kind of
    // run.
    FEnviaEmail = lEmail;
    FJanelaEmail = janelaEmail;
    // The field shows native separators; the work below uses Qt's form. The path is read once, so
    // the whole run writes under the same root.
    const QString raiz = QDir::fromNativeSeparators(edtCaminhoSalva->text().trimmed());
    if (raiz.isEmpty() || !QFileInfo(raiz).isDir()) {
        MostrarInformacao(QStringLiteral("Atenção! O \"Caminho\" informado não foi encontrado. "
                                         "Por favor selecione um válido."));
        edtCaminhoSalva->setFocus();
        return;
    }
    desabilitabotoes();
    // While this is true, closeEvent refuses to close the window, whose members the loop below is
    // using.
    FExecutando = true;
    // A cancel belongs to one run: the flag of an earlier one would stop this run after its first
    // report kind.
    FAborta = false;
    FGerou = false;
    const TSelecaoLote selecao = Selecao();
    const int relatorios = selecao.ContaRelatorioChecados();
    const QString exercicio = FExercicio.Exercicio();
    // Entries with a blank CPF are left out before the total is taken, so the progress counts just
    // the taxpayers that will be processed. With five entries, one of them blank, the total is 4.
    // The order stays, and a CPF listed twice runs twice.
    QList<TContribuinteLote> lista;
    for (const TContribuinteLote& c : FContribuintes)
        if (!c.first.trimmed().isEmpty())
            lista << TContribuinteLote{RemoverPontoTraco(c.first.trimmed()), c.second};
    const int total = static_cast<int>(lista.size());
    int n = 0;
    QString ultimaPasta;
    QStringList naoEnviados;
    QString corpoModelo;
    for (const TContribuinteLote& c : lista) {
        const QString& cpf = c.first;
        const QString& nome = c.second;
        // Attachments belong to one taxpayer. Without this, the next message would carry the
        // previous taxpayer's reports.
        sCaminhoArquivo.clear();
        int m = 1;
        ++n;
        const Resultado<QString> pasta = relatorio_lote::CriarDiretoriCPF(raiz, cpf, exercicio);
        // A folder that cannot be created costs just this taxpayer: the user is told and the loop
        // moves on. `n` has already advanced, so the count stays in step with the list.
        if (!pasta.Ok()) {
            MostrarInformacao(pasta.Erro());
            continue;
        }
        ultimaPasta = pasta.Valor();
        AbrirDadosAnaliseCaixa(cpf, pasta.Valor());
        QString email;
        QString corpo;
        if (lEmail) {
            email = EmailContribuinte(FExercicio, cpf);
            // The body is read from the template again for each taxpayer. If that fails the error
            // is logged and the message goes out with an empty body.
            const Resultado<QString> r = relatorio_lote::CorpoEmail(
                relatorio_lote::ArquivoModeloEmail(), FExercicio.Exercicio());
            if (!r.Ok())
                RegistrarLog(ROTINA, QStringLiteral("CorpoEmail"),
                             QStringLiteral("Erro : ") + r.Erro());
            corpo = r.ValorOu(QString());
        }
        // Old files are neither kept nor attached.
        if (!relatorio_lote::DeleteFilesDirectory(pasta.Valor()))
            RegistrarLog(ROTINA, QStringLiteral("DeleteFilesDirectory"),
                         QStringLiteral("Erro : arquivo não removido em ") + pasta.Valor());
        // The kinds run in fixed order, 1 to 6, whatever the order of the clicks. Those not
        // selected are passed over without a progress step.
        for (int k = 1; k <= 6; ++k) {
            if (selecao.Tipo(k)) {
                StatusProgress(nome, total, relatorios, n, m);
                GerarRelatorio(k, cpf, pasta.Valor());
                if (!lEmail)
                    ++m;
            }
            // Read after the kind has run: a click seen by StatusProgress still lets that kind
            // finish, and the files already written stay in the folder.
            if (FAborta)
                break;
        }
        // Leaves the taxpayer loop before the e-mail part, so an incomplete set of reports is not
        // sent.
        if (FAborta)
            break;
        if (lEmail) {
            RegistrarEnvioEmail(QStringLiteral("Relatorio em Lote"));
            Resultado<QStringList> anexos =
                relatorio_lote::AnexosEmail(pasta.Valor(), cpf, sCaminhoArquivo, lCompacta);
            if (!anexos.Ok()) {
                // The ZIP failed: the files go as they are.
                RegistrarLog(ROTINA, QStringLiteral("AnexosEmail"),
                             QStringLiteral("Erro : ") + anexos.Erro());
                anexos = relatorio_lote::AnexosEmail(pasta.Valor(), cpf, sCaminhoArquivo, false);
            }
            Painel()->lblTitulo->setText(TITULO_ENVIANDO);
            // Lets the new title be painted before the send, which runs on this same thread.
            QCoreApplication::processEvents();
            // With no attachments no message is sent. ValorOu covers the case where both calls to
            // AnexosEmail failed, so Valor() below is reached with a valid list.
            if (!anexos.ValorOu({}).isEmpty()) {
                relatorio_lote::TMensagemLote msg;
                msg.Assunto = sAssunto;
                msg.NomeRemetente = NomeRemetenteEmail();
                msg.Corpo = corpo;
                msg.NomeContribuinte = nome;
                msg.EmailContribuinte = email;
                msg.Anexos = anexos.Valor();
                const ResultadoEmail r = relatorio_lote::EnviarMensagem(msg, FEnviar);
                // A message that fails does not end the run: the name is kept for the closing
                // message, and the log takes the result's text when it has no error of its own.
                if (!r.Ok()) {
                    RegistrarLog(ROTINA, QStringLiteral("EnviarEmail - ") + cpf,
                                 QStringLiteral("Erro : ")
                                     + (r.Erro().isEmpty() ? r.Texto() : r.Erro()));
                    naoEnviados << nome;
                }
            }
            ++m;
            StatusProgress(nome, total, relatorios, n, m);
            Painel()->lblTitulo->setText(TITULO_GERANDO);
        }
        LiberarForms();
    }
    // Also frees the workspace when a cancel left the loop before the release at its end.
    LiberarForms();
    const bool parou = FAborta;
    // Only a run that reached its end counts as generated and has its root stored, to be proposed
    // when the window opens again. A cancelled run leaves the stored root as it was.
    if (!parou) {
        FGerou = true;
        Painel()->hide();
        if (!GravarDiretorioRelatoriosLote(raiz))
            RegistrarLog(ROTINA, QStringLiteral("GravarDiretorioPadrao"),
                         QStringLiteral("Erro : pasta não gravada"));
    }
    // Cleared before the closing messages, so that the window can be closed again from here on.
    FExecutando = false;
    Habilitabotoes();
    if (parou)
        return;
    if (!lEmail) {
        // The folder is empty when it could not be created for a single taxpayer; then there is
        // nothing to open and no question. Otherwise the one offered belongs to the last taxpayer
        // whose folder was created, not to the root.
        if (!ultimaPasta.isEmpty()
            && PerguntarSimNao(QStringLiteral("Processamento concluído!\rOs relatórios foram "
                                              "gerados na Pasta\r")
                               + QDir::toNativeSeparators(ultimaPasta)
                               + QStringLiteral("\rDeseja abrir a pasta?")))
            Dialogos().AbrirArquivo(ultimaPasta);
        return;
    }
    QString fim = QStringLiteral("E-mail(s) enviado(s).");
    if (!naoEnviados.isEmpty())
        fim += QStringLiteral("\nNão enviado(s): ") + naoEnviados.join(QStringLiteral(", "));
    MostrarInformacao(fim);
}

void TFrmRelatorioLote::closeEvent(QCloseEvent* e)
{
    // The run is under way: "Cancelar" of the progress panel stops it first.
    if (FExecutando) {
        e->ignore();
        return;
    }
    TfrmMOForm::closeEvent(e);
}

// --- The e-mail window ---------------------------------------------------------------------

TFrmRelatorioLoteEmail::TFrmRelatorioLoteEmail(TFrmRelatorioLote& lote, QWidget* pai)
    : TfrmMOForm(pai), FLote(lote)
{
    // The window holds the options of the e-mail run; the run itself belongs to the batch window,
    // reached through FLote, which has to stay alive as long as this one.
    setObjectName(QStringLiteral("FrmRelatorioLoteEmail"));
    SetTitulo(QStringLiteral("Envio relatório em lote por e-mail"));
    auto* l = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Assunto:"), this));
    edAssunto = new QLineEdit(this);
    edAssunto->setObjectName(QStringLiteral("edAssunto"));
    edAssunto->setText(relatorio_lote::PreencherAssunto(relatorio_lote::ASSUNTO_PADRAO,
                                                        FLote.Exercicio().Exercicio(),
                                                        FLote.Exercicio().AnoBase()));
    // Puts a long subject in view from its beginning; setText leaves the cursor at the end.
    edAssunto->setCursorPosition(0);
    linha->addWidget(edAssunto, 1);
    l->addLayout(linha);

    auto* grupo = new QGroupBox(QStringLiteral("Anexo"), this);
    grpAnexo = grupo;
    auto* lg = new QHBoxLayout(grupo);
    btnPdf = new QRadioButton(QStringLiteral("Relatório em PDF"), grupo);
    btnPdf->setObjectName(QStringLiteral("btnPdf"));
    // PDF is the default. The two radio buttons exclude each other because they share the group as
    // parent, so reading btnZipado alone tells the format.
    btnPdf->setChecked(true);
    btnZipado = new QRadioButton(QStringLiteral("Relatório compactado ( .ZIP )"), grupo);
    btnZipado->setObjectName(QStringLiteral("btnZipado"));
    imgInformacao = new TMOFlatButton(QStringLiteral("?"), grupo);
    imgInformacao->setObjectName(QStringLiteral("imgInformacao"));
    imgInformacao->setFixedWidth(22);
    lg->addWidget(btnPdf);
    lg->addWidget(btnZipado);
    lg->addStretch(1);
    lg->addWidget(imgInformacao);
    l->addWidget(grupo);

    pnMensagem = new QWidget(this);
    pnMensagem->setObjectName(QStringLiteral("pnMensagem"));
    auto* lm = new QHBoxLayout(pnMensagem);
    auto* texto = new QLabel(QStringLiteral("Selecione o formato do arquivo do relatorio em lote "
                                            "que será enviado.\nA opção \"relatorio em lote "
                                            "compactado (.ZIP)\" otimiza o tempo de envio \ndo "
                                            "e-mail."),
                             pnMensagem);
    btnFecharMensagem = new TMOFlatButton(QStringLiteral("X"), pnMensagem);
    btnFecharMensagem->setObjectName(QStringLiteral("btnFecharMensagem"));
    btnFecharMensagem->setFixedWidth(22);
    lm->addWidget(texto, 1);
    lm->addWidget(btnFecharMensagem, 0, Qt::AlignTop);
    pnMensagem->hide();
    l->addWidget(pnMensagem);

    pnlImpressao = new TPainelProgressoLote(this);
    l->addWidget(pnlImpressao);
    l->addStretch(1);

    auto* botoes = new QHBoxLayout;
    btnEditar = new TMOFlatButton(QStringLiteral("Editar Mensagem"), this);
    btnEditar->setObjectName(QStringLiteral("btnEditar"));
    btnConfig = new TMOFlatButton(QStringLiteral("Configurar"), this);
    btnConfig->setObjectName(QStringLiteral("btnConfig"));
    btnPlanilhaEmail = new TMOFlatButton(QStringLiteral("Enviar"), this);
    btnPlanilhaEmail->setObjectName(QStringLiteral("btnPlanilhaEmail"));
    // Makes room for the whole caption: its width in the button's font plus 32 pixels, so a
    // caption 90 pixels wide gives a minimum of 122.
    for (TMOFlatButton* b : {btnEditar, btnConfig, btnPlanilhaEmail})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 32);
    botoes->addWidget(btnEditar);
    botoes->addWidget(btnConfig);
    botoes->addStretch(1);
    botoes->addWidget(btnPlanilhaEmail);
    l->addLayout(botoes);
    setMinimumWidth(640);

    // The button is disabled while its note is open and comes back when the note is closed, so the
    // two handlers have to stay a pair.
    connect(imgInformacao, &QAbstractButton::clicked, this, [this] {
        pnMensagem->show();
        imgInformacao->setEnabled(false);
    });
    connect(btnFecharMensagem, &QAbstractButton::clicked, this, [this] {
        pnMensagem->hide();
        imgInformacao->setEnabled(true);
    });
    connect(btnEditar, &QAbstractButton::clicked, this, [this] { btnEditarClick(); });
    connect(btnConfig, &QAbstractButton::clicked, this, [this] { btnConfigClick(); });
    connect(btnPlanilhaEmail, &QAbstractButton::clicked, this,
            [this] { btnPlanilhaEmailClick(); });
    connect(pnlImpressao->MOFlatButton1, &QAbstractButton::clicked, this,
            [this] { MOFlatButton1Click(); });
}

// Starts the e-mail run and stays here until it has ended. The subject is required; the template
// is created beforehand because the run takes each message's body from it. A failure to create it
// is logged and does not stop the run.
void TFrmRelatorioLoteEmail::btnPlanilhaEmailClick()
{
    if (edAssunto->text().trimmed().isEmpty()) {
        MostrarInformacao(QStringLiteral("O Campo Assunto não pode ser vazio."));
        edAssunto->setFocus();
        return;
    }
    const QString modelo = relatorio_lote::ArquivoModeloEmail();
    const ResultadoSimples r = relatorio_lote::CriarModeloEmail(modelo);
    if (!r.Ok())
        RegistrarLog(QStringLiteral("TFrmRelatorioLoteEmail"), QStringLiteral("CriarModeloEmail"),
                     QStringLiteral("Erro : ") + r.Erro());
    // The run processes events, so this button could be clicked again in the middle of it;
    // disabling it keeps a second run from starting inside the first.
    btnPlanilhaEmail->setEnabled(false);
    FLote.GerarArquivosLote(true, btnZipado->isChecked(), edAssunto->text(), this);
    btnPlanilhaEmail->setEnabled(true);
    // The batch window outlives this one and must not keep a pointer to it. This comes after the
    // run, because Habilitabotoes still uses the pointer to hide this window's panel.
    FLote.FJanelaEmail = nullptr;
    // A cancel clicked during the run is carried out here, when the loop no longer uses this
    // window's panel.
    if (FFecharAoTerminar)
        done(QDialog::Rejected);
}

// Creates the template before opening the editor on it. Here a failure ends the action and is
// shown, since there would be no file to edit; a false answer from the editor is reported as a
// service that is not installed.
void TFrmRelatorioLoteEmail::btnEditarClick()
{
    const QString modelo = relatorio_lote::ArquivoModeloEmail();
    const ResultadoSimples r = relatorio_lote::CriarModeloEmail(modelo);
    if (!r.Ok()) {
        MostrarErro(r.Erro());
        return;
    }
    if (!EditarMensagemEmail(modelo, this))
        MostrarInformacao(ServicoNaoInstalado(NomeEditorEmail()));
}

void TFrmRelatorioLoteEmail::btnConfigClick()
{
    if (!ConfigurarEmail(this))
        MostrarInformacao(ServicoNaoInstalado(NomeConfiguracaoEmail()));
}

// "Cancelar" here does not raise FAborta: during a run it just notes that the window should close,
// and btnPlanilhaEmailClick closes it after GerarArquivosLote returns. The remaining taxpayers
// still get their messages. With no run under way the window closes at once.
void TFrmRelatorioLoteEmail::MOFlatButton1Click()
{
    // The run goes on; the window closes when it has ended.
    if (FLote.Executando()) {
        FFecharAoTerminar = true;
        return;
    }
    done(QDialog::Rejected);
}
