// The e-mail screens driven offscreen: the analysis, pending-items and report e-mails against a
// local e-mail API, the template editor, the sender account and the set-up wizard against a
// local SMTP server.

#include "CapturaTela.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TRespondedorHttp.h"
#include "TRespondedorSmtp.h"
#include "TServicosTeste.h"

#include <office/email/TEmailConta.h>
#include <office/telas/TFrmEnviarEmail.h>
#include <office/telas/TfrmAnaliseEnvioEmail.h>
#include <office/telas/TfrmConfigEmail.h>
#include <office/telas/TfrmEmailMensagem.h>
#include <office/telas/TfrmPendenciaEmail.h>
#include <office/telas/TfrmSmtpConfig.h>

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/ModelosDocumento.h>
#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/TMOFlatButton.h>
#include <network/EmailTransacional.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Cp1252.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSslSocket>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <zip.h>

namespace {

// Path at which the local server answers; the tests replace the reply here to simulate acceptance
// or refusal.
const QString CAMINHO_API = QStringLiteral("/api/send_mail/");

class TelasEmailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process-wide year is left on another exercise: the screens work on the one they
        // are given.
        AtualizaPlataformaRefs(QStringLiteral("2019"));
        // The scripted dialogs are one shared object, so texts and answers from an earlier test
        // have to be cleared here.
        dialogos().Limpar();
        // The office name differs on purpose from the account name "Escritório Silva" stored
        // below, so a message shows which of the two filled a placeholder.
        servicos.Instalar(std::make_shared<TFonteEscritorio>(TFonteEscritorio{[] {
            return Resultado<TDadosEscritorio>(TDadosEscritorio{
                QStringLiteral("Silva Contabilidade"), QStringLiteral("Campinas")});
        }}));
        servicos.Instalar(std::make_shared<TRegistroEnvioEmail>(
            TRegistroEnvioEmail{[this](const QString& local) { eventos << local; }}));
        // Sends the transactional mail to the local server, whose address is known once `api` has
        // been constructed.
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Endereco"),
                                      api.Endereco());
        // The provider's key and secret that the installation sets.
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Chave"),
                                      QStringLiteral("chave-de-teste"));
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), QStringLiteral("Segredo"),
                                      QStringLiteral("segredo-de-teste"));
        // This address is the one the account screen later shows in its disabled e-mail field.
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(),
                                      QStringLiteral("RemetenteSemResposta"),
                                      QStringLiteral("nao-responda@fiscor.com.br"));
        api.Responder(CAMINHO_API, {200, "ok", {}, false});
        Conta(QStringLiteral("Escritório Silva"), ex);
    }

    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }

    void Conta(const QString& nome) { Conta(nome, ex); }
    // Stores an account with a name and default settings in the `Email` folder of the exercise.
    // The folder is created first. A failed assertion here ends this helper but not the calling
    // test.
    void Conta(const QString& nome, const TExercicio& exercicio)
    {
        TEmailConta c;
        c.Caminho = exercicio.Pasta() + QStringLiteral("/Email");
        QDir().mkpath(c.Caminho);
        c.Nome = nome;
        ASSERT_TRUE(c.Gravar().Ok());
    }

    // Parses the body of request `i`, counted from the start of the test and including refused
    // ones. Check the number of requests before calling, because `at` needs an existing index.
    QJsonObject Recebido(qsizetype i = 0) const
    {
        return QJsonDocument::fromJson(api.Pedidos().at(i).corpo).object();
    }

    static QStringList NomesAnexos(const QJsonObject& o)
    {
        QStringList nomes;
        for (const QJsonValue& v : o.value(QStringLiteral("attachments")).toArray())
            nomes << v.toObject().value(QStringLiteral("name")).toString();
        return nomes;
    }

    // Types a text into a field, key by key (letters outside ASCII as text events).
    static void Digitar(QWidget* w, const QString& texto)
    {
        for (QChar c : texto) {
            // Plain key clicks are used for ASCII characters only; an accented letter such as "á"
            // has no simple key code and is sent as an event that carries the text.
            if (c.unicode() < 128)
                QTest::keyClicks(w, QString(c));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Ticks or unticks a check box or radio button by a click on its box.
    static void Marcar(QAbstractButton* b)
    {
        ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
        // The click lands 6 pixels from the left edge, on the box itself. The centre of a widget
        // stretched by its layout could lie beyond both box and label, where a click does nothing.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    // Windows closed with "delete on close" go away.
    static void Liberar() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static void Clicar(QAbstractButton* b)
    {
        // A disabled button ignores clicks, so without this check a test would go on and fail
        // later in a less obvious place.
        ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Every text of the window fits its own width and the window a 1366x768 screen.
    static void ConfereTamanho(QWidget& w)
    {
        w.adjustSize();
        EXPECT_LE(w.width(), 1366);
        EXPECT_LE(w.height(), 768);
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
            // Buttons hidden inside the window are skipped, as their width has not necessarily
            // been laid out. The ampersand is removed before measuring because it marks the
            // shortcut key and is not drawn.
            if (b->isVisibleTo(&w)) {
                EXPECT_GE(b->width(),
                          b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))))
                    << b->text().toStdString();
            }
        }
    }

    TServicosTeste servicos;
    TRaizTemporaria raiz;
    // The exercise the screens are given.
    const TExercicio ex{2025};
    TRespondedorHttp api;
    QStringList eventos;
};

// ------------------------------------------------------------------ analysis e-mail

