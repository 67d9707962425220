// Capital gain of a simulated property sale.
#include <simulation/imoveis/TImovel.h>

#include <gtest/gtest.h>

using namespace simulacao;

namespace {

// Builds a property from dot-decimal texts, runs Simular on it and returns it by value, so a test
// can read the results at once. The sale date is fixed at 10 June 2024. A test that needs another
// date must set it and call Simular again, since the results are not recomputed when a field
// changes.
TImovel Venda(QDate aquisicao, const char* valor, const char* corretagem, const char* custo,
              const char* aplicado, const char* outro, const char* alienou)
{
    TImovel i;
    i.DataAquisicaoImovel = aquisicao;
    i.DataAlienacaoImovel = QDate(2024, 6, 10);
    i.ValorAlienacaoImovel = Valor::DeTextoPonto(QString::fromLatin1(valor)).value();
    i.CustoCorretagem = Valor::DeTextoPonto(QString::fromLatin1(corretagem)).value();
    i.CustoAquisicao = Valor::DeTextoPonto(QString::fromLatin1(custo)).value();
    i.ValorAplicacaoEmOutroImovel = Valor::DeTextoPonto(QString::fromLatin1(aplicado)).value();
    i.ContribuintePossuiOutroImovel = QString::fromLatin1(outro);
    i.HouveOutraAlienacaoUltimos5Anos = QString::fromLatin1(alienou);
    i.Simular();
    return i;
}

}   // namespace

// Follows the gain through each stage. In the first case 500.000 - 20.000 - 200.000 = 280.000, x
// 0,66181915 = 185.309,362 (result 3), x 0,45880165 = 85.020,24 (result 4), less reduction 4 =
// result 5, which is taxed. Result 3 keeps its third decimal and result 4 is rounded to the cent:
// in the second case 24.766,1185 becomes 24.766,12.
TEST(GanhoCapital, CasosCalculadosAMao)
{
    struct Caso
    {
        QDate aquisicao;
        const char *valor, *corretagem, *custo, *aplicado, *outro, *alienou;
        // M1 counts months up to November 2005 and M2 those from December 2005 to the sale, both
        // end months included: March 2000 gives 69, and December 2005 to June 2024 gives 223. The
        // factors match 1 / 1,006^M1 and 1 / 1,0035^M2.
        int m1;
        TFator fr1;
        // The 1980 purchase takes off 45 % of the 200.000 gain, so 90.000, and leaves 110.000 for
        // FR1: x 0,49072738 = 53.980,0118.
        Valor red1, res3;
        int m2;
        TFator fr2;
        // In the third case 240.000 of the 480.000 net proceeds goes into another property, so
        // reduction 4 is half of result 4. The exempt income is the whole gain less result 5
        // (280.000 - 42.510,12 = 237.489,88), and the exclusive income is result 5 less the tax.
        Valor res4, red4, imposto, isento, exclusivo;
    };
    // The tax is 15 % of result 5 truncated to the cent: 85.020,24 x 15 % = 12.753,036 ->
    // 12.753,03, 24.766,12 -> 3.714,918 -> 3.714,91 and 42.510,12 -> 6.376,518 -> 6.376,51.
    const Caso casos[] = {
        {QDate(2000, 3, 15), "500000", "20000", "200000", "0", "S", " ", 69,
         TFator::DeUnidades(66181915), Valor(), Valor::Fixo("185309.362"), 223,
         TFator::DeUnidades(45880165), Valor::Fixo("85020.24"), Valor(), Valor::Fixo("12753.03"),
         Valor::Fixo("194979.76"), Valor::Fixo("72267.21")},
        {QDate(1980, 5, 10), "300000", "0", "100000", "0", "S", "S", 119,
         TFator::DeUnidades(49072738), Valor::Fixo("90000"), Valor::Fixo("53980.0118"), 223,
         TFator::DeUnidades(45880165), Valor::Fixo("24766.12"), Valor(), Valor::Fixo("3714.91"),
         Valor::Fixo("175233.88"), Valor::Fixo("21051.21")},
        {QDate(2000, 3, 15), "500000", "20000", "200000", "240000", "S", "S", 69,
         TFator::DeUnidades(66181915), Valor(), Valor::Fixo("185309.362"), 223,
         TFator::DeUnidades(45880165), Valor::Fixo("85020.24"), Valor::Fixo("42510.12"),
         Valor::Fixo("6376.51"), Valor::Fixo("237489.88"), Valor::Fixo("36133.61")},
    };
    for (const Caso& c : casos) {
        const TImovel i =
            Venda(c.aquisicao, c.valor, c.corretagem, c.custo, c.aplicado, c.outro, c.alienou);
        const QString nome = c.aquisicao.toString(QStringLiteral("dd/MM/yyyy"));
        // Two cases share the acquisition date, so the applied amount is part of the trace to tell
        // them apart.
        SCOPED_TRACE(nome.toStdString() + " " + c.aplicado);
        EXPECT_EQ(i.M1, c.m1);
        EXPECT_EQ(i.FR1, c.fr1);
        EXPECT_EQ(i.ValorReducao1, c.red1);
        EXPECT_EQ(i.GanhoCapital_Resultado3, c.res3);
        EXPECT_EQ(i.M2, c.m2);
        EXPECT_EQ(i.FR2, c.fr2);
        EXPECT_EQ(i.GanhoCapital_Resultado4, c.res4);
        EXPECT_EQ(i.ValorReducaoAplicNovoImovel_Red4, c.red4);
        EXPECT_EQ(i.ValorImpostoPagar, c.imposto);
        EXPECT_EQ(i.RendIsentosNaoTribut, c.isento);
        EXPECT_EQ(i.RendSujeitosTribExcl, c.exclusivo);
        // Reductions 2 and 3 have no expected figures of their own; they must equal the drop
        // between neighbouring results, or the statement would not add up.
        EXPECT_EQ(i.ValorReducao2, i.GanhoCapital_Resultado2 - i.GanhoCapital_Resultado3);
        EXPECT_EQ(i.ValorReducao3, i.GanhoCapital_Resultado3 - i.GanhoCapital_Resultado4);
    }
}

