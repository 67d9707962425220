// The e-mail of a taxpayer's pending items.

#include "TfrmPendenciaEmail.h"

#include "ExibirJanela.h"
#include "TfrmConfigEmail.h"
#include "TfrmEmailMensagem.h"
#include "TrabalhoEmSegundoPlano.h"

#include <common/TModeloEmail.h>
#include <office/email/TAnexosEmail.h>
#include <office/email/TEmailConta.h>
#include <office/email/TMensagemCliente.h>

#include <controls/NotificacaoEvento.h>
#include <controls/TelasEmail.h>
#include <controls/telas/TMOFlatButton.h>
#include <platform/ServicoDialogos.h>

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Sends one message listing a taxpayer's pending items. The constructor keeps the data it is given
// and shows the name and address as plain labels, so only the subject is typed here.
// btnEnviarClick then does everything in one pass: it checks the fields, builds the body from the
// template, encodes the logo, asks for the sending account and sends in the background. Each step
// that fails ends the pass with a message and a cleared status line, and the window stays open for
// another try. FEnviando links the sending to closeEvent, which refuses to close the window
// meanwhile.
TfrmPendenciaEmail::TfrmPendenciaEmail(const TExercicio& exercicio, const QString& nome,
                                       const QString& email, const QString& cpf,
                                       const QStringList& descricoes, QWidget* parent)
    : TfrmMOForm(parent), FExercicio(exercicio), FNome(nome), FCpf(cpf), FDescricoes(descricoes)
{
    setObjectName(QStringLiteral("frmPendenciaEmail"));
    SetTitulo(QStringLiteral("Envio de E-mail"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* campos = new QGridLayout();
    campos->addWidget(new QLabel(QStringLiteral("Assunto:"), this), 0, 0);
    edtAssunto = new QLineEdit(this);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    campos->addWidget(edtAssunto, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Contribuinte:"), this), 1, 0);
    lblNome = new QLabel(nome, this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    campos->addWidget(lblNome, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("E-mail:"), this), 2, 0);
    lblEmail = new QLabel(email, this);
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    campos->addWidget(lblEmail, 2, 1);
    layout->addLayout(campos);

    auto* botoes = new QHBoxLayout();
    botoes->addStretch();
    auto botao = [this, botoes](const QString& texto, const QString& nomeObjeto) {
        auto* b = new TMOFlatButton(texto, this);
        b->setObjectName(nomeObjeto);
        b->setMinimumSize(110, 28);
        botoes->addWidget(b);
        return b;
    };
    btnEnviar = botao(QStringLiteral("Enviar E-mail"), QStringLiteral("btnEnviar"));
    btnConfigurar = botao(QStringLiteral("Configurar"), QStringLiteral("btnConfigurar"));
    btnEditarMensagem =
        botao(QStringLiteral("Editar Mensagem"), QStringLiteral("btnEditarMensagem"));
    layout->addLayout(botoes);
    stbStatus = new QLabel(this);
    stbStatus->setObjectName(QStringLiteral("stbStatus"));
    stbStatus->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(stbStatus);
    resize(560, 200);

    connect(btnEnviar, &QAbstractButton::clicked, this, [this] { btnEnviarClick(); });
    connect(btnConfigurar, &QAbstractButton::clicked, this,
            [this] { ExibirEFechar(new TfrmConfigEmail(FExercicio, this)); });
    // This edits the same template file that btnEnviarClick reads at each sending, so saved
    // changes apply to the next message without reopening this window.
    connect(btnEditarMensagem, &QAbstractButton::clicked, this, [this] {
        ExibirEFechar(
            new TfrmEmailMensagem(ArquivoModeloEmail(QStringLiteral("EmailPendencia.htm")), this));
    });
}

void TfrmPendenciaEmail::btnEnviarClick()
{
    if (edtAssunto->text().trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("O campo assunto não pode estar vazio."));
        edtAssunto->setFocus();
        return;
    }
    // The address is a label and cannot be typed here, so there is no field to move the focus to.
    if (lblEmail->text().trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("O contribuinte não tem E-mail cadastrado."));
        return;
    }
    stbStatus->setText(QStringLiteral("Enviando e-mail para o(a) Sr(a):"));

    TMensagemCliente m;
    m.Assunto = edtAssunto->text();
    m.NomeDestinatario = FNome;
    m.EmailDestinatario = lblEmail->text().trimmed();
    m.NomeRemetente = TEmailConta::PrimeiraConta(FExercicio);
    const TModeloEmail modelo =
        TModeloEmail::Ler(ArquivoModeloEmail(QStringLiteral("EmailPendencia.htm")));
    // The list of items is passed by address to the body builder below, so it is kept in a named
    // local that outlives the call.
    const QString pendencias = TextoPendencias(FDescricoes);
    const Resultado<QString> corpo = MontarCorpoEmail(
        modelo.Texto, m.NomeRemetente, FExercicio.Exercicio(), FExercicio.AnoBase(), &pendencias);
    if (!corpo) {
        stbStatus->clear();
        MostrarErro(corpo.Erro());
        return;
    }
    m.Corpo = ApontarLogoEmail(corpo.Valor());

    const QString logo = ArquivoLogoEmail();
    // The logo is required: without the file nothing is sent, since the body has already been
    // prepared to refer to it.
    if (!QFileInfo(logo).isFile()) {
        stbStatus->clear();
        MostrarErro(
            QStringLiteral("Arquivo não encontrado: %1").arg(QDir::toNativeSeparators(logo)));
        return;
    }
    const Resultado<TAnexosCodificados> anexos = CodificarAnexos({logo});
    // Two cases stop here: the encoding failed, or it succeeded but reported the logo as empty.
    // The failure must be tested first, because the list of empty files exists only in a
    // successful result.
    if (!anexos || !anexos.Valor().Vazio.isEmpty()) {
        stbStatus->clear();
        MostrarErro(
            anexos ? QStringLiteral("O arquivo %1 está vazio.").arg(QDir::toNativeSeparators(logo))
                   : anexos.Erro());
        return;
    }
    m.Anexos = anexos.Valor();

    // The program may send through one of the office's own accounts, chosen now.
    const TRemessaEmail remessa = RemessaEmail(this);
    // Giving up the choice of account is not an error, so the window just returns to rest without
    // a message.
    if (remessa.Cancelada) {
        stbStatus->clear();
        return;
    }
    // Disabling the window blocks a second click on send, but a request to close can still arrive;
    // FEnviando is what closeEvent tests for that.
    setEnabled(false);
    FEnviando = true;
    // The result starts as a failure, so it cannot pass for success unless the sending really
    // assigns it.
    ResultadoEmail r = ResultadoEmail::Falha(QString());
    // The work borrows m, r and remessa from this function's stack, and r is read just below. The
    // call must therefore not return before the work ends.
    ExecutarEmSegundoPlano([&m, &r, &remessa] { r = m.Enviar(remessa.Remetente.get()); });
    FEnviando = false;
    setEnabled(true);
    if (r) {
        // The event is raised only after a successful sending, and identifies the taxpayer by CPF.
        TDadosEvento evento;
        evento.Cpf = FCpf;
        NotificarEvento(QStringLiteral("EnvioPendencias"), evento);
        stbStatus->clear();
        MostrarInformacao(QStringLiteral("Email enviado com sucesso."));
        return;
    }
    stbStatus->clear();
    MostrarAviso(TextoFalhaEnvioEmail(r));
}

void TfrmPendenciaEmail::closeEvent(QCloseEvent* e)
{
    // The window deletes itself on closing. Letting it go now would destroy it while
    // btnEnviarClick is still running and about to use its members.
    if (FEnviando) {
        e->ignore();
        return;
    }
    TfrmMOForm::closeEvent(e);
}
