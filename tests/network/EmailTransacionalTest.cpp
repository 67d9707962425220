// The transactional e-mail call against a local server, its signature and the report body file.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TRespondedorHttp.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <network/EmailTransacional.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Cp1252.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// The key and secret that apply when the settings hold none. The tests use them to recompute
// signatures and to prove that neither value reaches the log.
const QString CHAVE_PADRAO = QStringLiteral("c7d14e92a05b3f68e1d7");
const QString SEGREDO_PADRAO = QStringLiteral("8f2a6c0e94d71b53a2c9");
// The notice that the call puts before the caller's HTML. It must match the sent text character
// for character, because the body is compared from its start.
const QString AVISO = QStringLiteral(
    "<p style='color:gray; font-size:80%;'>Não responda este e-mail. Este endereço é utilizado "
    "de forma automática e segura para envios aos clientes. Caso precise responder, envie a "
    "resposta diretamente para o endereço de e-mail de seu contador.</p>");

// A missing file reads as empty bytes, so a log that does not exist yet simply contains no lines.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(AssinaturaEmailTest, HmacSha256DaRfc4231Caso2)
{
    // A published test vector checks the hash on its own, apart from the text being signed. If
    // this passes and the next test fails, the fault lies in how that text is built.
    EXPECT_EQ(HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              QStringLiteral("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
}

TEST(AssinaturaEmailTest, TextoAssinadoEAssinaturaComValoresPadrao)
{
    // The signed text is the method, the path and the query on three lines, with no line break
    // after the last. Changing the order of the parameters would change the signature.
    EXPECT_EQ(TextoAssinaturaEmail(QStringLiteral("k"), 1700000000),
              QStringLiteral("POST\n/api/send_mail/\nauth_key=k&auth_timestamp=1700000000"
                             "&auth_version=1.0"));
    // A fixed timestamp makes the signature reproducible; the digits are in lower case.
    EXPECT_EQ(CalculateHMACSHA256(CHAVE_PADRAO, SEGREDO_PADRAO, 1700000000),
              QStringLiteral("a4afb8e3968ea3db265034897584c910d8f07639ca8f51f7caff45185871780b"));
}

// Each test sends one or more messages through Enviar and then looks at the request the responder
// received, the result returned and, for failures, the day's log. Settings are written through
// Configurar and take effect at the next send, so a test can change them between two calls.
class EnviarEmailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The year set here matches the folder created next, under which LogDeHoje looks for the
        // log.
        AtualizaPlataformaRefs(QStringLiteral("2025"));
        raiz.CriarPasta(QStringLiteral("2025"));
        // Only the base address is configured; the call adds /api/send_mail/ itself, which is the
        // path answered below.
        Configurar(QStringLiteral("Endereco"), servidor.Endereco());
        servidor.Responder(QStringLiteral("/api/send_mail/"), {200, "aceito", {}, false});
        // The scripted dialogs are one shared object, so requests left by an earlier test must be
        // cleared before a test can claim that no dialog was shown.
        TDialogosRoteirizados::Padrao().Limpar();
    }

    void Configurar(const QString& nome, const QString& valor)
    {
        ConfiguracoesMaquina().Gravar(ChaveEmailTransacional(), nome, valor);
    }

    // The sample message is chosen to need work: quotes and a backslash in the subject, accents,
    // and double quotes with a line break in the HTML. The attachments come as two parallel lists,
    // contents first and paths second.
    ResultadoEmail Enviar(const QStringList& anexos = {}, const QStringList& caminhos = {})
    {
        return EnviarEmail(QStringLiteral("Relatório \"final\" \\ 2025"),
                           QStringLiteral("Escritório Modelo <nao-responda@exemplo.com.br>"),
                           QStringLiteral("<p class=\"a\">Olá,\r\nsegue.</p>"),
                           QStringLiteral("Maria da Silva <maria@exemplo.com.br>"), anexos,
                           caminhos);
    }

    // Needs a request at position i, so check the count first. A body that is not valid JSON comes
    // back as an empty object.
    QJsonObject CorpoRecebido(qsizetype i = 0) const
    {
        return QJsonDocument::fromJson(servidor.Pedidos().at(i).corpo).object();
    }

    QString LogDeHoje() const
    {
        // The file's bytes go through DecodificarLog before they are searched; the file is picked
        // by today's date in its name.
        return DecodificarLog(
            Ler(raiz.Em(QStringLiteral("2025/Log/FSC")
                        + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                        + QStringLiteral(".log"))));
    }

    TRaizTemporaria raiz;
    TRespondedorHttp servidor;
};

