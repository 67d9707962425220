// Character removal, accent folding, export fields and XML escapes.

#include "ImpressaoQt.h"

#include <common/RotinasTexto.h>

#include <gtest/gtest.h>

namespace {

// A row pairs a one-argument text routine with an input and the text it must give, so one loop can
// drive many functions. The texts are UTF-16 literals, read up to their terminating null, so a row
// cannot hold a null character.
struct CasoTexto
{
    const char* nome;
    // A routine fits here if it takes a const QString& and returns a QString by value. Aparado
    // returns a view, so it needs a test of its own.
    QString (*rotina)(const QString&);
    const char16_t* entrada;
    const char16_t* esperado;
};

TEST(RotinasTextoTest, RotinasDeUmTexto)
{
    // Some rows fix limits that are easy to break. ExtraiSemVirgula drops quotes, slash and hyphen
    // but keeps dots and commas. TrataTextoXML2 escapes an ampersand that already starts an
    // entity, so a second call on the same text changes it again. The literal "\x02" is split from
    // "12" because a hex escape would otherwise swallow the digits after it.
    const CasoTexto casos[] = {
        {"aspas simples", ExtraiAspasSimples, u"D'Ávila 'x'", u"DÁvila x"},
        {"tab sai sozinho", RemoveCaracteresEspeciais, u"Casa\tna praia\t", u"Casana praia"},
        {"remover ponto", RemoverPonto, u" 1.234.5 ", u"12345"},
        {"remover ponto traco", RemoverPontoTraco, u" 11.222.333/0001-81 ", u"11222333000181"},
        {"cpf sem traco", CPFSemTraco, u"529.982.247-25_", u"52998224725"},
        {"extrai cpf", Extrai, u"'111.444.777-35', 1/2", u"11144477735 12"},
        {"extrai sem virgula num valor", ExtraiSemVirgula, u"1.234,56", u"1.234,56"},
        {"extrai sem virgula num cnpj", ExtraiSemVirgula, u"'99.999.999/9999-99'",
         u"99.999.999999999"},
        {"aparar brancos e controles", Aparar, u"\t\x01 Ana Souza \r\n\x1f", u"Ana Souza"},
        {"aparar mantem o meio", Aparar, u" a \t b ", u"a \t b"},
        {"aparar so brancos", Aparar, u" \t\r\n", u""},
        {"apenas numeros", ApenasNumeros, u"(11) 9 1234-5678 ½", u"11912345678"},
        {"apenas numeros com controles", ApenasNumeros,
         u"\x02"
         u"12\t3\r\nº4",
         u"1234"},
        {"limpa texto", LimpaTexto, u"a\r\nb\rc\nd\te", u"abc\nd e"},
        {"acentos minusculos", RemoverAcentuacao, u"Ação à é ñ ü ÿ æ ø å",
         u"Acao a e n u y a o a"},
        {"acentos maiusculos", RemoverAcentuacao, u"ÇÃO ÀÉÎÕÜ Ý Æ Ø Å", u"CAO AEIOU Y A O A"},
        {"acento e controle", RemoverAcentuacao, u"José\t\x01", u"Jose\t\x01"},
        {"ansi para ascii", AnsiToAscii, u"São João ÇÃ ø ý", u"Sao Joao CA ø ý"},
        {"xml dois", TrataTextoXML2, u"A & B &amp;", u"A &amp; B &amp;amp;"},
        {"xml obs", TrataTextoXMLObs, u"linha1#$Alinha2", u"linha1\r\nlinha2"},
    };
    for (const CasoTexto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.rotina(QString::fromUtf16(c.entrada)), QString::fromUtf16(c.esperado));
    }
}

TEST(RotinasTextoTest, AparadoEUmaVistaDoMesmoTexto)
{
    // The view points into this string, so the string has to be a named variable that outlives it.
    const QString texto = QStringLiteral("\x02 12,50\t");
    const QStringView v = Aparado(texto);
    EXPECT_EQ(v, u"12,50");
    // The control character and the blank before "12,50" are two UTF-16 units, hence the offset of
    // 2.
    EXPECT_EQ(v.data(), texto.constData() + 2);   // no copy: a part of the same text
    EXPECT_TRUE(Aparado(QStringView()).isEmpty());
}

