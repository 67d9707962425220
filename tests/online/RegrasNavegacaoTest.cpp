// The embedded browser's rules apart from the engine, the JSON literals of page scripts, and
// the assistant's page texts and navigation rule.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/EscritorJson.h>
#include <online/ConteudoAssistente.h>
#include <online/PoliticaNavegacao.h>
#include <online/TCorvaneIAGPTStratelFacade.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A navigation has three outcomes: follow, treat as the login's return, or refuse. Web addresses
// pass with no folder given; file addresses pass only inside the folder given; the other schemes
// in the table are refused.
TEST(RegrasNavegacao, SoWebRetornoDoLoginEArquivosDaPastaDaTela)
{
    TRaizTemporaria raiz;
    const QString pasta = raiz.CriarPasta(QStringLiteral("Complementos"));
    raiz.CriarArquivo(QStringLiteral("Complementos/pagina.html"), "<p>x</p>");
    // This file really exists, so its refusal below comes from where it is and not from being
    // absent.
    raiz.CriarArquivo(QStringLiteral("fora.html"), "<p>x</p>");
    struct Caso
    {
        QString url;
        // Empty for a screen that has no folder of its own, and then the file address in the table
        // is refused.
        QString pasta;
        EDecisaoNavegacao esperado;
    } casos[] = {
        {QStringLiteral("https://portal.exemplo/x"), {}, EDecisaoNavegacao::Seguir},
        {QStringLiteral("http://127.0.0.1:8080/"), {}, EDecisaoNavegacao::Seguir},
        {QStringLiteral("offline://on-premises/fiscor#code=ABC&state=S"),
         {},
         EDecisaoNavegacao::RetornoLogin},
        {QStringLiteral("offline://outro/fiscor#code=ABC"), {}, EDecisaoNavegacao::Recusar},
        {QStringLiteral("file:///etc/passwd"), {}, EDecisaoNavegacao::Recusar},
        {QStringLiteral("file:///etc/passwd"), pasta, EDecisaoNavegacao::Recusar},
        {QUrl::fromLocalFile(pasta + QStringLiteral("/pagina.html")).toString(), pasta,
         EDecisaoNavegacao::Seguir},
        {QUrl::fromLocalFile(pasta + QStringLiteral("/../fora.html")).toString(), pasta,
         EDecisaoNavegacao::Recusar},
        {QStringLiteral("javascript:alert(1)"), {}, EDecisaoNavegacao::Recusar},
        {QStringLiteral("data:text/html,oi"), {}, EDecisaoNavegacao::Recusar},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.url.toStdString());
        // The case with `/../` begins with the allowed folder's path and still points outside it,
        // so comparing the start of the text is not enough. The `outro` case has the login's
        // scheme but another host, and is no login return.
        EXPECT_EQ(DecidirNavegacao(QUrl(c.url), c.pasta), c.esperado);
    }
}

TEST(RegrasNavegacao, NomeDoDownloadSeguro)
{
    // Only the last part of the path stays, with `/` and `\` both taken as separators. Each
    // character not accepted becomes one underscore: in `declaração 2025` the ç, the ã and the
    // space give three, counted by character and not by UTF-8 byte. A name with nothing usable
    // becomes `download`.
    const std::pair<const char*, const char*> casos[] = {
        {"../../x evil.DEC", "x_evil.DEC"},
        {"..\\..\\Windows\\a.exe", "a.exe"},
        {"declaração 2025.pdf", "declara__o_2025.pdf"},
        {"..", "download"},
        {"", "download"},
    };
    for (const auto& [sugerido, esperado] : casos) {
        SCOPED_TRACE(sugerido);
        EXPECT_EQ(NomeDownloadSeguro(QString::fromUtf8(sugerido)), QString::fromUtf8(esperado));
    }
}