TEST_F(EnviarEmailTest, PostAssinadoComCorpoJson)
{
    // Taken before the send so that the timestamp in the request can be checked against it, with 5
    // seconds of slack.
    const qint64 antes = QDateTime::currentSecsSinceEpoch();
    const ResultadoEmail r = Enviar();
    EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Status(), 200);
    EXPECT_EQ(r.RespostaTexto(), QStringLiteral("aceito"));

    const QList<TRespondedorHttp::Pedido> pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    const TRespondedorHttp::Pedido& p = pedidos.at(0);
    EXPECT_EQ(p.metodo, QStringLiteral("POST"));
    EXPECT_EQ(p.caminho, QStringLiteral("/api/send_mail/"));
    EXPECT_EQ(p.cabecalhos.value(QStringLiteral("content-type")),
              QStringLiteral("application/json"));

    const QUrlQuery q(p.consulta);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("auth_key")), CHAVE_PADRAO);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("auth_version")), QStringLiteral("1.0"));
    const qint64 t = q.queryItemValue(QStringLiteral("auth_timestamp")).toLongLong();
    EXPECT_LE(std::abs(t - antes), 5);
    // The signature is recomputed from the timestamp that was received, since the moment of
    // sending cannot be known beforehand.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("auth_signature")),
              CalculateHMACSHA256(CHAVE_PADRAO, SEGREDO_PADRAO, t));

    // The members in the provider's order.
    const QByteArray bruto = p.corpo;
    // The raw bytes are checked because parsing loses the member order. In the subject each quote
    // and backslash gains a backslash, while accents travel as they are.
    EXPECT_TRUE(bruto.startsWith("{\"subject\":\"Relatório \\\"final\\\" \\\\ 2025\","
                                 "\"from\":\"Escritório Modelo <nao-responda@exemplo.com.br>\","
                                 "\"message_html\":\""))
        << bruto.toStdString();
    EXPECT_TRUE(
        bruto.endsWith("\",\"recipient_list\":[\"Maria da Silva <maria@exemplo.com.br>\"]}"))
        << bruto.toStdString();
    const QJsonObject o = CorpoRecebido();
    EXPECT_EQ(o.value(QStringLiteral("subject")).toString(),
              QStringLiteral("Relatório \"final\" \\ 2025"));
    EXPECT_EQ(o.value(QStringLiteral("from")).toString(),
              QStringLiteral("Escritório Modelo <nao-responda@exemplo.com.br>"));
    const QJsonArray destinos = o.value(QStringLiteral("recipient_list")).toArray();
    ASSERT_EQ(destinos.size(), 1);
    EXPECT_EQ(destinos.at(0).toString(), QStringLiteral("Maria da Silva <maria@exemplo.com.br>"));
    // Without attachments the member is left out altogether, not sent as an empty list.
    EXPECT_FALSE(o.contains(QStringLiteral("attachments")));

    const QString html = o.value(QStringLiteral("message_html")).toString();
    // Before sending, double quotes in the HTML become single ones and line breaks are removed:
    // Olá, and segue. stood on two lines and arrive as Olá,segue. with nothing between them.
    const QString esperado = AVISO + QStringLiteral("<p class='a'>Olá,segue.</p>");
    EXPECT_TRUE(html.startsWith(esperado)) << html.toStdString();
    // The closing line holds the time of sending, so only its shape can be checked. The pattern is
    // anchored at both ends and applied to what remains after the expected text, so nothing else
    // may follow.
    const QRegularExpression linhaHora(
        QStringLiteral("^<p style='color:gray; font-size:50%;'>Data e hora do envio desse E-mail: "
                       "\\d{2}/\\d{2}/\\d{2} - \\d{2}:\\d{2}:\\d{2}:\\d+</p>$"));
    EXPECT_TRUE(linhaHora.match(html.mid(esperado.size())).hasMatch()) << html.toStdString();
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
}

