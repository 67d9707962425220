// Check digits and punctuation of CPF, CNPJ, phone numbers and postal codes.

#include "ImpressaoQt.h"

#include <common/Documentos.h>

#include <gtest/gtest.h>

namespace {

// Runs the document helpers over fixed inputs and compares each result with the exact text or
// verdict expected. ValidaDocumento ignores punctuation and other non-digits before it judges a
// number, while CpfValido and CpfDeOnzeDigitos take the text as it stands. The formatting tests
// show how each helper treats a wrong length: a "0", a failed Resultado, the bare digits or zero
// padding. Table-driven tests name the row with SCOPED_TRACE or print the input, so a failure
// points to its case. The tests share no state and can run in any order.
struct CasoDocumento
{
    const char* nome;
    const char16_t* documento;
    TipoDocumento tipo;
    bool valido;
};

TEST(DocumentosTest, ValidaDocumentoPelosDigitosVerificadores)
{
    // Digits are weighed by position and summed modulo 11; a remainder r gives the digit 11 - r,
    // or 0 when r is below 2. For 529.982.247 the first sum is 295, remainder 9, digit 2; the
    // second, with that 2 included, is 347, remainder 6, digit 5. For 012.345.678 the second sum
    // is 210, remainder 1, so that digit is 0. The literal with the control character is split
    // after \x01 because a hex escape swallows every hex digit that follows, and 982 would become
    // part of it.
    const CasoDocumento casos[] = {
        {"cpf pontuado", u"529.982.247-25", TipoDocumento::Cpf, true},
        {"cpf so digitos", u"52998224725", TipoDocumento::Cpf, true},
        {"cpf com brancos em volta", u"  111.444.777-35 ", TipoDocumento::Cpf, true},
        {"cpf com controles e letras",
         u"\t529\x01"
         u"982é247-25\r\n",
         TipoDocumento::Cpf, true},
        {"cpf 123.456.789-09", u"123.456.789-09", TipoDocumento::Cpf, true},
        {"cpf com zeros a esquerda", u"000.000.001-91", TipoDocumento::Cpf, true},
        {"cpf com zeros a esquerda sem pontos", u"00000000191", TipoDocumento::Cpf, true},
        {"cpf 012.345.678-90", u"012.345.678-90", TipoDocumento::Cpf, true},
        {"cpf sem o zero a esquerda", u"1234567890", TipoDocumento::Cpf, false},
        {"cpf primeiro digito errado", u"529.982.247-35", TipoDocumento::Cpf, false},
        {"cpf segundo digito errado", u"529.982.247-24", TipoDocumento::Cpf, false},
        {"cpf digitos trocados", u"111.444.777-53", TipoDocumento::Cpf, false},
        {"cpf sem digito final", u"529.982.247-2", TipoDocumento::Cpf, false},
        {"cpf com 12 digitos", u"529.982.247-250", TipoDocumento::Cpf, false},
        {"cpf so zeros passa", u"000.000.000-00", TipoDocumento::Cpf, true},
        {"cpf digito repetido passa", u"111.111.111-11", TipoDocumento::Cpf, true},
        {"cpf vazio passa", u"", TipoDocumento::Cpf, true},
        {"cpf validado como cnpj", u"529.982.247-25", TipoDocumento::Cnpj, false},
        {"cnpj pontuado", u"11.222.333/0001-81", TipoDocumento::Cnpj, true},
        {"cnpj so digitos", u"11222333000181", TipoDocumento::Cnpj, true},
        {"cnpj com zeros a esquerda", u"00.000.000/0001-91", TipoDocumento::Cnpj, true},
        {"cnpj 00.360.305/0001-04", u"00.360.305/0001-04", TipoDocumento::Cnpj, true},
        {"cnpj sem os zeros a esquerda", u"360305000104", TipoDocumento::Cnpj, false},
        {"cnpj 60.701.190/0001-04", u"60.701.190/0001-04", TipoDocumento::Cnpj, true},
        {"cnpj 33.000.167/0001-01", u"33000167000101", TipoDocumento::Cnpj, true},
        {"cnpj digito errado", u"11.222.333/0001-82", TipoDocumento::Cnpj, false},
        {"cnpj de 13 digitos", u"1122233300018", TipoDocumento::Cnpj, false},
        {"cnpj de 15 digitos", u"112223330001810", TipoDocumento::Cnpj, false},
        {"cnpj validado como cpf", u"11.222.333/0001-81", TipoDocumento::Cpf, false},
    };
    // Repeated digits pass here because only the arithmetic counts: nine ones sum to 54, remainder
    // 10, digit 1, and the second sum, 65, gives 1 again. An empty document passes as well, so a
    // caller that needs a filled field has to check that separately.
    for (const CasoDocumento& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValidaDocumento(QString::fromUtf16(c.documento), c.tipo), c.valido);
        // The overload that takes the type as an int must agree with the enum one on every row.
        EXPECT_EQ(ValidaDocumento(QString::fromUtf16(c.documento), static_cast<int>(c.tipo)),
                  c.valido);
    }
}

