// Investment-fund statements of holder and dependants: reading, the net gain derived on load,
// totals and writing.

#include <declaration/fundos/TFundoInvestimento.h>
#include <declaration/fundos/TFundoInvestimentoDependente.h>

#include "CargaSecaoTeste.h"
#include "ImpressaoQt.h"

#include <gtest/gtest.h>

// The net gain of a load: January's result less its withholding, tax paid and earlier negative
// result, plus each later month's result less its tax paid; never below zero.
TEST(TFundoInvestimento, GanhoLiquidoNaCargaEDepoisDosTotais)
{
    // Each case gives two results for the same field, since a load and CalcularTotais derive the
    // net gain by different formulas.
    struct Caso
    {
        const char* nome;
        const char* xml;
        const char* naCarga;
        const char* depoisDosTotais;
    };
    // In "positivo" the load gives 3.000,00 - 10,00 - 590,00 - 100,00 = 2.300,00 for January and
    // -500,00 - 0,50 for February, so 1.799,50; February's 99,00 and 77,00 do not count.
    // CalcularTotais instead takes the total base less all tax paid and all withholding: 3.000,00
    // - 590,50 - 109,00 = 2.300,50. "meses negativos" sums to -860,00, floored to 0,00 on load,
    // but the totals give 0,00 - 50,00 - 10,00 = -60,00 with no floor.
    const Caso casos[] = {
        {"positivo",
         "<fundosInvestimentos><jan resultLiquidoMes=\"3.000,00\" impostoRetidoFonte=\"10,00\" "
         "impostoPago=\"590,00\" resultNegativoAnterior=\"100,00\" baseCalcImposto=\"3.000,00\"/>"
         "<fev resultLiquidoMes=\"-500,00\" impostoRetidoFonte=\"99,00\" "
         "resultNegativoAnterior=\"77,00\" impostoPago=\"0,50\"/></fundosInvestimentos>",
         "1.799,50", "2.300,50"},
        {"meses negativos",
         "<fundosInvestimentos><jan resultLiquidoMes=\"-1.000,00\" impostoPago=\"50,00\" "
         "impostoRetidoFonte=\"10,00\"/><dez resultLiquidoMes=\"200,00\"/>"
         "</fundosInvestimentos>",
         "0,00", "-60,00"},
        {"sem meses", "<fundosInvestimentos totalBaseCalcImposto=\"5,00\"/>", "0,00", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFundoInvestimento f;
        CarregarSecao(f, c.xml);
        EXPECT_EQ(f.GanhoLiqOpFndInvImob(), QString::fromUtf8(c.naCarga));
        // This call must follow the first check, as it overwrites the gain derived by the load. In
        // "sem meses" it also replaces the base of 5,00 read from the file with the months' sum,
        // zero, hence 0,00.
        f.CalcularTotais();
        EXPECT_EQ(f.GanhoLiqOpFndInvImob(), QString::fromUtf8(c.depoisDosTotais));
    }
}

TEST(TFundoInvestimento, TotaisSomamOsDozeMeses)
{
    TFundoInvestimento f;
    // Values sit in the first, a middle and the last month, so a loop that misses either end of
    // the year gives wrong sums. The file's total of 1,00 disagrees with the months on purpose.
    CarregarSecao(f, "<fundosInvestimentos totalImpostoPago=\"1,00\">"
                     "<jan impostoPago=\"0,10\" impostoRetidoFonte=\"1,00\" "
                     "impostoDevido=\"2,00\" baseCalcImposto=\"10,00\"/>"
                     "<jun impostoPago=\"0,20\" impostoDevido=\"1,005\"/>"
                     "<dez impostoPago=\"1.000,00\" baseCalcImposto=\"2.000,00\"/>"
                     "</fundosInvestimentos>");
    EXPECT_EQ(f.TotalImpostoPago(), QStringLiteral("1,00"));   // a load keeps the file's totals
    // The sums start from zero and not from the total that was read: 0,10 + 0,20 + 1.000,00 =
    // 1.000,30, with the file's 1,00 left out.
    f.CalcularTotais();
    EXPECT_EQ(f.TotalImpostoPago(), QStringLiteral("1.000,30"));
    EXPECT_EQ(f.TotalImpostoRetidoFonteLei11033(), QStringLiteral("1,00"));
    // 2,00 + 1,005 = 3,005, truncated to the cent as the tax program does.
    EXPECT_EQ(f.TotalImpostoDevido(), QStringLiteral("3,00"));
    EXPECT_EQ(f.TotalBaseCalcImposto(), QStringLiteral("2.010,00"));
    // Base less tax paid less withholding: 2.010,00 - 1.000,30 - 1,00 = 1.008,70. The tax due does
    // not enter.
    EXPECT_EQ(f.GanhoLiqOpFndInvImob(), QStringLiteral("1.008,70"));
}

TEST(TFundoInvestimento, GravacaoNaOrdemDoProgramaEMesLidoDuasVezes)
{
    TFundoInvestimento f;
    // The gain of 999,00 in the file is ignored, as the load derives its own, while
    // totalImpostoDevido is kept as read. March comes twice to show which reading wins.
    CarregarSecao(f, "<fundosInvestimentos ganhoLiqOpFndInvImob=\"999,00\" "
                     "totalImpostoDevido=\"2,00\"><mar impostoPago=\"1,00\"/>"
                     "<mar resultNegativoAnterior=\"3,00\" aliquotaImposto=\"20,00\"/>"
                     "</fundosInvestimentos>");
    // The second March replaces the first whole instead of merging with it: the 1,00 of tax paid
    // goes back to "0,00" because the second element does not carry it.
    EXPECT_EQ(f.Mes(3).ImpostoPago(), QStringLiteral("0,00"));
    EXPECT_EQ(f.Mes(3).ResultNegativoAnterior(), QStringLiteral("3,00"));
    const QString texto = f.RetornarXml();
    // Here ganhoLiqOpFndInvImob comes after the totals, so the order is not alphabetical at this
    // level, while the attributes of a month are.
    EXPECT_TRUE(texto.startsWith(QStringLiteral(
        "<fundosInvestimentos totalBaseCalcImposto=\"0,00\" totalImpostoDevido=\"2,00\" "
        "totalImpostoPago=\"0,00\" totalImpostoRetidoFonteLei11033=\"0,00\" "
        "ganhoLiqOpFndInvImob=\"0,00\"><jan aliquotaImposto=\"0,00\" ")));
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "<mar aliquotaImposto=\"20,00\" baseCalcImposto=\"0,00\" impostoAPagar=\"0,00\" "
        "impostoDevido=\"0,00\" impostoPago=\"0,00\" impostoRetidoCompensar=\"0,00\" "
        "impostoRetidoFonte=\"0,00\" impostoRetidoMesesAnteriores=\"0,00\" "
        "prejuizoCompensar=\"0,00\" resultLiquidoMes=\"0,00\" "
        "resultNegativoAnterior=\"3,00\"/>")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("resultNegativoAnterior=\"0,00\"/>"
                                              "</fundosInvestimentos>")));
    EXPECT_EQ(TFundoInv::RetornarMes(1), QStringLiteral("jan"));
    EXPECT_EQ(TFundoInv::RetornarMes(12), QStringLiteral("dez"));
    // A month number past 12 gives an empty name rather than wrapping round or failing.
    EXPECT_EQ(TFundoInv::RetornarMes(13), QString());
}