TEST(RegrasNavegacao, UmaPastaDePerfilPorUsuario)
{
    // Made before the calls below, whose results lie under this temporary root although it is not
    // passed to them.
    TRaizTemporaria raiz;
    const QString ana = PastaPerfilNavegador(QStringLiteral("ana"));
    const QString beto = PastaPerfilNavegador(QStringLiteral("DOMINIO\\beto silva"));
    EXPECT_EQ(ana, raiz.Em(QStringLiteral("Navegador/ana")));
    // Here the backslash and the space are dropped, not replaced as in download names.
    EXPECT_EQ(beto, raiz.Em(QStringLiteral("Navegador/DOMINIObetosilva")));
    // Used as it stands, `..` would climb out of the Navegador folder, so a fixed name takes its
    // place.
    EXPECT_EQ(PastaPerfilNavegador(QStringLiteral("..")),
              raiz.Em(QStringLiteral("Navegador/usuario")));
    ASSERT_TRUE(CriarPastaPerfilNavegador(ana));
    // The mask keeps these four group and other bits, and none may be set; the owner's bits do not
    // enter the comparison.
    EXPECT_EQ(QFile::permissions(ana)
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                     | QFileDevice::ExeOther),
              QFileDevice::Permissions());
}

TEST(LiteralJson, NenhumTextoTerminaOLiteral)
{
    // Each piece could break a script in its own way: the quote ends the literal, the backslash
    // starts an escape, and a line break or a control character is not allowed inside it. U+2028
    // is legal in JSON, but older JavaScript takes it as the end of a line.
    const QString texto = QStringLiteral("a\"b\\c\n</script>\u2028\x01");
    const QString literal = LiteralJson(texto);
    EXPECT_EQ(literal, QStringLiteral("\"a\\\"b\\\\c\\n</script>\\u2028\\u0001\""));
    // Reading the literal back with Qt's parser shows that the escapes lose nothing of the text.
    const QJsonDocument doc =
        QJsonDocument::fromJson(QStringLiteral("{\"v\":%1}").arg(literal).toUtf8());
    EXPECT_EQ(doc.object().value(QStringLiteral("v")).toString(), texto);
}

TEST(Assistente, CorpoDaConversaNaOrdemCombinada)
{
    // Writes the fields inside genericParams; with no function, as in the second body below, the
    // whole object is left out.
    const auto genericos = [](TEscritorJson& p) {
        p.Texto(QStringLiteral("register"), QString())
            .Texto(QStringLiteral("occurrence"), QString());
    };
    // Compared as bytes, so the order of the fields counts as well as their values. sessionId is
    // absent while the session is empty, as in a first question, and comes last once there is one.
    EXPECT_EQ(TCorvaneIAGPTStratelFacade::Corpo(QStringLiteral("Oi"), QString(), genericos),
              QByteArray("{\"application\":{\"line\":\"IR\",\"name\":\"IR\",\"module\":\"IR\"},"
                         "\"genericParams\":{\"register\":\"\",\"occurrence\":\"\"},"
                         "\"agentName\":\"tarvel-fiscor\",\"question\":\"Oi\"}"));
    EXPECT_EQ(TCorvaneIAGPTStratelFacade::Corpo(QStringLiteral("E?"), QStringLiteral("s-1"), {}),
              QByteArray("{\"application\":{\"line\":\"IR\",\"name\":\"IR\",\"module\":\"IR\"},"
                         "\"agentName\":\"tarvel-fiscor\",\"question\":\"E?\","
                         "\"sessionId\":\"s-1\"}"));
    const auto completa = TCorvaneIAGPTStratelFacade::LerResposta(
        "{\"response\":\"r\",\"transferToHuman\":false,\"sessionId\":\"s\",\"messageId\":\"m\","
        "\"moderated\":false}");
    ASSERT_TRUE(completa.Ok());
    EXPECT_EQ(completa.Valor().FMessageId, QStringLiteral("m"));
    // The same answer without messageId is an error, not an answer with an empty id.
    EXPECT_FALSE(TCorvaneIAGPTStratelFacade::LerResposta(
                     "{\"response\":\"r\",\"transferToHuman\":false,\"sessionId\":\"s\","
                     "\"moderated\":false}")
                     .Ok());
    EXPECT_FALSE(TCorvaneIAGPTStratelFacade::LerResposta("<html>").Ok());
}