TEST(RotinasTextoTest, QuebrasDeLinhaDasObservacoes)
{
    // Just the full mark "#$A" becomes a line break. The lone \n and \r pass unchanged, and so
    // does the final "#$", which has no A after it.
    EXPECT_EQ(TrataTextoXMLObs(QStringLiteral("um#$Adois\nTres\r#$")),
              QStringLiteral("um\r\ndois\nTres\r#$"));
}

TEST(RotinasTextoTest, SpaceETestesDeCaracter)
{
    EXPECT_EQ(Space(3), QStringLiteral("   "));
    EXPECT_EQ(Space(0), QString());
    // A negative count is treated as zero. QString compares null and empty as equal, so these
    // checks do not tell which of them comes back.
    EXPECT_EQ(Space(-2), QString());
    EXPECT_EQ(CompletarEsquerda(QStringLiteral("42"), 5, u'0'), QStringLiteral("00042"));
    // The width is a minimum: six characters in a width of five stay whole, while Formatar would
    // cut them.
    EXPECT_EQ(CompletarEsquerda(QStringLiteral("123456"), 5, u'0'), QStringLiteral("123456"));
    EXPECT_FALSE(ExisteCaracter(QString()));
    EXPECT_FALSE(ExisteCaracter(QStringLiteral("0123456789")));
    EXPECT_TRUE(ExisteCaracter(QStringLiteral("12 3")));
    EXPECT_TRUE(ExisteCaracter(QStringLiteral("١٢")));   // other scripts' digits are not 0-9
    EXPECT_TRUE(isValidCarac(QStringLiteral("12a")));
    // Digits, blanks and accented letters do not make the result true; the plain "a" above does.
    EXPECT_FALSE(isValidCarac(QStringLiteral("123 ÇÃ é")));
    EXPECT_FALSE(isValidCarac(QString()));
    EXPECT_EQ(iif(true, 1, 2), 1);
    EXPECT_EQ(ConvertBooleanToString(false, QStringLiteral("S"), QStringLiteral("N")),
              QStringLiteral("N"));
}

TEST(RotinasTextoTest, FormatarCampoDeLarguraFixa)
{
    struct Caso
    {
        const char* nome;
        const char16_t* texto;
        int largura;
        bool esquerda;
        QChar fill;
        const char16_t* esperado;
    };
    // The alignment also decides which end is lost: at width 4, "0123456789" gives "0123" on the
    // left and "6789" on the right. Trimming, accent folding and upper case also apply, and a fill
    // of '*' turns into a blank while 'x' turns into 'X'.
    const Caso casos[] = {
        {"esquerda com zeros", u"José", 6, true, QLatin1Char('0'), u"JOSE00"},
        {"direita com zeros", u"José", 6, false, QLatin1Char('0'), u"00JOSE"},
        {"direita corta o inicio", u"0123456789", 4, false, QLatin1Char(' '), u"6789"},
        {"esquerda corta o fim", u"0123456789", 4, true, QLatin1Char(' '), u"0123"},
        {"apara antes", u"  ana  ", 5, true, QLatin1Char(' '), u"ANA  "},
        {"preenchimento invalido vira branco", u"ab", 4, false, QLatin1Char('*'), u"  AB"},
        {"preenchimento minusculo sobe", u"ab", 4, true, QLatin1Char('x'), u"ABXX"},
        {"pontuacao fica, outros viram branco", u"a-b/c?d§é\tñ", 11, true, QLatin1Char(' '),
         u"A-B/C D E N"},
        {"largura zero", u"abc", 0, true, QLatin1Char(' '), u""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Formatar(QString::fromUtf16(c.texto), c.largura, c.esquerda, c.fill),
                  QString::fromUtf16(c.esperado));
    }
}

TEST(RotinasTextoTest, TrocaNomeContribuinteEmQualquerCaixa)
{
    // Both spellings of the placeholder are replaced in one call, and the punctuation around them
    // stays.
    EXPECT_EQ(TrocaNomeContribuinte(QStringLiteral("Sr. $NOME_CONTRIBUINTE / $contribuinte_nome."),
                                    QStringLiteral("Maria")),
              QStringLiteral("Sr. Maria / Maria."));
}

}   // namespace
