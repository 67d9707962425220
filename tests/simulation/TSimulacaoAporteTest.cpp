// Private-pension contribution in three columns.
#include <simulation/aporte/TSimulacaoAporte.h>

#include <common/TTabelaIrpf.h>

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace simulacao;

namespace {

// The table of base years 2016 to 2022.
TRegrasIrpf Regras2019()
{
    // The expected figures below rest on this year's table: 27,5 % of 75.000,00 is 20.625,00, and
    // less 10.432,32 that gives 10.192,68.
    return TTabelaIrpf::Carregar(QString()).Valor().DoAnoBase(2019).Valor();
}

// Only the contribution varies between calls. The other inputs are fixed, so the taxable base
// before it is 100.000 - 20.000 - 5.000 = 75.000. CalcularGeral comes last because it works on the
// fields set above it.
TSimulacaoAporte Base(const char* aporte)
{
    TSimulacaoAporte a;
    a.TotalRendimento = Valor::Fixo("100000");
    a.TotalDeducao = Valor::Fixo("20000");
    a.PrevidenciaComplementar = Valor::Fixo("5000");
    a.ImpostoPago = Valor::Fixo("10000");
    a.SaldoCaixaA = Valor::Fixo("30000");
    a.ValorAporte = Valor::DeTextoPonto(QString::fromLatin1(aporte)).value();
    a.CalcularGeral(Regras2019());
    return a;
}

}   // namespace

// Column A leaves the contribution out, B uses the typed 3.000 and C the highest deductible one:
// 12 % of 100.000 less the 5.000 already paid, so 7.000. The saving is the drop in tax: 7.000 x
// 27,5 % = 1.925 for C and 825 for B.
TEST(TSimulacaoAporte, TresColunas)
{
    TSimulacaoAporte a = Base("3000");
    EXPECT_EQ(a.BaseCalculoA, Valor::Fixo("75000"));
    EXPECT_EQ(a.ImpostoDevidoA, Valor::Fixo("10192.68"));
    EXPECT_EQ(a.ResultadoImpostoA, Valor::Fixo("192.68"));
    EXPECT_EQ(a.AporteMaximo, Valor::Fixo("7000"));
    EXPECT_EQ(a.BaseCalculoC, Valor::Fixo("68000"));
    EXPECT_EQ(a.ImpostoDevidoC, Valor::Fixo("8267.68"));
    EXPECT_EQ(a.ResultadoImpostoC, Valor::Fixo("-1732.32"));
    EXPECT_EQ(a.EconomiaFiscalC, Valor::Fixo("1925"));
    EXPECT_EQ(a.SaldoCaixaC, Valor::Fixo("23000"));
    EXPECT_EQ(a.ImpostoDevidoB, Valor::Fixo("9367.68"));
    EXPECT_EQ(a.EconomiaFiscalB, Valor::Fixo("825"));
    EXPECT_EQ(a.SaldoCaixaB, Valor::Fixo("27000"));
    // Computing column B again must not take the 3.000 off the cash twice. The monthly mean is
    // 27.000 / 12.
    a.CalcularOpcaoB(Regras2019());
    EXPECT_EQ(a.SaldoCaixaB, Valor::Fixo("27000"));
    EXPECT_EQ(a.MediaSaldoB, Valor::Fixo("2250"));

    // Above the 7.000 ceiling the tax figures of B stop at those of C, yet the cash still falls by
    // the full 10.000.
    TSimulacaoAporte acima = Base("10000");
    EXPECT_EQ(acima.BaseCalculoB, acima.BaseCalculoC);
    EXPECT_EQ(acima.ResultadoImpostoB, acima.ResultadoImpostoC);
    EXPECT_EQ(acima.EconomiaFiscalB, acima.EconomiaFiscalC);
    EXPECT_EQ(acima.SaldoCaixaB, Valor::Fixo("20000"));
}

// The table's tax as the tax program computes it: the product truncated to the cent (1.713,58275,
// 2.543,985, 2.543,98575 and 12.594,636 lose their fractions of a cent).
TEST(TSimulacaoAporte, TabelaTruncadaAoCentavo)
{
    struct Caso
    {
        Valor base, imposto;
    };
    // The last case tells truncation from rounding: 12.594,63 - 7.633,51 = 4.961,12, where a
    // rounded product would give 4.961,13.
    const Caso casos[] = {{Valor::Fixo("22847.76"), Valor()},
                          {Valor::Fixo("22847.77"), Valor()},
                          {Valor::Fixo("33919.80"), Valor::Fixo("830.40")},
                          {Valor::Fixo("33919.805"), Valor::Fixo("830.40")},
                          {Valor::Fixo("55976.16"), Valor::Fixo("4961.12")}};
    for (const Caso& c : casos)
        EXPECT_EQ(TSimulacaoAporte::CalcularImposto(c.base, Regras2019()), c.imposto);
    // Column A of 2024: 75.000,00 x 27,5 % - 10.740,98 = 9.884,02.
    TSimulacaoAporte a = Base("3000");
    a.CalcularGeral(TTabelaIrpf::Carregar(QString()).Valor().DoAnoBase(2024).Valor());
    EXPECT_EQ(a.ImpostoDevidoA, Valor::Fixo("9884.02"));
}

TEST(TSimulacaoAporte, NovoEElementoIdaEVolta)
{
    TSimulacaoAporte novo;
    EXPECT_TRUE(novo.AporteMaximo.EhZero());
    EXPECT_EQ(novo.Opcao, QStringLiteral("A"));
    TSimulacaoAporte a = Base("3000");
    a.CalcularOpcaoB(Regras2019());
    a.Opcao = QStringLiteral("B");
    const QString xml = a.RetornarXML();
    EXPECT_TRUE(a.Salvar);
    // Column C's remaining cash, 23.000 / 12, written with a decimal comma and six places.
    EXPECT_NE(xml.indexOf(QStringLiteral("mediaMensalC=\"1916,666667\"")), -1)
        << xml.toStdString();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.toUtf8().constData()));
    TSimulacaoAporte lido;
    lido.CarregarDados(doc.first_child());
    // Comparing the whole text covers every attribute written, so a value that is saved but not
    // read back shows up here.
    EXPECT_EQ(lido.RetornarXML(), xml);
    EXPECT_EQ(lido.Opcao, QStringLiteral("B"));
}
