// Text scrambler, key of the day and security code of the service-centre requests.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <common/Criptografia.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QByteArray>
#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace {

// The settings group that holds the rule, not a cipher key; the local "chave" texts in the tests
// are the cipher keys.
const QString CHAVE = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\CentralServico");

class CriptografiaTest : public ::testing::Test
{
protected:
    // No test uses it by name. Being a member, it is built before each test body and lives until
    // the test ends.
    TRaizTemporaria raiz;
};

// Takes the standard rule and replaces only the step and the offset, so a test can tell which key
// character meets each byte.
TRegraCentralServico Regra(int passo, int deslocamento)
{
    TRegraCentralServico r = RegraCentralServicoPadrao();
    r.Passo = passo;
    r.Deslocamento = deslocamento;
    return r;
}

// A key or text made of blanks counts as empty. For decryption this is a success with an empty
// value, not an error.
TEST_F(CriptografiaTest, TextoOuChaveVaziosDaoVazio)
{
    const QString chave = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(CriptografarTexto(QStringLiteral("abc"), QString()), QString());
    EXPECT_EQ(CriptografarTexto(QStringLiteral("abc"), QStringLiteral("   ")), QString());
    EXPECT_EQ(CriptografarTexto(QStringLiteral("  "), chave), QString());
    const auto r = DescriptografarTexto(QStringLiteral("QUJD"), QStringLiteral(" "));
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Valor(), QString());
}

TEST_F(CriptografiaTest, CaminhadaPelaChaveComPassoEDeslocamento)
{
    // Key of four distinct characters and a text of bytes 1, so that each output byte shows
    // the key character it met: 'A' ^ 1 = '@', and so on.
    const QString chave = QStringLiteral("ABCD");
    // Byte n meets key position (offset + n x step) mod 4. With step 3 and offset 1 the positions
    // are 1, 0, 3, 2, 1, 0, so the key reads BADCBA and the output is "C@EBC@".
    const QString texto(6, QChar(1));
    struct Caso
    {
        const char* nome;
        int passo;
        int deslocamento;
        QByteArray esperado;
    };
    const Caso casos[] = {
        {"passo 1 deslocamento 0", 1, 0, QByteArray("@CBE@C")},
        {"passo 1 deslocamento 2", 1, 2, QByteArray("BE@CBE")},
        {"passo 3 deslocamento 1", 3, 1, QByteArray("C@EBC@")},
    };
    // A=0x41^1=0x40 '@', B=0x42^1=0x43 'C', C=0x43^1=0x42 'B', D=0x44^1=0x45 'E'.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString s = CriptografarTexto(texto, chave, Regra(c.passo, c.deslocamento));
        EXPECT_EQ(QByteArray::fromBase64(s.toLatin1()), c.esperado);
    }
}

// Key and text are plain ASCII, so each XOR result stays below 128 and nothing is lost on the way.
// The round trip holds only for such texts.
TEST_F(CriptografiaTest, IdaEVoltaDeLetrasEDigitos)
{
    const QString chave = QStringLiteral("9F86D081884C7D659A2FEAA0C55AD015");
    const QString texto = QStringLiteral("<req><cpf>52998224725</cpf>Versao 25.1.0</req>");
    const QString s = CriptografarTexto(texto, chave, RegraCentralServicoPadrao());
    EXPECT_NE(s, texto);
    const auto volta = DescriptografarTexto(s, chave, RegraCentralServicoPadrao());
    ASSERT_TRUE(volta.Ok());
    EXPECT_EQ(volta.Valor(), texto);

    // The same text broken into lines on the way.
    const QString quebrado =
        s.left(20) + QStringLiteral("\r\n") + s.mid(20) + QStringLiteral("\n");
    // The breaks put in the middle and at the end are not Base64 characters, so decryption has to
    // skip them and not refuse the text.
    const auto voltaQuebrado = DescriptografarTexto(quebrado, chave, RegraCentralServicoPadrao());
    ASSERT_TRUE(voltaQuebrado.Ok());
    EXPECT_EQ(voltaQuebrado.Valor(), texto);
}

TEST_F(CriptografiaTest, AcimaDe127VoltaComoInterrogacao)
{
    // 'é' (0xE9) XOR any hexadecimal digit stays above 127: it travels as "?".
    const QString chave = QStringLiteral("00000000000000000000000000000000");
    const QString s = CriptografarTexto(QStringLiteral("é"), chave, Regra(1, 0));
    // With '0' as the key character, 0xE9 ^ 0x30 = 0xD9, or 217. One "?" is sent in its place, so
    // the original letter cannot be recovered.
    EXPECT_EQ(QByteArray::fromBase64(s.toLatin1()), QByteArray("?"));
}

TEST_F(CriptografiaTest, Base64InvalidoFalha)
{
    const auto r = DescriptografarTexto(QStringLiteral("!!não é base64!!"), QStringLiteral("ABCD"),
                                        Regra(1, 0));
    // ASSERT stops the test here, because the error text below is meaningful only for a failed
    // result.
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), QStringLiteral("O texto criptografado não está em Base64 válido."));
}

