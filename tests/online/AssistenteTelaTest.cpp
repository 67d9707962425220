// The assistant's chat window with a browser of the test's own and a stand-in talk service:
// the question and the answer handed to the page, the session carried, the apology, a CPF in
// the question, Ctrl+Enter, the floating button's alert, the limit of five chats, the links
// opened outside, the image viewer, and the sandbox flag of a run as root.

#include "BaseOnline.h"
#include "Capturas.h"
#include "NavegadorFalso.h"

#include <online/ConteudoAssistente.h>
#include <online/InstalarOnline.h>
#include <online/telas/PrepararNavegador.h>
#include <online/telas/TCorvaneIAGPT.h>
#include <online/telas/TfrmCertificadoCliente.h>
#include <online/telas/TfrmCorvaneGPTNotificationButton.h>
#include <online/telas/TfrmCorvaneIAGPTModal.h>
#include <online/telas/TfrmCorvaneIAGPTView.h>

#include <controls/telas/TMOFlatButton.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The same path registers the canned reply and picks out the recorded requests, so it has to match
// the path the chat posts to.
const QString TALK = QStringLiteral("/api/talk");

// Each test opens the chat through Abrir, drives its real widgets and then reads two records: the
// scripts the fake browser was asked to run, and the requests the local server received. The
// dialogs are scripted too, so a test sets the answer before the action that asks for it.
class AssistenteTelaTest : public BaseOnline
{
protected:
    void SetUp() override
    {
        BaseOnline::SetUp();
        InstalarOnline(servicos, [this] { return exercicio; });
        // It is given the address of navegador, which Scripts() later follows without a null
        // check, so tests open a chat before reading it.
        InstalarNavegadorFalso(servicos, &navegador);
        Definir(ChaveAssistenteIA(), QStringLiteral("Endereco"), servidor.Endereco());
        // A default answer, so a test that only needs some reply can ask straight away. Calling
        // Responder again replaces it for the questions that follow.
        Responder("**Sim**", "s-1", "m-1");
    }
    // The three texts go into the JSON without escaping, so a quote or backslash in them would
    // break the body. The three-argument arg() substitutes in one pass, so a percent sign in the
    // answer is not taken for a placeholder.
    void Responder(const char* resposta, const char* sessao, const char* mensagem,
                   int status = 200)
    {
        servidor.Responder(
            TALK, Json(status, QStringLiteral("{\"response\":\"%1\",\"transferToHuman\":"
                                              "false,\"sessionId\":\"%2\",\"messageId\":"
                                              "\"%3\",\"moderated\":false}")
                                   .arg(QString::fromUtf8(resposta), QString::fromUtf8(sessao),
                                        QString::fromUtf8(mensagem))
                                   .toUtf8()));
    }
    // With minimizado true the chat starts hidden behind its floating button. The result is null
    // once the limit of open chats is reached. The help address passed here is the one that turns
    // up in the apology.
    TfrmCorvaneIAGPTView* Abrir(bool minimizado = false)
    {
        return TCorvaneIAGPT::ShowDialog(
            QStringLiteral("IR"), QStringLiteral("IR"), QStringLiteral("IR"),
            QStringLiteral("tarvel-fiscor"), QString(),
            [](TEscritorJson& p) {
                p.Texto(QStringLiteral("register"), QString())
                    .Texto(QStringLiteral("occurrence"), QString());
            },
            QStringLiteral("https://ajuda.exemplo/suporteexpress"), minimizado, &janela);
    }
    // The reply arrives through the event loop, so the loop has to be pumped rather than slept
    // through. After 20 seconds it gives up without failing, and the assertions that follow show
    // the missing answer.
    static void Esperar(TfrmCorvaneIAGPTView* chat)
    {
        QElapsedTimer t;
        t.start();
        while (chat->Aguardando() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    void Perguntar(TfrmCorvaneIAGPTView* chat, const QString& texto)
    {
        // The text goes in first because the send button is disabled while the field is empty, and
        // a disabled button ignores the click.
        chat->memPergunta->setPlainText(texto);
        QTest::mouseClick(chat->imgEnviar, Qt::LeftButton);
        Esperar(chat);
    }
    // The scripts run in the page, as name and arguments.
    QList<QPair<QString, QList<QVariant>>> Scripts() const { return navegador->Scripts; }

    QWidget janela;
    TNavegadorFalso* navegador = nullptr;
};

TEST_F(AssistenteTelaTest, PerguntaERespostaNaPaginaComASessao)
{
    TfrmCorvaneIAGPTView* chat = Abrir();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->isVisible());
    // value(0) yields an empty URL when nothing was opened, so the comparison fails instead of
    // indexing out of range.
    EXPECT_EQ(QUrl(navegador->Abertas.value(0)).toLocalFile(), PaginaLocalAssistente());
    EXPECT_TRUE(QFile::exists(raiz.Em(QStringLiteral("Complementos/FotoFiscorIA.JPEG"))));
    EXPECT_FALSE(chat->imgEnviar->isEnabled());

    Perguntar(chat, QStringLiteral("Oi"));
    ASSERT_EQ(Scripts().size(), 2);
    EXPECT_EQ(Scripts()[0].first, QStringLiteral("corGpt.addMsgUser"));
    EXPECT_EQ(Scripts()[0].second, QList<QVariant>{QStringLiteral("Oi")});
    EXPECT_EQ(Scripts()[1].first, QStringLiteral("corGpt.addMsgIA"));
    // The Markdown answer reaches the page as HTML: **Sim** becomes a strong element inside a
    // paragraph, followed by the session and message ids from the reply.
    EXPECT_EQ(Scripts()[1].second,
              (QList<QVariant>{QStringLiteral("<p><strong>Sim</strong></p>"),
                               QStringLiteral("s-1"), QStringLiteral("m-1")}));
    EXPECT_TRUE(chat->memPergunta->toPlainText().isEmpty());

    Responder("ok", "s-1", "m-2");
    // The typed text is a"b\c, which needs different escaping in each destination. The page gets
    // the quote as an HTML entity and the backslash untouched, while the JSON body has a backslash
    // before both.
    chat->memPergunta->setPlainText(QStringLiteral("a\"b\\c"));
    QTest::keyClick(chat->memPergunta, Qt::Key_Return, Qt::ControlModifier);
    Esperar(chat);
    EXPECT_EQ(Scripts()[2].second, QList<QVariant>{QStringLiteral("a&quot;b\\c")});
    const auto pedidos = PedidosEm(TALK);
    ASSERT_EQ(pedidos.size(), 2);
    // The session id s-1 came with the first answer, so finding it here shows that the second
    // question continues the same conversation.
    EXPECT_TRUE(pedidos[1].corpo.endsWith("\"question\":\"a\\\"b\\\\c\",\"sessionId\":\"s-1\"}"));

    // The body is well formed, but status 500 makes the chat show the apology instead of "x".
    Responder("x", "s-9", "m-9", 500);
    Perguntar(chat, QStringLiteral("E agora?"));
    EXPECT_EQ(
        Scripts().last().second,
        QList<QVariant>{RespostaDesculpa(QStringLiteral("https://ajuda.exemplo/suporteexpress"))});
}

TEST_F(AssistenteTelaTest, CpfNaPerguntaPerguntaAntes)
{
    TfrmCorvaneIAGPTView* chat = Abrir();
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Nao);
    chat->memPergunta->setPlainText(QStringLiteral("Meu CPF é 111.444.777-35"));
    QTest::mouseClick(chat->imgEnviar, Qt::LeftButton);
    ASSERT_EQ(TDialogosRoteirizados::Padrao().Pedidos().size(), 1);
    const PedidoDialogo& p = TDialogosRoteirizados::Padrao().Pedidos()[0];
    EXPECT_EQ(p.texto, QStringLiteral("A pergunta contém um CPF. Deseja enviá-la assim mesmo?"));
    EXPECT_EQ(p.padrao, RespostaDialogo::Nao);
    // Refusing leaves the page untouched and the text in the field, which is why the second click
    // below can send it without retyping.
    EXPECT_TRUE(Scripts().isEmpty());
    EXPECT_EQ(chat->memPergunta->toPlainText(), QStringLiteral("Meu CPF é 111.444.777-35"));
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Sim);
    QTest::mouseClick(chat->imgEnviar, Qt::LeftButton);
    Esperar(chat);
    // One request after two clicks: the refused one never reached the server.
    EXPECT_EQ(PedidosEm(TALK).size(), 1);
}

