// The version request and the reading of the service centre's answer, without a network.

#include <common/Criptografia.h>
#include <launcher/CentralServico.h>

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Every date-dependent expectation hangs on this fixed day: the security code, the keys and the
// accepted window of days. If the day changes, the literal 1429801 must be worked out again.
const QDate HOJE(2026, 12, 16);

// The same default rule derives the key from the date and encrypts the text, so the readers can
// open the result only when they derive the same key. Passing another date imitates an answer made
// on that day.
QString Embaralhar(const QString& texto, const QDate& data)
{
    const TRegraCentralServico regra = RegraCentralServicoPadrao();
    return CriptografarTexto(texto, RetornarChaveCriptografia(data, regra), regra);
}

TEST(CentralServicoTest, PedidoDeOitoLinhasComOCodigoDoDia)
{
    // 16 * 7919 + 12 * 104729 + 2026 * 13 + 20011 = 1429801 (the agreed code rule).
    const QString esperado = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                            "<krvexecucaogenerica>\r\n"
                                            "<acao>autoupdate_verificar</acao>\r\n"
                                            "<codseguranca>1429801</codseguranca>\r\n"
                                            "<param1>00042</param1>\r\n"
                                            "<param2>KVB2025</param2>\r\n"
                                            "<param3>25.11.0.0</param3>\r\n"
                                            "</krvexecucaogenerica>");
    // The comparison is exact: lines are joined by CR LF and nothing follows the closing tag. The
    // plain text is checked first, so a failure here points at the XML and a failure further down
    // at the encryption.
    EXPECT_EQ(XmlVerificarVersao(QStringLiteral("00042"), PRODUTO_LANCADOR,
                                 QStringLiteral("25.11.0.0"), HOJE),
              esperado);
    const TRegraCentralServico regra = RegraCentralServicoPadrao();
    const Resultado<QString> aberto =
        DescriptografarTexto(RequisicaoVerificarVersao(QStringLiteral("00042"), PRODUTO_LANCADOR,
                                                       QStringLiteral("25.11.0.0"), HOJE),
                             RetornarChaveCriptografia(HOJE, regra), regra);
    // The assertion leaves the test when decryption failed, so Valor() is not read from a failed
    // result.
    ASSERT_TRUE(aberto.Ok());
    EXPECT_EQ(aberto.Valor(), esperado);
}

TEST(CentralServicoTest, RespostaComAChaveDeHojeOuDeOntem)
{
    // Two info elements are there on purpose. The first one must win, so version 99 and its
    // address may not appear. The wanted element also comes after an unrelated one, so it has to
    // be found by name and not by position.
    const QString resposta = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<retorno>\r\n\t<outro>x</outro>\r\n"
        "\t<ExisteVersaoMaisRecente>S</ExisteVersaoMaisRecente>\r\n"
        "\t<info versao=\"25.12.0.0\" url=\"https://h/v\t1/i.exe\"/>\r\n"
        "\t<info versao=\"99\" url=\"https://h/outro.exe\"/>\r\n</retorno>");
    const struct
    {
        const char* nome;
        QDate chave;
        // An empty expected value also means that the answer cannot be read with that key: version
        // and address must then be empty too. Today's and yesterday's keys are accepted, while the
        // key of two days ago gives empty strings and not an error.
        QString existe;
    } casos[] = {
        {"hoje", HOJE, QStringLiteral("S")},
        {"ontem (pedido antes da meia-noite)", HOJE.addDays(-1), QStringLiteral("S")},
        {"anteontem", HOJE.addDays(-2), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString dinamico = Embaralhar(resposta, c.chave);
        EXPECT_EQ(LerExisteVersaoMaisRecente(dinamico, HOJE), c.existe);
        const TInfoVersao info = LerInfoVersao(dinamico, HOJE);
        EXPECT_EQ(info.Versao, c.existe.isEmpty() ? QString() : QStringLiteral("25.12.0.0"));
        // The tab inside the address was made a blank.
        EXPECT_EQ(info.Url,
                  c.existe.isEmpty() ? QString() : QStringLiteral("https://h/v 1/i.exe"));
    }
}