TEST_F(EnviarEmailTest, DoisAnexosComNomesSemPasta)
{
    // The first content has a line break in the middle, which must be gone from the JSON. One path
    // uses backslashes and the other slashes, and only the last part of each may be sent as the
    // name.
    const ResultadoEmail r = Enviar(
        {QStringLiteral("QUJD\r\nREVG"), QStringLiteral("WFla")},
        {QStringLiteral("C:\\Relatorios\\evolucao.pdf"), raiz.Em(QStringLiteral("b.xlsx"))});
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // Last member; its two objects separated by ", ".
    EXPECT_TRUE(servidor.Pedidos().at(0).corpo.endsWith(
        "],\"attachments\":[{\"file\":\"QUJDREVG\",\"name\":\"evolucao.pdf\"}, "
        "{\"file\":\"WFla\",\"name\":\"b.xlsx\"}]}"))
        << servidor.Pedidos().at(0).corpo.toStdString();
    // Parsing checks the values apart from the spacing that the text comparison above fixes.
    const QJsonArray anexos = CorpoRecebido().value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(anexos.at(0).toObject(),
              (QJsonObject{{QStringLiteral("file"), QStringLiteral("QUJDREVG")},
                           {QStringLiteral("name"), QStringLiteral("evolucao.pdf")}}));
    EXPECT_EQ(anexos.at(1).toObject(),
              (QJsonObject{{QStringLiteral("file"), QStringLiteral("WFla")},
                           {QStringLiteral("name"), QStringLiteral("b.xlsx")}}));
}

TEST_F(EnviarEmailTest, ListasDeAnexosDesiguaisSaoRecusadas)
{
    // One content without a path cannot be paired, so the call fails before any request is made.
    const ResultadoEmail r = Enviar({QStringLiteral("QUJD")}, {});
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(r.Erro().isEmpty());
    EXPECT_TRUE(servidor.Pedidos().isEmpty());
}

TEST_F(EnviarEmailTest, OutroStatusNaoEnviaEDevolveStatusETexto)
{
    servidor.Responder(QStringLiteral("/api/send_mail/"), {500, "falhou", {}, false});
    const ResultadoEmail r = Enviar();
    EXPECT_FALSE(r.Ok());
    // Any answer, even a refusal, keeps its status and body in the result; the error text is built
    // from both, here 500 and falhou joined by a dash.
    EXPECT_EQ(r.Status(), 500);
    EXPECT_EQ(r.RespostaTexto(), QStringLiteral("falhou"));
    EXPECT_EQ(r.Erro(), QStringLiteral("500 - falhou"));
    EXPECT_EQ(r.Texto(), QStringLiteral("500 - falhou"));
}

TEST_F(EnviarEmailTest, ChaveESegredoDaConfiguracao)
{
    Configurar(QStringLiteral("Chave"), QStringLiteral("0123456789abcdef0123"));
    Configurar(QStringLiteral("Segredo"), QStringLiteral("fedcba9876543210fedc"));
    // Configured values take the place of the defaults in both roles: the key is sent in the query
    // and the secret goes into the signature.
    ASSERT_TRUE(Enviar().Ok());
    const QUrlQuery q(servidor.Pedidos().at(0).consulta);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("auth_key")),
              QStringLiteral("0123456789abcdef0123"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("auth_signature")),
              CalculateHMACSHA256(
                  QStringLiteral("0123456789abcdef0123"), QStringLiteral("fedcba9876543210fedc"),
                  q.queryItemValue(QStringLiteral("auth_timestamp")).toLongLong()));
}

struct CasoFalhaEnvio
{
    const char* nome;
    int tipo;               // 0 closed port, 1 silent, 2 plain http elsewhere, 3 empty
    // Only the beginning is compared because the refused connection's message goes on with a
    // reason after the colon.
    const char* mensagem;   // the result's message starts with this
};

