// The PIX "copy and paste" payload and its CRC.

#include "ImpressaoQt.h"

#include <common/PayloadPix.h>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

using Campos = std::vector<std::pair<QString, QString>>;

// Reads ID/length/value fields; fails the test when a length runs past the end.
Campos LerCampos(const QString& texto)
{
    // A list of pairs rather than a map, so the order of the fields and a repeated ID stay visible
    // to the tests that compare the result.
    Campos r;
    qsizetype i = 0;
    // At the top of the loop i stands on a field's two ID digits. For "000201" it reads ID "00",
    // length 02 and value "01", then moves from 0 to 6 and stops there.
    while (i < texto.size()) {
        // EXPECT_LE only records the failure and goes on, so the loop still needs its own exit
        // when fewer than four characters are left for the ID and the length.
        EXPECT_LE(i + 4, texto.size()) << "campo truncado em " << i;
        if (i + 4 > texto.size())
            break;
        bool ok = false;
        // A length that is not a number gives 0 here. The step below still moves i by 4, so the
        // loop ends even on a broken payload.
        const int tamanho = texto.mid(i + 2, 2).toInt(&ok);
        EXPECT_TRUE(ok) << "tamanho ilegivel em " << i;
        // A value cut short is recorded as a failure, yet the loop needs no break: mid() returns
        // what is left, and i then passes the end of the text.
        EXPECT_LE(i + 4 + tamanho, texto.size()) << "valor truncado em " << i;
        r.emplace_back(texto.mid(i, 2), texto.mid(i + 4, tamanho));
        i += 4 + tamanho;
    }
    return r;
}

// Pins the checksum to known results before the payload tests below use the same routines to work
// out the CRC they expect.
TEST(PayloadPixTest, CrcDeValoresConhecidos)
{
    EXPECT_EQ(CRC16CCITT(u"123456789"), 0x29B1);
    EXPECT_EQ(CRC16CCITTHex(u"123456789"), QStringLiteral("29B1"));
    // With no input the checksum keeps its starting value, so the empty text gives FFFF. The hex
    // form is four upper-case digits.
    EXPECT_EQ(CRC16CCITTHex(u""), QStringLiteral("FFFF"));
    // The byte overload takes its input as it is; for plain ASCII it must agree with the text
    // overload above.
    EXPECT_EQ(CRC16CCITT(QByteArrayView("123456789")), 0x29B1);
    // A character beyond ASCII counts with all its bytes, not only the low one.
    EXPECT_EQ(CRC16CCITT(u"\u00C9"), CRC16CCITT(QByteArrayView("\xC3\x89")));
    EXPECT_NE(CRC16CCITT(u"\u00C9"), CRC16CCITT(QByteArrayView("\xC9")));
    // The worked example of the central bank's BR Code manual.
    EXPECT_EQ(CRC16CCITTHex(u"00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-42665544"
                            u"00005204000053039865802BR5913Fulano de Tal6008BRASILIA62070503***"
                            u"6304"),
              QStringLiteral("1D3D"));
}

// One payload to build. The texts are UTF-16 literals because the test turns them into QString
// with fromUtf16, while nome is a plain C string for the trace.
struct CasoPix
{
    const char* nome;
    const char16_t* chave;
    // The receiver's name given to PayLoad, not to be confused with nome, which only labels the
    // case in the test output.
    const char16_t* nome_;
    const char16_t* cidade;
    const char16_t* valor;
};