TEST_F(TelasEmailTest, EmailDaAnaliseLimiteCorpoEFalhaMantemATela)
{
    raiz.CriarArquivo(QStringLiteral("Modelos/EmailAnalise.htm"),
                      "<html><body>$ANO_BASE|$ANO_EXERCICIO|$EMITENTE|$emitente$</body></html>");
    // The sizes are chosen around the limit of 10485760 bytes: this file is 100 bytes short of it,
    // so `extra` reaches it exactly and `grande` passes it by one.
    const QString pdf = raiz.CriarArquivo(QStringLiteral("RelatoriosCartas/analise.pdf"),
                                          QByteArray(10485760 - 100, 'p'));
    const QString extra =
        raiz.CriarArquivo(QStringLiteral("outros/extra.xml"), QByteArray(100, 'x'));
    const QString grande =
        raiz.CriarArquivo(QStringLiteral("outros/grande.xml"), QByteArray(101, 'x'));
    const QString vazio = raiz.CriarArquivo(QStringLiteral("outros/vazio.conf"), QByteArray());

    TDadosEnvioEmailAnalise d;
    d.Nome = QStringLiteral("Maria Souza");
    d.Cpf = QStringLiteral("52998224725");
    d.Email = QStringLiteral("maria@exemplo.com.br");
    d.AnoBase = QStringLiteral("2024");
    d.ArquivoPDF = pdf;
    int regeneracoes = 0;
    // The guarded pointer turns null when the window is destroyed, which lets the test tell a
    // closed and freed window from one still open. The callback counts its calls and returns an
    // empty path, after which the original PDF must remain attached.
    QPointer<TfrmAnaliseEnvioEmail> tela(new TfrmAnaliseEnvioEmail(ex, d, [&regeneracoes] {
        ++regeneracoes;
        return QString();
    }));
    tela->show();
    EXPECT_EQ(regeneracoes, 1);
    EXPECT_EQ(tela->Anexos(), QStringList{pdf});
    CapturarTela(*tela, QStringLiteral("TfrmAnaliseEnvioEmail"));
    ConfereTamanho(*tela);

    // Empty subject first.
    Clicar(tela->btnEnviar);
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("O campo assunto não pode estar vazio.")});
    Digitar(tela->edtAssunto, QStringLiteral("Análise 2024"));

    // One byte over the limit: refused, nothing sent.
    dialogos().Limpar();
    dialogos().ResponderArquivos({grande});
    Clicar(tela->btnAnexar);
    // The label rounds: 10485761 bytes also show as "10,00 mb". It cannot tell a total at the
    // limit from one above it, so the refusal has to be checked by sending.
    EXPECT_EQ(tela->lblTamanho->text(), QStringLiteral("10,00 mb"));
    dialogos().Limpar();
    Clicar(tela->btnEnviar);
    const QString limite = QStringLiteral("Os anexos não podem exceder 10mb de tamanho. Apague "
                                          "algum arquivo se quiser incluir outro.");
    EXPECT_EQ(dialogos().Textos(), QStringList{limite});
    EXPECT_TRUE(api.Pedidos().isEmpty());
    // Over the limit no file is added.
    Clicar(tela->btnAnexar);
    EXPECT_EQ(dialogos().Textos().last(), limite);

    // Removed (after the question), an empty file in its place: named, selected, nothing sent.
    dialogos().Limpar();
    // Row 0 is the report, so row 1 is the oversized file.
    tela->lstAnexos->setCurrentRow(1);
    // The answer is queued before the click because the question is asked and answered while the
    // click is still being handled.
    dialogos().Responder(RespostaDialogo::Sim);
    Clicar(tela->btnRemover);
    EXPECT_EQ(dialogos().Textos().first(),
              QStringLiteral("Deseja realmente remover o anexo grande.xml?"));
    // With an empty file the total is 10485660 bytes, below the limit, so sending gets past the
    // size check and reaches the one for empty files.
    dialogos().ResponderArquivos({vazio});
    Clicar(tela->btnAnexar);
    dialogos().Limpar();
    Clicar(tela->btnEnviar);
    ASSERT_EQ(dialogos().Textos().size(), 1);
    EXPECT_TRUE(dialogos().Textos().last().contains(QStringLiteral("vazio.conf")));
    EXPECT_TRUE(dialogos().Textos().last().contains(QStringLiteral("Está corrompido")));
    EXPECT_EQ(tela->lstAnexos->currentRow(), 1);
    EXPECT_EQ(tela->stbStatus->text(),
              QStringLiteral("Arquivo corrompido, remova vazio.conf e tente novamente."));
    EXPECT_TRUE(api.Pedidos().isEmpty());

    // Exactly 10 MB: the service refuses (500): the message and its answer, the screen stays.
    dialogos().Limpar();
    dialogos().Responder(RespostaDialogo::Sim);
    // No row is selected first: the refused sending left the empty file selected, and the removal
    // relies on that.
    Clicar(tela->btnRemover);
    dialogos().ResponderArquivos({extra});
    Clicar(tela->btnAnexar);
    // 10485660 + 100 gives exactly 10485760 bytes. The request that follows shows that the limit
    // itself is still allowed.
    EXPECT_EQ(tela->lblTamanho->text(), QStringLiteral("10,00 mb"));
    api.Responder(CAMINHO_API, {500, "servico fora", {}, false});
    Clicar(tela->btnEnviar);
    ASSERT_EQ(api.Pedidos().size(), 1);
    EXPECT_EQ(dialogos().Textos().last(),
              QStringLiteral("Não foi possível enviar o Email.\n500 - servico fora"));
    ASSERT_FALSE(tela.isNull());
    // After a refusal the subject and attachments must survive, so the user can try again without
    // filling in the window anew.
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(tela->edtAssunto->text(), QStringLiteral("Análise 2024"));
    EXPECT_EQ(tela->Anexos(), (QStringList{pdf, extra}));

    // Accepted: subject, sender, recipient, names without folder, the body's years and names.
    api.Responder(CAMINHO_API, {200, "ok", {}, false});
    Clicar(tela->btnEnviar);
    ASSERT_EQ(api.Pedidos().size(), 2);
    const QJsonObject o = Recebido(1);
    EXPECT_EQ(o.value(QStringLiteral("subject")).toString(), QStringLiteral("Análise 2024"));
    EXPECT_EQ(o.value(QStringLiteral("from")).toString(),
              RemetenteEmail(QStringLiteral("Escritório Silva")));
    EXPECT_EQ(o.value(QStringLiteral("recipient_list")).toArray().at(0).toString(),
              QStringLiteral("Maria Souza <maria@exemplo.com.br>"));
    EXPECT_EQ(NomesAnexos(o), (QStringList{"analise.pdf", "extra.xml"}));
    // Adds up the decoded attachments, not their Base64 text, which is about a third longer. The
    // sum must equal the two file sizes, so no byte was lost on the way.
    qint64 bytes = 0;
    for (const QJsonValue& v : o.value(QStringLiteral("attachments")).toArray())
        bytes += QByteArray::fromBase64(
                     v.toObject().value(QStringLiteral("file")).toString().toLatin1())
                     .size();
    EXPECT_EQ(bytes, 10485760);
    // 2024 comes from the data given to the window and 2025 from its exercise; the process-wide
    // 2019 must not appear. The last two fields show that `$EMITENTE` and `$emitente$` are told
    // apart by case.
    EXPECT_TRUE(o.value(QStringLiteral("message_html"))
                    .toString()
                    .contains(QStringLiteral("2024|2025|Silva Contabilidade|Escritório Silva")));
    EXPECT_EQ(dialogos().Textos().last(), QStringLiteral("Email enviado com sucesso."));
    // Deletion on close is a deferred event, so it has to be delivered by hand before the pointer
    // can turn null.
    Liberar();
    EXPECT_TRUE(tela.isNull());   // closed and freed
}