TEST_F(EnviarEmailTest, FalhasDeTransporteVoltamComoResultadoSemSegredosNoLog)
{
    // The silent path has a prefix of its own, which shows that a configured address may include a
    // path and that the call's path is added after it.
    servidor.Responder(QStringLiteral("/mudo/api/send_mail/"), {200, {}, {}, true});
    // One second keeps the silent case short, and the same number appears in its expected message.
    Configurar(QStringLiteral("TempoLimite"), QStringLiteral("1"));
    const QString porta = QString::number(TRespondedorHttp::PortaFechada());
    const CasoFalhaEnvio casos[] = {
        {"porta recusada", 0, "Não foi possível conectar ao serviço de e-mail (127.0.0.1): "},
        {"servidor mudo", 1, "O serviço de e-mail não respondeu em 1 segundos."},
        {"http fora desta máquina", 2, "O endereço do serviço de e-mail deve usar HTTPS."},
        {"sem endereço", 3, "O endereço do serviço de e-mail não está configurado."},
    };
    qsizetype linhas = 0;
    for (const CasoFalhaEnvio& c : casos) {
        SCOPED_TRACE(c.nome);
        // The order here must follow the numbers of tipo, which index this array.
        const QString enderecos[] = {QStringLiteral("http://127.0.0.1:") + porta,
                                     servidor.Endereco(QStringLiteral("/mudo")),
                                     QStringLiteral("http://example.org"), QString()};
        Configurar(QStringLiteral("Endereco"), enderecos[c.tipo]);
        // Declared outside the macro so that the result assigned inside it can still be examined
        // afterwards.
        ResultadoEmail r = ResultadoEmail::Falha({});
        EXPECT_NO_THROW(r = Enviar());
        EXPECT_FALSE(r.Ok());
        // Zero means that no HTTP answer arrived, which tells these failures apart from a server's
        // own error status.
        EXPECT_EQ(r.Status(), 0);
        EXPECT_TRUE(r.Erro().startsWith(QString::fromUtf8(c.mensagem))) << r.Erro().toStdString();
        const qsizetype agora = LogDeHoje().count(QStringLiteral("|EnviarEmail|"));
        // Each failure adds exactly one log line. The log grows through the loop, so the expected
        // count goes 1, 2, 3, 4 and the previous total is carried along.
        EXPECT_EQ(agora, linhas + 1);
        linhas = agora;
    }
    const QString log = LogDeHoje();
    EXPECT_FALSE(log.contains(CHAVE_PADRAO));
    EXPECT_FALSE(log.contains(SEGREDO_PADRAO));
    // This prefix is shared by the four query parameters, so finding none of them shows that the
    // signed query was not logged.
    EXPECT_FALSE(log.contains(QStringLiteral("auth_")));
    const qint64 fim = QDateTime::currentSecsSinceEpoch();
    // The signature changes with each second and the exact moments of sending are unknown, so the
    // signatures of 32 seconds are tried, from 30 before the end to 1 after it.
    for (qint64 t = fim - 30; t <= fim + 1; ++t)
        EXPECT_FALSE(log.contains(CalculateHMACSHA256(CHAVE_PADRAO, SEGREDO_PADRAO, t)));
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
    EXPECT_EQ(servidor.Pedidos().size(), 1);   // only the silent server was reached
}

TEST_F(EnviarEmailTest, HttpsObrigatorioForaDestaMaquina)
{
    // No send succeeds here, so the error message is what separates the cases: an accepted address
    // gets past the rule and fails later, for another reason. An address without a scheme is
    // refused even when it names this machine.
    const struct
    {
        const char* endereco;
        bool aceito;
    } casos[] = {
        {"http://localhost:1", true}, {"http://127.0.0.1:1", true}, {"https://127.0.0.1:1", true},
        {"http://10.0.0.1", false},   {"ftp://127.0.0.1", false},   {"127.0.0.1", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.endereco);
        Configurar(QStringLiteral("Endereco"), QString::fromUtf8(c.endereco));
        // Limits the wait for a connection, so that the accepted addresses fail quickly.
        Configurar(QStringLiteral("TempoConexao"), QStringLiteral("1"));
        const ResultadoEmail r = Enviar();
        EXPECT_FALSE(r.Ok());
        // Two truth values are compared: the HTTPS message must appear for each refused address
        // and must not appear for an accepted one.
        EXPECT_EQ(r.Erro() == QStringLiteral("O endereço do serviço de e-mail deve usar HTTPS."),
                  !c.aceito)
            << r.Erro().toStdString();
    }
}

// The report body file.
class HtmlMensagensTest : public ::testing::Test
{
protected:
    void SetUp() override { AtualizaPlataformaRefs(QStringLiteral("2025")); }
    TRaizTemporaria raiz;
};

