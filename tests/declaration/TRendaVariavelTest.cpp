// Variable-income statements of holder and dependants: reading, writing, totals and the loss to
// compensate that a load reports to its declaration.

#include <declaration/TDeclaracao.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/fundos/TFundoInvestimento.h>
#include <declaration/fundos/TFundoInvestimentoDependente.h>
#include <declaration/rendavariavel/TRendaVariavel.h>
#include <declaration/rendavariavel/TRendaVariavelDependentes.h>

#include <common/Conversoes.h>

#include "CargaSecaoTeste.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <gtest/gtest.h>

namespace {

// Reports a failed generation with its error text but still returns, giving an empty array. It
// uses EXPECT because a function with a return value cannot use ASSERT.
QByteArray Gerado(const TDeclaracao& d)
{
    const Resultado<QByteArray> r = d.GerarXml();
    EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
    return r.ValorOu(QByteArray());
}

// A holder's statement whose December common operations carry the loss.
QByteArray RendaVariavelComPerda(const char* perda)
{
    // The loss is pasted into the attribute unescaped, so the argument must be plain text in
    // Brazilian format, such as 1.234,56.
    return QByteArrayLiteral("<rendaVariavel><dezembro><operacoesComuns prejuizoCompensar=\"")
           + perda + QByteArrayLiteral("\"/></dezembro></rendaVariavel>");
}

}   // namespace

// Two declarations are alive at once, and the second, without a loss, is loaded before the first
// is examined. If the loss were kept in shared state, the second load would wipe or replace it and
// the checks on the first would fail.
TEST(TRendaVariavel, PerdaDeDezembroFicaComADeclaracaoQueALeu)
{
    TRaizTemporaria raiz;
    const QString comPerda = raiz.CriarArquivo(
        QStringLiteral("perda.xml"), ArquivoDeclaracao(RendaVariavelComPerda("1.234,56")));
    const QString semPerda = raiz.CriarArquivo(QStringLiteral("sem.xml"),
                                               ArquivoDeclaracao(RendaVariavelComPerda("0,00")));

    TDeclaracao a;
    ASSERT_EQ(a.CarregarXml(comPerda), 0) << a.ErroCarga().toStdString();
    TDeclaracao b;
    ASSERT_EQ(b.CarregarXml(semPerda), 0) << b.ErroCarga().toStdString();

    // After a load the two getters agree. They can diverge later, since one works from the
    // December blocks and the other returns a stored field, as the totals test shows.
    EXPECT_EQ(a.RendaVariavel().GetGanhoLiqOpComumDayTrade(), QStringLiteral("1.234,56"));
    EXPECT_EQ(a.RendaVariavel().GanhoLiqOpComumDayTrade(), QStringLiteral("1.234,56"));
    EXPECT_TRUE(a.TemValorNegRendaVariavel());
    EXPECT_EQ(a.ValorNegRendaVariavel(), Valor::Fixo("1234.56"));
    // The other declaration's load neither sees nor changes it.
    EXPECT_FALSE(b.TemValorNegRendaVariavel());
    EXPECT_EQ(b.ValorNegRendaVariavel(), Valor());
    EXPECT_EQ(b.RendaVariavel().GetGanhoLiqOpComumDayTrade(), QStringLiteral("0,00"));

    // The reported loss belongs to the declaration itself, so Assign has to copy it along with the
    // section. The source is cleared only after the copy has been checked.
    TDeclaracao copia;
    copia.Assign(a);
    EXPECT_EQ(copia.ValorNegRendaVariavel(), Valor::Fixo("1234.56"));
    EXPECT_EQ(copia.RendaVariavel().GanhoLiqOpComumDayTrade(), QStringLiteral("1.234,56"));
    a.LimparDados();
    EXPECT_FALSE(a.TemValorNegRendaVariavel());
}

