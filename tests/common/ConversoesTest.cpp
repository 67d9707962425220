// Tests of the Brazilian-notation conversions: money texts, whole numbers and date reorderings.

#include <common/Conversoes.h>
#include <common/Valor.h>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Lets the tables hold plain UTF-16 literals. The text is read up to its terminating zero, so a
// case cannot contain a zero character.
QString T(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// Dots are dropped wherever they stand and the comma is the decimal mark. So "1234.56" reads as
// 123456, and "1,234.56" becomes 1,23456, that is 1.23456.
TEST(Conversoes, ConverteStringLeANotacaoBrasileiraExata)
{
    // Unreadable texts such as "R$ 10,00", "5,5,5" or "1e3" give zero, so a caller cannot tell
    // them from a real "0,00". Digits past the sixth decimal place are rounded: 0,1234567 gives
    // 0.123457.
    const struct
    {
        const char* nome;
        const char16_t* texto;
        // Built from texts and whole numbers, so no binary fraction enters the expected values.
        Valor esperado;
    } casos[] = {
        {"milhar e centavos", u"1.234,56", Valor::Fixo("1234.56")},
        {"negativo menor que um", u"-0,50", Valor::Fixo("-0.5")},
        {"negativo", u"-10,5", Valor::Fixo("-10.5")},
        {"ponto como decimal vira milhar", u"1234.56", Valor::DeInteiro(123456)},
        {"formato americano", u"1,234.56", Valor::Fixo("1.23456")},
        {"doze ponto cinco", u"12.5", Valor::DeInteiro(125)},
        {"zero", u"0,00", Valor()},
        {"zero negativo", u"-0,00", Valor()},
        {"vazio", u"", Valor()},
        {"milhoes", u"1.234.567,89", Valor::Fixo("1234567.89")},
        {"entre apostrofos", u"'1.234.567,89'", Valor::Fixo("1234567.89")},
        {"brancos em volta", u" 5,5 ", Valor::Fixo("5.5")},
        {"moeda", u"R$ 10,00", Valor()},
        {"letras", u"abc", Valor()},
        {"duas virgulas", u"5,5,5", Valor()},
        {"so brancos", u"   ", Valor()},
        {"mais de seis casas arredonda", u"0,1234567", Valor::Fixo("0.123457")},
        {"sinal de mais", u"+2,5", Valor::Fixo("2.5")},
        {"expoente", u"1e3", Valor()},
        {"centavos exatos", u"8,20", Valor::DeCentavos(820)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ConverteString(QStringView(c.texto)), c.esperado);
    }
}

// Half up for the office's own figures; truncated, as the tax program writes its figures.
TEST(Conversoes, ConverteValorAoCentavoComoPedido)
{
    // Both modes run on the same values; they differ only when something is left beyond the cents.
    // 6000.019999 gives 6.000,02 or 6.000,01. A negative half cent rounds away from zero,
    // -1234567.895 to -1.234.567,90, and a result of zero loses its sign, as -0.004 does.
    const struct
    {
        const char* nome;
        Valor v;
        const char16_t* meioParaCima;
        const char16_t* truncado;
    } casos[] = {
        {"mil e duzentos", Valor::Fixo("1234.5"), u"1.234,50", u"1.234,50"},
        {"zero", Valor(), u"0,00", u"0,00"},
        {"milhoes", Valor::Fixo("1234567.891"), u"1.234.567,89", u"1.234.567,89"},
        {"meio centavo", Valor::Fixo("0.005"), u"0,01", u"0,00"},
        {"um e meio centavo", Valor::Fixo("1.005"), u"1,01", u"1,00"},
        {"quase um centavo", Valor::Fixo("6000.019999"), u"6.000,02", u"6.000,01"},
        {"um milhao", Valor::DeInteiro(1000000), u"1.000.000,00", u"1.000.000,00"},
        {"negativo", Valor::Fixo("-1234.5"), u"-1.234,50", u"-1.234,50"},
        {"negativo menor que um", Valor::Fixo("-0.5"), u"-0,50", u"-0,50"},
        {"negativo que vai a zero", Valor::Fixo("-0.004"), u"0,00", u"0,00"},
        {"meio centavo negativo", Valor::Fixo("-1234567.895"), u"-1.234.567,90", u"-1.234.567,89"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ConverteValor(c.v, Arredonda::MeioParaCima), T(c.meioParaCima));
        EXPECT_EQ(ConverteValor(c.v, Arredonda::Truncar), T(c.truncado));
    }
}

// PontoDec removes the dots before turning the comma into a dot. A text of blanks alone becomes
// "0.00", but blanks around a number are kept, so " 1,5 " gives " 1.5 ".
TEST(Conversoes, PontoDecETrocarVirgulaPonto)
{
    const struct
    {
        const char* nome;
        const char16_t* texto;
        const char16_t* esperado;
    } casos[] = {
        {"milhar e centavos", u"1.234,56", u"1234.56"},
        {"vazio", u"", u"0.00"},
        {"so brancos", u"   ", u"0.00"},
        {"so decimais", u",5", u".5"},
        {"nao aparado", u" 1,5 ", u" 1.5 "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(PontoDec(T(c.texto)), T(c.esperado));
    }
    // This one only swaps commas for dots and leaves existing dots alone, so "1.234,56" ends up
    // with two of them.
    EXPECT_EQ(TrocarVirgulaPonto(QStringLiteral("1.234,56;7,8")), QStringLiteral("1.234.56;7.8"));
}

TEST(Conversoes, IntDblTruncaSemPerderUnidade)
{
    // Products of decimals can fall just below the whole number they stand for: 8.2 * 100 is
    // slightly under 820 in binary, and plain truncation would give 819. Values that close are
    // taken as whole, while 1234.57 still becomes 1234. Infinity gives 0, and 1e16 + 2 must come
    // through unchanged although doubles are two units apart there.
    const struct
    {
        const char* nome;
        double v;
        double esperado;
    } casos[] = {
        {"decimais", 1234.56, 1234},
        {"negativo trunca para zero", -7.9, -7},
        {"meio", 0.5, 0},
        {"8,2 vezes cem", 8.2 * 100, 820},
        {"centavos de 1.234,57 x 1 %", 1234.57 * 1 / 100 * 100, 1234},
        {"quase um na decima setima casa", 0.99999999999999989, 1},
        {"minusculo", 1e-7, 0},
        {"grande", 1e16 + 2, 1e16 + 2},
        {"nao finito", std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(IntDbl(c.v), c.esperado);
    }
    // Truncating -0.5 could give negative zero, which compares equal to 0, so the sign bit has to
    // be checked separately.
    EXPECT_FALSE(std::signbit(IntDbl(-0.5)));
}

TEST(Conversoes, StrZeroEExtrairNumeros)
{
    // The width is a minimum and does not count the sign: 1234 stays whole at width 3, and -7
    // becomes "-007".
    EXPECT_EQ(StrZero(5, 3), QStringLiteral("005"));
    EXPECT_EQ(StrZero(1234, 3), QStringLiteral("1234"));
    EXPECT_EQ(StrZero(-7, 3), QStringLiteral("-007"));
    EXPECT_EQ(StrZero(0, 0), QStringLiteral("0"));

    EXPECT_EQ(ExtrairNumeros(u"123.456.789-09"), QStringLiteral("12345678909"));
    EXPECT_EQ(ExtrairNumeros(u"sem digitos"), QString());
    EXPECT_EQ(ExtrairNumeros(u""), QString());
    // Digits of other scripts are not decimal digits 0 to 9 here.
    EXPECT_EQ(ExtrairNumeros(u"1\u0663 2\uFF13"), QStringLiteral("12"));
}

// The pieces are cut by position, not by looking for the slashes. "5/10/2024" is one character
// short, so the year is cut as "024", the month as "0/" and the day as "5/".
TEST(Conversoes, ReordenacaoDeDatasPorPosicoesFixas)
{
    // The empty and zero-date cases differ between the routines. AMD_DMA turns an empty text into
    // "// " and a zero date into nothing, time included; AMDH_DMAH leaves an empty text empty and
    // keeps the time of a zero date after a blank.
    const struct
    {
        const char* nome;
        // Computed while the table is being built, so all conversions have run before the loop
        // starts and the trace names only the comparison.
        QString obtido;
        const char16_t* esperado;
    } casos[] = {
        {"DMA_AMD vazio com traco", DMA_AMD(QString(), T(u"-")), u""},
        {"DMA_AMD vazio com barra", DMA_AMD(QString(), T(u"/")), u""},
        {"DMA_AMD mascara vazia", DMA_AMD(T(u"  /  /    "), T(u"-")), u""},
        {"DMA_AMD data", DMA_AMD(T(u"05/10/2024"), T(u"-")), u"2024-10-05"},
        {"DMA_AMD dia de um digito", DMA_AMD(T(u"5/10/2024"), T(u"-")), u"024-0/-5/"},
        {"AMD_DMA vazio", AMD_DMA(QString()), u"// "},
        {"AMD_DMA so data", AMD_DMA(T(u"2024/05/10")), u"10/05/2024 "},
        {"AMD_DMA data e hora", AMD_DMA(T(u"2024/05/10 14:30:00")), u"10/05/2024 14:30:00"},
        {"AMD_DMA data zero", AMD_DMA(T(u"1899/12/30 10:00:00")), u""},
        {"AMDH_DMAH vazio", AMDH_DMAH(QString()), u""},
        {"AMDH_DMAH data e hora", AMDH_DMAH(T(u"2024/05/10 14:30:00")), u"10/05/2024 14:30:00"},
        {"AMDH_DMAH data zero", AMDH_DMAH(T(u"1899/12/30 14:30:00")), u" 14:30:00"},
        {"FormataDataAMD", FormataDataAMD(T(u"20240510")), u"2024-05-10"},
        {"FormataHora", FormataHora(T(u"143000")), u"14:30:00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.obtido, T(c.esperado));
    }
}

TEST(Conversoes, DataValidaComoDiaMesAno)
{
    // Day and month may have one digit, but the year needs four, the separator must be a slash and
    // the digits must be 0 to 9. 30/12/1899 is a valid date here, although the reordering routines
    // treat it as no date.
    const struct
    {
        const char* nome;
        const char16_t* texto;
        QDate esperada;   // invalid: refused
    } casos[] = {
        {"data completa", u"05/10/2024", QDate(2024, 10, 5)},
        {"dia e mes de um digito", u"5/1/2024", QDate(2024, 1, 5)},
        {"brancos em volta", u" 29/02/2024 ", QDate(2024, 2, 29)},
        {"data zero", u"30/12/1899", QDate(1899, 12, 30)},
        {"31 de fevereiro", u"31/02/2024", QDate()},
        {"29 de fevereiro fora do bissexto", u"29/02/2023", QDate()},
        {"mes 13", u"01/13/2024", QDate()},
        {"barras e branco", u"// ", QDate()},
        {"vazio", u"", QDate()},
        {"mascara vazia", u"  /  /    ", QDate()},
        {"ordem do banco", u"2024/05/10", QDate()},
        {"ano de dois digitos", u"05/10/24", QDate()},
        {"tracos", u"05-10-2024", QDate()},
        {"letras", u"ab/cd/efgh", QDate()},
        {"digitos de outra escrita", u"\u0660\u0665/10/2024", QDate()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Two invalid QDate values compare equal, so a refused text matches the QDate() in the
        // table.
        EXPECT_EQ(TextoParaData(T(c.texto)), c.esperada);
        EXPECT_EQ(DataValida(T(c.texto)), c.esperada.isValid());
    }
}

// Counts calendar months with both ends included and ignores the days: 12 x years + months of
// difference + 1. November 30 to December 1 gives 2, the month before gives 0, and the same month
// a year earlier gives -12 + 1 = -11.
TEST(Conversoes, MonthBetweenContaOsDoisMeses)
{
    const struct
    {
        const char* nome;
        QDate primeira;
        QDate segunda;
        int esperado;
    } casos[] = {
        {"virada de ano", QDate(2018, 11, 30), QDate(2018, 12, 1), 2},
        {"mesmo mes", QDate(2024, 5, 1), QDate(2024, 5, 31), 1},
        {"tres meses", QDate(2024, 1, 31), QDate(2024, 3, 1), 3},
        {"mes anterior", QDate(2024, 3, 1), QDate(2024, 2, 1), 0},
        {"anos antes", QDate(2024, 3, 1), QDate(2023, 3, 1), -11},
        {"entre anos", QDate(2023, 12, 31), QDate(2024, 1, 1), 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(MonthBetween(c.primeira, c.segunda), c.esperado);
    }
}

}   // namespace
