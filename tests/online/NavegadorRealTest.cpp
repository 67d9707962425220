// The embedded browser itself (Chromium) on pages of a stand-in server: each case starts the
// engine once. The automation on a form (fill, Tab, text without the clipboard, the picture and
// its cut), and the rules of the pages (the login's return caught, file pages and downloads,
// the assistant's page with its question, answer and link).

#include "BaseOnline.h"
#include "Capturas.h"

#include <online/ConteudoAssistente.h>
#include <online/InstalarOnline.h>
#include <online/PoliticaNavegacao.h>
#include <online/telas/TCorvaneIAGPT.h>
#include <online/telas/TCorvaneIAIvuBrowser.h>
#include <online/telas/TFrmLoginQubera.h>
#include <online/telas/TMotorWebEngine.h>
#include <online/telas/TfrmCorvaneIAGPTView.h>
#include <platform/Identidade.h>

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// The charset is declared because the pages hold accented text in UTF-8, which the tests compare
// after the engine has read it.
TRespondedorHttp::Resposta Pagina(const QByteArray& html)
{
    TRespondedorHttp::Resposta r;
    r.corpo = html;
    r.cabecalhos.append(
        qMakePair(QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")));
    return r;
}

// Processes events until `pronto` or 10 seconds.
bool Aguardar(const std::function<bool()>& pronto)
{
    // `pronto` runs again on each pass, so it must bear repeated calls; one that blocks, like the
    // socket probe below, also holds up the events for that time.
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a condition met by the last batch of events counts even
    // when the time is up.
    return pronto();
}

class NavegadorRealTest : public BaseOnline
{
protected:
    void SetUp() override
    {
        BaseOnline::SetUp();
        // The lambda reads `exercicio` at each call, so a test that changes it later is seen by
        // the online services.
        InstalarOnline(servicos, [this] { return exercicio; });
        // Room enough for the red block of the form test, whose far corner is at 464 by 346; with
        // no margins the view gets the whole window.
        tela.resize(800, 600);
        new QVBoxLayout(&tela);
        tela.layout()->setContentsMargins(0, 0, 0, 0);
    }
    // The view must be in a shown window to be painted, which the pictures need. Pauses run at a
    // tenth to keep the cases short; a test that needs a real wait sets the scale back to 1 first.
    // Each browser made in a test joins the same layout and shares the window's height.
    std::unique_ptr<INavegadorEmbutido> Novo(ESessaoNavegador sessao = ESessaoNavegador::Usuario)
    {
        auto n = CriarNavegadorEmbutido(&tela, sessao);
        tela.layout()->addWidget(n->Visao());
        tela.show();
        n->DefinirEscalaPausas(0.1);
        return n;
    }
    // Waits only if the opening was accepted. It suits paths that end in a loaded page; the login
    // return, the downloads and the bad certificate call OpenURL themselves because they end in
    // another way.
    bool Abrir(INavegadorEmbutido& n, const QString& caminho)
    {
        n.DefinirURL(servidor.Endereco(caminho));
        return n.OpenURL() && n.WaitLoading();
    }
    // A failed script marks the test as failed but does not stop it: the caller goes on with a
    // null QVariant.
    QVariant Js(INavegadorEmbutido& n, TScriptConstante script)
    {
        const auto r = n.ExecJavaScript(script);
        EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
        return r.ValorOu(QVariant());
    }
    QWidget tela;
};

TEST_F(NavegadorRealTest, AutomacaoNumFormulario)
{
    // The three inputs stand in tab order, and the absolute position fixes the red block whatever
    // the height of the text and fields above it.
    servidor.Responder(QStringLiteral("/form"),
                       Pagina("<html><body style='margin:0'><p>Olá <b>mundo</b></p>"
                              "<input id='cpf'><input id='nome'><input id='email'>"
                              "<div style='position:absolute;left:285px;top:296px;width:179px;"
                              "height:50px;background:red'></div></body></html>"));
    servidor.Responder(QStringLiteral("/vazia"), Pagina("<html><body></body></html>"));
    auto n = Novo();
    ASSERT_TRUE(Abrir(*n, QStringLiteral("/form")));

    EXPECT_TRUE(n->FillControl(QStringLiteral("cpf"), QStringLiteral("111.444.777-35")));
    EXPECT_EQ(Js(*n, "function(){return document.getElementById('cpf').value;}").toString(),
              QStringLiteral("111.444.777-35"));
    // No element has the id `rg`, so filling must report failure rather than pass in silence.
    EXPECT_FALSE(n->FillControl(QStringLiteral("rg"), QStringLiteral("1")));

    ASSERT_TRUE(n->SetFocusID(QStringLiteral("cpf")));
    // From `cpf`, the first Tab goes to `nome` and the second to `email`.
    ASSERT_TRUE(n->PressTab(2));
    EXPECT_EQ(Js(*n, "function(){return document.activeElement.id;}").toString(),
              QStringLiteral("email"));

    // A known text goes into the clipboard first, so that the check after ReturnContent can tell
    // whether reading the page touched it.
    QGuiApplication::clipboard()->setText(QStringLiteral("da área de transferência"));
    // The text comes without tags, so the bold word joins the sentence; CheckHTMLContains below
    // looks at the markup and does find the tag.
    EXPECT_EQ(n->ReturnContent().trimmed(), QStringLiteral("Olá mundo"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("da área de transferência"));
    EXPECT_TRUE(n->CheckHTMLContains(QStringLiteral("<b>mundo</b>")));

    QTemporaryDir tmp;
    // Back to full pauses: at a tenth, the picture could be taken before the engine has painted
    // the block.
    n->DefinirEscalaPausas(1);
    n->WaitSeconds(1);   // the page drawn
    const QString inteira = tmp.filePath(QStringLiteral("pagina.jpg"));
    const QString corte = tmp.filePath(QStringLiteral("captcha.jpg"));
    ASSERT_TRUE(n->SaveImageToFile(inteira).Ok());
    // The numbers are two corners, not a corner and a size: 464 - 285 = 179 wide and 346 - 296 =
    // 50 high, just the red block.
    ASSERT_TRUE(n->CutImageToFile2(285, 296, 464, 346, inteira, corte).Ok());
    const QImage cortada(corte);
    ASSERT_EQ(cortada.size(), QSize(179, 50));
    // The first pixel, the last one (178, 49) and one in the middle: a cut that is shifted shows
    // the white page at one of the corners.
    for (const QPoint p : {QPoint(0, 0), QPoint(178, 49), QPoint(90, 25)}) {
        // JPEG does not keep exact colours, so the test asks for a clear dominance of red instead
        // of pure red.
        const QColor c = cortada.pixelColor(p);
        EXPECT_TRUE(c.red() > 150 && c.red() > 3 * c.green() && c.red() > 3 * c.blue())
            << p.x() << "," << p.y() << ": " << c.name().toStdString();
    }

    n->DefinirEscalaPausas(0.1);
    // After a page with text, an empty one must give an empty string and nothing left from the
    // page before.
    ASSERT_TRUE(Abrir(*n, QStringLiteral("/vazia")));
    EXPECT_EQ(n->ReturnContent(), QString());
}

// The steps share one browser and depend on their order: the download folder is still unset at the
// first download, and the window receiver is set and then removed.
TEST_F(NavegadorRealTest, RegrasDasPaginas)
{
    // The login ends in a redirect to a scheme that is not a web page; the code and state travel
    // in the fragment, which must reach the callback whole.
    TRespondedorHttp::Resposta retorno;
    retorno.status = 302;
    retorno.cabecalhos.append(qMakePair(
        QByteArray("Location"), QByteArray("offline://on-premises/fiscor#code=ABC&state=S")));
    servidor.Responder(QStringLiteral("/entrar"), retorno);
    servidor.Responder(
        QStringLiteral("/links"),
        Pagina("<html><body><a id='f' href='file:///etc/passwd'>senhas</a></body></html>"));
    TRespondedorHttp::Resposta arquivo;
    // Four letters, four spaces and four digits: the 12 bytes the wait below looks for.
    arquivo.corpo = "IRPF    2025";
    arquivo.cabecalhos.append(
        qMakePair(QByteArray("Content-Type"), QByteArray("application/octet-stream")));
    // The server suggests a name that climbs two folders and holds a space; the file must arrive
    // as x_evil.DEC inside the chosen folder.
    arquivo.cabecalhos.append(qMakePair(QByteArray("Content-Disposition"),
                                        QByteArray("attachment; filename=\"../../x evil.DEC\"")));
    servidor.Responder(QStringLiteral("/baixar"), arquivo);

    auto n = Novo();
    QList<QUrl> retornos;
    n->DefinirRetornoLogin([&retornos](const QUrl& u) { retornos << u; });
    // A normal page comes first, so the browser has an address of its own when the login return is
    // caught.
    ASSERT_TRUE(Abrir(*n, QStringLiteral("/links")));
    n->DefinirURL(servidor.Endereco(QStringLiteral("/entrar")));
    ASSERT_TRUE(n->OpenURL());
    // The callback marks the end of this navigation, since the redirect leads to no page that
    // could finish loading.
    ASSERT_TRUE(Aguardar([&] { return !retornos.isEmpty(); }));
    EXPECT_EQ(retornos[0], QUrl(QStringLiteral("offline://on-premises/fiscor#code=ABC&state=S")));
    EXPECT_NE(n->EnderecoAtual().scheme(), QStringLiteral("offline"));

    // File pages: neither opened nor followed from a page.
    n->DefinirURL(QStringLiteral("file:///etc/passwd"));
    // Refused at the opening itself, before there is anything to wait for.
    EXPECT_FALSE(n->OpenURL());
    ASSERT_TRUE(Abrir(*n, QStringLiteral("/links")));
    // The click succeeds because the link exists; the refusal shows only in the address, which
    // stays at /links.
    EXPECT_TRUE(n->ClickControlID(QStringLiteral("f")));
    n->WaitLoading();
    EXPECT_EQ(n->EnderecoAtual().path(), QStringLiteral("/links"));

    // Downloads: refused without a folder; into the folder under a safe name with one.
    const QString pasta = raiz.CriarPasta(QStringLiteral("Baixados"));
    n->DefinirURL(servidor.Endereco(QStringLiteral("/baixar")));
    ASSERT_TRUE(n->OpenURL());
    // With no folder set, the log is where the refusal can be seen.
    EXPECT_TRUE(Aguardar([&] { return Log().contains(QStringLiteral("Download recusado")); }));
    n->DefinirPastaDownload(pasta);
    // The address set above is still in place, so the same download runs again and only the folder
    // has changed.
    ASSERT_TRUE(n->OpenURL());
    // A missing file has size 0, so this waits until the file is there with all its 12 bytes. A
    // new QFileInfo on each pass avoids a size kept from an earlier look.
    EXPECT_TRUE(
        Aguardar([&] { return QFileInfo(pasta + QStringLiteral("/x_evil.DEC")).size() == 12; }));
    QFile baixado(pasta + QStringLiteral("/x_evil.DEC"));
    ASSERT_TRUE(baixado.open(QIODevice::ReadOnly));
    EXPECT_EQ(baixado.readAll(), QByteArray("IRPF    2025"));
    // Exactly one file: no partial file stays beside it, and the check after this one finds
    // nothing in the profile's own Downloads folder.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{QStringLiteral("x_evil.DEC")});
    EXPECT_TRUE(QDir(PastaPerfilNavegador(NomeUsuarioSistema()) + QStringLiteral("/Downloads"))
                    .entryList(QDir::Files)
                    .isEmpty());
    EXPECT_FALSE(QFile::exists(raiz.Em(QStringLiteral("x evil.DEC"))));

    // A site whose certificate no one trusts (made by openssl now) does not load.
    QTemporaryDir certificados;
    const QString chave = certificados.filePath(QStringLiteral("chave.pem"));
    const QString certificado = certificados.filePath(QStringLiteral("certificado.pem"));
    // Needs the openssl program in the path; a program that cannot start gives a nonzero result
    // and stops the test here. The key has no password (-nodes), so the server below starts
    // without asking for one.
    ASSERT_EQ(QProcess::execute(
                  QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                   chave, QStringLiteral("-out"), certificado, QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-days"), QStringLiteral("1")}),
              0);
    const quint16 porta = TRespondedorHttp::PortaFechada();
    QProcess site;
    site.start(QStringLiteral("openssl"),
               {QStringLiteral("s_server"), QStringLiteral("-accept"), QString::number(porta),
                QStringLiteral("-cert"), certificado, QStringLiteral("-key"), chave,
                QStringLiteral("-www"), QStringLiteral("-quiet")});
    // The server process takes a moment to listen. Opening the page too early would fail for a
    // refused connection and not for the certificate. Each try uses a new socket and waits up to
    // 200 ms.
    ASSERT_TRUE(Aguardar([porta] {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), porta);
        return s.waitForConnected(200);
    }));
    n->DefinirURL(QStringLiteral("https://127.0.0.1:%1/").arg(porta));
    // The address itself is allowed, so opening succeeds; the refusal comes during the load, and
    // the log line tells it from any other load failure.
    ASSERT_TRUE(n->OpenURL());
    EXPECT_FALSE(n->WaitLoading());
    EXPECT_TRUE(
        Log().contains(QStringLiteral("Certificado recusado: https://127.0.0.1:%1/").arg(porta)));
    site.kill();
    // Waits for the process to end, so the QProcess is not destroyed while its program still runs.
    site.waitForFinished();

    // A window the page opens is handed over as a browser of its own: it loads its page and
    // prints it; without the receiver no window opens.
    servidor.Responder(QStringLiteral("/darf"),
                       Pagina("<html><body><p>DARF 0211</p></body></html>"));
    // Back on a page of the server after the failed load, because the script opens the relative
    // address /darf.
    ASSERT_TRUE(Abrir(*n, QStringLiteral("/links")));
    std::unique_ptr<INavegadorEmbutido> janela;
    n->DefinirReceberJanela(
        [&janela](std::unique_ptr<INavegadorEmbutido> j) { janela = std::move(j); });
    Js(*n, TScriptConstante("function(){window.open('/darf','_blank');}"));
    ASSERT_TRUE(Aguardar([&] { return janela != nullptr; }));
    // The receiver holds a reference to `janela`, which is destroyed before `n`; removing it
    // leaves no call that could write to a variable already gone.
    n->DefinirReceberJanela({});
    EXPECT_TRUE(janela->WaitLoading());
    EXPECT_EQ(janela->EnderecoAtual().path(), QStringLiteral("/darf"));
    const QString pdf = raiz.Em(QStringLiteral("darf.pdf"));
    EXPECT_TRUE(janela->SalvarPdf(pdf).Ok());
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    janela.reset();

    // A private session starts without the cookies of another one (a second portal login asks
    // the password again).
    TRespondedorHttp::Resposta cookie = Pagina("<p>ok</p>");
    // Path=/ makes the cookie valid for /eco too, where the requests are compared.
    cookie.cabecalhos.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("sessao=1; Path=/")));
    servidor.Responder(QStringLiteral("/dar"), cookie);
    servidor.Responder(QStringLiteral("/eco"), Pagina("<p>eco</p>"));
    // Stays open while the second session runs, so the missing cookie comes from their separation
    // and not from the first one having been closed.
    auto primeira = Novo(ESessaoNavegador::Privada);
    ASSERT_TRUE(Abrir(*primeira, QStringLiteral("/dar")));
    ASSERT_TRUE(Abrir(*primeira, QStringLiteral("/eco")));
    auto segunda = Novo(ESessaoNavegador::Privada);
    ASSERT_TRUE(Abrir(*segunda, QStringLiteral("/eco")));
    const auto ecos = PedidosEm(QStringLiteral("/eco"));
    // One request from each session, in the order made: the first carries the cookie it got at
    // /dar, the second has no cookie header at all.
    ASSERT_EQ(ecos.size(), 2);
    EXPECT_EQ(ecos[0].cabecalhos.value(QStringLiteral("cookie")), QStringLiteral("sessao=1"));
    EXPECT_FALSE(ecos[1].cabecalhos.contains(QStringLiteral("cookie")));
}