TEST_F(AssistenteTelaTest, BotaoFlutuantePiscaComRespostaEReabreOChat)
{
    TfrmCorvaneIAGPTView* chat = Abrir(true);
    TfrmCorvaneGPTNotificationButton* botao = chat->BotaoNotificacao();
    ASSERT_NE(botao, nullptr);
    EXPECT_FALSE(chat->isVisible());
    EXPECT_TRUE(botao->isVisible());
    Capturar(*botao, QStringLiteral("TfrmCorvaneGPTNotificationButton"));

    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_FALSE(botao->isVisible());
    chat->memPergunta->setPlainText(QStringLiteral("Oi"));
    // Perguntar is not used here because it would wait for the answer with the chat still open.
    QTest::mouseClick(chat->imgEnviar, Qt::LeftButton);
    chat->Minimizar();   // the answer arrives while reduced
    Esperar(chat);
    EXPECT_TRUE(botao->Piscando());
    EXPECT_TRUE(botao->AlertaVisivel());
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_FALSE(botao->Piscando());
    EXPECT_FALSE(botao->AlertaVisivel());
    // Reopening counted as seeing the answer, so reducing the chat again must not bring the alert
    // back.
    chat->Minimizar();
    EXPECT_FALSE(botao->AlertaVisivel());
    // Alt+F4 does not close a chat.
    EXPECT_FALSE(chat->close());
}

