// The e-mail of an evolution report.

#include "TFrmEnviarEmail.h"

#include "ExibirJanela.h"
#include "TfrmConfigEmail.h"
#include "TfrmEmailMensagem.h"
#include "TrabalhoEmSegundoPlano.h"

#include <common/TModeloEmail.h>
#include <office/email/TAnexosEmail.h>
#include <office/email/TEmailConta.h>
#include <office/email/TMensagemCliente.h>

#include <common/ArquivoZip.h>
#include <common/ModeloAno.h>
#include <controls/Ganchos.h>
#include <controls/TelasEmail.h>
#include <controls/telas/TMOFlatButton.h>
#include <network/EmailTransacional.h>
#include <platform/ServicoDialogos.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// The e-mail event's place of each report kind.
QString LocalEvento(const QString& tipo)
{
    if (tipo == QLatin1String("EVO"))
        return QStringLiteral("AnaliseDeCaixa-EvoluçãoPatrimonial");
    if (tipo == QLatin1String("EVOSDCX"))
        return QStringLiteral("AnaliseDeCaixa-EvoluçãoSaldoCaixa");
    if (tipo == QLatin1String("EVOATVRURAL"))
        return QStringLiteral("AnaliseDeCaixa-EvoluçãoAtividadeRural");
    // A kind with no place above, such as EVOFAT, gives an empty one, and btnEnviarClick passes it
    // on as it is.
    return QString();
}

}   // namespace