// Takes the payload apart with LerCampos and compares the whole list, so a field that is missing,
// extra, repeated or out of place fails the test.
TEST(PayloadPixTest, PayloadLidoCampoACampo)
{
    // The three amounts cover different forms: spaces around the number are trimmed, "1.5" is
    // written as given with no second decimal added, and a large amount gets no thousands
    // separator.
    const CasoPix casos[] = {
        {"chave cpf", u"11144477735", u"MARIA DA SILVA", u"SAO PAULO", u" 150.00 "},
        {"chave email", u"fulano.tal@exemplo.com.br", u"FULANO DE TAL", u"CAMPINAS", u"1.5"},
        {"chave aleatoria", u"123e4567-e89b-12d3-a456-426614174000", u"ESCRITORIO X",
         u"RIO DE JANEIRO", u"1234567.89"},
    };
    for (const CasoPix& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString chave = QString::fromUtf16(c.chave);
        const Resultado<QString> r =
            PayLoad(chave, QString::fromUtf16(c.nome_), QString::fromUtf16(c.cidade),
                    QStringLiteral("HONORARIOSIRPF"), QString::fromUtf16(c.valor));
        // Valor() is read only after this check. The ASSERT leaves the whole test, so the cases
        // after a failed one do not run.
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        const QString& p = r.Valor();
        EXPECT_TRUE(p.startsWith(QStringLiteral("00020126")));

        const Campos campos = LerCampos(p);
        // Field 26 nests two fields of its own: "0014" with the 14 characters of BR.GOV.BCB.PIX,
        // then "01", the key's length in two digits and the key. The 11-digit key gives "0111" and
        // an outer length of 33. Field 63 is copied from the payload itself, so this list proves
        // only its place and size; its value is checked separately below.
        const Campos esperados = {
            {QStringLiteral("00"), QStringLiteral("01")},
            {QStringLiteral("26"),
             QStringLiteral("0014BR.GOV.BCB.PIX01")
                 + QStringLiteral("%1").arg(chave.size(), 2, 10, QLatin1Char('0')) + chave},
            {QStringLiteral("52"), QStringLiteral("0000")},
            {QStringLiteral("53"), QStringLiteral("986")},
            {QStringLiteral("54"), QString::fromUtf16(c.valor).trimmed()},
            {QStringLiteral("58"), QStringLiteral("BR")},
            {QStringLiteral("59"), QString::fromUtf16(c.nome_)},
            {QStringLiteral("60"), QString::fromUtf16(c.cidade)},
            {QStringLiteral("62"), QStringLiteral("0514HONORARIOSIRPF")},
            {QStringLiteral("63"), p.right(4)},
        };
        EXPECT_EQ(campos, esperados);
        // The CRC covers everything before it, "6304" included.
        EXPECT_EQ(p.right(4), CRC16CCITTHex(QStringView(p).chopped(4)));
        // The payload ends with eight characters: ID 63, length 04 and four hex digits. Starting
        // at size - 8, the first four must be "6304".
        EXPECT_EQ(p.mid(p.size() - 8, 4), QStringLiteral("6304"));
    }
}

// Compares with a payload written out by hand, so the result does not depend on LerCampos reading
// the fields correctly.
TEST(PayloadPixTest, PayloadDeChaveCpfPorExtenso)
{
    const auto r = PayLoad(QStringLiteral("11144477735"), QStringLiteral("MARIA DA SILVA"),
                           QStringLiteral("SAO PAULO"), QStringLiteral("HONORARIOSIRPF"),
                           QStringLiteral("150.00"));
    ASSERT_TRUE(r.Ok());
    // The lengths must be changed by hand along with the inputs: 33 is 4 + 14 + 4 + 11 for the
    // key's field, 06 counts "150.00", 14 the name, 09 the city, and 18 is 4 + 14 for the
    // identifier's field.
    const QString semCrc = QStringLiteral("000201"
                                          "2633"
                                          "0014BR.GOV.BCB.PIX"
                                          "0111"
                                          "11144477735"
                                          "52040000"
                                          "5303986"
                                          "5406"
                                          "150.00"
                                          "5802BR"
                                          "5914"
                                          "MARIA DA SILVA"
                                          "6009"
                                          "SAO PAULO"
                                          "6218"
                                          "0514HONORARIOSIRPF"
                                          "6304");
    EXPECT_EQ(r.Valor(), semCrc + CRC16CCITTHex(semCrc));
}

// An amount of blanks only is trimmed to nothing, and field 54 is then left out altogether instead
// of being written with length 00.
TEST(PayloadPixTest, ValorVazioOmiteOCampo54)
{
    const auto r =
        PayLoad(QStringLiteral("123456789"), QStringLiteral("ANA"), QStringLiteral("BELEM"),
                QStringLiteral("HONORARIOSIRPF"), QStringLiteral("  "));
    ASSERT_TRUE(r.Ok());
    const Campos campos = LerCampos(r.Valor());
    // A map suits this test since it looks fields up by ID and does not care about their order.
    std::map<QString, QString> porId(campos.begin(), campos.end());
    EXPECT_EQ(porId.count(QStringLiteral("54")), 0u);
    // operator[] adds an empty value for an ID that is not there, so a missing field 26 shows up
    // as a mismatch. The key has 9 characters, hence "0109".
    EXPECT_EQ(porId[QStringLiteral("26")], QStringLiteral("0014BR.GOV.BCB.PIX0109123456789"));
    // Currency (53, 03, 986) is followed directly by country (58, 02, BR), which shows that
    // nothing was written where field 54 would stand.
    EXPECT_TRUE(r.Valor().contains(QStringLiteral("53039865802BR")));
}