// The int overload accepts numbers that name no document type, so an unknown one must give false
// even when the digits form a valid CPF, as in the first two calls.
TEST(DocumentosTest, TipoDesconhecidoOuExcessoDeDigitosEInvalido)
{
    EXPECT_FALSE(ValidaDocumento(QStringLiteral("529.982.247-25"), 2));
    EXPECT_FALSE(ValidaDocumento(QStringLiteral("52998224725"), -1));
    // Twenty-one digits exceed both the 11 of a CPF and the 14 of a CNPJ; the surplus must lead to
    // a refusal, not to a check of the leading digits.
    EXPECT_FALSE(ValidaDocumento(QStringLiteral("123456789012345678901"), 1));
}

// The CPF check of the registry and the forms, and the bare shape of eleven digits.
TEST(DocumentosTest, RegraDosDigitosDoCpf)
{
    // CpfValido is stricter than ValidaDocumento: repeated digits and the empty text fail here
    // though they pass there. "529.982.247" is eleven characters long, so it shows that the length
    // alone is not enough. The numbers ending in 26 and 15 each break one check digit of
    // 52998224725.
    const QList<std::pair<QString, bool>> casos = {
        {QStringLiteral("52998224725"), true},   {QStringLiteral("11144477735"), true},
        {QStringLiteral("12345678909"), true},   {QStringLiteral("52998224726"), false},
        {QStringLiteral("52998224715"), false},  {QStringLiteral("11111111111"), false},
        {QStringLiteral("00000000000"), false},  {QStringLiteral("5299822472"), false},
        {QStringLiteral("529982247250"), false}, {QStringLiteral("5299822472a"), false},
        {QStringLiteral("529.982.247"), false},  {QStringLiteral(""), false},
    };
    for (const auto& [cpf, valido] : casos)
        EXPECT_EQ(CpfValido(cpf), valido) << cpf.toStdString();
    EXPECT_TRUE(CpfDeOnzeDigitos(QStringLiteral("52998224725")));
    // Only the shape counts here: eleven ones pass, although CpfValido refuses them.
    EXPECT_TRUE(CpfDeOnzeDigitos(QStringLiteral("11111111111")));
    EXPECT_FALSE(CpfDeOnzeDigitos(QStringLiteral("529.982.247-25")));
    // This text also has exactly eleven characters, so it is the digit test that turns it down.
    // The folder tests of the exercise-year model rely on the same kind of refusal before a CPF
    // becomes part of a path.
    EXPECT_FALSE(CpfDeOnzeDigitos(QStringLiteral("../../etc/x")));
    EXPECT_FALSE(CpfDeOnzeDigitos(QStringLiteral("5299822472a")));
}