TEST_F(TelasEmailTest, EmailDaAnaliseSemAnoETamanhoDoRotulo)
{
    const QString pdf = raiz.CriarArquivo(QStringLiteral("a.pdf"), QByteArray(1310720, 'p'));
    TDadosEnvioEmailAnalise d;
    d.Nome = QStringLiteral("Maria Souza");
    d.Cpf = QStringLiteral("52998224725");
    d.ArquivoPDF = pdf;
    QPointer<TfrmAnaliseEnvioEmail> tela(new TfrmAnaliseEnvioEmail(ex, d));
    // No e-mail: said on opening, refused on sending.
    EXPECT_EQ(dialogos().Textos(), QStringList{QStringLiteral(
                                       "Contribuinte não possui e-mail cadastrado. \rAcesse a "
                                       "rotina de Dados do Contribuinte e cadastre um e-mail.")});
    // 1310720 / 1048576 = 1.25, shown with a decimal comma.
    EXPECT_EQ(tela->lblTamanho->text(), QStringLiteral("1,25 mb"));
    tela->show();
    Digitar(tela->edtAssunto, QStringLiteral("Assunto"));
    Clicar(tela->btnEnviar);
    EXPECT_EQ(dialogos().Textos().last(), QStringLiteral("Contribuinte sem E-mail cadastrado."));
    // The window was refused and is still open, so the test destroys it itself before reusing the
    // pointer.
    delete tela.data();

    d.Email = QStringLiteral("maria@exemplo.com.br");
    tela = new TfrmAnaliseEnvioEmail(ex, d);
    tela->show();
    // Three files chosen in one dialog: all three listed, in order, and counted.
    const QStringList tres{
        raiz.CriarArquivo(QStringLiteral("outros/um.xml"), QByteArray(1024, 'x')),
        raiz.CriarArquivo(QStringLiteral("outros/dois.doc"), QByteArray(1024, 'x')),
        raiz.CriarArquivo(QStringLiteral("outros/tres.xls"), QByteArray(262144 - 2048, 'x'))};
    dialogos().ResponderArquivos(tres);
    Clicar(tela->btnAnexar);
    EXPECT_EQ(dialogos().Pedidos().last().titulo, QStringLiteral("Anexar arquivos ao e-mail"));
    EXPECT_EQ(tela->Anexos(), QStringList{pdf} + tres);
    // The three files add 1024 + 1024 + 260096 = 262144 bytes, a quarter of a megabyte, to the
    // 1.25 of the report.
    EXPECT_EQ(tela->lblTamanho->text(), QStringLiteral("1,50 mb"));
    Digitar(tela->edtAssunto, QStringLiteral("Assunto"));
    Clicar(tela->btnEnviar);
    // `AnoBase` was left empty in `d`. With the address and subject now filled in, the missing
    // year is what stops the sending.
    EXPECT_EQ(dialogos().Textos().last(),
              QStringLiteral("Ano da análise não informado. Não é possível enviar o e-mail."));
    EXPECT_TRUE(api.Pedidos().isEmpty());
    delete tela.data();
}

// ------------------------------------------------------------------ pending items

