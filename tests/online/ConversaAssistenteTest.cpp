// The assistant's talk with a stand-in service: the bodies of a conversation, the session id
// carried, and what counts as no answer.

#include "BaseOnline.h"

#include <online/TCorvaneIAIvuTerminal.h>

namespace {

// Sends questions through a chat terminal to this path on the fixture's server and compares the
// recorded bodies. The terminal object holds the conversation: the session id of a valid answer is
// added to its next question, while an unusable answer leaves the id as it was. A test that needs
// a fresh conversation therefore makes a new terminal.
const QString TALK = QStringLiteral("/api/talk");

class ConversaAssistenteTest : public BaseOnline
{
protected:
    void SetUp() override
    {
        BaseOnline::SetUp();
        // Points the assistant at the fixture's server; without an address, Send fails before
        // posting.
        Definir(ChaveAssistenteIA(), QStringLiteral("Endereco"), servidor.Endereco());
    }
    static TCorvaneIAIvuTerminal Terminal()
    {
        return TCorvaneIAIvuTerminal(
            QStringLiteral("IR"),
            [](TEscritorJson& p) {
                // The callback fills the genericParams object of the body. Both fields are written
                // even though empty, and the exact body below expects them.
                p.Texto(QStringLiteral("register"), QString())
                    .Texto(QStringLiteral("occurrence"), QString());
            },
            QStringLiteral("tarvel-fiscor"), QStringLiteral("IR"), QStringLiteral("IR"));
    }
};

TEST_F(ConversaAssistenteTest, SegundaPerguntaLevaASessaoDaPrimeira)
{
    servidor.Responder(TALK, Json(200, "{\"response\":\"**Sim**\",\"transferToHuman\":false,"
                                       "\"sessionId\":\"s-1\",\"messageId\":\"m-1\","
                                       "\"moderated\":false}"));
    TCorvaneIAIvuTerminal t = Terminal();
    const auto r = t.Send(QStringLiteral("Oi"), 0);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // The answer's Markdown is returned untouched.
    EXPECT_EQ(r.Valor(), QStringLiteral("**Sim**"));
    EXPECT_EQ(t.SessionId(), QStringLiteral("s-1"));
    EXPECT_EQ(t.MessageId(), QStringLiteral("m-1"));
    ASSERT_TRUE(t.Send(QStringLiteral("E depois?"), 0).Ok());
    const auto pedidos = PedidosEm(TALK);
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].corpo,
              QByteArray("{\"application\":{\"line\":\"IR\",\"name\":\"IR\",\"module\":\"IR\"},"
                         "\"genericParams\":{\"register\":\"\",\"occurrence\":\"\"},"
                         "\"agentName\":\"tarvel-fiscor\",\"question\":\"Oi\"}"));
    // The session id is appended after the question, and only once an answer has supplied one: the
    // first body ends right after "Oi".
    EXPECT_TRUE(pedidos[1].corpo.endsWith("\"question\":\"E depois?\",\"sessionId\":\"s-1\"}"));
    EXPECT_EQ(pedidos[0].cabecalhos.value(QStringLiteral("content-type")),
              QStringLiteral("application/json; charset=utf-8"));
}

TEST_F(ConversaAssistenteTest, SemRespostaValidaASessaoFica)
{
    // Each of the first two bodies offers session s-9 but is unusable, one for lacking messageId
    // and the other for its status 500, so s-9 must not be adopted.
    struct Caso
    {
        const char* nome;
        int status;
        QByteArray corpo;
    } casos[] = {
        {"sem messageId", 200,
         "{\"response\":\"x\",\"transferToHuman\":false,\"sessionId\":\"s-9\",\"moderated\":false}"},
        {"erro 500", 500,
         "{\"response\":\"x\",\"transferToHuman\":false,\"sessionId\":\"s-9\",\"messageId\":\"m\","
         "\"moderated\":false}"},
        {"nao JSON", 200, "<html></html>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor.Responder(TALK, Json(c.status, c.corpo));
        TCorvaneIAIvuTerminal t = Terminal();
        EXPECT_FALSE(t.Send(QStringLiteral("Oi"), 0).Ok());
        EXPECT_EQ(t.SessionId(), QString());
    }
    Definir(ChaveAssistenteIA(), QStringLiteral("Endereco"), QString());
    TCorvaneIAIvuTerminal t = Terminal();
    // With the address emptied, the error is the common "not configured" message, not a network
    // failure.
    EXPECT_EQ(t.Send(QStringLiteral("Oi"), 0).Erro(), MensagemOnlineNaoConfigurado());
}

}   // namespace