TEST_F(AssistenteTelaTest, SextaConversaMostraOLimite)
{
    for (int i = 0; i < MAXIMO_CONVERSAS; ++i)
        ASSERT_NE(Abrir(true), nullptr);
    // The literal 5 pins the limit: changing MAXIMO_CONVERSAS alone makes this fail. The count is
    // static, so it also relies on no chat surviving from an earlier test.
    EXPECT_EQ(TfrmCorvaneIAGPTView::Vivas(), 5);
    EXPECT_EQ(Abrir(true), nullptr);
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos(), QStringList{MensagemLimiteConversas()});
    EXPECT_EQ(TfrmCorvaneIAGPTView::Vivas(), 5);
}

TEST_F(AssistenteTelaTest, LinkDaRespostaAbreFora)
{
    Abrir();
    ASSERT_TRUE(navegador->AntesNavegar);
    // The hook is called directly, as the browser would before navigating. True lets the local
    // page load; false stops the web link, whose address is handed to the dialogs to open outside.
    EXPECT_TRUE(navegador->AntesNavegar(QUrl::fromLocalFile(PaginaLocalAssistente())));
    EXPECT_FALSE(navegador->AntesNavegar(QUrl(QStringLiteral("https://h/"))));
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Enderecos(),
              QList<QUrl>{QUrl(QStringLiteral("https://h/"))});
}