TEST(GanhoCapital, DatasDeAquisicaoNasBordas)
{
    // Up to 30 December 1969 the whole gain of 400.000 is taken off by reduction 1, and the months
    // and factors stay at their defaults because nothing is left to reduce.
    TImovel antes = Venda(QDate(1969, 12, 30), "500000", "0", "100000", "0", "S", "S");
    EXPECT_EQ(antes.ValorReducao1, Valor::Fixo("400000"));
    EXPECT_TRUE(antes.ValorImpostoPagar.EhZero());
    EXPECT_EQ(antes.RendIsentosNaoTribut, Valor::Fixo("400000"));
    EXPECT_TRUE(antes.RendSujeitosTribExcl.EhZero());
    EXPECT_EQ(antes.M1, 0);
    EXPECT_EQ(antes.FR1, TFator());
    EXPECT_EQ(antes.FR2, TFator());

    // One day later reduction 1 is still 100 %, but the months and factors are now filled in. The
    // tax ends at zero by either path; only M1 and FR1 show which one ran.
    TImovel limite = Venda(QDate(1969, 12, 31), "500000", "0", "100000", "0", "S", "S");
    EXPECT_EQ(limite.ValorReducao1, Valor::Fixo("400000"));
    EXPECT_EQ(limite.M1, 119);
    EXPECT_EQ(limite.FR1, TFator::DeUnidades(49072738));
    EXPECT_TRUE(limite.GanhoCapital_Resultado5.EhZero());

    struct Caso
    {
        QDate aquisicao;
        int m1;
        bool reducao1;
    };
    // M1 stops growing at 119, the months from January 1996 to November 2005, so older purchases
    // count the same. Reduction 1 ends with 1988: 31 December still has it and 1 January 1989 does
    // not.
    const Caso casos[] = {{QDate(1989, 1, 1), 119, false},
                          {QDate(1996, 1, 2), 119, false},
                          {QDate(1996, 1, 1), 119, false},
                          {QDate(2005, 11, 30), 1, false},
                          {QDate(1988, 12, 31), 119, true}};
    for (const Caso& c : casos) {
        TImovel i = Venda(c.aquisicao, "500000", "0", "100000", "0", "S", "S");
        EXPECT_EQ(i.M1, c.m1) << c.aquisicao.toString().toStdString();
        EXPECT_EQ(!i.ValorReducao1.EhZero(), c.reducao1);
    }
    TImovel sem = Venda(QDate(2005, 12, 1), "500000", "0", "100000", "0", "S", "S");
    // From 1 December 2005 on no month counts for FR1. The factor stays at its default and must
    // then be skipped, so that result 3 is result 2 unchanged.
    EXPECT_EQ(sem.FR1, TFator());
    EXPECT_EQ(sem.GanhoCapital_Resultado3, sem.GanhoCapital_Resultado2);

    TImovel mesmoMes = Venda(QDate(2010, 3, 15), "500000", "0", "100000", "0", "S", "S");
    mesmoMes.DataAlienacaoImovel = QDate(2010, 3, 15);
    // Buying and selling in the same month still counts as one month, not zero. The second Simular
    // replaces the results computed for the 2024 sale date.
    mesmoMes.Simular();
    EXPECT_EQ(mesmoMes.M2, 1);
}