// Builds the whole form in code and wires it; the opener supplies every path, name and text in
// dados, which is copied into FDados, so its original need not outlive this call. Sending runs
// from btnEnviarClick, which checks the fields, builds the message and hands it to a background
// job. FEnviando and FFecharAoTerminar carry a close request made during that job until it ends.
TFrmEnviarEmail::TFrmEnviarEmail(const TExercicio& exercicio, const TDadosEmailRelatorio& dados,
                                 QWidget* parent)
    : TfrmMOForm(parent), FExercicio(exercicio), FDados(dados)
{
    setObjectName(QStringLiteral("FrmEnviarEmail"));
    SetTitulo(QStringLiteral("Envio de email ") + dados.Titulo);
    // Qt deletes the form once it is closed, so it has to be created with new and its pointer must
    // not be used after the close. This is also why a close during a send is put off.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* linhaAssunto = new QHBoxLayout();
    linhaAssunto->addWidget(new QLabel(QStringLiteral("Assunto:"), this));
    edtAssunto = new QLineEdit(this);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    linhaAssunto->addWidget(edtAssunto);
    layout->addLayout(linhaAssunto);

    auto* linhaAnexo = new QHBoxLayout();
    auto* grupo = new QGroupBox(QStringLiteral("Anexo"), this);
    auto* anexo = new QHBoxLayout(grupo);
    chkPDF = new QCheckBox(QStringLiteral("Arquivo em PDF"), grupo);
    chkPDF->setObjectName(QStringLiteral("chkPDF"));
    chkExcel = new QCheckBox(QStringLiteral("Arquivo em Excel"), grupo);
    chkExcel->setObjectName(QStringLiteral("chkExcel"));
    chkZip = new QCheckBox(QStringLiteral("Compactar (.ZIP) "), grupo);
    chkZip->setObjectName(QStringLiteral("chkZip"));
    anexo->addWidget(chkPDF);
    anexo->addWidget(chkExcel);
    anexo->addWidget(chkZip);
    linhaAnexo->addWidget(grupo);
    btnInformacao = new TMOFlatButton(QStringLiteral("i"), this);
    btnInformacao->setObjectName(QStringLiteral("btnInformacao"));
    btnInformacao->setToolTip(QStringLiteral("Informação"));
    btnInformacao->setFixedSize(28, 28);
    linhaAnexo->addWidget(btnInformacao);
    layout->addLayout(linhaAnexo);

    pnlInformacao = new QFrame(this);
    pnlInformacao->setObjectName(QStringLiteral("pnlInformacao"));
    pnlInformacao->setFrameShape(QFrame::StyledPanel);
    auto* info = new QVBoxLayout(pnlInformacao);
    auto* tituloInfo = new QHBoxLayout();
    tituloInfo->addWidget(new QLabel(QStringLiteral("Informação"), pnlInformacao));
    tituloInfo->addStretch();
    btnFecharInformacao = new TMOFlatButton(QStringLiteral("X"), pnlInformacao);
    btnFecharInformacao->setObjectName(QStringLiteral("btnFecharInformacao"));
    btnFecharInformacao->setFixedSize(24, 24);
    tituloInfo->addWidget(btnFecharInformacao);
    info->addLayout(tituloInfo);
    auto* textoInfo = new QLabel(dados.Informacao, pnlInformacao);
    textoInfo->setWordWrap(true);
    info->addWidget(textoInfo);
    // Starts hidden and takes no room in the layout until btnInformacao shows it.
    pnlInformacao->hide();
    layout->addWidget(pnlInformacao);

    pnlProgresso = new QFrame(this);
    pnlProgresso->setObjectName(QStringLiteral("pnlProgresso"));
    pnlProgresso->setFrameShape(QFrame::StyledPanel);
    auto* progresso = new QVBoxLayout(pnlProgresso);
    progresso->addWidget(new QLabel(QStringLiteral("Por favor aguarde..."), pnlProgresso));
    progresso->addWidget(new QLabel(QStringLiteral("Enviando email ") + dados.Titulo
                                        + QStringLiteral(" para o(a) sr(a):"),
                                    pnlProgresso));
    progresso->addWidget(new QLabel(dados.NomeContribuinte, pnlProgresso));
    // There is one recipient per form, so the count is fixed text and both bars below are set full
    // from the start; the panel only tells the user to wait.
    progresso->addWidget(new QLabel(QStringLiteral("Total: 1/1"), pnlProgresso));
    for (int i = 0; i < 2; ++i) {
        auto* barra = new QProgressBar(pnlProgresso);
        barra->setRange(0, 1);
        barra->setValue(1);
        progresso->addWidget(barra);
    }
    btnCancelar = new TMOFlatButton(QStringLiteral("Cancelar"), pnlProgresso);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setMinimumSize(90, 28);
    progresso->addWidget(btnCancelar, 0, Qt::AlignRight);
    pnlProgresso->hide();
    layout->addWidget(pnlProgresso);

    auto* botoes = new QHBoxLayout();
    botoes->addStretch();
    // Adds each button to the right of the one before, so the order of the three calls below is
    // the order on the screen.
    auto botao = [this, botoes](const QString& texto, const QString& nome) {
        auto* b = new TMOFlatButton(texto, this);
        b->setObjectName(nome);
        b->setMinimumSize(110, 28);
        botoes->addWidget(b);
        return b;
    };
    btnEditarMensagem =
        botao(QStringLiteral("Editar Mensagem"), QStringLiteral("btnEditarMensagem"));
    btnConfigurar = botao(QStringLiteral("Configurar"), QStringLiteral("btnConfigurar"));
    btnEnviar = botao(QStringLiteral("Enviar"), QStringLiteral("btnEnviar"));
    layout->addLayout(botoes);
    layout->addStretch();
    resize(620, 240);

    QString assunto = dados.Assunto;
    // The placeholders are filled once, on opening, and the user may edit the result. With
    // exercise 2024 and base year 2023, "Rural 9998/9997" becomes "Rural 2024/2023".
    assunto.replace(QStringLiteral("9998"), FExercicio.Exercicio());
    assunto.replace(QStringLiteral("9997"), FExercicio.AnoBase());
    edtAssunto->setText(assunto);
    // Without a spreadsheet path the box cannot be ticked by the user, which leaves the PDF as the
    // one choice.
    chkExcel->setEnabled(!dados.ArquivoXLS.isEmpty());
    chkZip->setEnabled(false);

    // Zipping needs a file to zip. Disabling the box keeps its tick, but that has no effect: with
    // neither file ticked btnEnviarClick stops before it looks at chkZip.
    auto habilitarZip = [this] {
        chkZip->setEnabled(chkPDF->isChecked() || chkExcel->isChecked());
    };
    connect(chkPDF, &QCheckBox::toggled, this, habilitarZip);
    connect(chkExcel, &QCheckBox::toggled, this, habilitarZip);
    connect(btnInformacao, &QAbstractButton::clicked, this, [this] { pnlInformacao->show(); });
    connect(btnFecharInformacao, &QAbstractButton::clicked, this,
            [this] { pnlInformacao->hide(); });
    connect(btnConfigurar, &QAbstractButton::clicked, this,
            [this] { ExibirEFechar(new TfrmConfigEmail(FExercicio, this)); });
    // The editor works on the template file, so the file is created first if it does not exist
    // yet.
    connect(btnEditarMensagem, &QAbstractButton::clicked, this, [this] {
        if (GarantirModelo())
            ExibirEFechar(new TfrmEmailMensagem(ArquivoModelo(), this));
    });
    connect(btnEnviar, &QAbstractButton::clicked, this, [this] { btnEnviarClick(); });
    // During a send this does not interrupt the message: it only notes that the form must close
    // afterwards. With no send running it closes at once.
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] {
        if (FEnviando)
            FFecharAoTerminar = true;
        else
            reject();
    });
}

