// The five-year evolution grids: cash balance, assets and rural activity, over declarations
// written where the tax programs keep them.

#include "BaseAnalise.h"

#include <analysis/TAnaliseCaixa.h>
#include <analysis/evolucao/LayoutEvolucao.h>
#include <analysis/evolucao/TEvolucaoCaixa.h>
#include <analysis/evolucao/TEvolucaoPatrimonial.h>
#include <analysis/evolucao/TEvolucaoTipos.h>
#include <common/Conversoes.h>
#include <declaration/atividaderural/TARBem.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/patrimonio/TBem.h>
#include <declaration/resumo/TResumo.h>

namespace {

// Checks the five-year grids by loading them over five column slots and reading cells back as
// text. SetUp fills the slots with raw pointers to declarations and analyses that the fixture
// owns, and each test then swaps in or fills the declarations it needs. Slot k is grid column k +
// 1, because column 0 holds the row legends and row 0 the heading. The cash grid reads its figures
// from the bound analyses, so a declaration must be bound before that grid is loaded; the other
// grids read the declarations directly. The last test checks the width and height arithmetic
// alone.
class EvolucoesTest : public BaseAnalise
{
protected:
    // Five colunas, oldest first, each with an empty declaration and an unbound analysis.
    void SetUp() override
    {
        BaseAnalise::SetUp();
        anos = AnosEvolucao(ex, true);
        for (int k = 0; k < 5; ++k) {
            declaracoes[k] = std::make_unique<TDeclaracao>();
            analises[k] = std::make_unique<TAnaliseCaixa>(ex, TParametrosCaixa{});
            colunas[k].FAnalise = analises[k].get();
            colunas[k].FDeclaracao = declaracoes[k].get();
        }
        // The newest column starts bound, so its flag and its analysis are set together here. The
        // other four keep an analysis that has received no declaration.
        colunas[4].FVinculada = true;
        ASSERT_TRUE(analises[4]->SetDeclaracao(declaracoes[4].get()).Ok());
    }
    // Puts a declaration in slot k and takes ownership of it. The move destroys the previous
    // declaration, so the column's raw pointer is renewed and the analysis receives the new one.
    // The exercise is one year after the heading of the column: slot 4 shows 2024 and is bound
    // with "2025".
    void Vincular(int k, std::unique_ptr<TDeclaracao> d, const QString& exercicio)
    {
        declaracoes[k] = std::move(d);
        colunas[k].FDeclaracao = declaracoes[k].get();
        colunas[k].FVinculada = true;
        analises[k]->FAno = exercicio;
        ASSERT_TRUE(analises[k]->SetDeclaracao(declaracoes[k].get()).Ok());
    }