// The last loss read in file order wins, across operation blocks and fund months; "0,00" and an
// absent attribute are not losses; a fund month's empty loss counts as 0.
TEST(TRendaVariavel, UltimaPerdaLidaNaOrdemDoArquivo)
{
    struct Caso
    {
        const char* nome;
        QByteArray filhos;
        // The flag is separate from the amount because a loss can be reported with value 0: an
        // empty attribute in a fund month sets the flag and leaves the amount at zero.
        bool tem;
        Valor valor;
    };
    const QByteArray fundoZero =
        "<fundosInvestimentos><mar prejuizoCompensar=\"0,00\"/></fundosInvestimentos>";
    const QByteArray fundoVazio =
        "<fundosInvestimentos><mar prejuizoCompensar=\"\"/></fundosInvestimentos>";
    // January gives 10,00, February 20,50 and March has no attribute, so the value left after the
    // load is 20,50.
    const QByteArray fundoPerda = "<fundosInvestimentos><jan prejuizoCompensar=\"10,00\"/>"
                                  "<fev prejuizoCompensar=\"20,50\"/><mar/></fundosInvestimentos>";
    const Caso casos[] = {
        {"bloco day trade depois do comum",
         "<rendaVariavel><novembro><operacoesComuns prejuizoCompensar=\"5,00\"/>"
         "<operacoesDayTrade prejuizoCompensar=\"7,00\"/></novembro></rendaVariavel>",
         true, Valor::Fixo("7")},
        {"fundo com 0,00 mantém a perda", RendaVariavelComPerda("1.234,56") + fundoZero, true,
         Valor::Fixo("1234.56")},
        {"fundo com perda vazia zera", RendaVariavelComPerda("1.234,56") + fundoVazio, true,
         Valor()},
        {"último mês do fundo com perda", RendaVariavelComPerda("1.234,56") + fundoPerda, true,
         Valor::Fixo("20.50")},
        {"dependente depois do titular",
         RendaVariavelComPerda("1,00")
             + "<rendaVariavelDependente><item cpf=\"529.982.247-25\">"
               "<rendaVariavel><janeiro><operacoesDayTrade prejuizoCompensar=\"2,00\"/>"
               "</janeiro></rendaVariavel></item></rendaVariavelDependente>",
         true, Valor::Fixo("2")},
        {"sem perda", "<rendaVariavel><janeiro><operacoesComuns/></janeiro></rendaVariavel>",
         false, Valor()},
    };
    TRaizTemporaria raiz;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The same file name serves every case. Each declaration is new, so nothing reported by an
        // earlier case can carry over into the next.
        const QString arquivo =
            raiz.CriarArquivo(QStringLiteral("caso.xml"), ArquivoDeclaracao(c.filhos));
        TDeclaracao d;
        ASSERT_EQ(d.CarregarXml(arquivo), 0) << d.ErroCarga().toStdString();
        EXPECT_EQ(d.TemValorNegRendaVariavel(), c.tem);
        EXPECT_EQ(d.ValorNegRendaVariavel(), c.valor);
    }
}

// The rate held in memory and the rate written are separate things: a new day-trade block holds
// 15% in its field, yet the text says 20%, because the writer uses the fixed rate of the block's
// kind.
TEST(TRendaVariavel, NovaTemDozeMesesCom15E20PorCento)
{
    TDeclaracao d;
    const QString texto = QString::fromUtf8(Gerado(d));
    // The space after the attribute and the element name before it pin aliquotaDoImposto as the
    // first attribute. Exactly twelve hits in the whole document also show that a new declaration
    // writes no dependant's statement with such blocks.
    EXPECT_EQ(texto.count(QStringLiteral("<operacoesComuns aliquotaDoImposto=\"15%\" ")), 12);
    EXPECT_EQ(texto.count(QStringLiteral("<operacoesDayTrade aliquotaDoImposto=\"20%\" ")), 12);
    const TRendaVariavel rv;
    EXPECT_EQ(rv.RetornarXml().count(QStringLiteral("aliquotaDoImposto=\"15%\"")), 12);
    EXPECT_EQ(rv.RetornarXml().count(QStringLiteral("aliquotaDoImposto=\"20%\"")), 12);
    for (int mes = 1; mes <= 12; ++mes) {
        SCOPED_TRACE(mes);
        EXPECT_EQ(rv.Mes(mes).OperacoesComuns().AliquotaDoImposto(), QStringLiteral("15%"));
        EXPECT_EQ(rv.Mes(mes).OperacoesDayTrade().AliquotaDoImposto(), QStringLiteral("15%"));
        // Looking for the month's name directly followed by impostoApagar checks the name and that
        // this attribute comes first.
        EXPECT_TRUE(rv.RetornarXml().contains(QLatin1Char('<') + TRenda::RetornarMes(mes)
                                              + QStringLiteral(" impostoApagar=\"0,00\"")));
    }
    // Month numbers run from 1 to 12. March is spelt without the cedilla, and numbers outside the
    // range give an empty string.
    EXPECT_EQ(TRenda::RetornarMes(3), QStringLiteral("marco"));
    EXPECT_EQ(TRenda::RetornarMes(0), QString());
    EXPECT_EQ(TRenda::RetornarMes(13), QString());
}

