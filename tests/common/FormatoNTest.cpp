// The Brazilian "n" format: widths, thousands points, decimals, rounding as named, negatives.

#include "ImpressaoQt.h"

#include <common/FormatoN.h>
#include <common/Valor.h>

#include <gtest/gtest.h>

namespace {

// Each row of the table is parsed from point-decimal text into a Valor, formatted by FormatoN with
// the row's width, decimals and rounding mode, and compared with the exact text, leading spaces
// included.
struct TCaso
{
    const char* nome;
    const char* valor;   // point decimal
    // A minimum, counted in characters with points, comma and sign: "5,00" gets four spaces to
    // reach 8, while "1.234.567,89" keeps its 12 characters uncut. Zero means no padding.
    int largura;
    int casas;
    Arredonda modo;
    const char* esperado;
};

// A tie rounds up, 12.345 to 12,35, while truncation turns 12.349 into 12,34. A negative value
// that rounds to zero loses its sign.
const TCaso CASOS[] = {
    {"mil com oito", "1000", 8, 2, Arredonda::MeioParaCima, "1.000,00"},
    {"cinco com oito", "5", 8, 2, Arredonda::MeioParaCima, "    5,00"},
    {"zero", "0", 8, 2, Arredonda::MeioParaCima, "    0,00"},
    {"maior que a largura", "1234567.89", 8, 2, Arredonda::MeioParaCima, "1.234.567,89"},
    {"largura 16", "1010", 16, 2, Arredonda::MeioParaCima, "        1.010,00"},
    {"largura 21", "1000", 21, 2, Arredonda::MeioParaCima, "             1.000,00"},
    {"meio para cima", "12.345", 0, 2, Arredonda::MeioParaCima, "12,35"},
    {"truncado", "12.349", 0, 2, Arredonda::Truncar, "12,34"},
    {"negativo", "-1234.5", 10, 2, Arredonda::MeioParaCima, " -1.234,50"},
    {"negativo que vira zero", "-0.001", 0, 2, Arredonda::MeioParaCima, "0,00"},
    {"sem casas", "1234567", 0, 0, Arredonda::MeioParaCima, "1.234.567"},
    {"seis casas", "0.000001", 0, 6, Arredonda::MeioParaCima, "0,000001"},
    {"centena sem ponto", "999.99", 0, 2, Arredonda::MeioParaCima, "999,99"},
};

TEST(FormatoNTest, Casos)
{
    for (const TCaso& c : CASOS) {
        SCOPED_TRACE(c.nome);
        const auto v = Valor::DeTextoPonto(QString::fromLatin1(c.valor));
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(FormatoN(*v, c.largura, c.casas, c.modo), QString::fromUtf8(c.esperado));
    }
}

}   // namespace