TEST_F(CriptografiaTest, ChaveEhMd5MaiusculoDoNumeroDoDia)
{
    TRegraCentralServico regra = RegraCentralServicoPadrao();
    // The day number is the weighted sum of year, month and day plus a constant: 2025 x 10000 + 3
    // x 100 + 7 x 1 + 0 = 20250307. Its decimal text is what gets hashed.
    regra.ChaveAno = 10000;
    regra.ChaveMes = 100;
    regra.ChaveDia = 1;
    regra.ChaveSoma = 0;
    // RFC 1321 digest of "20250307" computed independently of the routine.
    const QString esperado = QString::fromLatin1(
        QCryptographicHash::hash("20250307", QCryptographicHash::Md5).toHex().toUpper());
    EXPECT_EQ(RetornarChaveCriptografia(QDate(2025, 3, 7), regra), esperado);
    EXPECT_EQ(esperado.size(), 32);

    const QString hoje = RetornarChaveCriptografia();
    EXPECT_EQ(hoje.size(), 32);
    EXPECT_EQ(hoje, hoje.toUpper());
    // Shows that the call without arguments means today's date with the configured rule.
    EXPECT_EQ(RetornarChaveCriptografia(QDate::currentDate(), RegraCentralServico()), hoje);
    // Two days in a row must give different keys under the standard rule.
    EXPECT_NE(RetornarChaveCriptografia(QDate(2025, 3, 7), RegraCentralServicoPadrao()),
              RetornarChaveCriptografia(QDate(2025, 3, 8), RegraCentralServicoPadrao()));
}

TEST_F(CriptografiaTest, CodigoDeSegurancaDaData)
{
    TRegraCentralServico regra = RegraCentralServicoPadrao();
    // Same weighted sum, with the day as the leading part: 7 x 1000000 + 3 x 10000 + 2025 x 1 + 0
    // = 7032025. The result is not padded, so a one-digit day gives seven digits.
    regra.CodigoDia = 1000000;
    regra.CodigoMes = 10000;
    regra.CodigoAno = 1;
    regra.CodigoSoma = 0;
    EXPECT_EQ(RetornarCodigoSeguranca(QDate(2025, 3, 7), regra), QStringLiteral("7032025"));
    bool numero = false;
    // The value depends on the day and the configured rule, so only its being a whole number is
    // checked.
    RetornarCodigoSeguranca().toLongLong(&numero);
    EXPECT_TRUE(numero);
}

// Each setting falls back by itself. The valid step 5 is used while the offset "x" takes the
// standard value. A rule list needs four numbers, with blanks allowed between them; "1;2;3" is
// dropped as a whole, so CodigoDia does not become 1.
TEST_F(CriptografiaTest, RegraVemDaConfiguracaoComPadraoParaValoresRuins)
{
    const TRegraCentralServico padrao = RegraCentralServicoPadrao();
    ASSERT_TRUE(
        ConfiguracoesMaquina().Gravar(CHAVE, QStringLiteral("Passo"), QStringLiteral("5")));
    ASSERT_TRUE(
        ConfiguracoesMaquina().Gravar(CHAVE, QStringLiteral("Deslocamento"), QStringLiteral("x")));
    ASSERT_TRUE(ConfiguracoesMaquina().Gravar(CHAVE, QStringLiteral("RegraChave"),
                                              QStringLiteral("10000; 100; 1; 0")));
    ASSERT_TRUE(ConfiguracoesMaquina().Gravar(CHAVE, QStringLiteral("RegraCodigo"),
                                              QStringLiteral("1;2;3")));
    // Read after the four settings are stored, so it must reflect them.
    const TRegraCentralServico r = RegraCentralServico();
    EXPECT_EQ(r.Passo, 5);
    EXPECT_EQ(r.Deslocamento, padrao.Deslocamento);
    EXPECT_EQ(r.ChaveAno, 10000);
    EXPECT_EQ(r.ChaveMes, 100);
    EXPECT_EQ(r.ChaveDia, 1);
    EXPECT_EQ(r.ChaveSoma, 0);
    EXPECT_EQ(r.CodigoDia, padrao.CodigoDia);
    EXPECT_EQ(r.CodigoSoma, padrao.CodigoSoma);

    // With the stored weights 10000, 100, 1 and 0, the day number is the date written as yyyyMMdd.
    // The expected key can therefore be worked out here without the routine, which proves that the
    // call without arguments follows the settings.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(
        RetornarChaveCriptografia(),
        QString::fromLatin1(
            QCryptographicHash::hash(hoje.toLatin1(), QCryptographicHash::Md5).toHex().toUpper()));
}

TEST_F(CriptografiaTest, CriptografarDoDiaEhEstavelEReversivel)
{
    const QString texto = QStringLiteral("Pedido 123 ABC");
    const QString a = Criptografar(texto);
    // Nothing random goes into the result: the same text under the same day's key gives the same
    // output.
    EXPECT_EQ(Criptografar(texto), a);
    const auto volta = Descriptografar(a);
    ASSERT_TRUE(volta.Ok());
    EXPECT_EQ(volta.Valor(), texto);
    // The short form is the general routine with the key of the day and the default rule.
    EXPECT_EQ(a, CriptografarTexto(texto, RetornarChaveCriptografia()));
}

}   // namespace