    // These two arrays own what the slots point to. Members are destroyed in reverse order, so the
    // analyses go before the declarations they were given.
    std::array<std::unique_ptr<TDeclaracao>, 5> declaracoes;
    std::array<std::unique_ptr<TAnaliseCaixa>, 5> analises;
    TSlotsEvolucao colunas;
    QStringList anos;   // after the year model is set
};

TEST_F(EvolucoesTest, AnosDasColunas)
{
    // With true the last column is the year before the exercise, with false one year earlier
    // still. Exercise 2022 with true therefore ends at 2021 and starts four years back, at 2017.
    EXPECT_EQ(AnosEvolucao(ex, true), (QStringList{"2020", "2021", "2022", "2023", "2024"}));
    EXPECT_EQ(AnosEvolucao(ex, false), (QStringList{"2019", "2020", "2021", "2022", "2023"}));
    // A workspace of another exercise than the year model's heads its columns by its own.
    const TExercicio outro(2022, &tdm);
    EXPECT_EQ(AnosEvolucao(outro, true), (QStringList{"2017", "2018", "2019", "2020", "2021"}));
}

// The last row joins two fields into one signed figure: tax to pay counts as negative, a refund as
// positive, and neither gives zero.
TEST_F(EvolucoesTest, ImpostoAPagarERestituirNaUltimaLinha)
{
    Cadastrar(CPF_A);
    struct Caso
    {
        const char* pagar;
        const char* restituir;
        const char* esperado;
    };
    for (const Caso& c : {Caso{"1.234,56", "0,00", "-1.234,56"}, Caso{"0,00", "98,00", "98,00"},
                          Caso{"0,00", "0,00", "0,00"}}) {
        SCOPED_TRACE(c.esperado);
        // A new declaration for each case keeps the amounts of the previous case out of this one.
        auto d = Nova(CPF_A);
        d->Resumo().CalculoImposto().FSaldoImpostoPagar = QString::fromUtf8(c.pagar);
        d->Resumo().CalculoImposto().FImpostoRestituir = QString::fromUtf8(c.restituir);
        Vincular(4, Gravar(*d), QStringLiteral("2025"));
        TEvolucaoCaixa g;
        // The third argument asks for the figures to be recomputed, the fourth for rows of zeros
        // to be dropped. An empty text means that the load reported no error.
        EXPECT_EQ(g.Carregar(colunas, anos, true, false), QString());
        EXPECT_EQ(g.Linhas(), 21);
        EXPECT_EQ(g.Celula(20, 5), QString::fromUtf8(c.esperado));
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(g.Celula(20, k), QStringLiteral("0,00"));
        // The heading is not counted: 21 rows give 20.
        EXPECT_EQ(g.qtdeLinhasRelEvoPatri, 20);
    }
}

TEST_F(EvolucoesTest, LinhasZeradasSaemEVoltamSemRecalcular)
{
    Cadastrar(CPF_A);
    Vincular(4, Gravar(*DeclaracaoExemploA()), QStringLiteral("2025"));
    TEvolucaoCaixa g;
    g.Carregar(colunas, anos, true, false);
    EXPECT_EQ(g.Celula(0, 0), QStringLiteral("Descrição"));
    EXPECT_EQ(g.Celula(0, 5), QStringLiteral("2024"));
    EXPECT_EQ(g.Celula(7, 1).size(), 15);   // "%15.2n"
    // This row is padded to a wider field than row 7, so the leading spaces are part of the
    // expected text.
    EXPECT_EQ(g.Celula(18, 1), QStringLiteral("             0,00"));
    // The years come from the first and last columns, and the legend keeps its leading " = ".
    EXPECT_EQ(g.TituloGrafico(18),
              QStringLiteral("Evolução do Saldo de Caixa (2020 a 2024)\r\n = SALDO DO CAIXA"));
    // A changed figure shows only because nothing is recomputed.
    analises[4]->FOutrosPagamentos = Valor::DeInteiro(7);
    g.Carregar(colunas, anos, false, true);
    // Stops here if no row was dropped, since the checks below would then prove nothing.
    ASSERT_LT(g.Linhas(), 21);
    EXPECT_EQ(g.qtdeLinhasRelEvoPatri, g.Linhas() - 1);
    QStringList mantidas;
    for (int l = 1; l < g.Linhas(); ++l) {
        // Columns 1 to 4 have no figures, so a row can stay only through a nonzero value in column
        // 5.
        EXPECT_FALSE(ConverteString(g.Celula(l, 5)).EhZero()) << l;
        mantidas << g.Celula(l, 0);
    }
    // Legend indexes match the row numbers of the full grid. Row 17 stays because of the 7 set
    // above, while row 9 is zero and goes.
    EXPECT_TRUE(mantidas.contains(TEvolucaoCaixa::Legendas().at(17)));
    EXPECT_FALSE(mantidas.contains(TEvolucaoCaixa::Legendas().at(9)));
    // The dropped rows return from the figures already held, so the 7 is still in row 17.
    g.Carregar(colunas, anos, false, false);
    EXPECT_EQ(g.Linhas(), 21);
    EXPECT_EQ(g.qtdeLinhasRelEvoPatri, 20);
    EXPECT_EQ(g.Celula(17, 5).trimmed(), QStringLiteral("7,00"));
}

// Net worth goes from 10.000 - 3.000 = 7.000 to 12.500 - 1.000 = 11.500, a variation of 4.500. A
// falling debt thus adds to the result.
TEST_F(EvolucoesTest, VariacaoPatrimonial)
{
    auto d = Nova(CPF_A);
    d->Bens().FTotalExercicioAnterior = QStringLiteral("10.000,00");
    d->Bens().FTotalExercicioAtual = QStringLiteral("12.500,00");
    d->Dividas().FTotalExercicioAnterior = QStringLiteral("3.000,00");
    d->Dividas().FTotalExercicioAtual = QStringLiteral("1.000,00");
    declaracoes[4] = std::move(d);
    colunas[4].FDeclaracao = declaracoes[4].get();
    TEvolucaoPatrimonial g;
    g.Carregar(colunas, anos);
    ASSERT_EQ(g.Linhas(), 6);
    EXPECT_EQ(g.Celula(5, 0), QStringLiteral("Variação Patrimonial"));
    EXPECT_EQ(g.Celula(5, 5), QStringLiteral("         4.500,00"));
    EXPECT_EQ(g.Celula(5, 1), QStringLiteral("             0,00"));
    // The chart gets plain numbers, one for each year, without the legend column or the padding.
    EXPECT_EQ(g.ValoresGrafico(5), (QList<double>{0, 0, 0, 0, 4500}));
    EXPECT_EQ(g.TituloGrafico(5),
              QStringLiteral("Evolução Patrimonial (2020 a 2024)\r\nVariação Patrimonial"));
    // As a Qt model the grid has one row fewer than Linhas(), because the heading row is served
    // through headerData.
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.headerData(5, Qt::Horizontal).toString(), QStringLiteral("2024"));
}