// Three origins give three values in memory: a rate in the file is kept as 20%, a block present
// without the attribute reads as 0,00, and a month missing from the file keeps the 15% it was
// built with.
TEST(TRendaVariavel, AliquotaLidaFicaNoCampoEVoltaFixa)
{
    TRendaVariavel rv;
    CarregarSecao(rv, "<rendaVariavel><janeiro><operacoesComuns aliquotaDoImposto=\"20%\"/>"
                      "<operacoesDayTrade/></janeiro></rendaVariavel>");
    EXPECT_EQ(rv.Mes(1).OperacoesComuns().AliquotaDoImposto(), QStringLiteral("20%"));
    EXPECT_EQ(rv.Mes(1).OperacoesDayTrade().AliquotaDoImposto(), QStringLiteral("0,00"));
    EXPECT_EQ(rv.Mes(2).OperacoesComuns().AliquotaDoImposto(), QStringLiteral("15%"));
    const QString texto = rv.RetornarXml();
    EXPECT_TRUE(texto.startsWith(QStringLiteral(
        "<rendaVariavel totalBaseCalculo=\"0,00\" totalIRFonteDayTrade=\"0,00\" "
        "totalImpostoAPagar=\"0,00\" totalImpostoPago=\"0,00\" "
        "totalImpostoRetidoFonteLei11033=\"0,00\"><janeiro impostoApagar=\"0,00\"")));
    // Every block goes back with its kind's rate, January's common one read with 20 % too.
    EXPECT_EQ(texto.count(QStringLiteral("aliquotaDoImposto=\"15%\"")), 12);
    EXPECT_EQ(texto.count(QStringLiteral("aliquotaDoImposto=\"20%\"")), 12);
    // Takes everything before the first closing tag of January, so the common block found in it
    // cannot be that of a later month.
    const QString janeiro = texto.section(QStringLiteral("</janeiro>"), 0, 0);
    EXPECT_TRUE(janeiro.contains(QStringLiteral("<operacoesComuns aliquotaDoImposto=\"15%\" ")))
        << janeiro.toStdString();
}

TEST(TRendaVariavel, MesMarcoSemCedilhaEOrdemDeGravacao)
{
    TRendaVariavel rv;
    // The attributes are given out of order on purpose, to show that writing restores the fixed
    // order. The second March is spelt with a cedilla and so is not a known month.
    CarregarSecao(rv,
                  "<rendaVariavel totalImpostoPago=\"3,00\" totalBaseCalculo=\"1,00\">"
                  "<marco totalImpostoDevido=\"9,00\" impostoApagar=\"8,00\">"
                  "<operacoesDayTrade resultadoLiquidoMes=\"2,00\" baseCalculoImposto=\"1,00\"/>"
                  "</marco><março impostoPago=\"5,00\"/></rendaVariavel>");
    EXPECT_EQ(rv.Mes(3).TotalImpostoDevido(), QStringLiteral("9,00"));
    // The 5,00 of the misspelt element must not reach March, which therefore shows the default for
    // an absent amount.
    EXPECT_EQ(rv.Mes(3).ImpostoPago(), QStringLiteral("0,00"));
    EXPECT_EQ(rv.TotalImpostoPago(), QStringLiteral("3,00"));
    const QString texto = rv.RetornarXml();
    EXPECT_TRUE(
        texto.contains(QStringLiteral("<marco impostoApagar=\"8,00\" impostoPago=\"0,00\"")));
    EXPECT_TRUE(texto.contains(
        QStringLiteral("<operacoesDayTrade aliquotaDoImposto=\"20%\" baseCalculoImposto=\"1,00\" "
                       "impostoDevido=\"0,00\"")));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("prejuizoCompensar=\"0,00\" resultadoLiquidoMes=\"2,00\" "
                                      "resultadoNegativoMesAnterior=\"0,00\"/>")));
    // The unknown month is kept as read, where it stood.
    EXPECT_TRUE(texto.contains(QStringLiteral("</marco><março impostoPago=\"5,00\"/><abril ")));
}