TEST_F(TelasEmailTest, EmailDePendenciasComItensEscapadosELogo)
{
    // The template refers to its logo by an absolute Windows path that does not exist here. The
    // screen has to find the file in the `Modelos` folder of the temporary root and turn the
    // reference into an embedded one.
    raiz.CriarArquivo(QStringLiteral("Modelos/EmailPendencia.htm"),
                      "<html><body><img src=\"C:\\Tarvel.win\\TvFiscor\\Modelos\\logo_email.jpg\">"
                      "<p>$PENDENCIAS$</p>$emitente$</body></html>");
    QPointer<TfrmPendenciaEmail> tela(new TfrmPendenciaEmail(
        ex, QStringLiteral("Maria Souza"), QStringLiteral("maria@exemplo.com.br"),
        QStringLiteral("52998224725"), {QStringLiteral("RG <novo>"), QStringLiteral("Informe")}));
    tela->show();
    CapturarTela(*tela, QStringLiteral("TfrmPendenciaEmail"));
    ConfereTamanho(*tela);
    Digitar(tela->edtAssunto, QStringLiteral("Pendências"));

    // Without the logo: the error, nothing sent.
    Clicar(tela->btnEnviar);
    EXPECT_TRUE(dialogos().Textos().last().startsWith(QStringLiteral("Arquivo não encontrado")));
    EXPECT_TRUE(api.Pedidos().isEmpty());

    // The contents need not be a valid image, since the logo is attached as bytes and the test
    // checks its name.
    raiz.CriarArquivo(QStringLiteral("Modelos/logo_email.jpg"), "\xFF\xD8 jpeg");
    Clicar(tela->btnEnviar);
    ASSERT_EQ(api.Pedidos().size(), 1);
    const QJsonObject o = Recebido();
    const QString html = o.value(QStringLiteral("message_html")).toString();
    // Each item is escaped and followed by its own `<BR>`, including the last one. Escaping comes
    // before the breaks are added, otherwise the breaks would show as text.
    EXPECT_TRUE(html.contains(QStringLiteral("<p>RG &lt;novo&gt;<BR>Informe<BR></p>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("src='cid:logo_email.jpg'"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Escritório Silva")));
    // The embedded logo travels in the same list as ordinary attachments, and its name there
    // matches the `cid:` reference in the body.
    EXPECT_EQ(NomesAnexos(o), QStringList{QStringLiteral("logo_email.jpg")});
    EXPECT_EQ(dialogos().Textos().last(), QStringLiteral("Email enviado com sucesso."));
    ASSERT_FALSE(tela.isNull());
    EXPECT_TRUE(tela->stbStatus->text().isEmpty());
    delete tela.data();

    // None ticked: the placeholder gives nothing.
    QPointer<TfrmPendenciaEmail> outra(new TfrmPendenciaEmail(
        ex, QStringLiteral("Maria Souza"), QStringLiteral("maria@exemplo.com.br"),
        QStringLiteral("52998224725"), {}));
    outra->show();
    // The second window sends through the same server, so its message is request number 2, index
    // 1.
    Digitar(outra->edtAssunto, QStringLiteral("Pendências"));
    Clicar(outra->btnEnviar);
    ASSERT_EQ(api.Pedidos().size(), 2);
    EXPECT_TRUE(Recebido(1)
                    .value(QStringLiteral("message_html"))
                    .toString()
                    .contains(QStringLiteral("<p></p>")));
    delete outra.data();
}

// ------------------------------------------------------------------ report e-mail

TEST_F(TelasEmailTest, EmailDeRelatorioAnosZipEOpcoes)
{
    const TExercicio ex2026(2026);
    // Accounts are kept per exercise. The one from the set-up belongs to 2025, so 2026 needs its
    // own before this window opens.
    Conta(QStringLiteral("Escritório Silva"), ex2026);
    // Repeated text compresses well, which matters for the later check that the archive entries
    // use deflate.
    const QString pdf =
        raiz.CriarArquivo(QStringLiteral("rel/Evolucao.pdf"), QByteArray("%PDF ").repeated(300));
    const QString xls = raiz.CriarArquivo(QStringLiteral("rel/Evolucao.xlsx"),
                                          QByteArray("planilha ").repeated(300));
    TDadosEmailRelatorio d;
    d.ArquivoPDF = pdf;
    d.ArquivoXLS = xls;
    d.TipoMensagem = QStringLiteral("EVO");
    d.ArquivoMensagem = QStringLiteral("EmailEvolucaoPat.Html");
    d.Informacao = QStringLiteral("Ajuda do relatório.");
    // The years in this subject are placeholders that must be replaced from the exercise: 9998
    // becomes 2026 and 9997 becomes 2025.
    d.Assunto = QStringLiteral("Relatórios de Evolução Patrimonial do Imposto de Renda do "
                               "Exercício 9998 - Ano Base 9997");
    d.EmailContribuinte = QStringLiteral("maria@exemplo.com.br");
    d.NomeContribuinte = QStringLiteral("Maria Souza");
    d.Titulo = QStringLiteral("Relatório Evolução Patrimonial");
    QPointer<TFrmEnviarEmail> tela(new TFrmEnviarEmail(ex2026, d));
    tela->show();
    EXPECT_EQ(tela->windowTitle(),
              QStringLiteral("Envio de email Relatório Evolução Patrimonial"));
    EXPECT_EQ(tela->edtAssunto->text(),
              QStringLiteral("Relatórios de Evolução Patrimonial do Imposto de Renda do "
                             "Exercício 2026 - Ano Base 2025"));
    // Zipping depends on a file being chosen, so the box stays disabled until a format is ticked.
    EXPECT_FALSE(tela->chkZip->isEnabled());
    Clicar(tela->btnInformacao);
    EXPECT_TRUE(tela->pnlInformacao->isVisible());
    CapturarTela(*tela, QStringLiteral("TFrmEnviarEmail"));
    ConfereTamanho(*tela);
    Clicar(tela->btnFecharInformacao);
    EXPECT_FALSE(tela->pnlInformacao->isVisible());

    Clicar(tela->btnEnviar);
    EXPECT_EQ(dialogos().Textos().last(),
              QStringLiteral("Marque uma opção de arquivo para anexo."));
    // The refusal comes before the missing template is written, so a sending that never starts
    // leaves no file behind.
    EXPECT_FALSE(QFile::exists(raiz.Em(QStringLiteral("Modelos/EmailEvolucaoPat.Html"))));

    // PDF and spreadsheet, zipped: the missing template is written first, two archives.
    Marcar(tela->chkPDF);
    Marcar(tela->chkExcel);
    EXPECT_TRUE(tela->chkZip->isEnabled());
    Marcar(tela->chkZip);
    Clicar(tela->btnEnviar);
    ASSERT_EQ(api.Pedidos().size(), 1);
    EXPECT_TRUE(QFile::exists(raiz.Em(QStringLiteral("Modelos/EmailEvolucaoPat.Html"))));
    const QJsonObject o = Recebido();
    // Two archives of the same name would be one: the second keeps its extension.
    EXPECT_EQ(NomesAnexos(o), (QStringList{"Evolucao.zip", "Evolucao.xlsx.zip"}));
    const QJsonArray anexos = o.value(QStringLiteral("attachments")).toArray();
    const QStringList dentro = {QStringLiteral("Evolucao.pdf"), QStringLiteral("Evolucao.xlsx")};
    // Opens each archive straight from memory, in the order PDF then spreadsheet, and checks its
    // single entry.
    for (int i = 0; i < 2; ++i) {
        QByteArray bytes = QByteArray::fromBase64(
            anexos.at(i).toObject().value(QStringLiteral("file")).toString().toLatin1());
        zip_error_t erro;
        zip_error_init(&erro);
        // The 0 tells libzip not to free the buffer. It reads from `bytes` without taking it over,
        // so that array has to live until the archive is closed.
        zip_source_t* fonte =
            zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &erro);
        // Once opening succeeds the archive owns the source, and closing it releases both; freeing
        // the source separately would free it twice.
        zip_t* z = zip_open_from_source(fonte, ZIP_RDONLY, &erro);
        ASSERT_NE(z, nullptr);
        ASSERT_EQ(zip_get_num_entries(z, 0), 1);
        zip_stat_t st;
        zip_stat_index(z, 0, 0, &st);
        EXPECT_EQ(QString::fromUtf8(st.name), dentro.at(i));
        EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
        zip_close(z);
        zip_error_fini(&erro);
    }
    EXPECT_TRUE(o.value(QStringLiteral("message_html"))
                    .toString()
                    .contains(QStringLiteral("Silva Contabilidade")));
    // One e-mail gives one event, even with two attachments. The event name belongs to the message
    // type "EVO".
    EXPECT_EQ(eventos, QStringList{QStringLiteral("AnaliseDeCaixa-EvoluçãoPatrimonial")});
    EXPECT_EQ(dialogos().Textos().last(), QStringLiteral("E-mail(s) enviado(s)."));

    // Only the spreadsheet exists: it goes alone, as it is.
    QFile::remove(pdf);
    // This click clears the zip box again. The PDF box stays ticked although its file is gone, and
    // the missing file is left out without stopping the sending.
    Marcar(tela->chkZip);
    Clicar(tela->btnEnviar);
    ASSERT_EQ(api.Pedidos().size(), 2);
    EXPECT_EQ(NomesAnexos(Recebido(1)), QStringList{QStringLiteral("Evolucao.xlsx")});
    delete tela.data();
}

