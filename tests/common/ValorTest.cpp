// Tests of the exact money type: reading, arithmetic, rounding modes and formatting.

#include <common/Valor.h>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

// The portable build of these tests gets a suite name of its own.
#ifdef FISCOR_VALOR_PORTATIL
#define SUITE_VALOR ValorPortatil
#else
// The macro is expanded before gtest builds the test names, so the same bodies register under
// Valor here and under ValorPortatil in the other branch. A filter for one suite has to be
// repeated for the other.
#define SUITE_VALOR Valor
#endif

namespace {

// Row shared by the tests of the two text readers, DeTextoBR and DeTextoPonto.
struct CasoLeitura
{
    const char* nome;
    const char16_t* texto;
    // Counted in millionths: 1.234,56 is 1'234'560'000. The optional keeps a refused text apart
    // from a text that reads as zero, such as "0,00".
    std::optional<std::int64_t> unidades;   // empty: refused
};

// Thousands dots may be left out, but where they appear the groups must be complete: "1.234,56"
// and "1234,56" read the same, while "12.34", "1.2345" and "1234.567" are refused. This keeps a
// text with a decimal dot such as "1234.56" from being read as a far larger amount.
TEST(SUITE_VALOR, DeTextoBRAceitaSoANotacaoBrasileira)
{
    // A seventh decimal is rounded, not refused: 0,0000005 is half a unit and becomes 1, its
    // negative becomes -1, and 0,0000004 becomes 0. The range is symmetric, so
    // -9.223.372.036.854,775808 is refused although its units would fit in an int64.
    const CasoLeitura casos[] = {
        {"milhar e centavos", u"1.234,56", 1'234'560'000},
        {"negativo menor que um", u"-0,50", -500'000},
        {"zero", u"0,00", 0},
        {"inteiro", u"12", 12'000'000},
        {"milhoes", u"1.234.567,89", 1'234'567'890'000},
        {"sem separador de milhar", u"1234,56", 1'234'560'000},
        {"brancos em volta", u"  5,5\t", 5'500'000},
        {"sinal de mais", u"+3,10", 3'100'000},
        {"so decimais", u",5", 500'000},
        {"seis casas", u"0,000001", 1},
        {"setima casa arredonda para cima", u"0,0000005", 1},
        {"setima casa negativa", u"-0,0000005", -1},
        {"setima casa abaixo da metade", u"0,0000004", 0},
        {"vazio", u"", std::nullopt},
        {"so brancos", u"   ", std::nullopt},
        {"letras", u"abc", std::nullopt},
        {"duas virgulas", u"1,2,3", std::nullopt},
        {"moeda", u"R$ 1,00", std::nullopt},
        {"grupo curto", u"12.34", std::nullopt},
        {"grupo longo", u"1.2345", std::nullopt},
        {"quatro digitos antes do ponto", u"1234.567", std::nullopt},
        {"ponto no fim", u"1.", std::nullopt},
        {"ponto como decimal", u"1234.56", std::nullopt},
        {"sinal sozinho", u"-", std::nullopt},
        {"branco depois do sinal", u"- 5", std::nullopt},
        {"expoente", u"1e3", std::nullopt},
        {"alem do limite", u"99999999999999,00", std::nullopt},
        {"maior valor", u"9.223.372.036.854,775807", std::numeric_limits<std::int64_t>::max()},
        {"menor valor", u"-9.223.372.036.854,775807", -std::numeric_limits<std::int64_t>::max()},
        {"menor inteiro de 64 bits", u"-9.223.372.036.854,775808", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto v = Valor::DeTextoBR(QStringView(c.texto));
        // ASSERT leaves the test on a mismatch, so past this line both optionals are filled or
        // both are empty, and testing v is enough before reading c.unidades.
        ASSERT_EQ(v.has_value(), c.unidades.has_value());
        if (v) {
            EXPECT_EQ(v->Unidades(), *c.unidades);
        }
    }
}

// Here the dot is the decimal mark and no grouping is accepted. "1234.56" reads as an amount here
// and is refused by DeTextoBR, so the two readers cannot stand in for each other.
TEST(SUITE_VALOR, DeTextoPontoLeONumeroDoBanco)
{
    const CasoLeitura casos[] = {
        {"decimal", u"1234.56", 1'234'560'000},
        {"negativo", u"-0.5", -500'000},
        {"inteiro", u"42", 42'000'000},
        {"expoente recusado", u"1e3", std::nullopt},
        {"virgula recusada", u"1,5", std::nullopt},
        {"milhar recusado", u"1.234.56", std::nullopt},
        {"vazio", u"", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto v = Valor::DeTextoPonto(QStringView(c.texto));
        ASSERT_EQ(v.has_value(), c.unidades.has_value());
        if (v) {
            EXPECT_EQ(v->Unidades(), *c.unidades);
        }
    }
}

TEST(SUITE_VALOR, DeDoublePassaPelaFormaDecimalCurta)
{
    // NaN, infinity and a double beyond the range become zero instead of saturating as DeInteiro
    // does. A zero result therefore does not prove that the double was zero.
    const struct
    {
        const char* nome;
        double v;
        std::int64_t unidades;
    } casos[] = {
        {"8.2 e exato", 8.2, 8'200'000},
        {"0.1 + 0.2", 0.1 + 0.2, 300'000},
        {"1.005 nao vira 1.00499", 1.005, 1'005'000},
        {"8.2 * 100", 8.2 * 100, 820'000'000},
        {"negativo", -1234.56, -1'234'560'000},
        {"meio milionesimo", 5e-7, 1},
        {"abaixo de meio milionesimo", 4e-7, 0},
        {"grande", 1234567890.12, 1'234'567'890'120'000},
        {"nao finito", std::numeric_limits<double>::quiet_NaN(), 0},
        {"infinito", std::numeric_limits<double>::infinity(), 0},
        {"grande demais", 1e20, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Valor::DeDouble(c.v).Unidades(), c.unidades);
    }
}

TEST(SUITE_VALOR, AliquotaSobreCentavosFicaExata)
{
    // The first taxed bracket on its own lower bound: 22.847,77 x 7,5 % - 1.713,58 = 0,00275.
    const Valor devido =
        Valor::Fixo("22847.77").PorCento(Valor::Fixo("7.5"), Arredonda::MeioParaCima)
        - Valor::Fixo("1713.58");
    // The product is 1.713,58275, which fits in six decimals, so its rounding mode plays no part
    // and the difference is exactly 2'750 units.
    EXPECT_EQ(devido, Valor::DeUnidades(2'750));
    EXPECT_EQ(devido.EmTextoBR(5, Arredonda::Truncar), QStringLiteral("0,00275"));
    // The same amount shows as zero in cents: 0,00275 is below half a cent. Formatting does not
    // change the stored value.
    EXPECT_EQ(devido.EmTextoBR(2, Arredonda::MeioParaCima), QStringLiteral("0,00"));

    // 1.234,57 x 1 % = 12,3457, truncated to cents.
    const Valor umPorCento =
        Valor::DeTextoBR(u"1.234,57")->PorCento(Valor::DeInteiro(1), Arredonda::MeioParaCima);
    // 12,3457 is 12'345'700 units. Truncating gives 12,34, where rounding half up would give
    // 12,35.
    EXPECT_EQ(umPorCento, Valor::DeUnidades(12'345'700));
    EXPECT_EQ(umPorCento.Truncado(2), Valor::DeCentavos(1234));

    // 8,20 truncated to cents stays 8,20, also when it came from a double.
    EXPECT_EQ(Valor::DeDouble(8.2).Truncado(2), Valor::DeCentavos(820));
    EXPECT_EQ(Valor::DeTextoBR(u"8,20")->Truncado(2), Valor::DeCentavos(820));

    // DeInteiro takes whole amounts, unlike DeUnidades: the same 15 passed there would mean
    // 0,000015.
    EXPECT_EQ(Valor::DeInteiro(15), Valor::Fixo("15"));
}

TEST(SUITE_VALOR, ProdutoEQuocienteArredondamComoPedido)
{
    constexpr auto cima = Arredonda::MeioParaCima;
    // This is one unit, a millionth, not the amount 1. Multiplied by 0,5 it leaves exactly half a
    // unit, the tie on which the rounding modes differ.
    const Valor um = Valor::DeUnidades(1);
    const Valor meio = Valor::Fixo("0.5");
    const Valor tres = Valor::DeInteiro(3);
    // Reads the optional without a check, so the rows that use it must have a nonzero divisor.
    const auto dividido = [](Valor a, Valor b, Arredonda m) { return *a.Dividido(b, m); };
    // Ties to even take 0,5 unit to 0 and 1,5 units to 2. ParaBaixo goes toward minus infinity, so
    // -0,5 becomes -1 and 0,5 becomes 0. An int64 divisor is a plain number: -7 units over 2 is
    // -3,5 and rounds to -4. In "maximo vezes um" the product of the units passes 64 bits before
    // it is scaled back, and the result must still be exact.
    const struct
    {
        const char* nome;
        Valor obtido;
        Valor esperado;
    } casos[] = {
        {"meio milionesimo sobe", um.Vezes(meio, cima), Valor::DeUnidades(1)},
        {"meio milionesimo negativo desce", (-um).Vezes(meio, cima), Valor::DeUnidades(-1)},
        {"meio milionesimo truncado", um.Vezes(meio, Arredonda::Truncar), Valor()},
        {"meio milionesimo para par", um.Vezes(meio, Arredonda::MeioParaPar), Valor()},
        {"tres meios para par", Valor::DeUnidades(3).Vezes(meio, Arredonda::MeioParaPar),
         Valor::DeUnidades(2)},
        {"negativo para baixo", (-um).Vezes(meio, Arredonda::ParaBaixo), Valor::DeUnidades(-1)},
        {"positivo para baixo", um.Vezes(meio, Arredonda::ParaBaixo), Valor()},
        {"dez terços", dividido(Valor::DeInteiro(10), tres, cima), Valor::Fixo("3.333333")},
        {"vinte terços", dividido(Valor::DeInteiro(20), tres, cima), Valor::Fixo("6.666667")},
        {"vinte terços truncado", dividido(Valor::DeInteiro(20), tres, Arredonda::Truncar),
         Valor::Fixo("6.666666")},
        {"vinte terços negativo", dividido(Valor::DeInteiro(-20), tres, cima),
         Valor::Fixo("-6.666667")},
        {"divisor negativo", dividido(Valor::DeInteiro(20), -tres, cima),
         Valor::Fixo("-6.666667")},
        {"menos vinte terços para baixo",
         dividido(Valor::DeInteiro(-20), tres, Arredonda::ParaBaixo), Valor::Fixo("-6.666667")},
        {"divisao inteira", *Valor::DeInteiro(7).Dividido(std::int64_t{2}, cima),
         Valor::Fixo("3.5")},
        {"divisao inteira do menor", *Valor::DeUnidades(-7).Dividido(std::int64_t{2}, cima),
         Valor::DeUnidades(-4)},
        {"produto de grandes", Valor::DeInteiro(1'000'000).Vezes(Valor::DeInteiro(1'000), cima),
         Valor::DeInteiro(1'000'000'000)},
        {"produto saturado",
         Valor::DeInteiro(1'000'000'000).Vezes(Valor::DeInteiro(1'000'000'000), cima),
         Valor::Maximo()},
        {"produto saturado negativo",
         Valor::DeInteiro(-1'000'000'000).Vezes(Valor::DeInteiro(1'000'000'000), cima),
         Valor::Minimo()},
        {"quociente saturado", dividido(Valor::Maximo(), Valor::DeUnidades(1), cima),
         Valor::Maximo()},
        {"maximo vezes um", Valor::Maximo().Vezes(Valor::DeInteiro(1), cima), Valor::Maximo()},
        {"minimo vezes menos um", Valor::Minimo().Vezes(Valor::DeInteiro(-1), cima),
         Valor::Maximo()},
        {"maximo sobre ele mesmo", dividido(Valor::Maximo(), Valor::Maximo(), cima),
         Valor::DeInteiro(1)},
    };
    // The results were computed while the array was built, so a crash inside the arithmetic would
    // appear before any row name is set.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.obtido, c.esperado);
    }
}

TEST(SUITE_VALOR, DivisaoPorZeroNaoTemResultado)
{
    // Division by zero gives an empty optional, not a saturated value, and zero over zero does the
    // same. The int64_t{0} below selects the overload for plain integers, which follows the same
    // rule, so callers must test the result before reading it.
    EXPECT_FALSE(Valor::DeInteiro(7).Dividido(Valor(), Arredonda::MeioParaCima).has_value());
    EXPECT_FALSE(Valor::DeInteiro(7).Dividido(std::int64_t{0}, Arredonda::Truncar).has_value());
    EXPECT_FALSE(Valor().Dividido(Valor(), Arredonda::MeioParaCima).has_value());
}

// Beyond the range the arithmetic stops at the ends instead of wrapping around, and the int64
// minimum never appears, so every value can be negated.
TEST(SUITE_VALOR, SomasEProdutosSaturamNasPontas)
{
    const Valor max = Valor::Maximo();
    const Valor min = Valor::Minimo();
    const Valor um = Valor::DeInteiro(1);
    // Close to the top of the range, about 9,22 trillion: the value itself fits, but twice it does
    // not.
    const Valor grande = Valor::DeInteiro(9'000'000'000'000);   // nove trilhões
    // Rounding can also leave the range. The maximum, 9.223.372.036.854,775807, would round to
    // ...855 with no decimals, and the minimum would go down to ...,78 with two. Both stay at
    // their end, so a rounded value there may still carry decimals beyond the places asked for.
    const struct
    {
        const char* nome;
        Valor obtido;
        Valor esperado;
    } casos[] = {
        {"soma de dois grandes", grande + grande, max},
        {"soma de dois grandes negativos", -grande + -grande, min},
        {"diferenca que estoura", grande - -grande, max},
        {"diferenca negativa que estoura", -grande - grande, min},
        {"maximo mais um", max + um, max},
        {"minimo menos um", min - um, min},
        {"maximo menos um nao satura", max - um, Valor::DeUnidades(max.Unidades() - 1'000'000)},
        {"negacao do minimo", -min, max},
        {"modulo do minimo", min.Abs(), max},
        {"menor inteiro de 64 bits vira o minimo",
         Valor::DeUnidades(std::numeric_limits<std::int64_t>::min()), min},
        {"inteiro grande demais", Valor::DeInteiro(std::numeric_limits<std::int64_t>::max()), max},
        {"inteiro negativo grande demais",
         Valor::DeInteiro(std::numeric_limits<std::int64_t>::min()), min},
        {"centavos grandes demais", Valor::DeCentavos(std::numeric_limits<std::int64_t>::max()),
         max},
        {"vezes inteiro", grande * 2, max},
        {"vezes inteiro negativo", grande * -2, min},
        {"vezes menor inteiro", um * std::numeric_limits<std::int64_t>::min(), min},
        {"vezes inteiro exato", Valor::Fixo("1.25") * 4, Valor::DeInteiro(5)},
        {"arredondar perto do maximo", max.Arredondado(0, Arredonda::MeioParaCima), max},
        {"arredondar perto do minimo", min.Arredondado(2, Arredonda::ParaBaixo), min},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.obtido, c.esperado);
    }
    Valor acumulado = grande;
    acumulado += grande;
    // The exact sum would be 18 trillion, so the total now holds the maximum instead. EstaSaturado
    // is how a caller learns that a total is no longer exact.
    EXPECT_TRUE(acumulado.EstaSaturado());
    acumulado -= grande;
    EXPECT_FALSE((grande + um).EstaSaturado());
}

TEST(SUITE_VALOR, LimiteDaDeclaracao)
{
    // The limit is inclusive on both sides: one trillion passes and a single millionth more does
    // not. It is far below Maximo, so a value can be exact and still not fit the declaration.
    const Valor limite = Valor::LimiteDeclaracao();
    EXPECT_EQ(limite, Valor::DeInteiro(1'000'000'000'000));
    EXPECT_TRUE(limite.CabeNaDeclaracao());
    EXPECT_TRUE((-limite).CabeNaDeclaracao());
    EXPECT_FALSE((limite + Valor::DeUnidades(1)).CabeNaDeclaracao());
    EXPECT_FALSE((-limite - Valor::DeUnidades(1)).CabeNaDeclaracao());
    EXPECT_FALSE(Valor::Maximo().CabeNaDeclaracao());
    // Sums of several amounts at the limit still fit the range exactly.
    EXPECT_FALSE((limite * 9).EstaSaturado());
    // Nine times the limit is 9 trillion, still under the 9,22 trillion maximum; a tenth would
    // saturate. Since neither product is clamped, the opposite sums cancel to exactly zero.
    EXPECT_EQ((limite * 9 + limite * -9), Valor());
}

#ifdef __SIZEOF_INT128__
// Products and quotients checked against the compiler's 128-bit integer over many values,
// the ends of the range included; run both on the native path and on the portable one.
TEST(SUITE_VALOR, ProdutoEQuocienteConferemComAritmeticaDe128Bits)
{
    using i128 = __int128;
    // Computes n / d exactly and rounds from the quotient and remainder, without using Valor's own
    // arithmetic. The inputs stay below 2^126 in size, so nothing here overflows 128 bits.
    const auto referencia = [](i128 n, i128 d, Arredonda modo) -> std::int64_t {
        // Moves the sign to the numerator, so the comparisons of the remainder with d below work
        // on a positive divisor.
        if (d < 0) {
            n = -n;
            d = -d;
        }
        // Integer division cuts toward zero and the remainder takes the numerator's sign. Truncar
        // therefore needs no further step, and the other modes move q by at most one.
        i128 q = n / d;
        const i128 r = n % d;
        const i128 absR = r < 0 ? -r : r;
        // The sign comes from n because q may already be zero: -1 / 2 gives q = 0, yet half up
        // must still reach -1.
        const bool negativo = n < 0;
        switch (modo) {
        case Arredonda::MeioParaCima:
            if (2 * absR >= d && r != 0)
                q += negativo ? -1 : 1;
            break;
        case Arredonda::MeioParaPar:
            // Doubling the remainder finds the tie without fractions. For 5 / 2, q is 2 and 2 * 1
            // equals d, so the even 2 stays; for 7 / 2, q is 3 and moves to 4. Testing q % 2
            // against zero also works for a negative q, where it is -1.
            if (r != 0 && (2 * absR > d || (2 * absR == d && q % 2 != 0)))
                q += negativo ? -1 : 1;
            break;
        case Arredonda::Truncar: break;
        case Arredonda::ParaBaixo:
            // A negative remainder means that the exact result lies below the truncated q: -7 / 2
            // gives q = -3 and r = -1, so the floor is -4. An exact or positive result is already
            // the floor.
            if (r < 0)
                q -= 1;
            break;
        }
        // Clamping comes after rounding and is symmetric, as in Valor, so the cast at the end
        // always fits.
        const i128 max = Valor::UNIDADES_MAXIMAS;
        if (q > max)
            return Valor::UNIDADES_MAXIMAS;
        if (q < -max)
            return -Valor::UNIDADES_MAXIMAS;
        return static_cast<std::int64_t>(q);
    };
    // The fixed seed repeats the same values on each run, so a failing pair can be reproduced.
    std::mt19937_64 gerador(20260101);
    // Edges likely to break a product built from parts: the ends of the range, the neighbours of
    // the scale 1'000'000, and the 32-bit boundary. The int64 minimum must stay out: DeUnidades
    // would clamp it, while the reference would still compute with the raw number.
    const std::int64_t pontas[] = {0,
                                   1,
                                   -1,
                                   2,
                                   999'999,
                                   1'000'000,
                                   1'000'001,
                                   3'000'000,
                                   std::numeric_limits<std::int64_t>::max(),
                                   -std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::max() / 2,
                                   std::int64_t{1} << 32,
                                   (std::int64_t{1} << 32) - 1,
                                   -(std::int64_t{1} << 40)};
    std::vector<std::int64_t> valores(std::begin(pontas), std::end(pontas));
    for (int i = 0; i < 400; ++i) {
        // Choosing a bit length from 1 to 63 first mixes small and large values; raw 64-bit draws
        // would nearly all be huge. It also keeps the shift below between 1 and 63, since a shift
        // by 64 is undefined, and leaves the result under 2^63, so it can be negated.
        const int bits = static_cast<int>(gerador() % 63) + 1;
        auto v = static_cast<std::int64_t>(gerador() >> (64 - bits));
        valores.push_back(gerador() % 2 ? v : -v);
    }
    const Arredonda modos[] = {Arredonda::MeioParaCima, Arredonda::MeioParaPar, Arredonda::Truncar,
                               Arredonda::ParaBaixo};
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const std::int64_t a = valores[i];
        // Pairs each value with one partner instead of trying all combinations. There are 14 + 400
        // = 414 values and 7 shares no factor with 414, so each value serves as b exactly once. If
        // the count became a multiple of 7, some values would never be used as b.
        const std::int64_t b = valores[(i * 7 + 3) % valores.size()];
        const Valor va = Valor::DeUnidades(a);
        const Valor vb = Valor::DeUnidades(b);
        for (const Arredonda m : modos) {
            SCOPED_TRACE(testing::Message() << a << " e " << b << " modo " << static_cast<int>(m));
            // Two amounts in units multiply to a number scaled twice, so the reference divides by
            // ESCALA once.
            ASSERT_EQ(va.Vezes(vb, m).Unidades(),
                      referencia(static_cast<i128>(a) * b, Valor::ESCALA, m));
            // With a zero divisor the optional is empty and must not be read;
            // DivisaoPorZeroNaoTemResultado covers that case.
            if (b != 0) {
                // Dividing two amounts cancels the scale, so the numerator is multiplied by ESCALA
                // first to keep six decimals.
                ASSERT_EQ(va.Dividido(vb, m)->Unidades(),
                          referencia(static_cast<i128>(a) * Valor::ESCALA, b, m));
                // The same b is now a plain integer, not an amount in units, so a / b is already
                // in units and needs no scaling.
                ASSERT_EQ(va.Dividido(b, m)->Unidades(), referencia(a, b, m));
            }
        }
    }
}
#endif

TEST(SUITE_VALOR, ModosDeArredondamento)
{
    // MeioParaCima sends a tie away from zero, so -0.005 becomes -0.01. ParaBaixo moves a negative
    // value that has a remainder, -12.341 to -12.35, but leaves the exact -12.34 alone. The row
    // with 0.125001 shows that one unit above the tie is enough to leave the even neighbour 0.12.
    const struct
    {
        const char* nome;
        const char* valor;
        int casas;
        Arredonda modo;
        const char* esperado;
    } casos[] = {
        {"meio para cima 0,005", "0.005", 2, Arredonda::MeioParaCima, "0.01"},
        {"meio para cima -0,005", "-0.005", 2, Arredonda::MeioParaCima, "-0.01"},
        {"meio para cima abaixo da metade", "0.004999", 2, Arredonda::MeioParaCima, "0"},
        {"meio para cima 2,5", "2.5", 0, Arredonda::MeioParaCima, "3"},
        {"meio para par 2,5", "2.5", 0, Arredonda::MeioParaPar, "2"},
        {"meio para par 3,5", "3.5", 0, Arredonda::MeioParaPar, "4"},
        {"meio para par -2,5", "-2.5", 0, Arredonda::MeioParaPar, "-2"},
        {"meio para par -3,5", "-3.5", 0, Arredonda::MeioParaPar, "-4"},
        {"meio para par 0,125", "0.125", 2, Arredonda::MeioParaPar, "0.12"},
        {"meio para par acima da metade", "0.125001", 2, Arredonda::MeioParaPar, "0.13"},
        {"truncar 12,3457", "12.3457", 2, Arredonda::Truncar, "12.34"},
        {"truncar negativo", "-12.3457", 2, Arredonda::Truncar, "-12.34"},
        {"para baixo positivo", "12.349", 2, Arredonda::ParaBaixo, "12.34"},
        {"para baixo negativo", "-12.341", 2, Arredonda::ParaBaixo, "-12.35"},
        {"para baixo negativo exato", "-12.34", 2, Arredonda::ParaBaixo, "-12.34"},
        {"seis casas nao muda", "0.000001", 6, Arredonda::Truncar, "0.000001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The optional is read unchecked, so the texts in the table must use the dot notation that
        // DeTextoPonto accepts. Comparing amounts rather than texts lets "0" stand for 0.00.
        const Valor v = *Valor::DeTextoPonto(QString::fromLatin1(c.valor));
        EXPECT_EQ(v.Arredondado(c.casas, c.modo),
                  *Valor::DeTextoPonto(QString::fromLatin1(c.esperado)));
    }
}

TEST(SUITE_VALOR, FormatacaoBrasileiraEDoBanco)
{
    // The sign follows the rounded value: -0.004 shows as "0,00" without a minus, while -0.005
    // rounds to "-0,01". With no decimals the separator disappears too, so 1234.5 gives "1.235".
    const struct
    {
        const char* nome;
        Valor v;
        int casas;
        // Applies to the Brazilian text alone; EmTextoPonto takes no such option and its expected
        // texts carry no grouping.
        bool milhares;
        const char16_t* br;
        const char16_t* ponto;
    } casos[] = {
        {"milhar", Valor::Fixo("1234.56"), 2, true, u"1.234,56", u"1234.56"},
        {"negativo menor que um", Valor::Fixo("-0.5"), 2, true, u"-0,50", u"-0.50"},
        {"zero", Valor(), 2, true, u"0,00", u"0.00"},
        {"negativo que arredonda a zero", Valor::Fixo("-0.004"), 2, true, u"0,00", u"0.00"},
        {"meio centavo negativo", Valor::Fixo("-0.005"), 2, true, u"-0,01", u"-0.01"},
        {"milhoes", Valor::Fixo("1234567.891"), 2, true, u"1.234.567,89", u"1234567.89"},
        {"negativo com milhar", Valor::Fixo("-1234567.891"), 2, true, u"-1.234.567,89",
         u"-1234567.89"},
        {"cem", Valor::DeInteiro(100), 2, true, u"100,00", u"100.00"},
        {"mil", Valor::DeInteiro(1000), 2, true, u"1.000,00", u"1000.00"},
        {"sem milhar", Valor::Fixo("1234.56"), 2, false, u"1234,56", u"1234.56"},
        {"sem casas", Valor::Fixo("1234.5"), 0, true, u"1.235", u"1235"},
        {"seis casas", Valor::Fixo("-0.000001"), 6, true, u"-0,000001", u"-0.000001"},
        {"menor valor", Valor::Minimo(), 6, false, u"-9223372036854,775807",
         u"-9223372036854.775807"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.v.EmTextoBR(c.casas, Arredonda::MeioParaCima, c.milhares),
                  QString::fromUtf16(c.br));
        EXPECT_EQ(c.v.EmTextoPonto(c.casas, Arredonda::MeioParaCima), QString::fromUtf16(c.ponto));
    }
}

TEST(SUITE_VALOR, CentavosEDouble)
{
    EXPECT_EQ(Valor::Fixo("0.005").EmCentavos(Arredonda::MeioParaCima), 1);
    // -1234.565 is -123456.5 cents: the tie goes away from zero to -123457, while truncating stops
    // at -123456.
    EXPECT_EQ(Valor::Fixo("-1234.565").EmCentavos(Arredonda::MeioParaCima), -123457);
    EXPECT_EQ(Valor::Fixo("-1234.565").EmCentavos(Arredonda::Truncar), -123456);
    EXPECT_EQ(Valor::Fixo("0.019").EmCentavos(Arredonda::ParaBaixo), 1);
    // Compared with no tolerance, so EmDouble must return the very double that the literal
    // denotes.
    EXPECT_EQ(Valor::Fixo("1234.56").EmDouble(), 1234.56);
    EXPECT_EQ(Valor::Fixo("-0.5").EmDouble(), -0.5);
}

}   // namespace