TEST(CentralServicoTest, RespostasSemVersao)
{
    // The order of the rows matters, because the check after the loop takes the last one as
    // casos[4]. A new row belongs at the end, or that index must move with it.
    const struct
    {
        const char* nome;
        QString dinamico;
    } casos[] = {
        {"vazia", QString()},
        {"não é Base64", QStringLiteral("@@@ não é base64 @@@")},
        {"XML sem o elemento", Embaralhar(QStringLiteral("<r><info versao=\"1\"/></r>"), HOJE)},
        {"texto que não é XML", Embaralhar(QStringLiteral("S"), HOJE)},
        {"quebras dentro do elemento",
         Embaralhar(QStringLiteral("<r><ExisteVersaoMaisRecente>\r\nN\r\n"
                                   "</ExisteVersaoMaisRecente></r>"),
                    HOJE)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString existe = LerExisteVersaoMaisRecente(c.dinamico, HOJE);
        // The loop asks only that no row reads as "S", the value that announces a new version. The
        // row with a bare "S" is encrypted correctly with today's key, so it is refused for not
        // being XML.
        EXPECT_NE(existe, QStringLiteral("S"));
    }
    // Line breaks inside the element's text are removed: "N" as written.
    EXPECT_EQ(LerExisteVersaoMaisRecente(casos[4].dinamico, HOJE), QStringLiteral("N"));
}

TEST(CentralServicoTest, EnvelopeSoapEResposta)
{
    // The payload carries the three characters that XML reserves, to show that it is escaped when
    // put into the envelope: "<&>" must arrive as "&lt;&amp;&gt;".
    const QByteArray envelope =
        EnvelopeExecutarXml(QStringLiteral("http://tempuri.org/"), QStringLiteral("QUJD<&>"));
    EXPECT_TRUE(envelope.contains("<ExecutarXML xmlns=\"http://tempuri.org/\">"));
    EXPECT_TRUE(envelope.contains("<v_sXMLCriptografado>QUJD&lt;&amp;&gt;</v_sXMLCriptografado>"));
    EXPECT_TRUE(envelope.contains("http://schemas.xmlsoap.org/soap/envelope/"));

    // The three fields are read from inside the result element, below the prefixed envelope and
    // body. Dinamico comes back still encoded; decoding it is left to the Ler functions used
    // above.
    const Resultado<TRetornoKRVWebService> ok = LerRespostaExecutarXml(
        "<?xml version=\"1.0\"?><soap:Envelope "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<ExecutarXMLResponse xmlns=\"http://tempuri.org/\"><ExecutarXMLResult>"
        "<Numero>7</Numero><Mensagem>OK</Mensagem><Dinamico>QUJD</Dinamico>"
        "</ExecutarXMLResult></ExecutarXMLResponse></soap:Body></soap:Envelope>");
    ASSERT_TRUE(ok.Ok()) << ok.Erro().toStdString();
    EXPECT_EQ(ok.Valor().Numero, 7);
    EXPECT_EQ(ok.Valor().Mensagem, QStringLiteral("OK"));
    EXPECT_EQ(ok.Valor().Dinamico, QStringLiteral("QUJD"));

    // A SOAP fault becomes a failed result whose error text carries the faultstring, so the
    // service's own reason is kept.
    const Resultado<TRetornoKRVWebService> falha = LerRespostaExecutarXml(
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Chave inválida"
        "</faultstring></soap:Fault></soap:Body></soap:Envelope>");
    EXPECT_FALSE(falha.Ok());
    EXPECT_TRUE(falha.Erro().contains(QStringLiteral("Chave inválida")));
    // Well-formed markup without a result element is a failure, and so is XML that breaks off just
    // after that element opens.
    EXPECT_FALSE(LerRespostaExecutarXml("<html>erro</html>").Ok());
    EXPECT_FALSE(LerRespostaExecutarXml("<a><ExecutarXMLResult>").Ok());
}

}   // namespace