TEST_F(HtmlMensagensTest, EvolucaoPatrimonialEmAnsiComCrLf)
{
    const QString arquivo = raiz.Em(QStringLiteral("corpo.htm"));
    ASSERT_TRUE(GerarArqHTMLMensagens(QStringLiteral("EVO"), arquivo).Ok());
    const QByteArray b = Ler(arquivo);
    ASSERT_TRUE(b.endsWith("\r\n"));
    // The final CR LF is cut off first, since splitting would otherwise give an empty last
    // element. The split is at LF only, so a lone CR stays inside its line.
    const QList<QByteArray> linhas = b.chopped(2).split('\n');
    ASSERT_EQ(linhas.size(), 28);
    // The last line is left out because its CR went with the two bytes cut above.
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i)
        EXPECT_TRUE(linhas.at(i).endsWith('\r')) << linhas.at(i).constData();
    EXPECT_EQ(linhas.at(0), "<html>\r");
    EXPECT_EQ(linhas.at(2), "<title>EvolucaoPat.htm</title>\r");
    // The placeholders that begin with a dollar sign are still in the file at this point: this
    // step writes them as they are and does not fill them in.
    EXPECT_EQ(linhas.at(11),
              CodificarCp1252(QStringLiteral(
                  "<p style=\"font-family:serif; margin: 8px; font-size: 12pt;\">Estamos enviando "
                  "anexo o(s) Relatório(s) referente a sua Evolução Patrimonial da Declaração de "
                  "Imposto de Renda - Pessoa Física, Ano-Calendário $ANO_BASE, Exercício "
                  "$ANO_EXERCICIO.</p>\r")));
    // In Windows-1252 these two letters take one byte each; in UTF-8 they would take two, and the
    // search would fail.
    EXPECT_TRUE(b.contains("Evolu\xE7\xE3o Patrimonial"));
    EXPECT_TRUE(b.contains("$EMITENTE</p>\r\n"));
    EXPECT_TRUE(b.contains("por engano,\rpor favor comunique"));
    // Each line end has one CR and one LF, so the lone CR inside the sentence above makes the CR
    // count higher by exactly one.
    EXPECT_EQ(b.count('\r'), b.count('\n') + 1);   // the one lone CR
    // The test fixes the end of the file as well: its last line is the final paragraph, with no
    // closing body or html tag after it.
    EXPECT_FALSE(b.contains("</body>"));
    EXPECT_FALSE(b.contains("</html>"));
    EXPECT_TRUE(b.endsWith("leia somente na tela.</p>\r\n"));
}

TEST_F(HtmlMensagensTest, CadaTipoComSeuAssuntoEDesconhecidoSemParagrafo)
{
    // Only the first type has a title, and the unknown one still produces a file, without the
    // paragraph that names the report.
    const struct
    {
        const char* tipo;
        const char* titulo;
        const char* assunto;   // empty: no paragraph
    } casos[] = {
        {"EVO", "EvolucaoPat.htm", "Evolução Patrimonial"},
        {"EVOSDCX", "", "Evolução Saldo de Caixa"},
        {"EVOATVRURAL", "", "Evolução Atividade Rural"},
        {"EVOFAT", "", "Evolução do Faturamento"},
        {"XYZ", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString arquivo = raiz.Em(QString::fromUtf8(c.tipo) + QStringLiteral(".htm"));
        ASSERT_TRUE(GerarArqHTMLMensagens(QString::fromUtf8(c.tipo), arquivo).Ok());
        const QString texto = DecodificarCp1252(Ler(arquivo));
        EXPECT_TRUE(texto.contains(QStringLiteral("<title>") + QString::fromUtf8(c.titulo)
                                   + QStringLiteral("</title>\r\n")));
        const QString assunto = QString::fromUtf8(c.assunto);
        if (assunto.isEmpty()) {
            EXPECT_FALSE(texto.contains(QStringLiteral("Estamos enviando")));
            // The full file has 28 lines, as the previous test counts; without the report
            // paragraph 27 remain, so the line is dropped and not left blank.
            EXPECT_EQ(texto.count(QStringLiteral("\r\n")), 27);
        } else {
            EXPECT_TRUE(texto.contains(QStringLiteral("referente a sua ") + assunto
                                       + QStringLiteral(" da Declaração")));
        }
    }
}

TEST_F(HtmlMensagensTest, CaminhoSemGravacaoFalhaSemDeixarArquivo)
{
    const QString bloqueio = raiz.CriarArquivo(QStringLiteral("arquivo.txt"), "x");
    // The path treats an ordinary file as a folder, so the write must fail whatever rights the
    // user running the test has.
    const QString arquivo = bloqueio + QStringLiteral("/corpo.htm");
    const ResultadoSimples r = GerarArqHTMLMensagens(QStringLiteral("EVO"), arquivo);
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(r.Erro().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    // The failed attempt must not alter the file that stands in the way.
    EXPECT_EQ(Ler(bloqueio), "x");
}

}   // namespace