// ------------------------------------------------------------------ template editor

TEST_F(TelasEmailTest, EditorGravaAoFecharMesmoSemDigitar)
{
    const QString novo = raiz.Em(QStringLiteral("Modelos/EmailAnalise.htm"));
    // A plain pointer is enough because the window is not touched after it is closed.
    auto* editor = new TfrmEmailMensagem(novo);
    editor->show();
    CapturarTela(*editor, QStringLiteral("TfrmEmailMensagem"));
    ConfereTamanho(*editor);
    // Closing without typing must still write the file: the path did not exist before, and what is
    // saved is the default template.
    editor->close();
    ASSERT_TRUE(QFile::exists(novo));
    QFile f(novo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<html"));

    // A Windows-1252 template stays so, with what was typed.
    const QString ansi = raiz.CriarArquivo(
        QStringLiteral("Modelos/EmailPendencia.htm"),
        CodificarCp1252(QStringLiteral("<html><body><p>Olá, $PENDENCIAS$</p></body></html>")));
    QPointer<TfrmEmailMensagem> outro(new TfrmEmailMensagem(ansi));
    outro->show();
    EXPECT_TRUE(outro->edtMensagem->toPlainText().contains(QStringLiteral("Olá")));
    // New text goes to the end, so it cannot split the placeholder checked below.
    outro->edtMensagem->moveCursor(QTextCursor::End);
    Digitar(outro->edtMensagem->viewport(), QStringLiteral(" Atenção"));
    // Escape closes this window and keeps the typed text; it does not work as a cancel.
    QTest::keyClick(outro, Qt::Key_Escape);
    Liberar();
    EXPECT_TRUE(outro.isNull());
    QFile g(ansi);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray bytes = g.readAll();
    // In Windows-1252 "á" is the single byte E1, while UTF-8 would use C3 A1. The letters typed in
    // the editor must follow the same encoding as those already in the file.
    EXPECT_TRUE(bytes.contains("Ol\xE1"));
    EXPECT_TRUE(bytes.contains("Aten\xE7\xE3o"));
    EXPECT_TRUE(bytes.contains("$PENDENCIAS$"));
}

// ------------------------------------------------------------------ sender account

TEST_F(TelasEmailTest, ContaRemetenteValidaGravaEFalhaSemPerder)
{
    // Adds a second account beside the one from the set-up. The window shows the one whose file
    // comes first by name, "Antiga.dat".
    Conta(QStringLiteral("Antiga"));
    const QString pasta = ex.Pasta() + QStringLiteral("/Email");
    QPointer<TfrmConfigEmail> tela(new TfrmConfigEmail(ex));
    tela->show();
    EXPECT_EQ(tela->edtNome->text(), QStringLiteral("Antiga"));   // the first account file
    EXPECT_EQ(tela->edtEmail->text(), QStringLiteral("nao-responda@fiscor.com.br"));
    EXPECT_FALSE(tela->edtEmail->isEnabled());
    EXPECT_FALSE(tela->btnSalvar->isEnabled());
    CapturarTela(*tela, QStringLiteral("TfrmConfigEmail"));
    ConfereTamanho(*tela);

    // Pairs a rejected name with its exact message. One has a character not allowed in a file
    // name, the other consists of spaces and counts as empty.
    struct Caso
    {
        QString nome;
        QString mensagem;
    };
    const Caso casos[] = {
        {QStringLiteral("a/b"), QStringLiteral("Os seguintes caracteres não podem ser utilizados "
                                               "no nome:\n\\ / | < > * : \" ? ;")},
        {QStringLiteral("   "), QStringLiteral("Informar um nome")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        dialogos().Limpar();
        tela->edtNome->clear();
        Digitar(tela->edtNome, c.nome);
        Clicar(tela->btnSalvar);
        EXPECT_EQ(dialogos().Textos(), QStringList{c.mensagem});
    }

    // A failing write: the error, both old files intact.
    tela->FGravador = [](const TEmailConta&) {
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível gravar: disco cheio."));
    };
    dialogos().Limpar();
    tela->edtNome->clear();
    Digitar(tela->edtNome, QStringLiteral("Escritório Silva Ltda"));
    Clicar(tela->btnSalvar);
    EXPECT_EQ(dialogos().Textos(),
              QStringList{QStringLiteral("Não foi possível gravar: disco cheio.")});
    // Checking the folder after the failure shows that the old account is not removed before the
    // new one has been written.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files),
              (QStringList{QStringLiteral("Antiga.dat"), QStringLiteral("Escritório Silva.dat")}));

    // An empty function restores the normal writing step.
    tela->FGravador = {};
    dialogos().Limpar();
    tela->edtNome->clear();
    Digitar(tela->edtNome, QStringLiteral("Escritório Silva"));
    Clicar(tela->btnSalvar);
    EXPECT_EQ(dialogos().Textos(), QStringList{QStringLiteral("Salvo com sucesso")});
    EXPECT_EQ(dialogos().Pedidos().last().titulo, QStringLiteral("Salvo"));
    // Saving leaves a single account file: "Antiga.dat" is removed and the existing "Escritório
    // Silva.dat" is written again.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files),
              QStringList{QStringLiteral("Escritório Silva.dat")});
    // Right after saving there is nothing new to store, so the button goes back to disabled.
    EXPECT_FALSE(tela->btnSalvar->isEnabled());
    Clicar(tela->btnCancelar);
    Liberar();
    EXPECT_TRUE(tela.isNull());
}