TEST_F(EvolucoesTest, AtividadeRural)
{
    auto d = Nova(CPF_A);
    TAtividadeRural& r = d->AtividadeRural();
    // The general grid adds the debts of both sides: 100 + 50 = 150.
    r.Brasil().Dividas().FTotalContraidaAteExercicioAtual = QStringLiteral("100,00");
    r.Exterior().Dividas().FTotalContraidaAteExercicioAtual = QStringLiteral("50,00");
    r.Bens().FTotalBensRurais = QStringLiteral("1.000,00");
    r.Brasil().Apuracao().FResultadoTributavel = QStringLiteral("321,00");
    r.Exterior().Apuracao().FResultadoTributavel = QStringLiteral("12,00");
    declaracoes[4] = std::move(d);
    colunas[4].FDeclaracao = declaracoes[4].get();

    TEvolucaoAtivRural geral;
    geral.Carregar(colunas, anos);
    EXPECT_EQ(geral.Celula(2, 0), QStringLiteral("Dívidas"));
    EXPECT_EQ(geral.Celula(2, 5).trimmed(), QStringLiteral("150,00"));
    EXPECT_EQ(geral.Celula(1, 5).trimmed(), QStringLiteral("1.000,00"));
    EXPECT_EQ(geral.Celula(1, 1).trimmed(), QStringLiteral("0,00"));

    // The flag chooses the side: false for Brasil, true for Exterior. The Exterior grid has one
    // row fewer above the taxable result, so that result is in row 8 instead of 9 and the bold row
    // after it is 9 instead of 10.
    TEvolucaoApuracaoRural brasil(false);
    TEvolucaoApuracaoRural exterior(true);
    brasil.Carregar(colunas, anos);
    exterior.Carregar(colunas, anos);
    EXPECT_EQ(brasil.Linhas(), 15);
    EXPECT_EQ(exterior.Linhas(), 14);
    EXPECT_EQ(brasil.Celula(9, 5), QStringLiteral("321,00"));
    EXPECT_EQ(exterior.Celula(8, 5), QStringLiteral("12,00"));
    // The general grid prints 0,00 for the same column, so the two kinds of grid differ on empty
    // figures.
    EXPECT_EQ(brasil.Celula(9, 1), QString());   // no declaration: empty
    EXPECT_TRUE(brasil.FNegrito.contains(10));
    EXPECT_TRUE(exterior.FNegrito.contains(9));
    EXPECT_TRUE(exterior.TituloGrafico(8).startsWith(
        QStringLiteral("Evolução da Atividade Rural - Exterior (2020 a 2024)\r\n")));
}