TEST(Assistente, RespostaSemHtmlCruNemLinkInseguro)
{
    const auto html = RespostaParaPagina(
        QStringLiteral("**a** <script>x()</script> [j](javascript:alert(1)) [m](https://h/)"));
    ASSERT_TRUE(html.Ok());
    const QString h = html.Valor();
    EXPECT_TRUE(h.contains(QStringLiteral("<strong>a</strong>")));
    EXPECT_FALSE(h.contains(QStringLiteral("<script")));
    // The word must be gone from the whole HTML, not only from the link addresses.
    EXPECT_FALSE(h.contains(QStringLiteral("javascript:")));
    EXPECT_TRUE(h.contains(QStringLiteral("<a target=\"_self\" href=\"https://h/\">m</a>")));
    // The C++ literal holds a backslash and an `n`, two characters and not a line break; the
    // answer's text may carry them so, and they become a break.
    EXPECT_EQ(RespostaParaPagina(QStringLiteral("um\\ndois")).Valor(),
              QStringLiteral("<p>um<br />dois</p>"));
    // Spaces at the ends go, HTML signs are escaped, and \r\n gives a single break. The backslash
    // stays, since escaping it for the script is LiteralJson's kind of work.
    EXPECT_EQ(PerguntaParaPagina(QStringLiteral("  a\"b\\c <b>\r\nx  ")),
              QStringLiteral("a&quot;b\\c &lt;b&gt;<br />x"));
    // With no help address the sentence stands alone, with no link to an empty target.
    EXPECT_EQ(RespostaDesculpa(QString()),
              QStringLiteral("Não estou conseguindo me aprofundar neste assunto agora"));
    EXPECT_EQ(RespostaDesculpa(QStringLiteral("https://ajuda/suporteexpress")),
              QStringLiteral("Não estou conseguindo me aprofundar neste assunto agora, veja <a "
                             "href=\"https://ajuda/suporteexpress\" target=\"_self\">este "
                             "artigo</a>"));
}

TEST(Assistente, CpfValidoNaPergunta)
{
    // The last two digits are computed from the others. For 111444777, weights 10 to 2 sum to 162,
    // remainder 8 by 11, so 11 - 8 = 3; with the 3 added, weights 11 to 2 sum to 204, remainder 6,
    // so 5. Thus 35 is valid and 36 is not. The receipt begins with the same eleven digits but has
    // thirteen, so a piece of a longer number does not count.
    const std::pair<const char*, bool> casos[] = {
        {"Meu CPF é 111.444.777-35, posso deduzir?", true},
        {"cpf 11144477735", true},
        {"cpf 111.444.777-36", false},
        {"recibo 1114447773512", false},
        {"Posso deduzir a escola?", false},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(ContemCpf(QString::fromUtf8(texto)), esperado);
    }
}

TEST(Assistente, DestinoDeCadaNavegacaoDaPagina)
{
    TRaizTemporaria raiz;
    raiz.CriarArquivo(QStringLiteral("Complementos/Corvane GPT.html"), "<p>x</p>");
    const QUrl hospedada = PaginaHospedadaAssistente(QStringLiteral("https://ia.exemplo"));
    // Fully encoded, so the spaces show as %20; only the start is compared, and what follows in
    // the query is left free.
    EXPECT_TRUE(
        hospedada.toString(QUrl::FullyEncoded)
            .startsWith(QStringLiteral("https://ia.exemplo/pack/desktop/corvane-ia/interno/"
                                       "index.html?product=IA%20Tarvel&text=A%20IA")));
    const QString local = QUrl::fromLocalFile(PaginaLocalAssistente()).toString();
    // The same outside address leaves the window from either page. On the hosted page, another
    // path of its own host is followed. On the site's host, /files/a.jpg is an image and
    // /docs/a.jpg is not, so the extension alone does not decide.
    struct Caso
    {
        QString url;
        bool paginaLocal;
        EDestinoAssistente esperado;
    } casos[] = {
        {local, true, EDestinoAssistente::Seguir},
        {QStringLiteral("https://h/"), true, EDestinoAssistente::AbrirFora},
        {QStringLiteral("https://ia.exemplo/outra"), false, EDestinoAssistente::Seguir},
        {QStringLiteral("https://h/"), false, EDestinoAssistente::AbrirFora},
        {QStringLiteral("https://site.exemplo/files/a.jpg"), false, EDestinoAssistente::Imagem},
        {QStringLiteral("https://site.exemplo/docs/a.jpg"), false, EDestinoAssistente::AbrirFora},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.url.toStdString());
        EXPECT_EQ(DestinoNavegacaoAssistente(QUrl(c.url), c.paginaLocal, hospedada,
                                             QStringLiteral("site.exemplo")),
                  c.esperado);
    }
}

}   // namespace