// ------------------------------------------------------------------ set-up wizard

class AssistenteEmailTest : public TelasEmailTest
{
protected:
    // The certificates are made once for the whole suite and shared by its tests. Success is kept
    // in `gerados` and asserted in `SetUp`, where each test can report it.
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir();
        certificados = new TRespondedorSmtp::Certificados();
        gerados = TRespondedorSmtp::GerarCertificados(pasta->path(), *certificados);
    }
    static void TearDownTestSuite()
    {
        delete certificados;
        delete pasta;
    }

    void SetUp() override
    {
        TelasEmailTest::SetUp();
        ASSERT_TRUE(gerados) << "o openssl não gerou os certificados de teste";
        ASSERT_TRUE(QSslSocket::supportsSsl());
        // Points the machine settings at the test authority, so the certificate of the local SMTP
        // server can be verified during the encrypted connection.
        ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Email"),
                                      QStringLiteral("CertificadosCA"), certificados->ca);
    }

    // Basic script for the local SMTP server: it presents the generated certificate and key, which
    // the change to an encrypted connection requires.
    TRespondedorSmtp::Roteiro Roteiro() const
    {
        TRespondedorSmtp::Roteiro r;
        r.certificado = certificados->certificado;
        r.chave = certificados->chave;
        return r;
    }

    // An account file of the server `porta` protected by `senha`.
    void ContaSmtp(const QString& nome, const QString& senha, quint16 porta)
    {
        TEmailConta c;
        c.Caminho = ex.Pasta() + QStringLiteral("/Email");
        c.Nome = nome;
        // The password protecting the account file is separate from the SMTP password set below;
        // the recovery test uses both.
        c.SenhaArquivo = senha;
        c.Endereco = QStringLiteral("escritorio@exemplo.com.br");
        c.ServidorSMTP.Servidor = QStringLiteral("127.0.0.1");
        c.ServidorSMTP.Porta = QString::number(porta);
        c.ServidorSMTP.Usuario = QStringLiteral("escritorio");
        c.ServidorSMTP.Senha = QStringLiteral("smtp-senha");
        c.ServidorSMTP.TLSAtivo = true;
        c.ServidorSMTP.RequerAutenticacao = true;
        ASSERT_TRUE(c.Gravar().Ok());
    }

    // Reads an account back from disk, given just its folder and name, so the values compared were
    // really stored. A failed read is reported but does not stop the test, and the remaining
    // comparisons then run on whatever `c` holds.
    TEmailConta Lida(const QString& nome) const
    {
        TEmailConta c;
        c.Caminho = ex.Pasta() + QStringLiteral("/Email");
        c.Nome = nome;
        EXPECT_TRUE(c.Ler().Ok());
        return c;
    }

    static void Nome(TfrmSmtpConfig& w, const QString& nome)
    {
        // Cleared first, because the name box can already show an existing account and the typed
        // text would be added to it.
        w.cbNome->lineEdit()->clear();
        Digitar(w.cbNome->lineEdit(), nome);
    }

    static QTemporaryDir* pasta;
    static TRespondedorSmtp::Certificados* certificados;
    static bool gerados;
};

QTemporaryDir* AssistenteEmailTest::pasta = nullptr;
TRespondedorSmtp::Certificados* AssistenteEmailTest::certificados = nullptr;
bool AssistenteEmailTest::gerados = false;

