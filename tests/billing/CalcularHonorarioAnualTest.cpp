// The annual fee from the grid, on the office's worked example: 3 holder's and 2 dependants'
// paying sources, 4 payments and 1 donation, 6 assets, priced 10,00 / 8,00 / 5,00 / 3,00
// (services 89,00), minimum 150,00, hour 50,00; and the quantities counted from a declaration.

#include "ImpressaoQt.h"

#include <billing/calculo/CalcularHonorarioAnual.h>
#include <billing/calculo/ContarItensFaturamento.h>
#include <billing/honorarios/THonorario.h>
#include <declaration/TDeclaracao.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDependentes.h>

#include <gtest/gtest.h>

namespace {

using G = TGradeFaturamento;

// Checks the fee arithmetic on a grid held in memory, with no database or screen. Grade builds and
// totals the grid from these prices, a test then types into its input cells, and
// CalcularHonorarioAnual reads those cells, writes its results back into the grid and answers the
// total or an error. Amounts in the grid are text with a decimal comma, while expected totals are
// exact decimals. The last three tests count items from declarations built in memory, where the
// base year changes the rules.
TPrecos Tabela()
{
    TPrecos p;
    p[TPrecos::FontePagadoraTitular] = Valor::Fixo("10");
    p[TPrecos::FontePagadoraDependente] = Valor::Fixo("8");
    p[TPrecos::DoacaoPagamento] = Valor::Fixo("5");
    p[TPrecos::DeclaracaoBens] = Valor::Fixo("3");
    p[TPrecos::Minimo] = Valor::Fixo("150");
    p[TPrecos::Hora] = Valor::Fixo("50");
    return p;
}

// The steps go in order: build the rows, fill them from quantities, prices and the record, then
// total them. Services come to 3 x 10 + 2 x 8 + 5 x 5 + 6 x 3 = 89. The default record stands for
// a taxpayer with no inputs of his own.
G Grade(const THonorario& h = {})
{
    TQuantidadesFaturamento q;
    q.FontesTitular = 3;
    // The 4 payments and the 1 donation share one row.
    q.FontesDependentes = 2;
    q.DoacoesPagamentos = 5;
    q.Bens = 6;
    G g;
    g.Montar();
    g.Preencher(q, 0, false, false, Tabela(), h);
    g.TotalizaPrecos();
    return g;
}

// The minimum is given apart from the grid and must match the one in Tabela.
TEntradaCalculo Entrada(bool controlar = false)
{
    TEntradaCalculo e;
    e.ControlarMinimo = controlar;
    e.MinimoTabela = Valor::Fixo("150");
    return e;
}

struct Caso
{
    const char* nome;
    bool controlar;
    const char* horas;
    const char* fator;
    const char* fixo;
    const char* pct;
    const char* vlr;
    Valor total;
    // Units counted over the grid: 3 + 2 + 5 + 6 services and 1 for the minimum make 17, and 2
    // hours make it 19.
    int itens;
    bool minimo;
    bool itemiza;   // the service rows stay filled
};

TEST(CalcularHonorarioAnualTest, ExemploDoEscritorio)
{
    // Without control the minimum is added to the services: 89 + 150 = 239. With control it acts
    // as a floor: 89 is below 150, so the fee is 150, and hours still come on top, 150 + 100 =
    // 250. A fixed fee replaces services and minimum but not hours: 500 + 100 = 600. With both
    // discounts given the amount wins: 239 - 50 = 189.
    const Caso casos[] = {
        {"sem entradas", false, "0", "0", "0,00", "0", "0,00", Valor::Fixo("239"), 17, false,
         true},
        {"2 horas", false, "2", "0", "0,00", "0", "0,00", Valor::Fixo("339"), 19, false, true},
        {"mínimo controlado", true, "0", "0", "0,00", "0", "0,00", Valor::Fixo("150"), 17, true,
         true},
        {"mínimo controlado e 2 horas", true, "2", "0", "0,00", "0", "0,00", Valor::Fixo("250"),
         19, true, true},
        {"fator 2 com 2 horas", false, "2", "2", "0,00", "0", "0,00", Valor::Fixo("300"), 2, false,
         false},
        {"fixo 500", false, "0", "0", "500,00", "0", "0,00", Valor::Fixo("500"), 1, false, false},
        {"2 horas e fixo 500", false, "2", "0", "500,00", "0", "0,00", Valor::Fixo("600"), 3,
         false, false},
        {"fixo 333,33 e 10 %", false, "0", "0", "333,33", "10", "0,00", Valor::Fixo("300"), 1,
         false, false},
        {"fixo 328,00 e 10 %", false, "0", "0", "328,00", "10", "0,00", Valor::Fixo("295.20"), 1,
         false, false},
        {"10 % e 50,00", false, "0", "0", "0,00", "10", "50,00", Valor::Fixo("189"), 17, false,
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new grid for each case, because the calculation writes into it and can empty the
        // service rows.
        G g = Grade();
        g(G::Hora, G::Qtde) = QString::fromUtf8(c.horas);
        g(G::Fator, G::Qtde) = QString::fromUtf8(c.fator);
        g(G::Fixo, G::Unitario) = QString::fromUtf8(c.fixo);
        g(G::Desconto, G::Qtde) = QString::fromUtf8(c.pct);
        g(G::Desconto, G::Unitario) = QString::fromUtf8(c.vlr);
        const TSaidaCalculo s = CalcularHonorarioAnual(g, Entrada(c.controlar));
        EXPECT_EQ(s.Total, c.total);
        EXPECT_EQ(s.AbaixoDoMinimo, c.minimo);
        EXPECT_EQ(g.CalculaTotalDeItens(), c.itens);
        // The holder's row speaks for the service rows: it is emptied when a factor or a fixed fee
        // takes their place.
        EXPECT_EQ(!g(G::FontesTitular, G::Qtde).isEmpty(), c.itemiza);
        EXPECT_EQ(g(G::Hora, G::Qtde), QString::fromUtf8(c.horas));   // an input, kept
    }
}

TEST(CalcularHonorarioAnualTest, DescontoCortadoAoCentavo)
{
    struct D
    {
        const char* fixo;
        const char* desconto;
        const char* total;
    };
    // 10 % of 333,33 is 33,333, cut to 33,33. 10 % of 328,00 is exactly 32,80, and a product
    // falling just below it would lose a cent when cut.
    const D casos[] = {{"333,33", "33,33", "300,00"}, {"328,00", "32,80", "295,20"}};
    for (const D& c : casos) {
        SCOPED_TRACE(c.fixo);
        G g = Grade();
        g(G::Fixo, G::Unitario) = QString::fromUtf8(c.fixo);
        g(G::Desconto, G::Qtde) = QStringLiteral("10");
        const TSaidaCalculo s = CalcularHonorarioAnual(g, Entrada());
        EXPECT_EQ(g(G::Desconto, G::Subtotal), QString::fromUtf8(c.desconto));
        EXPECT_EQ(G::Dinheiro(s.Total), QString::fromUtf8(c.total));
    }
}

TEST(CalcularHonorarioAnualTest, ValorDeDescontoZeraOPercentual)
{
    G g = Grade();
    g(G::Desconto, G::Qtde) = QStringLiteral("10");
    g(G::Desconto, G::Unitario) = QStringLiteral("50,00");
    CalcularHonorarioAnual(g, Entrada());
    // The percentage is reset in the grid itself, so the cells show only the discount that was
    // applied.
    EXPECT_EQ(g(G::Desconto, G::Qtde), QStringLiteral("0"));
    EXPECT_EQ(g(G::Desconto, G::Subtotal), QStringLiteral("50,00"));
}

// A discount above the total is refused, naming the field, and leaves the grid as it was; a
// discount equal to the total, or of 100 %, leaves a fee of zero, never below.
TEST(CalcularHonorarioAnualTest, DescontoAcimaDoTotalRecusado)
{
    struct D
    {
        const char* nome;
        const char* pct;
        const char* vlr;
        const char* erro;
        Valor total;
    };
    // The limit is the full fee of 239,00. An amount above it or a percentage above 100 is an
    // error with a zero total. In the last case 150 % would be refused alone, but the amount of
    // 39,00 takes its place and 200,00 is left.
    const D casos[] = {
        {"valor acima", "0", "500,00",
         "Desconto (R$): o valor de 500,00 é maior que o total do honorário, 239,00.", Valor()},
        {"percentual acima", "150", "0,00", "Desconto (%): o percentual de 150 passa de 100.",
         Valor()},
        {"valor igual", "0", "239,00", "", Valor()},
        {"cem por cento", "100", "0,00", "", Valor()},
        {"valor vence o percentual", "150", "39,00", "", Valor::Fixo("200")},
    };
    for (const D& c : casos) {
        SCOPED_TRACE(c.nome);
        G g = Grade();
        g(G::Desconto, G::Qtde) = QString::fromUtf8(c.pct);
        g(G::Desconto, G::Unitario) = QString::fromUtf8(c.vlr);
        // A copy taken after the inputs are typed, so the comparison below covers them too.
        const G antes = g;
        const TSaidaCalculo s = CalcularHonorarioAnual(g, Entrada());
        EXPECT_EQ(s.Erro, QString::fromUtf8(c.erro));
        EXPECT_EQ(s.Total, c.total);
        // Only a refusal must leave the cells untouched; a calculation that succeeds rewrites
        // them.
        if (!s.Erro.isEmpty()) {
            EXPECT_EQ(g.Celulas, antes.Celulas);
        }
    }
}

// Emptied inputs count as zero and are written back as such, leaving the plain fee of 239. The
// format depends on the cell: the fixed fee comes back as "0,00" but the discount amount as "0".
TEST(CalcularHonorarioAnualTest, CelulasVaziasViramZero)
{
    G g = Grade();
    g(G::Fator, G::Qtde).clear();
    g(G::Fixo, G::Unitario).clear();
    g(G::Desconto, G::Qtde).clear();
    g(G::Desconto, G::Unitario).clear();
    const TSaidaCalculo s = CalcularHonorarioAnual(g, Entrada());
    EXPECT_EQ(s.Total, Valor::Fixo("239"));
    EXPECT_EQ(g(G::Fator, G::Qtde), QStringLiteral("0"));
    EXPECT_EQ(g(G::Fixo, G::Unitario), QStringLiteral("0,00"));
    EXPECT_EQ(g(G::Desconto, G::Qtde), QStringLiteral("0"));
    EXPECT_EQ(g(G::Desconto, G::Unitario), QStringLiteral("0"));
    EXPECT_EQ(g(G::Desconto, G::Subtotal), QStringLiteral("0,00"));
}

TEST(CalcularHonorarioAnualTest, HorasDoRegistroNumaCelulaZerada)
{
    G g = Grade();
    TEntradaCalculo e = Entrada();
    // The hours come through the input and not through the cell: 2 x 50 = 100 on top of 239, and
    // the cell is filled in with the 2.
    e.QtHoras = 2;
    const TSaidaCalculo s = CalcularHonorarioAnual(g, e);
    EXPECT_EQ(s.Total, Valor::Fixo("339"));
    EXPECT_EQ(g(G::Hora, G::Qtde), QStringLiteral("2"));
    EXPECT_EQ(g(G::Hora, G::Subtotal), QStringLiteral("100,00"));
}

// Looks at the grid as filled from a record, before any fee is calculated, so a factor, a fixed
// fee and hours can stand side by side.
TEST(CalcularHonorarioAnualTest, EntradasDoRegistroNaGrade)
{
    THonorario h;
    h.QtdeHoras = 2;
    h.ValorFatorSVM = Valor::Fixo("2");
    h.ValorFixo = Valor::Fixo("500");
    h.PorcentagemDesconto = Valor::Fixo("10");
    const G g = Grade(h);
    EXPECT_EQ(g(G::Hora, G::Qtde), QStringLiteral("2"));
    EXPECT_EQ(g(G::Fator, G::Qtde), QStringLiteral("2"));
    EXPECT_EQ(g(G::Fixo, G::Unitario), QStringLiteral("500,00"));
    // The percentage is written with two decimals here, unlike the plain "2" of the hours and the
    // factor.
    EXPECT_EQ(g(G::Desconto, G::Qtde), QStringLiteral("10,00"));
    EXPECT_EQ(g(G::Desconto, G::Unitario), QStringLiteral("0,00"));
    // Row 0 holds the column headings.
    EXPECT_EQ(g(0, G::Descricao), QStringLiteral("Descrição"));
    EXPECT_EQ(g(G::Minimo, G::Descricao), QStringLiteral("Valor mínimo (Declaração)"));
}

TEST(ContarItensFaturamentoTest, PessoaFisicaPorDoze)
{
    struct C
    {
        int entradas;
        int anoBase;
        int dependentes;
        int esperado;
    };
    // Every 12 entries of the holder count as one item and the rest is dropped: 11 give 0 and 24
    // give 2. Two dependants add nothing for 2017 but one each for 2018, hence 1 + 2 = 3.
    const C casos[] = {
        {12, 2024, 0, 1}, {11, 2024, 0, 0}, {24, 2024, 0, 2}, {12, 2017, 2, 1}, {12, 2018, 2, 3}};
    for (const C& c : casos) {
        SCOPED_TRACE(testing::Message() << c.entradas << " em " << c.anoBase);
        TDeclaracao d;
        for (int i = 0; i < c.entradas; ++i)
            d.RendimentosPF().Add();
        d.RendimentosPF().FTotalPessoaFisica = QStringLiteral("1.000,00");
        for (int i = 0; i < c.dependentes; ++i)
            d.RendPFDep().Add();
        EXPECT_EQ(ContarItensFaturamento(d, c.anoBase).RendPFExterior, c.esperado);
    }
}

// Twelve entries with rents as the only total set, plus one dependant. The current count gives 1 +
// 1 = 2, while the count for the previous year gives one less on the same declaration.
TEST(ContarItensFaturamentoTest, AlugueisSemPessoaFisicaNoAnoAnterior)
{
    TDeclaracao d;
    for (int i = 0; i < 12; ++i)
        d.RendimentosPF().Add();
    d.RendimentosPF().FTotalAlugueis = QStringLiteral("500,00");
    d.RendPFDep().Add();
    EXPECT_EQ(ContarItensFaturamento(d, 2024).RendPFExterior, 2);
    EXPECT_EQ(ContarItensFaturamentoAnoAnterior(d).RendPFExterior, 1);
}

// One entry in each of three collections, yet no count reaches 3. The result drops from 2 to 1
// between base years 2021 and 2022, while the previous year's count, which takes no year, stays at
// 2.
TEST(ContarItensFaturamentoTest, RuralPorAno)
{
    TDeclaracao d;
    d.AtividadeRural().Brasil().Imoveis().Add();
    d.AtividadeRural().Exterior().Imoveis().Add();
    d.AtividadeRural().Bens().Add();
    EXPECT_EQ(ContarItensFaturamento(d, 2021).ImoveisRurais, 2);
    EXPECT_EQ(ContarItensFaturamento(d, 2022).ImoveisRurais, 1);
    EXPECT_EQ(ContarItensFaturamentoAnoAnterior(d).ImoveisRurais, 2);
}

}   // namespace