TEST_F(NavegadorRealTest, PaginaDoAssistenteELogin)
{
    // The portal's login page of a stand-in identity server.
    servidor.Responder(
        QStringLiteral("/Mop.IdentityServer/connect/authorize"),
        Pagina("<html><body style='font-family:sans-serif;margin:30px'><h2>Portal do Contador</h2>"
               "<p>E-mail</p><input style='width:90%'><p>Senha</p><input type='password' "
               "style='width:90%'><p><button>Entrar</button></p><p><a href='#'>Esqueci minha "
               "senha</a></p></body></html>"));
    {
        // The block destroys the login window before the assistant's window is made.
        TFrmLoginQubera login(nullptr, [] { return true; });
        ASSERT_TRUE(login.LogarQubera().Ok());
        login.show();
        // A full second before the picture, so that the login page is painted.
        login.Navegador()->DefinirEscalaPausas(1);
        login.Navegador()->WaitSeconds(1);
        Capturar(login, QStringLiteral("TFrmLoginQubera"));
    }

    QWidget principal;
    principal.resize(1366, 768);
    TfrmCorvaneIAGPTView* chat = TCorvaneIAGPT::ShowDialog(
        QStringLiteral("IR"), QStringLiteral("IR"), QStringLiteral("IR"),
        QStringLiteral("tarvel-fiscor"), QString(), {}, QString(), false, &principal);
    ASSERT_NE(chat, nullptr);
    INavegadorEmbutido* n = chat->Navegador()->Navegador();
    ASSERT_NE(n, nullptr);
    // The scripts below call functions of the local page, and the last address check expects a
    // file, so the hosted page would not do.
    ASSERT_TRUE(chat->Navegador()->PaginaLocal());
    // The quote and the backslash pass through two escapes, HTML and the script argument; the text
    // read back from the page must be the one typed.
    ASSERT_TRUE(n->ExecJavaScript("corGpt.addMsgUser",
                                  {PerguntaParaPagina(QStringLiteral("Posso deduzir a escola do "
                                                                     "meu filho? a\"b\\c"))})
                    .Ok());
    // One answer holds bold text, a raw script, a javascript link and a good link, so that one
    // look at the page covers the four.
    const auto resposta = RespostaParaPagina(
        QStringLiteral("**a** <script>x()</script> [j](javascript:alert(1)) [m](https://h/)"));
    ASSERT_TRUE(n->ExecJavaScript("corGpt.addMsgIA",
                                  {resposta.Valor(), QStringLiteral("s"), QStringLiteral("m")})
                    .Ok());
    // Gives, in order, the question's text, the answer's bold text, and the numbers of script
    // elements, of links that start with javascript, and of all links. Counting in the live page
    // shows what the engine built from the HTML, not just what the text looked like.
    const QVariantList dom =
        n->ExecJavaScript("function(){var m = document.querySelectorAll('#mensagens .msg');"
                          "return [m[0].textContent, m[1].querySelector('strong').textContent,"
                          "document.querySelectorAll('#mensagens script').length,"
                          "document.querySelectorAll('#mensagens a[href^=\"javascript\"]').length,"
                          "document.querySelectorAll('#mensagens a').length];}")
            .ValorOu(QVariant())
            .toList();
    ASSERT_EQ(dom.size(), 5);
    EXPECT_EQ(dom[0].toString(), QStringLiteral("Posso deduzir a escola do meu filho? a\"b\\c"));
    EXPECT_EQ(dom[1].toString(), QStringLiteral("a"));
    EXPECT_EQ(dom[2].toInt(), 0);
    EXPECT_EQ(dom[3].toInt(), 0);
    EXPECT_EQ(dom[4].toInt(), 2);

    ASSERT_TRUE(n->ExecJavaScript("function(){document.querySelector('#mensagens "
                                  "a[href=\"https://h/\"]').click(); return true;}")
                    .Ok());
    // The address arrives through the event loop after the click, so it is waited for. The
    // scripted dialogs record it instead of opening a browser.
    EXPECT_TRUE(Aguardar([] { return !TDialogosRoteirizados::Padrao().Enderecos().isEmpty(); }));
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Enderecos(),
              QList<QUrl>{QUrl(QStringLiteral("https://h/"))});
    // The link went outside, so the assistant's window must still show its own page and keep the
    // conversation.
    EXPECT_TRUE(n->EnderecoAtual().isLocalFile());

    // The window as an office sees it.
    n->ExecJavaScript("function(){document.getElementById('mensagens').innerHTML = '';}");
    n->ExecJavaScript(
        "corGpt.addMsgUser",
        {PerguntaParaPagina(QStringLiteral("Como declaro a pensão alimentícia paga?"))});
    n->ExecJavaScript(
        "corGpt.addMsgIA",
        {RespostaParaPagina(
             QStringLiteral(
                 "A pensão alimentícia paga por **decisão judicial** ou escritura pública é dedutível "
                 "na declaração completa: informe-a em *Pagamentos Efetuados*, com o CPF do "
                 "alimentando."))
             .Valor(),
         QStringLiteral("s"), QStringLiteral("m")});
    // Left in the field and not sent, so the picture also shows a question being typed.
    chat->memPergunta->setPlainText(QStringLiteral("E se o pagamento for em dinheiro?"));
    n->DefinirEscalaPausas(1);
    n->WaitSeconds(1);
    Capturar(*chat, QStringLiteral("TfrmCorvaneIAGPTView"));
    // Deleted while `principal`, given to it as parent, still exists.
    delete chat;
}

}   // namespace
