// The workspace's fee sheet: items, minimum, fixed value, factor and discounts, the taxpayer's
// table or the office's default one, and the inputs as they are stored back.

#include "BaseFaturamento.h"

#include <billing/calculo/FolhaHonorarioAnalise.h>
#include <billing/calculo/ServicosFaturamento.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDependentes.h>

namespace {

// Builds the fee sheet from a small declaration and a price table and checks its cells and total
// as text. SetUp fills the database, the declaration and the request; a test then changes some of
// these and calls Folha(), which works the sheet out again from their current state. The fee is
// items times prices plus the minimum, unless a factor or a fixed value takes its place, less the
// discount. The last test runs without the fixture and checks the table that places and labels the
// rows.
const QString CPF = QStringLiteral("52998224725");

// Fake lookup whose two answers both come from one flag, whatever the CPF, so a test can switch
// the sheet's row 11 without storing a simulation.
class TUnificacaoFixa final : public IUnificacaoFaturamento
{
public:
    bool tem = false;
    int Simulacoes(const QString&) override { return tem ? 1 : 0; }
    bool TemUnificacao(const QString&) override { return tem; }
};

class FolhaHonorarioAnaliseTest : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        // The office's default table: sources 100,00, assets 20,00, minimum 150,00.
        CriarTabelaA(4,
                     QStringLiteral("ValorFontePagadoraTitular, ValorDeclaracaoBens, "
                                    "ValorMinimo, ValorRendPessoaFisicaExterior"),
                     QStringLiteral("100, 20, 150, 30"));
        id = Contribuinte(CPF, QStringLiteral("Ana"));
        // Two sources at 100,00 and five assets at 20,00 give 300,00 of items, the base of the
        // sums in the tests.
        for (int i = 0; i < 2; ++i)
            d.RendimentosPJ().ColecaoRendPJTitular().Add();
        for (int i = 0; i < 5; ++i)
            d.Bens().Add();
        // The request points at d, so income a test adds to d afterwards is counted by the next
        // Folha().
        pedido.Declaracao = &d;
        pedido.Cpf = CPF;
        pedido.ContribuinteId = id;
        pedido.AnoBase = QStringLiteral("2024");
        // Every test starts with a 10 % discount; those that check undiscounted totals have to
        // clear it first.
        pedido.DescontoP = QStringLiteral("10");
    }
    TFolhaHonorario Folha() { return MontarFolhaHonorario(ex, pedido, unificacao); }

    TDeclaracao d;
    TPedidoFolhaHonorario pedido;
    TUnificacaoFixa unificacao;
    int id = 0;
};

TEST_F(FolhaHonorarioAnaliseTest, ItensMinimoEDescontoPercentual)
{
    // Without minimum control the minimum is added to the items: 200,00 + 100,00 + 150,00 =
    // 450,00, less 10 % (45,00) is 405,00.
    TFolhaHonorario f = Folha();
    EXPECT_EQ(f.Total, QStringLiteral("      405,00"));
    EXPECT_FALSE(f.AbaixoDoMinimo);
    EXPECT_EQ(f.Celulas[1][0], QStringLiteral("Fontes pagadoras - Titular"));
    EXPECT_EQ(f.Celulas[1][1], QStringLiteral("2"));
    EXPECT_EQ(f.Celulas[1][3], QStringLiteral("200,00"));
    EXPECT_EQ(f.Celulas[4][3], QStringLiteral("100,00"));
    EXPECT_EQ(f.Celulas[17][3], QStringLiteral("45,00"));
    // With control on, the minimum is a floor instead of an addend: 300,00 of items is above
    // 150,00, so the fee is 300,00 less 30,00.
    pedido.ControlarMinimo = true;
    f = Folha();
    EXPECT_EQ(f.Total, QStringLiteral("      270,00"));
    EXPECT_FALSE(f.AbaixoDoMinimo);
}