TEST(GanhoCapital, IsencoesEImpostoNuncaNegativo)
{
    // A sale of at most 35.000,00 is exempt; one cent more is taxed at 15 % of result 4.
    TImovel pequeno = Venda(QDate(2010, 1, 1), "35000", "0", "10000", "0", "S", "S");
    // The exemption acts through reduction 4, which takes all of result 4, so result 4 itself
    // still shows the gain.
    EXPECT_EQ(pequeno.ValorReducaoAplicNovoImovel_Red4, pequeno.GanhoCapital_Resultado4);
    EXPECT_TRUE(pequeno.ValorImpostoPagar.EhZero());
    TImovel acima = Venda(QDate(2010, 1, 1), "35000.01", "0", "10000", "0", "S", "S");
    EXPECT_TRUE(acima.ValorReducaoAplicNovoImovel_Red4.EhZero());
    EXPECT_FALSE(acima.ValorImpostoPagar.EhZero());
    EXPECT_EQ(acima.ValorImpostoPagar,
              acima.GanhoCapital_Resultado4.PorCentoTruncado(Valor::DeInteiro(15)));
    // The sale value decides, not the net: brokerage does not make a sale small.
    TImovel corretagem = Venda(QDate(2010, 1, 1), "40000", "6000", "10000", "0", "S", "S");
    // 40.000 - 6.000 = 34.000 net would fall under the 35.000 limit, yet the sale is taxed.
    EXPECT_FALSE(corretagem.ValorImpostoPagar.EhZero());
    // Two "N" answers exempt a sale of up to 440.000,00, not above.
    TImovel unico = Venda(QDate(2010, 1, 1), "440000", "0", "10000", "0", "N", "N");
    EXPECT_TRUE(unico.ValorImpostoPagar.EhZero());
    EXPECT_TRUE(unico.GanhoCapital_Resultado5.EhZero());
    TImovel unicoAcima = Venda(QDate(2010, 1, 1), "440000.01", "0", "10000", "0", "N", "N");
    EXPECT_EQ(unicoAcima.GanhoCapital_Resultado5, unicoAcima.GanhoCapital_Resultado4);
    EXPECT_FALSE(unicoAcima.ValorImpostoPagar.EhZero());
    // A blank answer is not "N".
    TImovel branco = Venda(QDate(2010, 1, 1), "100000", "0", "10000", "0", "N", " ");
    EXPECT_FALSE(branco.ValorImpostoPagar.EhZero());
    // A loss gives no negative tax.
    TImovel perda = Venda(QDate(2010, 1, 1), "100000", "0", "150000", "0", "S", "S");
    EXPECT_TRUE(perda.GanhoCapital_Resultado5.EhNegativo());
    EXPECT_TRUE(perda.ValorImpostoPagar.EhZero());
    // With no tax to take off, the loss passes unchanged into the exclusive income.
    EXPECT_EQ(perda.RendSujeitosTribExcl, perda.GanhoCapital_Resultado5);
    // More applied than the proceeds counts as the whole proceeds.
    TImovel demais = Venda(QDate(2000, 3, 15), "500000", "20000", "200000", "600000", "S", "S");
    // 600.000 applied against 480.000 net is capped at a share of 1; an uncapped share would make
    // result 5 negative.
    EXPECT_TRUE(demais.GanhoCapital_Resultado5.EhZero());
    EXPECT_TRUE(demais.ValorImpostoPagar.EhZero());
    // Brokerage that takes the whole sale leaves no proceeds to share out.
    TImovel semLiquido = Venda(QDate(2010, 1, 1), "100000", "100000", "10000", "5000", "S", "S");
    // With net proceeds of zero there is no divisor for the applied share. Result 5 is expected to
    // be zero here, not the loss of 10.000.
    EXPECT_TRUE(semLiquido.GanhoCapital_Resultado5.EhZero());
    EXPECT_TRUE(semLiquido.ValorImpostoPagar.EhZero());
}