TEST(TRendaVariavel, Totais)
{
    TRendaVariavel rv;
    TRenda& jan = rv.Mes(1);
    jan.FOperacoesComuns.FImpostoDevido = QStringLiteral("150,00");
    jan.FOperacoesDayTrade.FImpostoDevido = QStringLiteral("100,55");
    jan.FImpostoApagar = QStringLiteral("999,99");
    // The month's tax due is the sum of its two blocks, 150,00 + 100,55 = 250,55. The same figure
    // replaces the 999,99 that stood in the tax payable.
    jan.CalcularTotais();
    EXPECT_EQ(jan.TotalImpostoDevido(), QStringLiteral("250,55"));
    EXPECT_EQ(jan.ImpostoApagar(), QStringLiteral("250,55"));

    jan.FImpostoPago = QStringLiteral("1.000,10");
    jan.FImpostoRetidoFonteLei11033 = QStringLiteral("0,05");
    jan.FIrFonteDayTradeMesAtual = QStringLiteral("5,00");
    jan.FOperacoesComuns.FBaseCalculoImposto = QStringLiteral("1.000,00");
    jan.FOperacoesDayTrade.FBaseCalculoImposto = QStringLiteral("500,00");
    TRenda& dez = rv.Mes(12);
    dez.FImpostoPago = QStringLiteral("0,90");
    // December has no tax due in its blocks, yet its 10,00 is counted: 250,55 + 10,00 = 260,55.
    // The yearly sum uses the months' stored values and does not recalculate each month first.
    dez.FImpostoApagar = QStringLiteral("10,00");
    dez.FIrFonteDayTradeAcompensar = QStringLiteral("77,00");   // not a total
    // Negative bases are subtracted: 1.000,00 + 500,00 - 200,00 = 1.300,00, with both kinds of
    // block taken together.
    dez.FOperacoesDayTrade.FBaseCalculoImposto = QStringLiteral("-200,00");
    dez.FOperacoesComuns.FPrejuizoCompensar = QStringLiteral("1234,5");
    // Planted to tell the two getters apart. CalcularTotais resets this stored field to 0,00,
    // while GetGanhoLiqOpComumDayTrade works from December's loss and also normalises 1234,5 to
    // 1.234,50.
    rv.FGanhoLiqOpComumDayTrade = QStringLiteral("1,00");
    rv.CalcularTotais();
    EXPECT_EQ(rv.TotalImpostoPago(), QStringLiteral("1.001,00"));
    EXPECT_EQ(rv.TotalImpostoRetidoFonteLei11033(), QStringLiteral("0,05"));
    EXPECT_EQ(rv.TotalImpostoAPagar(), QStringLiteral("260,55"));
    EXPECT_EQ(rv.TotalIRFonteDayTrade(), QStringLiteral("5,00"));
    EXPECT_EQ(rv.TotalBaseCalculo(), QStringLiteral("1.300,00"));
    EXPECT_EQ(rv.GanhoLiqOpComumDayTrade(), QStringLiteral("0,00"));
    EXPECT_EQ(rv.GetGanhoLiqOpComumDayTrade(), QStringLiteral("1.234,50"));

    jan.FOperacoesComuns.FMercadoVistaAcoes = QStringLiteral("100,00");
    jan.FOperacoesComuns.FMercadoFuturoDolar = QStringLiteral("-30,25");
    jan.FOperacoesDayTrade.FMercadoVistaAcoes = QStringLiteral("500,00");   // not counted
    dez.FOperacoesComuns.FMercadoOpcoesOuro = QStringLiteral("0,25");
    // Only common operations count, over all markets and months set here: 100,00 - 30,25 + 0,25 =
    // 70. The day-trade 500,00 stays out.
    EXPECT_EQ(rv.GanhoMercadoAno(), Valor::Fixo("70"));
}