TEST_F(FolhaHonorarioAnaliseTest, SemItensOMinimoValeDosDoisModos)
{
    // A request without a declaration is accepted and counts as one with no items.
    pedido.Declaracao = nullptr;
    pedido.DescontoP.clear();
    TFolhaHonorario f = Folha();
    EXPECT_EQ(f.Total.trimmed(), QStringLiteral("150,00"));
    EXPECT_FALSE(f.AbaixoDoMinimo);
    pedido.ControlarMinimo = true;
    f = Folha();
    EXPECT_EQ(f.Total.trimmed(), QStringLiteral("150,00"));
    // The total is the same in both modes, but the flag is raised only here, where the minimum
    // replaces items that fall short of it.
    EXPECT_TRUE(f.AbaixoDoMinimo);
    // Empty inputs are stored as "0".
    EXPECT_EQ(f.FatorSVM, QStringLiteral("0"));
    EXPECT_EQ(f.DescontoP, QStringLiteral("0"));
}

TEST_F(FolhaHonorarioAnaliseTest, FatorValorFixoEDescontos)
{
    Executar(QStringLiteral("UPDATE Preco SET ValorMinimo = 300"));
    struct Caso
    {
        const char* fator;
        const char* fixo;
        const char* percentual;
        const char* valor;
        const char* total;
        const char* percentualGravado;
    };
    // The factor multiplies the minimum (2 x 300,00 = 600,00) and wins over a fixed value. A
    // discount in R$ wins over a percentage, which is then stored as 0: 500,00 less 50,00 is
    // 450,00. Negative discounts are ignored, and one equal to the total is allowed and leaves
    // 0,00. The 1.234,56 case pins the cents: the result is that value less 123,45, while a
    // discount rounded to 123,46 would give 1.111,10.
    const Caso casos[] = {
        {"2", "", "", "", "600,00", "0"},         {"2", "500", "", "", "600,00", "0"},
        {"", "500", "", "", "500,00", "0"},       {"", "1.234,56", "10", "", "1.111,11", "10,00"},
        {"", "500", "10", "50", "450,00", "0"},   {"", "500", "-5", "", "500,00", "0"},
        {"", "500", "", "-5", "500,00", "0"},     {"", "500", "", "500", "0,00", "0"},
        {"", "500", "100", "", "0,00", "100,00"},
    };
    for (const Caso& c : casos) {
        // The request is shared by all cases, so each sets all four inputs; one left out would
        // keep the previous case's value.
        pedido.FatorSVM = QString::fromUtf8(c.fator);
        pedido.ValorFixo = QString::fromUtf8(c.fixo);
        pedido.DescontoP = QString::fromUtf8(c.percentual);
        pedido.DescontoV = QString::fromUtf8(c.valor);
        const TFolhaHonorario f = Folha();
        const std::string nome =
            std::string(c.fator) + "/" + c.fixo + "/" + c.percentual + "/" + c.valor;
        EXPECT_EQ(f.Total.trimmed(), QString::fromUtf8(c.total)) << nome;
        // The total is padded on the left to 12 characters, which is why its text is trimmed
        // before comparing.
        EXPECT_EQ(f.Total.size(), 12) << nome;
        EXPECT_EQ(f.DescontoP, QString::fromUtf8(c.percentualGravado)) << nome;
        // When a factor or a fixed value decides the fee, the declaration's items play no part and
        // their quantities stay blank.
        if (QByteArray(c.fator) == "2" || QByteArray(c.fixo) == "500") {
            for (int i = 1; i <= 14; ++i) {
                EXPECT_TRUE(f.Celulas[size_t(i)][1].isEmpty()) << nome << " linha " << i;
            }
        }
        if (QByteArray(c.fator) == "2") {
            EXPECT_EQ(f.Celulas[15][3], QStringLiteral("600,00")) << nome;
        }
    }
}

// As the annual fee grid: a discount above the total or a percentage above 100 gives no fee
// (never a negative one) and the message that says why.
TEST_F(FolhaHonorarioAnaliseTest, DescontoAcimaDoTotalRecusado)
{
    struct Caso
    {
        const char* percentual;
        const char* valor;
        const char* erro;
    };
    const Caso casos[] = {
        {"", "600", "Desconto (R$): o valor de 600,00 é maior que o total do honorário, 500,00."},
        {"150", "", "Desconto (%): o percentual de 150,00 passa de 100."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.erro);
        pedido.ValorFixo = QStringLiteral("500");
        pedido.DescontoP = QString::fromUtf8(c.percentual);
        pedido.DescontoV = QString::fromUtf8(c.valor);
        const TFolhaHonorario f = Folha();
        // An empty total marks a refusal and differs from the 0,00 that a 100 % discount gives.
        EXPECT_TRUE(f.Total.isEmpty());
        EXPECT_EQ(f.Erro, QString::fromUtf8(c.erro));
    }
}