// The editor, the generator and the send all take the path from here, so they work on the same
// template file.
QString TFrmEnviarEmail::ArquivoModelo() const
{
    return ArquivoModeloEmail(FDados.ArquivoMensagem);
}

// An existing template is left untouched, so the user's edits to it survive. Otherwise the folder
// is made and the text for TipoMensagem is generated into it. On failure the error has already
// been shown when this returns false, and callers just stop.
bool TFrmEnviarEmail::GarantirModelo()
{
    const QString arquivo = ArquivoModelo();
    if (QFileInfo::exists(arquivo))
        return true;
    QDir().mkpath(QFileInfo(arquivo).path());
    const ResultadoSimples r = GerarArqHTMLMensagens(FDados.TipoMensagem, arquivo);
    if (!r)
        MostrarErro(r.Erro());
    return r.Ok();
}

// Runs in a fixed order: field checks, template, body, files, zips, encoding, choice of the
// sender, and then the send. Each failure before the send shows its message and returns with the
// form still usable, as no widget is disabled until everything is ready.
void TFrmEnviarEmail::btnEnviarClick()
{
    if (edtAssunto->text().trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("O Campo Assunto não pode ser vazio."));
        edtAssunto->setFocus();
        return;
    }
    if (!chkPDF->isChecked() && !chkExcel->isChecked()) {
        MostrarAviso(QStringLiteral("Marque uma opção de arquivo para anexo."));
        return;
    }
    if (!GarantirModelo())
        return;
    // Comes after the checks of the subject, the file choice and the template, so a click refused
    // by one of them records nothing.
    RegistrarEnvioEmail(LocalEvento(FDados.TipoMensagem));

    TMensagemCliente m;
    m.Assunto = edtAssunto->text();
    m.NomeDestinatario = FDados.NomeContribuinte;
    m.EmailDestinatario = FDados.EmailContribuinte.trimmed();
    m.NomeRemetente = TEmailConta::PrimeiraConta(FExercicio);
    // The template is read again at each send, so changes just saved in the editor are used.
    // NomeRemetente must be set before this, since it goes into the body too.
    const Resultado<QString> corpo =
        MontarCorpoEmail(TModeloEmail::Ler(ArquivoModelo()).Texto, m.NomeRemetente,
                         FExercicio.Exercicio(), FExercicio.AnoBase());
    if (!corpo) {
        MostrarErro(corpo.Erro());
        return;
    }
    m.Corpo = corpo.Valor();

    QStringList arquivos;
    // The path must be a regular file on the disk at this moment; an empty path or a folder does
    // not pass.
    if (chkPDF->isChecked() && QFileInfo(FDados.ArquivoPDF).isFile())
        arquivos << FDados.ArquivoPDF;
    if (chkExcel->isChecked() && QFileInfo(FDados.ArquivoXLS).isFile())
        arquivos << FDados.ArquivoXLS;
    if (chkZip->isChecked()) {
        QStringList feitos;
        // Goes by reference because the path in the list is replaced by its archive's, and
        // CodificarAnexos then reads the archives. With relatorio.pdf and relatorio.xls, the first
        // makes relatorio.zip and the second, finding that name in feitos, makes
        // relatorio.xls.zip.
        for (QString& a : arquivos) {
            // A PDF and a spreadsheet of the same name would make one archive: the second keeps
            // its extension in the archive's name.
            QString zip = ArquivoZipDe(a);
            if (feitos.contains(zip))
                zip = a + QStringLiteral(".zip");
            feitos << zip;
            const ResultadoSimples r = GravarZip(a, zip);
            if (!r) {
                MostrarErro(r.Erro());
                return;
            }
            a = zip;
        }
    }
    const Resultado<TAnexosCodificados> anexos = CodificarAnexos(arquivos);
    if (!anexos) {
        MostrarErro(anexos.Erro());
        return;
    }
    // Vazio holds the path of an attachment without content; one such file stops the whole
    // message.
    if (!anexos.Valor().Vazio.isEmpty()) {
        MostrarErro(QStringLiteral("O arquivo %1 está vazio e não pode ser enviado.")
                        .arg(QDir::toNativeSeparators(anexos.Valor().Vazio)));
        return;
    }
    m.Anexos = anexos.Valor();

    // The program may send through one of the office's own accounts, chosen now.
    const TRemessaEmail remessa = RemessaEmail(this);
    // Nothing has been disabled or shown yet, so there is no state to restore here.
    if (remessa.Cancelada) {
        return;
    }
    pnlProgresso->show();
    // The file boxes stay enabled, but the attachments are already encoded in m, so a change there
    // does not reach this message. btnCancelar must stay enabled as well, to take a close request.
    for (QWidget* w :
         {static_cast<QWidget*>(edtAssunto), static_cast<QWidget*>(btnEnviar),
          static_cast<QWidget*>(btnEditarMensagem), static_cast<QWidget*>(btnConfigurar)})
        w->setEnabled(false);
    // Set before the job starts and cleared as soon as it is over: closeEvent and btnCancelar rely
    // on it to know that this method is still running.
    FEnviando = true;
    // Begins as a failure, so it reads as a success only if Enviar returned one.
    ResultadoEmail r = ResultadoEmail::Falha(QString());
    // The job holds references to the locals m, r and remessa, so this call must not return before
    // the job has ended; r is read right below.
    ExecutarEmSegundoPlano([&m, &r, &remessa] { r = m.Enviar(remessa.Remetente.get()); });
    FEnviando = false;
    for (QWidget* w :
         {static_cast<QWidget*>(edtAssunto), static_cast<QWidget*>(btnEnviar),
          static_cast<QWidget*>(btnEditarMensagem), static_cast<QWidget*>(btnConfigurar)})
        w->setEnabled(true);
    pnlProgresso->hide();
    // The close asked for during the send happens now, when this method no longer needs the form.
    // The result is not shown in that case.
    if (FFecharAoTerminar) {
        reject();
        return;
    }
    if (r)
        MostrarInformacao(QStringLiteral("E-mail(s) enviado(s)."));
    else
        MostrarAviso(TextoFalhaEnvioEmail(r));
}

// Closing during a send would destroy the form while btnEnviarClick still uses it. The event is
// refused and remembered, and btnEnviarClick closes the form when the job ends.
void TFrmEnviarEmail::closeEvent(QCloseEvent* e)
{
    if (FEnviando) {
        FFecharAoTerminar = true;
        e->ignore();
        return;
    }
    TfrmMOForm::closeEvent(e);
}