// A length is written with two digits, so 99 is the most a field can hold. Both sides of that
// limit are tried, with 99 accepted and 100 refused.
TEST(PayloadPixTest, CampoComMaisDe99CaracteresERecusado)
{
    const QString longo(100, QLatin1Char('A'));
    const QString limite(99, QLatin1Char('A'));
    const QString chave = QStringLiteral("11144477735");
    const QString tx = QStringLiteral("HONORARIOSIRPF");
    const QString v = QStringLiteral("10.00");

    EXPECT_TRUE(PayLoad(chave, limite, QStringLiteral("X"), tx, v).Ok());
    // This refusal is checked down to its message, which must name the field at fault, the length
    // found and the maximum. The ones after it are checked only for being refused.
    const auto nome = PayLoad(chave, longo, QStringLiteral("X"), tx, v);
    ASSERT_FALSE(nome.Ok());
    EXPECT_EQ(nome.Erro(), QStringLiteral("Não foi possível gerar o PIX: o nome do recebedor tem "
                                          "100 caracteres e o máximo é 99."));
    EXPECT_FALSE(PayLoad(chave, QStringLiteral("N"), longo, tx, v).Ok());
    EXPECT_FALSE(PayLoad(chave, QStringLiteral("N"), QStringLiteral("X"), longo, v).Ok());
    EXPECT_FALSE(PayLoad(chave, QStringLiteral("N"), QStringLiteral("X"), tx, longo).Ok());
    // Field 26 wraps the key in 22 more characters, so a key of 77 is the longest that fits.
    EXPECT_TRUE(
        PayLoad(QString(77, QLatin1Char('k')), QStringLiteral("N"), QStringLiteral("X"), tx, v)
            .Ok());
    // 22 + 78 makes 100, one too many, although the key alone is well under 99. The limit has to
    // be applied to the whole field, not to the key.
    EXPECT_FALSE(
        PayLoad(QString(78, QLatin1Char('k')), QStringLiteral("N"), QStringLiteral("X"), tx, v)
            .Ok());
    // Field 62 wraps the id in 4 more characters.
    EXPECT_TRUE(
        PayLoad(chave, QStringLiteral("N"), QStringLiteral("X"), QString(95, QLatin1Char('t')), v)
            .Ok());
    // 4 + 96 makes 100, so here too the wrapped length decides, not that of the identifier.
    EXPECT_FALSE(
        PayLoad(chave, QStringLiteral("N"), QStringLiteral("X"), QString(96, QLatin1Char('t')), v)
            .Ok());
}