TEST_F(FolhaHonorarioAnaliseTest, RendimentosDePessoaFisicaEUnificacao)
{
    pedido.DescontoP.clear();
    TRendPF& pf = d.RendimentosPF();
    for (int i = 0; i < 12; ++i)
        pf.Add();
    TFolhaHonorario f = Folha();
    EXPECT_EQ(f.Celulas[8][1], QStringLiteral("0"));   // totals 0
    // The twelve entries count for nothing until the income total, kept as text, is above zero.
    pf.FTotalPessoaFisica = QStringLiteral("1.000,00");
    d.RendPFDep().Add();
    unificacao.tem = true;
    f = Folha();
    EXPECT_EQ(f.Celulas[8][1], QStringLiteral("2"));   // 12 div 12, plus the dependant
    EXPECT_EQ(f.Celulas[11][1], QStringLiteral("1"));
}

TEST_F(FolhaHonorarioAnaliseTest, TabelaDoContribuinteAntesDaPadrao)
{
    Executar(QStringLiteral("INSERT INTO PrecoGrupoContrib (PrecoGrupoContribId, Titulo, Tipo, "
                            "TipoId) VALUES (9, 'Tabela B', '0', 0)"));
    Executar(QStringLiteral("INSERT INTO Preco (ValorFontePagadoraTitular, ValorDeclaracaoBens, "
                            "ValorMinimo, PrecoGrupoContribId, ANOBASE) VALUES (50, 0, 10, 9, "
                            "2024)"));
    Executar(QStringLiteral("UPDATE Contribuinte SET IdTABELAPRECO = 9 WHERE ContribuinteId = ?"),
             {id});
    pedido.DescontoP.clear();
    // The taxpayer's table 9 gives 2 x 50,00 + 5 x 0,00 + 10,00 = 110,00; the default table would
    // have given 450,00.
    const TFolhaHonorario f = Folha();
    EXPECT_EQ(f.Celulas[1][2], QStringLiteral("50,00"));
    EXPECT_EQ(f.Total.trimmed(), QStringLiteral("110,00"));
}

}   // namespace

// The one table of the fee's services: one row per price item, in the price record's order,
// each on its grid row (the hourly rate on row 1, the others from row 2), labelled for every
// place that shows it; the sheet's labels are the grid's rows in the sheet's wording.
TEST(ServicosFaturamento, UmaLinhaPorItemNaOrdemDosPrecos)
{
    const auto& servicos = ServicosFaturamento();
    for (int i = 0; i < TPrecos::ITENS; ++i) {
        SCOPED_TRACE(i);
        const TServicoFaturamento& s = servicos[static_cast<size_t>(i)];
        EXPECT_EQ(int(s.Item), i);
        // Item 0 sits on row 2 and item 1 on row 3, because row 1 is kept for the hourly rate.
        EXPECT_EQ(int(s.Linha), s.Item == TPrecos::Hora ? 1 : i + 2);
        for (const char* rotulo : {s.Grade, s.Evolucao, s.Recibo, s.ReciboAnual})
            EXPECT_STRNE(rotulo, "");
        // Comparing the two conditions checks both ways: the hourly rate has no sheet label, and
        // every other item has one.
        EXPECT_EQ(QString::fromUtf8(s.Folha).isEmpty(), s.Item == TPrecos::Hora);
    }
    EXPECT_EQ(RotuloLinhaFaturamento(LinhaFaturamento::FontesTitular, TRotuloFaturamento::Folha),
              QStringLiteral("Fontes pagadoras - Titular"));
    EXPECT_EQ(RotuloLinhaFaturamento(LinhaFaturamento::Simulacao, TRotuloFaturamento::Folha),
              QStringLiteral("Simulação/Unificação de declarações"));
    EXPECT_EQ(RotuloLinhaFaturamento(LinhaFaturamento::Desconto, TRotuloFaturamento::Grade),
              QStringLiteral("Desconto (% / R$)"));
    // Rows are numbered from 1, so row 0 yields an empty label.
    EXPECT_TRUE(RotuloLinhaFaturamento(0, TRotuloFaturamento::Grade).isEmpty());
}