TEST_F(AssistenteEmailTest, NovaContaTestadaPorStartTlsEGravadaAoConcluir)
{
    QStringList notificados;
    // Turns each notification into one "event=texts" string, so both its name and its data can be
    // compared at once.
    servicos.Instalar(std::make_shared<TNotificacaoEvento>(
        TNotificacaoEvento{[&notificados](const QString& evento, const TDadosEvento& d) {
            notificados << evento + u'=' + d.Textos.join(u',');
        }}));
    TRespondedorSmtp smtp(Roteiro());
    QPointer<TfrmSmtpConfig> w(new TfrmSmtpConfig(ex));
    w->show();
    CapturarTela(*w, QStringLiteral("TfrmSmtpConfig"));
    ConfereTamanho(*w);
    EXPECT_EQ(w->cbNome->count(), 1);   // "Escritório Silva" of the fixture

    Nome(*w, QStringLiteral("Conta Nova"));
    // The name matches no stored account, so the wizard treats it as new and asks for the password
    // twice.
    EXPECT_TRUE(w->edtConfirma->isVisible());
    Digitar(w->edtSenha, QStringLiteral("abc"));
    Digitar(w->edtConfirma, QStringLiteral("abc "));
    EXPECT_FALSE(w->btnAvancar->isEnabled());   // equal only without the spaces
    EXPECT_TRUE(w->lblDicaSenha->isVisible());
    EXPECT_EQ(w->lblDicaSenha->text(), QStringLiteral("As senhas digitadas não conferem."));
    EXPECT_EQ(w->btnAvancar->toolTip(), w->lblDicaSenha->text());
    CapturarTela(*w, QStringLiteral("TfrmSmtpConfig-senhas"));
    // Removes the trailing space; both fields now read "abc" and the hint disappears.
    QTest::keyClick(w->edtConfirma, Qt::Key_Backspace);
    EXPECT_FALSE(w->lblDicaSenha->isVisible());
    Clicar(w->btnAvancar);
    ASSERT_EQ(w->Pagina(), 1);
    ASSERT_EQ(w->lstProvedores->count(), 2);

    // Manual set-up skips the two presets and leaves the server fields open for editing.
    Marcar(w->chkManual);
    Clicar(w->btnAvancar);
    ASSERT_EQ(w->Pagina(), 2);
    EXPECT_TRUE(w->edtSmtpServidor->isEnabled());
    Digitar(w->edtEmail, QStringLiteral("escritorio@exemplo.com.br"));
    Digitar(w->edtSmtpServidor, QStringLiteral("127.0.0.1"));
    // The port may already hold a value, and typing without clearing would add the digits to it.
    w->edtSmtpPorta->clear();
    Digitar(w->edtSmtpPorta, QString::number(smtp.Porta()));
    Marcar(w->chkRequerAutenticacao);
    Digitar(w->edtSmtpUsuario, QStringLiteral("escritorio"));
    Digitar(w->edtSmtpSenha, QStringLiteral("smtp-senha"));
    w->rbSmtpTLS->click();
    EXPECT_TRUE(notificados.isEmpty());
    Clicar(w->btnAvancar);
    ASSERT_EQ(w->Pagina(), 3);
    // Moving on with an address is a usage event of the program that records it.
    EXPECT_EQ(notificados,
              QStringList{QStringLiteral("ConfiguracaoEmail=escritorio@exemplo.com.br")});

    Clicar(w->btnTeste);
    const QStringList detalhes = w->memDetalhes->toPlainText().split(QLatin1Char('\n'));
    const QStringList passos = {QStringLiteral("Configurando servidor de saída."),
                                QStringLiteral("Estabelecendo conexão com o servidor de saída."),
                                QStringLiteral("Efetuando autenticação.")};
    // Each search starts after the previous match, so the steps must appear in this order. A
    // missing step gives -1, which also fails the comparison.
    qsizetype ultimo = -1;
    for (const QString& p : passos) {
        const qsizetype i = detalhes.indexOf(p, ultimo + 1);
        EXPECT_GT(i, ultimo) << p.toStdString();
        ultimo = i;
    }
    const QStringList comandos = smtp.Comandos();
    EXPECT_LT(comandos.indexOf(QStringLiteral("STARTTLS")),
              comandos.indexOf(QStringLiteral("AUTH LOGIN")));
    // Needed beside the comparison above: if STARTTLS were missing, its index of -1 would still be
    // less than that of the login.
    EXPECT_GE(comandos.indexOf(QStringLiteral("STARTTLS")), 0);
    EXPECT_TRUE(smtp.LoginCriptografado());
    EXPECT_FALSE(smtp.Mensagens().isEmpty());
    EXPECT_TRUE(w->Testou());
    EXPECT_FALSE(w->Erros());
    // The three steps ticked with a drawn mark, no symbol font's letter.
    for (QLabel* passo : w->lblPasso) {
        // The `marca` property holds the state of a step: 2 is passed here, while the failure test
        // below expects 3 for an error and 0 for a step not reached.
        EXPECT_EQ(passo->property("marca").toInt(), 2) << passo->objectName().toStdString();
        EXPECT_FALSE(passo->pixmap().isNull());
        EXPECT_TRUE(passo->text().isEmpty());
    }
    CapturarTela(*w, QStringLiteral("TfrmSmtpConfig-teste"));
    Clicar(w->btnDetalhes);
    EXPECT_EQ(w->btnDetalhes->text(), QStringLiteral("Ocultar Detalhes"));

    Clicar(w->btnAvancar);
    ASSERT_EQ(w->Pagina(), 4);
    EXPECT_EQ(w->btnAvancar->text(), QStringLiteral("Concluir"));
    // On the last page the choice is already made, so going back and cancelling are both disabled.
    EXPECT_FALSE(w->btnVoltar->isEnabled());
    EXPECT_FALSE(w->btnCancelar->isEnabled());
    EXPECT_EQ(w->lblArquivo->text(),
              QStringLiteral("Todas as informações desta configuração foram armazenadas no "
                             "arquivo Conta Nova.DAT. Caso você não lembre a senha basta excluir "
                             "este arquivo e executar este assistente novamente."));
    // The page already speaks of stored data, but the file is written when "Concluir" is clicked,
    // so it must not exist yet.
    EXPECT_FALSE(QFile::exists(ex.Pasta() + QStringLiteral("/Email/Conta Nova.dat")));
    Clicar(w->btnAvancar);
    Liberar();
    EXPECT_TRUE(w.isNull());
    const TEmailConta c = Lida(QStringLiteral("Conta Nova"));
    EXPECT_EQ(c.SenhaArquivo, QStringLiteral("abc"));
    EXPECT_EQ(c.ServidorSMTP.Porta, QString::number(smtp.Porta()));
    EXPECT_TRUE(c.ServidorSMTP.TLSAtivo);
    EXPECT_TRUE(c.ServidorSMTP.RequerAutenticacao);
}

