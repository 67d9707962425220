// Tests of the exact money type: reading, arithmetic, rounding modes and formatting.

#include <common/Constantes.h>
#include <common/Valor.h>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

struct CasoLeitura
{
    const char* nome;
    const char16_t* texto;
    std::optional<std::int64_t> unidades;   // empty: refused
};

TEST(Valor, DeTextoBRAceitaSoANotacaoBrasileira)
{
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
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto v = Valor::DeTextoBR(QStringView(c.texto));
        ASSERT_EQ(v.has_value(), c.unidades.has_value());
        if (v) {
            EXPECT_EQ(v->Unidades(), *c.unidades);
        }
    }
}

TEST(Valor, DeTextoPontoLeONumeroDoBanco)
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

TEST(Valor, DeDoublePassaPelaFormaDecimalCurta)
{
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

TEST(Valor, AliquotaSobreCentavosFicaExata)
{
    // The first taxed bracket on its own lower bound: 22.847,77 x 7,5 % - 1.713,58 = 0,00275.
    const Valor devido = IRPF_FAIXA1_DE * IRPF_FAIXA1_PERC / 100 - IRPF_FAIXA1_DEDUCAO;
    EXPECT_EQ(devido, Valor::DeUnidades(2'750));
    EXPECT_EQ(devido.EmTextoBR(5), QStringLiteral("0,00275"));
    EXPECT_EQ(devido.EmTextoBR(2), QStringLiteral("0,00"));

    // 1.234,57 x 1 % = 12,3457, truncated to cents.
    const Valor umPorCento = *Valor::DeTextoBR(u"1.234,57") * Valor::DeInteiro(1) / 100;
    EXPECT_EQ(umPorCento, Valor::DeUnidades(12'345'700));
    EXPECT_EQ(umPorCento.Truncado(2), Valor::DeCentavos(1234));

    // 8,20 truncated to cents stays 8,20, also when it came from a double.
    EXPECT_EQ(Valor::DeDouble(8.2).Truncado(2), Valor::DeCentavos(820));
    EXPECT_EQ(Valor::DeTextoBR(u"8,20")->Truncado(2), Valor::DeCentavos(820));

    EXPECT_EQ(Valor::DeInteiro(IRPF_FAIXA2_PERC), Valor::Fixo("15"));
}

TEST(Valor, ProdutoEQuocienteArredondamMeioParaLongeDoZero)
{
    const Valor um = Valor::DeUnidades(1);
    const Valor meio = Valor::Fixo("0.5");
    const Valor tres = Valor::DeInteiro(3);
    const struct
    {
        const char* nome;
        Valor obtido;
        Valor esperado;
    } casos[] = {
        {"meio milionesimo sobe", um * meio, Valor::DeUnidades(1)},
        {"meio milionesimo negativo desce", -um * meio, Valor::DeUnidades(-1)},
        {"dez terços", Valor::DeInteiro(10) / tres, Valor::Fixo("3.333333")},
        {"vinte terços", Valor::DeInteiro(20) / tres, Valor::Fixo("6.666667")},
        {"vinte terços negativo", Valor::DeInteiro(-20) / tres, Valor::Fixo("-6.666667")},
        {"divisor negativo", Valor::DeInteiro(20) / -tres, Valor::Fixo("-6.666667")},
        {"divisao por zero", Valor::DeInteiro(7) / Valor(), Valor()},
        {"divisao inteira por zero", Valor::DeInteiro(7) / std::int64_t{0}, Valor()},
        {"produto de grandes", Valor::DeInteiro(1'000'000) * Valor::DeInteiro(1'000),
         Valor::DeInteiro(1'000'000'000)},
        {"produto saturado", Valor::DeInteiro(1'000'000'000) * Valor::DeInteiro(1'000'000'000),
         Valor::DeUnidades(std::numeric_limits<std::int64_t>::max())},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.obtido, c.esperado);
    }
}

TEST(Valor, ModosDeArredondamento)
{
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
        const Valor v = *Valor::DeTextoPonto(QString::fromLatin1(c.valor));
        EXPECT_EQ(v.Arredondado(c.casas, c.modo),
                  *Valor::DeTextoPonto(QString::fromLatin1(c.esperado)));
    }
}

TEST(Valor, FormatacaoBrasileiraEDoBanco)
{
    const struct
    {
        const char* nome;
        Valor v;
        int casas;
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
        {"menor valor", Valor::DeUnidades(std::numeric_limits<std::int64_t>::min()), 6, false,
         u"-9223372036854,775808", u"-9223372036854.775808"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.v.EmTextoBR(c.casas, c.milhares), QString::fromUtf16(c.br));
        EXPECT_EQ(c.v.EmTextoPonto(c.casas), QString::fromUtf16(c.ponto));
    }
}

TEST(Valor, CentavosEDouble)
{
    EXPECT_EQ(Valor::Fixo("0.005").EmCentavos(), 1);
    EXPECT_EQ(Valor::Fixo("-1234.565").EmCentavos(), -123457);
    EXPECT_EQ(Valor::Fixo("1234.56").EmDouble(), 1234.56);
    EXPECT_EQ(Valor::Fixo("-0.5").EmDouble(), -0.5);
}

} // namespace