TEST(TRendaVariavelDependentes, LeituraCalculoELimpeza)
{
    TRendaVariavelDependentes deps;
    CarregarSecao(
        deps,
        "<rendaVariavelDependente totalBaseCalculo=\"9,99\">"
        "<item cpf=\"529.982.247-25\"><rendaVariavel totalBaseCalculo=\"100,10\" "
        "totalImpostoPago=\"1,11\"><dezembro><operacoesComuns prejuizoCompensar=\"10,50\"/>"
        "</dezembro></rendaVariavel></item>"
        "<item cpf=\"529.982.247-25\"><rendaVariavel totalBaseCalculo=\"0,205\" "
        "totalImpostoPago=\"2,22\"><dezembro><operacoesComuns prejuizoCompensar=\"1.000,25\"/>"
        "</dezembro></rendaVariavel></item>"
        "</rendaVariavelDependente>");
    ASSERT_EQ(deps.Count(), 2);   // same CPF twice: two blocks
    EXPECT_EQ(deps.GetItem(1).Cpf(), QStringLiteral("529.982.247-25"));
    // Totals in the file are kept as read, although the blocks below add up to something else, and
    // an absent one becomes 0,00. They are recomputed only by CalcularTotais.
    EXPECT_EQ(deps.TotalBaseCalculo(), QStringLiteral("9,99"));
    EXPECT_EQ(deps.TotalImpostoAPagar(), QStringLiteral("0,00"));
    // The net gain is derived during the load, from the December losses of both blocks: 10,50 +
    // 1.000,25 = 1.010,75.
    EXPECT_EQ(deps.GanhoLiqOpComumDayTrade(), QStringLiteral("1.010,75"));
    EXPECT_EQ(deps.RetornarXml().count(QStringLiteral("<item cpf=\"529.982.247-25\">")), 2);

    // A running total kept as text, truncated to the cent as the tax program does: 100,10 +
    // 0,205 = 100,305 is 100,30.
    deps.CalcularTotais();
    EXPECT_EQ(deps.TotalBaseCalculo(), QStringLiteral("100,30"));
    EXPECT_EQ(deps.TotalImpostoPago(), QStringLiteral("3,33"));
    EXPECT_EQ(deps.GanhoLiqOpComumDayTrade(), QStringLiteral("100,30"));

    // Index 0 twice, because the remaining block moves down after the first removal.
    deps.Delete(0);
    deps.Delete(0);
    EXPECT_EQ(deps.Count(), 0);
    // With no blocks left the totals must return to zero instead of keeping the 100,30 of the
    // previous calculation.
    deps.CalcularTotais();
    EXPECT_EQ(deps.TotalBaseCalculo(), QStringLiteral("0,00"));

    // Clearing also resets the yearly net gain, so a reload never shows an earlier file's value.
    CarregarSecao(deps, "<rendaVariavelDependente><item cpf=\"1\"><rendaVariavel><dezembro>"
                        "<operacoesComuns prejuizoCompensar=\"5,00\"/></dezembro>"
                        "</rendaVariavel></item></rendaVariavelDependente>");
    EXPECT_EQ(deps.GanhoLiqOpComumDayTrade(), QStringLiteral("5,00"));
    deps.LimparDados();
    EXPECT_EQ(deps.Count(), 0);
    EXPECT_EQ(deps.GanhoLiqOpComumDayTrade(), QStringLiteral("0,00"));
}