// The only property of a taxpayer who answered "N" twice: sold for 400.000,00 it is exempt;
// sold for 1.000.000,00 in the month it was bought, at a cost of 617.534,86, the gain
// 382.465,14 x 0,99651221 (FR2 of one month) = 381.131,18 pays 15 %, 57.169,677, truncated to
// the cent.
TEST(GanhoCapital, UnicoImovelSoAte440Mil)
{
    const QDate compra(2024, 3, 5);
    TImovel barato = Venda(compra, "400000", "0", "100000", "0", "N", "N");
    // Result 4 must be non-zero, or the equality below would hold for a sale without gain and
    // prove nothing about the exemption.
    EXPECT_FALSE(barato.GanhoCapital_Resultado4.EhZero());
    EXPECT_EQ(barato.ValorReducaoAplicNovoImovel_Red4, barato.GanhoCapital_Resultado4);
    EXPECT_TRUE(barato.ValorImpostoPagar.EhZero());

    // Filled in by hand because Venda fixes the sale in June 2024, which would give four months
    // instead of one.
    TImovel caro;
    caro.DataAquisicaoImovel = compra;
    caro.DataAlienacaoImovel = QDate(2024, 3, 20);
    caro.ValorAlienacaoImovel = Valor::Fixo("1000000");
    caro.CustoAquisicao = Valor::Fixo("617534.86");
    caro.ContribuintePossuiOutroImovel = QStringLiteral("N");
    caro.HouveOutraAlienacaoUltimos5Anos = QStringLiteral("N");
    caro.Simular();
    EXPECT_EQ(caro.M2, 1);
    EXPECT_EQ(caro.FR2, TFator::DeUnidades(99651221));
    EXPECT_EQ(caro.GanhoCapital_Resultado5, Valor::Fixo("381131.18"));
    EXPECT_EQ(caro.ValorImpostoPagar, Valor::Fixo("57169.67"));
}

// Each slice of the gain at its rate, truncated to the cent: 15 % up to 5 million, 17,5 % up to
// 10 million, 20 % up to 30 million, 22,5 % above.
TEST(GanhoCapital, ImpostoPorFaixasDoGanho)
{
    // Calls the tax function directly with a gain, without a property or Simular. Values on a
    // limit and just above it show that only the part beyond the limit takes the higher rate; zero
    // and a loss both give zero.
    struct Caso
    {
        const char* ganho;
        const char* imposto;
    };
    const Caso casos[] = {
        {"381131.18", "57169.67"},
        // 750.000,00 + 0,03 x 17,5 % = 0,00525, truncated.
        {"5000000.03", "750000"},
        {"5000000", "750000"},
        // 750.000,00 + 1.000.000,00 x 17,5 %.
        {"6000000", "925000"},
        {"10000000", "1625000"},
        // 1.625.000,00 + 20.000.000,00 x 20 % + 10.000.000,00 x 22,5 %.
        {"40000000", "7875000"},
        {"0", "0"},
        {"-1000", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ganho);
        EXPECT_EQ(
            TImovel::ImpostoSobreGanho(Valor::DeTextoPonto(QString::fromLatin1(c.ganho)).value()),
            Valor::DeTextoPonto(QString::fromLatin1(c.imposto)).value());
    }
}

TEST(TFator, TextoComOitoCasas)
{
    // A factor is a whole number of units of 0,00000001, so 66181915 units read 0,66181915. Its
    // text uses a decimal comma and keeps all eight places, and unreadable text gives the default
    // factor.
    EXPECT_EQ(TFator::DeUnidades(66181915).Texto(), QStringLiteral("0,66181915"));
    EXPECT_EQ(TFator::DeUnidades(100000000).Texto(), QStringLiteral("1,00000000"));
    EXPECT_EQ(TFator::DeTexto(u"0,66181915"), TFator::DeUnidades(66181915));
    EXPECT_EQ(TFator::DeTexto(u"1,5"), TFator::DeUnidades(150000000));
    EXPECT_EQ(TFator::DeTexto(u"abc"), TFator());
    EXPECT_EQ(TFator::DeDouble(1.0 / 3.0), TFator::DeUnidades(33333333));
    EXPECT_EQ(TFator::DeDouble(0.5), TFator::DeUnidades(50000000));
    // A double too large for the units is held at a ceiling instead of overflowing. Applying such
    // a factor then gives the largest Valor, not a wrapped number.
    EXPECT_EQ(TFator::DeDouble(1e300), TFator::DeUnidades(9'000'000'000'000'000'000));
    EXPECT_EQ(TFator::DeDouble(1e300).Aplicar(Valor::Fixo("1000000"), Arredonda::MeioParaPar),
              Valor::Maximo());
}