TEST_F(EvolucoesTest, TiposDeBensComCodigosAntigos)
{
    {
        // The inner block ends the query before the code under test reads the same tables.
        QSqlQuery q(tdm.Abrir(EConexao::cn).Valor());
        for (const char* sql :
             {"CREATE TABLE IF NOT EXISTS GrupoTipoBem22 (GrupoTipoBem22Id INTEGER PRIMARY KEY, "
              "Codigo TEXT, Descricao TEXT)",
              "CREATE TABLE IF NOT EXISTS TipoBem22 (TipoBem22Id INTEGER PRIMARY KEY, "
              "CodGrupoTipoId INTEGER, Codigo TEXT, Descricao TEXT, AnoAnt TEXT)",
              "DELETE FROM TipoBem22", "DELETE FROM GrupoTipoBem22",
              "INSERT INTO GrupoTipoBem22 VALUES (1, '01', 'Imóveis'), (2, '02', 'Móveis'), "
              "(3, '03', 'Participações')",
              "INSERT INTO TipoBem22 VALUES (1, 1, '11', 'Apartamento', '11'), "
              "(2, 2, '01', 'Veículo automotor', '69'), (3, 2, '99', 'Outros bens', '29'), "
              "(4, 3, '05', 'Quotas', '59')"})
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
    }
    auto bem = [](TDeclaracao& d, const char* codigo, const char* grupo, const char* anterior,
                  const char* atual) {
        TBem& b = d.Bens().Add();
        b.FCodigo = QString::fromLatin1(codigo);
        b.FGrupo = QString::fromLatin1(grupo);
        b.FValorExercicioAnterior = QString::fromLatin1(anterior);
        b.FValorExercicioAtual = QString::fromLatin1(atual);
    };
    // 2021 (column 2): two older codes translated to one type; 2024: an apartment.
    bem(*declaracoes[1], "62", "", "10,00", "30,00");
    // The variations add up to (30 - 10) + (10 - 5) = 25 in the 2021 column.
    bem(*declaracoes[1], "80", "", "5,00", "10,00");
    bem(*declaracoes[4], "11", "01", "100,00", "150,00");
    bem(*declaracoes[4], "01", "02", "7,00", "7,00");   // the same both years: 0

    const auto tipos = evolucao_tipos::CarregarTiposEvolPatrimonial(ex, colunas);
    ASSERT_TRUE(tipos.Ok()) << tipos.Erro().toStdString();
    TMarcasTipos todas;
    todas.fill(1);
    const QList<TLinhaSelecaoTipo> selecao = evolucao_tipos::SelecaoTipos(tipos.Valor(), todas);
    // Four types are in the table, but just the two that some column's assets use are offered.
    ASSERT_EQ(selecao.size(), 2);
    // The order is by code and then by group. Sorting by group first would put the apartment,
    // group 01, on top.
    EXPECT_EQ(selecao.at(0).FCodigo + selecao.at(0).FGrupo, QStringLiteral("0102"));
    EXPECT_EQ(selecao.at(1).FCodigo + selecao.at(1).FGrupo, QStringLiteral("1101"));

    TEvolucaoTipos g(QStringLiteral("T"));
    g.Carregar(ex, colunas, anos, selecao);
    // Heading, two types and the total.
    ASSERT_EQ(g.Linhas(), 4);
    EXPECT_EQ(g.Celula(1, 0), QStringLiteral("G02\\C01 - Veículo automotor"));
    EXPECT_EQ(g.Celula(1, 2).trimmed(), QStringLiteral("25,00"));   // 62 and 80 both count
    EXPECT_EQ(g.Celula(1, 5).trimmed(), QStringLiteral("0,00"));
    EXPECT_EQ(g.Celula(2, 5).trimmed(), QStringLiteral("50,00"));
    EXPECT_EQ(g.Celula(3, 0), QStringLiteral("Total"));
    EXPECT_EQ(g.Celula(3, 2).trimmed(), QStringLiteral("25,00"));
    // A type whose latest variation is zero still has its pie label.
    EXPECT_EQ(g.RotulosPizzaTipos(), (QStringList{"G02\\C01", "G01\\C11"}));
    EXPECT_FALSE(g.SemDados());
    // Neither older asset counts for the types of the other keys.
    for (const char* codigo : {"99", "05"}) {
        TLinhaSelecaoTipo outro;
        outro.FCodigo = QString::fromLatin1(codigo);
        outro.FGrupo = QString::fromLatin1(codigo[0] == '9' ? "02" : "03");
        // Slot 1 is the 2021 column, where the two older codes were counted under group 02, code
        // 01.
        EXPECT_TRUE(
            evolucao_tipos::CalculaBens(ex, QStringLiteral("T"), colunas, 1, outro).EhZero());
    }

    // Nothing ticked: the heading and a "Total" of zeros, and no pies.
    g.Carregar(ex, colunas, anos, evolucao_tipos::SelecaoTipos(tipos.Valor(), TMarcasTipos{}));
    EXPECT_EQ(g.Linhas(), 2);
    EXPECT_EQ(g.Celula(1, 0), QStringLiteral("Total"));
    EXPECT_TRUE(g.SemDados());
}