// An item without children still counts as a block, with its CPF and a cleared year, and the
// reader goes on to the next item.
TEST(TRendaVariavelDependentes, ItemSemAnoNaoPerdeOsSeguintes)
{
    TRendaVariavelDependentes deps;
    CarregarSecao(deps, "<rendaVariavelDependente><item cpf=\"111.444.777-35\"/>"
                        "<item cpf=\"529.982.247-25\"><outroNome totalImpostoPago=\"4,00\"/>"
                        "</item></rendaVariavelDependente>");
    ASSERT_EQ(deps.Count(), 2);
    EXPECT_EQ(deps.GetItem(0).Cpf(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(deps.GetItem(0).RendaVariavel().TotalImpostoPago(), QStringLiteral("0,00"));
    // The first child is the year, whatever its name.
    EXPECT_EQ(deps.GetItem(1).RendaVariavel().TotalImpostoPago(), QStringLiteral("4,00"));
}

TEST(TRendaVariavelDependentes, AssignCopiaBlocosETotais)
{
    TRendaVariavelDependentes origem;
    // The section total of 7,00 has no matching amount in the block, so the copy can show it only
    // if Assign copies the stored totals and does not recompute them.
    CarregarSecao(origem, "<rendaVariavelDependente totalImpostoPago=\"7,00\">"
                          "<item cpf=\"529.982.247-25\"><rendaVariavel><dezembro>"
                          "<operacoesComuns prejuizoCompensar=\"3,00\"/></dezembro>"
                          "</rendaVariavel></item></rendaVariavelDependente>");
    TRendaVariavelDependentes copia;
    copia.Assign(origem);
    EXPECT_EQ(copia.RetornarXml(), origem.RetornarXml());
    EXPECT_EQ(copia.GanhoLiqOpComumDayTrade(), QStringLiteral("3,00"));
    // The gain is also kept inside each block's own statement, and a copy has to carry both
    // levels.
    EXPECT_EQ(copia.GetItem(0).RendaVariavel().GanhoLiqOpComumDayTrade(), QStringLiteral("3,00"));
}

// The full fixture: the holder's December loss is the only one; the values derived on load.
TEST(TRendaVariavel, ArquivoCompletoComAsSecoesEspeciais)
{
    TDeclaracao d;
    ASSERT_EQ(d.CarregarXml(QStringLiteral(FISCOR_TEST_DATA)
                            + QStringLiteral("/ida-e-volta/canonical-full/entrada.xml")),
              0);
    EXPECT_EQ(d.ValorNegRendaVariavel(), Valor::Fixo("1234.56"));
    EXPECT_EQ(d.RendaVariavel().GetGanhoLiqOpComumDayTrade(), QStringLiteral("1.234,56"));
    EXPECT_EQ(d.RendaVariavel().TotalImpostoAPagar(), QStringLiteral("250,00"));
    ASSERT_EQ(d.RendaVariavelDependentes().Count(), 1);
    EXPECT_EQ(d.RendaVariavelDependentes().GanhoLiqOpComumDayTrade(), QStringLiteral("0,00"));
    // 3.000,00 - 10,00 - 590,00 in January, -500,00 in February.
    EXPECT_EQ(d.FundoInvestimento().GanhoLiqOpFndInvImob(), QStringLiteral("1.900,00"));
    EXPECT_EQ(d.FundoInvestimentoDependente().GanhoLiqOpFndInvImob(), QStringLiteral("80,00"));
    const TAtividadeRural& ar = d.AtividadeRural();
    EXPECT_EQ(ar.UltimoIndiceGerado(), QStringLiteral("3"));
    EXPECT_EQ(ar.Brasil().Apuracao().ResultadoTributavel(), QStringLiteral("1.200,00"));
    EXPECT_EQ(ar.Brasil().ReceitasDespesas().Count(), 12);
    EXPECT_EQ(ar.Brasil().Dividas().TotalContraidaAteExercicioAnterior(),
              QStringLiteral("5.000,00"));
    EXPECT_EQ(ar.Exterior().Dividas().TotalContraidaAteExercicioAtual(), QStringLiteral("500,00"));
    EXPECT_EQ(ar.Bens().TotalBensRurais(), QStringLiteral("90.000,00"));
    EXPECT_EQ(ar.Exterior().Imoveis().GetItem(0).Nirf(), QString());

    // A partial load leaves them cleared.
    TDeclaracao parcial;
    // The second argument asks for the partial load. It still returns 0, so success alone does not
    // tell a caller that these sections were read; they stay in their cleared state, without items
    // or a reported loss.
    ASSERT_EQ(parcial.CarregarXml(QStringLiteral(FISCOR_TEST_DATA)
                                      + QStringLiteral("/ida-e-volta/canonical-full/entrada.xml"),
                                  true),
              0);
    EXPECT_FALSE(parcial.TemValorNegRendaVariavel());
    EXPECT_EQ(parcial.RendaVariavel().TotalImpostoAPagar(), QStringLiteral("0,00"));
    EXPECT_EQ(parcial.AtividadeRural().Bens().Count(), 0);
}