// FormatarCpf goes by the number of characters and does not strip punctuation first. Anything but
// eleven characters gives "0", which is ordinary text and not an error, so a caller cannot tell a
// failure by an empty result.
TEST(DocumentosTest, FormatarCpfSoComOnzeCaracteres)
{
    EXPECT_EQ(FormatarCpf(QStringLiteral("52998224725")), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(FormatarCpf(QStringLiteral("00000000191")), QStringLiteral("000.000.001-91"));
    // An already punctuated CPF has 14 characters and therefore also becomes "0"; formatting twice
    // loses the number. FormataDoc is the helper that accepts both forms.
    EXPECT_EQ(FormatarCpf(QStringLiteral("529.982.247-25")), QStringLiteral("0"));
    EXPECT_EQ(FormatarCpf(QStringLiteral("191")), QStringLiteral("0"));
    EXPECT_EQ(FormatarCpf(QStringLiteral("1234567")), QStringLiteral("0"));
    EXPECT_EQ(FormatarCpf(QString()), QStringLiteral("0"));
}

// Unlike FormatarCpf, this helper drops existing punctuation before it counts, so formatting twice
// is harmless, and it reports a wrong count as a failed Resultado with a message for the user.
TEST(DocumentosTest, FormatarCnpjExigeQuatorzeDigitos)
{
    struct Caso
    {
        const char* nome;
        const char* entrada;
        const char* esperado;   // nullptr: must fail
    };
    // Leading zeros have to be present already: nothing is padded, so 13 digits fail just as 15
    // do.
    const Caso casos[] = {
        {"so digitos", "11222333000181", "11.222.333/0001-81"},
        {"ja pontuado", "11.222.333/0001-81", "11.222.333/0001-81"},
        {"zeros a esquerda", "00000000000191", "00.000.000/0001-91"},
        {"13 digitos", "1122233300018", nullptr},
        {"15 digitos", "112223330001810", nullptr},
        {"vazio", "", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Resultado<QString> r = FormatarCNPJ(QString::fromLatin1(c.entrada));
        if (c.esperado) {
            // ASSERT leaves the test at once, so Valor() is not read from a failed result; the
            // error text is streamed only when the assertion fails.
            ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
            EXPECT_EQ(r.Valor(), QString::fromLatin1(c.esperado));
        } else {
            ASSERT_FALSE(r.Ok());
            EXPECT_EQ(r.Erro(), QStringLiteral("CNPJ deve ter 14 dígitos."));
        }
    }
}

// The digit count picks the mask after punctuation is removed: 11 digits take the CPF mask and 14
// the CNPJ mask, so punctuated input comes back unchanged.
TEST(DocumentosTest, FormataDocPontuaCpfOuCnpj)
{
    EXPECT_EQ(FormataDoc(QStringLiteral("52998224725")), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(FormataDoc(QStringLiteral("529.982.247-25")), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(FormataDoc(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(FormataDoc(QStringLiteral("11.222.333/0001-81")),
              QStringLiteral("11.222.333/0001-81"));
    // Six digits fit neither mask, so the digits come back alone, without the point and dash that
    // were typed.
    EXPECT_EQ(FormataDoc(QStringLiteral("12.345-6")), QStringLiteral("123456"));
}

// The phone mask puts the dash before the last four characters, whatever comes ahead of them: nine
// digits split 5 and 4, eight split 4 and 4, and "1234" leaves nothing before the dash. The postal
// code is instead filled with zeros on the left to eight digits, so 1310100 becomes 01310100 and
// then 01310-100.
TEST(DocumentosTest, TelefoneECep)
{
    EXPECT_EQ(FormatarTelefone(QStringLiteral("912345678")), QStringLiteral("91234-5678"));
    EXPECT_EQ(FormatarTelefone(QStringLiteral("32345678")), QStringLiteral("3234-5678"));
    EXPECT_EQ(FormatarTelefone(QStringLiteral("1234")), QStringLiteral("-1234"));
    // Empty input still yields the separator, so an empty phone shows as "-" and an empty postal
    // code as 00000-000; callers that want a blank must test for it first.
    EXPECT_EQ(FormatarTelefone(QString()), QStringLiteral("-"));
    EXPECT_EQ(FormatarCEP(QStringLiteral("1310100")), QStringLiteral("01310-100"));
    EXPECT_EQ(FormatarCEP(QStringLiteral("01310100")), QStringLiteral("01310-100"));
    EXPECT_EQ(FormatarCEP(QString()), QStringLiteral("00000-000"));
}

}   // namespace