TEST_F(EvolucoesTest, TiposRuraisSomados)
{
    {
        QSqlQuery q(tdm.Abrir(EConexao::cn).Valor());
        for (const char* sql : {"DELETE FROM TipoBemAtividadeRural",
                                "INSERT INTO TipoBemAtividadeRural VALUES (1, '01', 'Terra nua'), "
                                "(2, '02', 'Benfeitorias')"})
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
    }
    // Rural assets are summed by value, not by variation: 100 + 50 = 150 under one code.
    for (const char* valor : {"100,00", "50,00"}) {
        TARBem& b = declaracoes[4]->AtividadeRural().Bens().Add();
        b.FCodigo = QStringLiteral("01");
        b.FValor = QString::fromLatin1(valor);
    }
    TARBem& sem = declaracoes[3]->AtividadeRural().Bens().Add();
    sem.FCodigo = QStringLiteral("77");   // no description: left out
    sem.FValor = QStringLiteral("9,00");
    // With true the row comes ticked although the marks passed are all zero.
    const auto selecao = evolucao_tipos::SelecaoTiposRurais(ex, colunas, true, TMarcasTipos{});
    ASSERT_TRUE(selecao.Ok()) << selecao.Erro().toStdString();
    ASSERT_EQ(selecao.Valor().size(), 1);
    EXPECT_TRUE(selecao.Valor().at(0).FMarcada);
    TEvolucaoTipos g(QStringLiteral("R"));
    g.Carregar(ex, colunas, anos, selecao.Valor());
    ASSERT_EQ(g.Linhas(), 3);
    // Rural types have no group, so the label is just code and description.
    EXPECT_EQ(g.Celula(1, 0), QStringLiteral("01 - Terra nua"));
    EXPECT_EQ(g.Celula(1, 5).trimmed(), QStringLiteral("150,00"));
    EXPECT_EQ(g.Celula(2, 5).trimmed(), QStringLiteral("150,00"));
    EXPECT_EQ(g.RotulosPizzaTipos(), QStringList{QStringLiteral("01")});
}

}   // namespace

namespace {

TEST(LayoutEvolucaoTest, RegrasDeLargura)
{
    // Mode 1 on 700 pixels and 6 columns: 100 each, column 0 twice; mode 2: 116 each.
    EXPECT_EQ(EquiSizeColumns(700, 6, 1), (QList<int>{200, 100, 100, 100, 100, 100}));
    EXPECT_EQ(EquiSizeColumns(700, 6, 2), (QList<int>{116, 116, 116, 116, 116, 116}));
    // An unknown mode gives an empty list instead of default widths.
    EXPECT_TRUE(EquiSizeColumns(700, 6, 3).isEmpty());
    EXPECT_EQ(LargurasCincoColunas(700, 7), (QList<int>{186, 100, 100, 100, 100, 100}));
    // The results fit rounding halves to the even number and then adding 1: 50.5 gives 50 and 51,
    // 51.5 gives 52 and 53, and 100 gives 50 and 51.
    EXPECT_EQ(LarguraPizza(101), 51);
    EXPECT_EQ(LarguraPizza(103), 53);
    EXPECT_EQ(LarguraPizza(100), 51);
    // The height is 18 pixels for each row plus 18 more: 21 rows give 378 + 18 = 396.
    EXPECT_EQ(AlturaCaixaGrade(21), 396);
    EXPECT_EQ(AlturaCaixaGrade(18), 342);
}

}   // namespace