TEST(TFundoInvestimentoDependente, CargaTotaisELimpeza)
{
    TFundoInvestimentoDependente deps;
    // The entries' own totals do not match their months: the first has a base of 100,005 but no
    // month with a base. That lets the checks tell a sum of the entries' totals from a sum of
    // their months.
    CarregarSecao(deps, "<fundosInvestimentosDependente totalImpostoPago=\"x\" "
                        "totalBaseCalculo=\"4,00\"><item cpf=\"529.982.247-25\">"
                        "<fundosInvestimentos totalBaseCalcImposto=\"100,005\" "
                        "totalImpostoPago=\"20,00\" totalImpostoRetidoFonteLei11033=\"1,00\" "
                        "totalImpostoDevido=\"20,00\"><mar resultLiquidoMes=\"100,00\" "
                        "impostoPago=\"20,00\"/></fundosInvestimentos></item>"
                        "<item cpf=\"111.444.777-35\">"
                        "<fundosInvestimentos totalBaseCalcImposto=\"0,005\" "
                        "totalImpostoPago=\"300,00\"><jan resultLiquidoMes=\"-50,00\"/>"
                        "</fundosInvestimentos></item>"
                        "</fundosInvestimentosDependente>");
    ASSERT_EQ(deps.Count(), 2);
    // A load keeps the totals as raw text, even one that is not a number; they are replaced only
    // when the totals are calculated.
    EXPECT_EQ(deps.TotalImpostoPago(), QStringLiteral("x"));
    EXPECT_EQ(deps.TotalBaseCalculo(), QStringLiteral("4,00"));
    // 80,00 + 0,00 (the second entry's gain is floored at load).
    EXPECT_EQ(deps.GanhoLiqOpFndInvImob(), QStringLiteral("80,00"));
    EXPECT_EQ(deps.GetItem(1).FundoInvestimento().GanhoLiqOpFndInvImob(), QStringLiteral("0,00"));

    // Running totals kept as text, truncated to the cent at each step: 100,005 gives 100,00,
    // then + 0,005 gives 100,00 again.
    deps.CalculaTotais();
    EXPECT_EQ(deps.TotalBaseCalculo(), QStringLiteral("100,00"));
    // The entries' totals are added as read, 20,00 + 300,00, and the earlier "x" plays no part.
    EXPECT_EQ(deps.TotalImpostoPago(), QStringLiteral("320,00"));
    EXPECT_EQ(deps.TotalImpostoRetidoFonteLei11033(), QStringLiteral("1,00"));
    EXPECT_EQ(deps.TotalImpostoDevido(), QStringLiteral("20,00"));
    // The same formula as for a single statement, applied to the dependants' totals: 100,00 -
    // 320,00 - 1,00 = -221,00. The floor used on load does not apply.
    EXPECT_EQ(deps.GanhoLiqOpFndInvImob(), QStringLiteral("-221,00"));
    // The net gain of the dependants is not written.
    EXPECT_FALSE(deps.RetornarXml().contains(QStringLiteral("ganhoLiqOpFndInvImob=\"-221")));
    EXPECT_TRUE(deps.RetornarXml().startsWith(QStringLiteral(
        "<fundosInvestimentosDependente "
        "tipoItens=\"serpro.ppgd.irpf.rendavariavel.ItemFundosInvestimentosDependente\" "
        "totalBaseCalculo=\"100,00\" totalImpostoDevido=\"20,00\" totalImpostoPago=\"320,00\" "
        "totalImpostoRetidoFonteLei11033=\"1,00\"><item cpf=\"529.982.247-25\">"
        "<fundosInvestimentos ")));

    TFundoInvestimentoDependente copia;
    copia.Assign(deps);
    EXPECT_EQ(copia.RetornarXml(), deps.RetornarXml());
    // The gain is checked apart because it is not in the written text, so a copy that lost it
    // would still pass the comparison above.
    EXPECT_EQ(copia.GanhoLiqOpFndInvImob(), QStringLiteral("-221,00"));

    deps.Delete(0);
    EXPECT_EQ(deps.Count(), 1);
    deps.LimparDados();
    EXPECT_EQ(deps.Count(), 0);
    EXPECT_EQ(deps.GanhoLiqOpFndInvImob(), QStringLiteral("0,00"));
    // With no entries left the list still writes its item type and zero totals, with an opening
    // and a closing tag instead of a self-closed element.
    EXPECT_EQ(deps.RetornarXml(),
              QStringLiteral("<fundosInvestimentosDependente "
                             "tipoItens=\"serpro.ppgd.irpf.rendavariavel."
                             "ItemFundosInvestimentosDependente\" totalBaseCalculo=\"0,00\" "
                             "totalImpostoDevido=\"0,00\" totalImpostoPago=\"0,00\" "
                             "totalImpostoRetidoFonteLei11033=\"0,00\">"
                             "</fundosInvestimentosDependente>"));
}