TEST_F(AssistenteEmailTest, PortaInvalidaVaiParaFalhaEFinalizarGrava)
{
    QPointer<TfrmSmtpConfig> w(new TfrmSmtpConfig(ex));
    w->show();
    Nome(*w, QStringLiteral("Conta B"));
    Digitar(w->edtSenha, QStringLiteral("x1"));
    Digitar(w->edtConfirma, QStringLiteral("x1"));
    Clicar(w->btnAvancar);
    // The preset's last line counts: Outlook's TLS choice.
    w->lstProvedores->setCurrentRow(1);
    Clicar(w->btnAvancar);
    ASSERT_EQ(w->Pagina(), 2);
    // Fields filled by a preset are locked. Going back and ticking the manual box opens them
    // again, which is how the test gets to type a bad port.
    EXPECT_FALSE(w->edtSmtpServidor->isEnabled());
    EXPECT_EQ(w->edtSmtpServidor->text(), QStringLiteral("smtp.live.com"));
    EXPECT_EQ(w->edtSmtpPorta->text(), QStringLiteral("587"));
    EXPECT_TRUE(w->rbSmtpTLS->isChecked());
    EXPECT_TRUE(w->rbPopSSL->isChecked());
    Clicar(w->btnVoltar);
    Marcar(w->chkManual);
    Clicar(w->btnAvancar);
    w->edtSmtpPorta->clear();
    Digitar(w->edtSmtpPorta, QStringLiteral("abc"));
    Clicar(w->btnAvancar);
    Clicar(w->btnTeste);
    EXPECT_TRUE(w->Erros());
    // The details must name the rejected value, so the user can see what to correct.
    EXPECT_TRUE(w->memDetalhes->toPlainText().contains(QStringLiteral("abc")));
    // The connection step failed: its error mark, and nothing beside the others.
    const int marcas[] = {3, 0, 0};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w->lblPasso[i]->property("marca").toInt(), marcas[i]) << i;
    Clicar(w->btnAvancar);
    // A failed test leads to page 5, whereas a successful one leads to page 4.
    ASSERT_EQ(w->Pagina(), 5);
    EXPECT_EQ(w->btnAvancar->text(), QStringLiteral("Finalizar"));
    EXPECT_TRUE(w->pgPaginas->currentWidget()->findChildren<QLabel*>().first()->text()
                == QStringLiteral("Falha na configuração"));
    Clicar(w->btnAvancar);
    Liberar();
    EXPECT_TRUE(w.isNull());
    const TEmailConta c = Lida(QStringLiteral("Conta B"));
    // Finishing after a failure still saves the account, with the port exactly as typed. The
    // provider name also stays, although the server fields were edited by hand.
    EXPECT_EQ(c.ServidorSMTP.Porta, QStringLiteral("abc"));
    EXPECT_EQ(c.Provedor, QStringLiteral("Outlook / Hotmail"));
}

TEST_F(AssistenteEmailTest, SenhaErradaRecuperacaoPorCodigoDeUmUso)
{
    TRespondedorSmtp smtp(Roteiro());
    // The stored account points to the local SMTP server because the recovery message is sent
    // through the account's own settings.
    ContaSmtp(QStringLiteral("Conta C"), QStringLiteral("senha-antiga"), smtp.Porta());
    QPointer<TfrmSmtpConfig> w(new TfrmSmtpConfig(ex));
    w->show();
    Nome(*w, QStringLiteral("Conta C"));
    // A known name asks for the existing password once, so the confirmation field stays hidden.
    EXPECT_FALSE(w->edtConfirma->isVisible());
    Digitar(w->edtSenha, QStringLiteral("errada"));
    Clicar(w->btnAvancar);
    EXPECT_EQ(dialogos().Textos().last(), QStringLiteral("Senha ou usuário não confere."));
    EXPECT_EQ(w->Pagina(), 0);
    EXPECT_TRUE(w->pnlRecuperar->isVisible());

    Clicar(w->btnRecuperar);
    ASSERT_EQ(smtp.Mensagens().size(), 1);
    QByteArray mensagem = smtp.Mensagens().first();
    // Undoes the quoted-printable encoding as far as the search needs. Soft line breaks go first:
    // with "=3D" decoded earlier, an equals sign at the end of a line would look like a soft break
    // and be lost.
    mensagem.replace("=\r\n", "");
    mensagem.replace("=3D", "=");
    // The message carries a temporary code and must not reveal the password of the file.
    EXPECT_FALSE(mensagem.contains("senha-antiga"));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<b>([A-Za-z0-9]{10})</b>"))
            .match(QString::fromLatin1(mensagem));
    ASSERT_TRUE(m.hasMatch()) << mensagem.toStdString();
    const QString codigo = m.captured(1);

    // The code opens the account once and asks a new password.
    w->edtSenha->clear();
    Digitar(w->edtSenha, codigo);
    Clicar(w->btnAvancar);
    // The wizard accepts the code but stays on the first page, now showing the confirmation field
    // and holding the next button back until a new password is given twice.
    EXPECT_EQ(w->Pagina(), 0);
    EXPECT_TRUE(w->edtConfirma->isVisible());
    EXPECT_FALSE(w->btnAvancar->isEnabled());
    // The field is not cleared here: the wizard must have emptied it, or the code would stand
    // before "nova" and the two fields would differ.
    Digitar(w->edtSenha, QStringLiteral("nova"));
    Digitar(w->edtConfirma, QStringLiteral("nova"));
    Clicar(w->btnAvancar);
    // An existing account goes straight to the server page, past the choice of provider, with its
    // stored settings filled in.
    ASSERT_EQ(w->Pagina(), 2);
    EXPECT_EQ(w->edtSmtpServidor->text(), QStringLiteral("127.0.0.1"));

    // The new password is the account's; the old one and the code are gone.
    Clicar(w->btnAvancar);
    Clicar(w->btnAvancar);
    // The connection test was not run this time, and leaving that page without it ends on page 5
    // as well.
    ASSERT_EQ(w->Pagina(), 5);
    Clicar(w->btnAvancar);
    Liberar();
    EXPECT_TRUE(w.isNull());
    // The password is read from the file itself, which shows that the new one replaced
    // "senha-antiga" when the wizard finished.
    EXPECT_EQ(Lida(QStringLiteral("Conta C")).SenhaArquivo, QStringLiteral("nova"));
}

}   // namespace
