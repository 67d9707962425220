// The e-mail of a taxpayer's analysis.

#include "TfrmAnaliseEnvioEmail.h"

#include "ExibirJanela.h"
#include "TfrmConfigEmail.h"
#include "TfrmEmailMensagem.h"
#include "TrabalhoEmSegundoPlano.h"

#include <common/TModeloEmail.h>
#include <office/email/TAnexosEmail.h>
#include <office/email/TEmailConta.h>
#include <office/email/TMensagemCliente.h>

#include <common/ModeloAno.h>
#include <controls/NotificacaoEvento.h>
#include <controls/TelasEmail.h>
#include <controls/telas/TMOFlatButton.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/ServicoDialogos.h>

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Prepares and sends the analysis e-mail from one window. The constructor fills the attachment
// list with the taxpayer's files and the PDF, and that list widget is the only store of
// attachments: the size label, the limit tests and the sending all read it back through Anexos().
// btnEnviarClick runs the checks, builds the body from the template, encodes the files, asks for
// the sending account and then sends in the background. FEnviando is set during that last step and
// makes closeEvent refuse to close the window.
const QString LIMITE = QStringLiteral(
    "Os anexos não podem exceder 10mb de tamanho. Apague algum arquivo se quiser incluir outro.");

}   // namespace

TfrmAnaliseEnvioEmail::TfrmAnaliseEnvioEmail(const TExercicio& exercicio,
                                             const TDadosEnvioEmailAnalise& dados,
                                             const std::function<QString()>& regenerar,
                                             QWidget* parent)
    : TfrmMOForm(parent), FExercicio(exercicio), FDados(dados)
{
    setObjectName(QStringLiteral("frmAnaliseEnvioEmail"));
    SetTitulo(QStringLiteral("Envio de E-mail"));
    // Qt deletes the window once it closes, so it must be created on the heap and no pointer to it
    // may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* campos = new QGridLayout();
    campos->addWidget(new QLabel(QStringLiteral("Assunto:"), this), 0, 0);
    edtAssunto = new QLineEdit(this);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    campos->addWidget(edtAssunto, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Contribuinte:"), this), 1, 0);
    lblNome = new QLabel(this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    campos->addWidget(lblNome, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("E-mail:"), this), 2, 0);
    lblEmail = new QLabel(this);
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    campos->addWidget(lblEmail, 2, 1);
    layout->addLayout(campos);

    layout->addWidget(new QLabel(QStringLiteral("Anexos:"), this));
    lstAnexos = new QListWidget(this);
    lstAnexos->setObjectName(QStringLiteral("lstAnexos"));
    layout->addWidget(lstAnexos);
    auto* linhaTamanho = new QHBoxLayout();
    linhaTamanho->addWidget(new QLabel(QStringLiteral("(Tipos recomendados: .pdf, .doc, .xls, "
                                                      ".xml, .conf. Com limite total de 10 mb)"),
                                       this));
    linhaTamanho->addStretch();
    lblTamanho = new QLabel(QStringLiteral("0 mb"), this);
    lblTamanho->setObjectName(QStringLiteral("lblTamanho"));
    linhaTamanho->addWidget(lblTamanho);
    layout->addLayout(linhaTamanho);

    auto* botoes = new QHBoxLayout();
    auto botao = [this, botoes](const QString& texto, const QString& nome) {
        auto* b = new TMOFlatButton(texto, this);
        b->setObjectName(nome);
        b->setMinimumSize(110, 28);
        botoes->addWidget(b);
        return b;
    };
    btnEnviar = botao(QStringLiteral("&Enviar E-mail"), QStringLiteral("btnEnviar"));
    btnEditarMensagem =
        botao(QStringLiteral("E&ditar Mensagem"), QStringLiteral("btnEditarMensagem"));
    btnConfigurar = botao(QStringLiteral("&Configurar"), QStringLiteral("btnConfigurar"));
    btnAnexar = botao(QStringLiteral("An&exar Arquivos"), QStringLiteral("btnAnexar"));
    btnRemover = botao(QStringLiteral("&Remover Arquivo"), QStringLiteral("btnRemover"));
    layout->addLayout(botoes);
    stbStatus = new QLabel(this);
    stbStatus->setObjectName(QStringLiteral("stbStatus"));
    stbStatus->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(stbStatus);
    resize(700, 460);

    connect(btnEnviar, &QAbstractButton::clicked, this, [this] { btnEnviarClick(); });
    connect(btnAnexar, &QAbstractButton::clicked, this, [this] { btnAnexarClick(); });
    connect(btnRemover, &QAbstractButton::clicked, this, [this] { btnRemoverClick(); });
    connect(btnConfigurar, &QAbstractButton::clicked, this,
            [this] { ExibirEFechar(new TfrmConfigEmail(FExercicio, this)); });
    connect(btnEditarMensagem, &QAbstractButton::clicked, this, [this] {
        ExibirEFechar(
            new TfrmEmailMensagem(ArquivoModeloEmail(QStringLiteral("EmailAnalise.htm")), this));
    });

    // On opening.
    if (FDados.Email.trimmed().isEmpty())
        MostrarAviso(QStringLiteral("Contribuinte não possui e-mail cadastrado. \rAcesse a rotina "
                                    "de Dados do Contribuinte e cadastre um e-mail."));
    lblNome->setText(FDados.Nome);
    // The sending reads the address back from this label, so the address shown is the one used.
    lblEmail->setText(FDados.Email);

    // The taxpayer's files in the current exercise's tax-program folder.
    if (FDados.Cpf.size() == 11) {
        const QString pasta = GetIrpfPath(FExercicio.AnoTrabalho(), FExercicio.Exercicio(), false);
        const QDir dir(pasta);
        if (!pasta.isEmpty() && dir.exists()) {
            // A file belongs to the taxpayer when the first 11 characters of its name equal the
            // CPF: for 11122233344, "11122233344-copia.pdf" enters and "copia-11122233344.pdf"
            // does not.
            const QStringList arquivos = dir.entryList(QDir::Files, QDir::Name);
            for (const QString& a : arquivos)
                if (a.left(11) == FDados.Cpf)
                    AdicionarAnexo(dir.filePath(a));
        }
    }
    QString pdf = FDados.ArquivoPDF;
    if (regenerar) {
        // The callback runs whenever one was given, even if the PDF's path is already known,
        // because it makes the file again. The path it returns counts only when ArquivoPDF came
        // empty.
        const QString novo = regenerar();
        if (pdf.isEmpty())
            pdf = novo;
    }
    // If the folder search already listed this same path, AdicionarAnexo drops the repetition.
    if (!pdf.isEmpty())
        AdicionarAnexo(pdf);
    // AdicionarAnexo does not touch the size label, so whoever adds files refreshes it once after
    // the whole batch.
    MostrarTamanho();
}

// Takes the paths from the items' UserRole data, not from their text, which has native separators.
// The order is that of the rows, which btnEnviarClick relies on to select a row by its index.
QStringList TfrmAnaliseEnvioEmail::Anexos() const
{
    QStringList lista;
    for (int i = 0; i < lstAnexos->count(); ++i)
        lista << lstAnexos->item(i)->data(Qt::UserRole).toString();
    return lista;
}

void TfrmAnaliseEnvioEmail::AdicionarAnexo(const QString& arquivo)
{
    // Repetitions are found by comparing the exact path text, so the same file written in two ways
    // would count as two.
    if (Anexos().contains(arquivo))
        return;
    // Passing the list as parent both appends the item and gives the list its ownership.
    auto* item = new QListWidgetItem(QDir::toNativeSeparators(arquivo), lstAnexos);
    item->setData(Qt::UserRole, arquivo);
}

void TfrmAnaliseEnvioEmail::MostrarTamanho()
{
    lblTamanho->setText(TextoTamanhoMb(TamanhoAnexos(Anexos())));
}

void TfrmAnaliseEnvioEmail::Status(const QString& texto)
{
    stbStatus->setText(texto);
}

void TfrmAnaliseEnvioEmail::btnAnexarClick()
{
    // This looks only at what is already listed: a total over the limit keeps the dialog from
    // opening. A batch that goes over it is accepted here and stopped later in btnEnviarClick.
    if (AnexosExcedemLimite(TamanhoAnexos(Anexos()))) {
        MostrarAviso(LIMITE);
        return;
    }
    // Without a PDF folder for this CPF the dialog opens in the user's home folder instead of
    // failing.
    const Resultado<QString> pasta = FExercicio.PastaPDFs(FDados.Cpf);
    // Every file chosen in the one dialog is added; no limit test follows the addition.
    const QStringList arquivos = Dialogos().EscolherArquivos(
        QStringLiteral("Anexar arquivos ao e-mail"), pasta ? pasta.Valor() : QDir::homePath(),
        QStringLiteral("Todos os arquivos (*)"));
    if (arquivos.isEmpty())
        return;
    for (const QString& arquivo : arquivos)
        AdicionarAnexo(arquivo);
    MostrarTamanho();
}

void TfrmAnaliseEnvioEmail::btnRemoverClick()
{
    // There is no current item when the list is empty or nothing was chosen, and then nothing is
    // asked.
    QListWidgetItem* item = lstAnexos->currentItem();
    if (!item)
        return;
    const QString nome = QFileInfo(item->data(Qt::UserRole).toString()).fileName();
    if (!PerguntarSimNao(QStringLiteral("Deseja realmente remover o anexo ") + nome
                             + QStringLiteral("?"),
                         QStringLiteral("Aviso")))
        return;
    // Deleting a QListWidgetItem also takes it out of its list, so the total computed next no
    // longer counts it. The file on disk is not touched.
    delete item;
    MostrarTamanho();
}

// Each check returns early with the window still open and filled, so the user can correct the
// problem and press the button again. The steps that read files come after the checks on the
// fields, and the account is asked for last.
void TfrmAnaliseEnvioEmail::btnEnviarClick()
{
    if (edtAssunto->text().trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("O campo assunto não pode estar vazio."));
        edtAssunto->setFocus();
        return;
    }
    // One snapshot serves the limit test, the encoding and the search for the row of an empty
    // file, so all three speak of the same files.
    const QStringList anexos = Anexos();
    if (anexos.isEmpty()
        && !PerguntarSimNao(QStringLiteral("Deseja realmente enviar o email sem anexo?"),
                            QStringLiteral("Aviso")))
        return;
    // This is the test that covers every source of files: the folder, the PDF and the batches
    // added by hand.
    if (AnexosExcedemLimite(TamanhoAnexos(anexos))) {
        MostrarAviso(LIMITE);
        return;
    }
    if (lblEmail->text().trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("Contribuinte sem E-mail cadastrado."));
        return;
    }
    // The body's years come from the analysis: without its year there is no exercise year.
    bool anoOk = false;
    // An empty or non-numeric year leaves anoOk false, and a plain 0 would otherwise pass for a
    // base year.
    const int anoBase = FDados.AnoBase.trimmed().toInt(&anoOk);
    if (!anoOk) {
        MostrarAviso(
            QStringLiteral("Ano da análise não informado. Não é possível enviar o e-mail."));
        return;
    }

    Status(QStringLiteral("Enviando e-mail para o(a) Sr(a): ") + FDados.Nome);
    TMensagemCliente m;
    m.Assunto = edtAssunto->text();
    m.NomeDestinatario = FDados.Nome;
    m.EmailDestinatario = lblEmail->text().trimmed();
    Status(QStringLiteral("Anexando arquivos"));
    Status(QStringLiteral("Preparando E-mail para envio"));
    // Name and template are read at each sending, so changes saved through the Configurar and
    // Editar Mensagem windows count without reopening this one.
    m.NomeRemetente = TEmailConta::PrimeiraConta(FExercicio);
    const TModeloEmail modelo =
        TModeloEmail::Ler(ArquivoModeloEmail(QStringLiteral("EmailAnalise.htm")));
    // The exercise year is the base year plus one: an analysis of "2023" passes "2024" and then
    // "2023".
    const Resultado<QString> corpo = MontarCorpoEmail(
        modelo.Texto, m.NomeRemetente, QString::number(anoBase + 1), QString::number(anoBase));
    if (!corpo) {
        Status(QString());
        MostrarErro(corpo.Erro());
        return;
    }
    m.Corpo = corpo.Valor();

    const Resultado<TAnexosCodificados> codificados = CodificarAnexos(anexos);
    if (!codificados) {
        Status(QString());
        MostrarErro(codificados.Erro());
        return;
    }
    // Encoding may succeed and still name a file in Vazio. That one file stops the whole sending,
    // and its row is selected so that Remover Arquivo acts on it.
    if (!codificados.Valor().Vazio.isEmpty()) {
        const QString vazio = codificados.Valor().Vazio;
        const QString nome = QFileInfo(vazio).fileName();
        MostrarAviso(QStringLiteral("O seguinte arquivo: \r\r") + nome
                     + QStringLiteral("\r\rEstá corrompido e por isso não será possível enviar "
                                      "o Email. Será necessário removê-lo da lista antes de "
                                      "tentar novamente."));
        // The position in the snapshot equals the row in the list. The index is -1 if Vazio does
        // not match any path of the snapshot, and then the selection stays as it was.
        const int i = int(anexos.indexOf(vazio));
        if (i >= 0)
            lstAnexos->setCurrentRow(i);
        Status(QStringLiteral("Arquivo corrompido, remova ") + nome
               + QStringLiteral(" e tente novamente."));
        return;
    }
    m.Anexos = codificados.Valor();

    // The program may send through one of the office's own accounts, chosen now.
    const TRemessaEmail remessa = RemessaEmail(this);
    // A cancelled choice sends nothing and keeps the window with its subject and attachments.
    if (remessa.Cancelada) {
        return;
    }
    Status(QStringLiteral("Enviando E-mail, aguarde."));
    // Disabling the window prevents a second click on the button during the sending, and FEnviando
    // covers the close request, which disabling alone does not answer.
    setEnabled(false);
    FEnviando = true;
    // The result starts as a failure, so only an outcome written by the background job can count
    // as success.
    ResultadoEmail r = ResultadoEmail::Falha(QString());
    // The job holds references to local variables and a raw pointer lent by remessa, so this
    // relies on the call returning only after the job has ended. Turning it into a call that
    // returns at once would leave those references dangling.
    ExecutarEmSegundoPlano([&m, &r, &remessa] { r = m.Enviar(remessa.Remetente.get()); });
    FEnviando = false;
    setEnabled(true);
    Status(QString());
    if (r) {
        TDadosEvento evento;
        evento.Cpf = FDados.Cpf;
        // Only a successful sending is announced, with the CPF telling listeners which taxpayer it
        // concerns.
        NotificarEvento(QStringLiteral("EnvioAnaliseCaixa"), evento);
        MostrarInformacao(QStringLiteral("Email enviado com sucesso."));
        accept();
        return;
    }
    // The subject and the attachments stay for another try.
    MostrarAviso(TextoFalhaEnvioEmail(r));
}

// A close during the sending would delete this window while btnEnviarClick still has to re-enable
// it and show the result, so the event is ignored until FEnviando is false again.
void TfrmAnaliseEnvioEmail::closeEvent(QCloseEvent* e)
{
    if (FEnviando) {
        e->ignore();
        return;
    }
    TfrmMOForm::closeEvent(e);
}