TEST_F(AssistenteTelaTest, VisualizadorDeImagem)
{
    QImage imagem(200, 100, QImage::Format_RGB32);
    imagem.fill(QColor(156, 128, 210));
    // The temporary painter ends with this statement, so the image is no longer being painted when
    // it is saved.
    QPainter(&imagem).drawText(imagem.rect(), Qt::AlignCenter,
                               QStringLiteral("Informe de rendimentos"));
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, "JPG");
    TRespondedorHttp::Resposta r;
    r.corpo = jpeg;
    servidor.Responder(QStringLiteral("/files/informe.jpg"), r);
    bool carregada = false;
    // Registered before View, since this handler stands in for running the window. It shows the
    // dialog and pumps events until the close button hides it or 20 seconds pass.
    TDialogosRoteirizados::Padrao().ResponderJanela([&carregada](QDialog* dialogo) {
        auto* v = qobject_cast<TfrmCorvaneIAGPTModal*>(dialogo);
        // Connected before show() so the signal cannot be missed. If it never comes, carregada
        // stays false and the test fails.
        QObject::connect(v, &TfrmCorvaneIAGPTModal::ImagemCarregada, v, [&carregada, v](bool ok) {
            carregada = ok;
            Capturar(*v, QStringLiteral("TfrmCorvaneIAGPTModal"));
            v->btnFechar->click();
        });
        v->show();
        QElapsedTimer t;
        t.start();
        while (v->isVisible() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return v->result();
    });
    TfrmCorvaneIAGPTModal::View(nullptr,
                                QUrl(servidor.Endereco(QStringLiteral("/files/informe.jpg"))));
    EXPECT_TRUE(carregada);
    EXPECT_EQ(TDialogosRoteirizados::Padrao().TitulosJanelas(),
              QStringList{QStringLiteral("Visualizador de imagem")});
}

TEST_F(AssistenteTelaTest, CertificadoDoClienteEscolhidoOuNenhum)
{
    const QList<TCertificadoCliente> lista = {{QStringLiteral("ANA SOUZA:11144477735"),
                                               QStringLiteral("AC Teste"),
                                               QDateTime(QDate(2026, 12, 31), QTime(23, 59))}};
    TfrmCertificadoCliente dialogo(lista, QStringLiteral("cav.receita.fazenda.gov.br"));
    EXPECT_EQ(dialogo.grdCertificados->item(0, 0)->text(),
              QStringLiteral("ANA SOUZA:11144477735"));
    // Only the date is shown: 23:59 on 31 December 2026 appears as 31/12/2026.
    EXPECT_EQ(dialogo.grdCertificados->item(0, 2)->text(), QStringLiteral("31/12/2026"));
    Capturar(dialogo, QStringLiteral("TfrmCertificadoCliente"));
    dialogo.show();
    // No row is clicked first, so OK alone has to yield index 0, the first certificate.
    QTest::mouseClick(dialogo.btnOk, Qt::LeftButton);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(dialogo.Escolhido(), 0);
    TfrmCertificadoCliente outro(lista, QStringLiteral("x"));
    outro.show();
    QTest::mouseClick(outro.btnCancelar, Qt::LeftButton);
    EXPECT_EQ(outro.result(), QDialog::Rejected);
}

TEST_F(AssistenteTelaTest, ComoRootSemSandboxEAvisoNoLog)
{
    // The variable belongs to the whole process, so it is kept here and put back at the end. The
    // checks use EXPECT, which lets the test run on to that restore after a failure.
    const QByteArray antes = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // The argument is the user id: 1000 leaves the flags alone, while 0, root, appends the new
    // flag after those already set.
    EXPECT_FALSE(AjustarSandboxNavegador(1000));
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--disable-gpu"));
    EXPECT_TRUE(AjustarSandboxNavegador(0));
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--disable-gpu --no-sandbox"));
    // A second call as root must not add the flag twice.
    AjustarSandboxNavegador(0);
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--disable-gpu --no-sandbox"));
    RegistrarSandboxNavegador();
    EXPECT_EQ(
        LinhasDeLog(QStringLiteral("Navegador embutido sem sandbox: o programa roda como root.")),
        1);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", antes);
}

}   // namespace