// Accents of free texts are folded, so the code holds ASCII only and lengths count bytes.
TEST(PayloadPixTest, AcentosDoNomeDaCidadeEDoIdentificadorSaoDobrados)
{
    const auto r = PayLoad(QStringLiteral("11144477735"), QStringLiteral("JOSÉ CONCEIÇÃO"),
                           QStringLiteral("SÃO PAULO"), QStringLiteral("HONORÁRIOS"),
                           QStringLiteral("10.00"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // The lengths are those of the folded texts. The name has 14 characters and is written as
    // 5914; in UTF-8 its three accented letters would take two bytes each and make it 17.
    const QString semCrc = QStringLiteral("000201"
                                          "2633"
                                          "0014BR.GOV.BCB.PIX"
                                          "0111"
                                          "11144477735"
                                          "52040000"
                                          "5303986"
                                          "5405"
                                          "10.00"
                                          "5802BR"
                                          "5914"
                                          "JOSE CONCEICAO"
                                          "6009"
                                          "SAO PAULO"
                                          "6214"
                                          "0510HONORARIOS"
                                          "6304");
    EXPECT_EQ(r.Valor(), semCrc + CRC16CCITTHex(semCrc));
    // Lower case, cedilla, non-breaking space and the ordinal sign fold too.
    const auto r2 =
        PayLoad(QStringLiteral("11144477735"), QStringLiteral("açaí\u00A0nº 1"),
                QStringLiteral("Brasília"), QStringLiteral("X"), QStringLiteral("1.00"));
    ASSERT_TRUE(r2.Ok()) << r2.Erro().toStdString();
    // Folding replaces one character with one, so the length stays 09: the cedilla becomes c, the
    // non-breaking space a plain space and the ordinal sign an o. Letter case is kept.
    EXPECT_TRUE(r2.Valor().contains(QStringLiteral("5909acai no 1")));
    EXPECT_TRUE(r2.Valor().contains(QStringLiteral("6008Brasilia")));
}

// Characters that folding cannot bring to the accepted set make PayLoad fail instead of being
// dropped or replaced. Each case spoils a single field, so the field named in the message shows
// where the character was found.
TEST(PayloadPixTest, CaractereForaDoConjuntoDoPixERecusadoComAMensagem)
{
    const QString chave = QStringLiteral("11144477735");
    const QString tx = QStringLiteral("HONORARIOSIRPF");
    // The messages come in two forms. A control character is given only by its code point, as it
    // cannot be shown, while others are quoted as well. The emoji takes two UTF-16 units but must
    // be reported as the single code point U+1F600. The key is the one text here whose accent is
    // refused, where a name's would be folded, because a folded key would be a different key.
    const struct
    {
        const char* caso;
        QString chave;
        QString nome;
        QString cidade;
        QString tx;
        QString valor;
        QString mensagem;
    } casos[] = {
        {"tabulacao no nome", chave, QStringLiteral("ANA\tMARIA"), QStringLiteral("BELEM"), tx,
         QStringLiteral("1.00"),
         QStringLiteral("Não foi possível gerar o PIX: o nome do recebedor tem um caractere de "
                        "controle (U+0009), que o código PIX não aceita (só letras sem acento, "
                        "algarismos, espaço e sinais comuns).")},
        {"quebra de linha na cidade", chave, QStringLiteral("ANA"), QStringLiteral("SAO\nPAULO"),
         tx, QStringLiteral("1.00"),
         QStringLiteral("Não foi possível gerar o PIX: a cidade tem um caractere de controle "
                        "(U+000A), que o código PIX não aceita (só letras sem acento, "
                        "algarismos, espaço e sinais comuns).")},
        {"letra sem forma sem acento", chave, QStringLiteral("STRAßE"), QStringLiteral("X"), tx,
         QStringLiteral("1.00"),
         QStringLiteral("Não foi possível gerar o PIX: o nome do recebedor tem o caractere \"ß\" "
                        "(U+00DF), que o código PIX não aceita (só letras sem acento, "
                        "algarismos, espaço e sinais comuns).")},
        {"emoji", chave, QStringLiteral("ANA \U0001F600"), QStringLiteral("X"), tx,
         QStringLiteral("1.00"),
         QStringLiteral("Não foi possível gerar o PIX: o nome do recebedor tem o caractere "
                        "\"\U0001F600\" (U+1F600), que o código PIX não aceita (só letras sem "
                        "acento, algarismos, espaço e sinais comuns).")},
        {"acento na chave nao e dobrado", QStringLiteral("josé@exemplo.com"),
         QStringLiteral("ANA"), QStringLiteral("X"), tx, QStringLiteral("1.00"),
         QStringLiteral("Não foi possível gerar o PIX: a chave PIX tem o caractere \"é\" "
                        "(U+00E9), que o código PIX não aceita (só letras sem acento, "
                        "algarismos, espaço e sinais comuns).")},
        {"valor com virgula de outro alfabeto", chave, QStringLiteral("ANA"), QStringLiteral("X"),
         tx, QStringLiteral("1\u060C00"),
         QStringLiteral("Não foi possível gerar o PIX: o valor tem o caractere \"\u060C\" "
                        "(U+060C), que o código PIX não aceita (só letras sem acento, "
                        "algarismos, espaço e sinais comuns).")},
        {"controle no identificador", chave, QStringLiteral("ANA"), QStringLiteral("X"),
         QStringLiteral("HON\u0085"), QStringLiteral("1.00"),
         QStringLiteral("Não foi possível gerar o PIX: o identificador da transação tem um "
                        "caractere de controle (U+0085), que o código PIX não aceita (só letras "
                        "sem acento, algarismos, espaço e sinais comuns).")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto r = PayLoad(c.chave, c.nome, c.cidade, c.tx, c.valor);
        // Erro() has a meaning only for a failed result, so a payload that was accepted ends the
        // test here.
        ASSERT_FALSE(r.Ok());
        EXPECT_EQ(r.Erro(), c.mensagem);
    }
}

// The limit of 99 counts what is written: a folded accent is one byte.
TEST(PayloadPixTest, LimiteContaOsBytesDepoisDeDobrarOsAcentos)
{
    // 99 characters, but 100 bytes in UTF-8 because of the accent. Counting before folding could
    // refuse a name that fits exactly.
    const QString noventaENove = QString(98, QLatin1Char('A')) + QStringLiteral("É");
    const auto r = PayLoad(QStringLiteral("11144477735"), noventaENove, QStringLiteral("X"),
                           QStringLiteral("T"), QStringLiteral("1.00"));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_TRUE(r.Valor().contains(QStringLiteral("5999") + QString(98, QLatin1Char('A')) + u'E'));
    // The two sizes agree only when the payload is pure ASCII, since any other character takes
    // more UTF-8 bytes than UTF-16 units.
    EXPECT_EQ(r.Valor().toUtf8().size(), r.Valor().size());
}

}   // namespace
