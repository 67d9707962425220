// The five-year evolution grids: cash balance, assets and rural activity, over declarations
// written where the tax programs keep them.

#include "BaseAnalise.h"

#include <analysis/TAnaliseCaixa.h>
#include <analysis/evolucao/LayoutEvolucao.h>
#include <analysis/evolucao/TEvolucaoCaixa.h>
#include <analysis/evolucao/TEvolucaoPatrimonial.h>
#include <common/Conversoes.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/resumo/TResumo.h>

namespace {

class EvolucoesTest : public BaseAnalise
{
protected:
    // Five colunas, oldest first, each with an empty declaration and an unbound analysis.
    void SetUp() override
    {
        BaseAnalise::SetUp();
        for (int k = 0; k < 5; ++k) {
            declaracoes[k] = std::make_unique<TDeclaracao>();
            analises[k] = std::make_unique<TAnaliseCaixa>(TParametrosCaixa{});
            colunas[k].FAnalise = analises[k].get();
            colunas[k].FDeclaracao = declaracoes[k].get();
        }
        colunas[4].FVinculada = true;
        ASSERT_TRUE(analises[4]->SetDeclaracao(declaracoes[4].get()).Ok());
    }
    void Vincular(int k, std::unique_ptr<TDeclaracao> d, const QString& exercicio)
    {
        declaracoes[k] = std::move(d);
        colunas[k].FDeclaracao = declaracoes[k].get();
        colunas[k].FVinculada = true;
        analises[k]->FAno = exercicio;
        ASSERT_TRUE(analises[k]->SetDeclaracao(declaracoes[k].get()).Ok());
    }

    std::array<std::unique_ptr<TDeclaracao>, 5> declaracoes;
    std::array<std::unique_ptr<TAnaliseCaixa>, 5> analises;
    TSlotsEvolucao colunas;
    const QStringList anos = AnosEvolucao(true);
};

TEST_F(EvolucoesTest, AnosDasColunas)
{
    EXPECT_EQ(AnosEvolucao(true), (QStringList{"2020", "2021", "2022", "2023", "2024"}));
    EXPECT_EQ(AnosEvolucao(false), (QStringList{"2019", "2020", "2021", "2022", "2023"}));
}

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
        auto d = Nova(CPF_A);
        d->Resumo().CalculoImposto().FSaldoImpostoPagar = QString::fromUtf8(c.pagar);
        d->Resumo().CalculoImposto().FImpostoRestituir = QString::fromUtf8(c.restituir);
        Vincular(4, Gravar(*d), QStringLiteral("2025"));
        TEvolucaoCaixa g;
        EXPECT_EQ(g.Carregar(colunas, anos, true, false), QString());
        EXPECT_EQ(g.Linhas(), 21);
        EXPECT_EQ(g.Celula(20, 5), QString::fromUtf8(c.esperado));
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(g.Celula(20, k), QStringLiteral("0,00"));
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
    EXPECT_EQ(g.Celula(18, 1), QStringLiteral("             0,00"));
    EXPECT_EQ(g.TituloGrafico(18),
              QStringLiteral("Evolução do Saldo de Caixa (2020 a 2024)\r\n = SALDO DO CAIXA"));
    // A changed figure shows only because nothing is recomputed.
    analises[4]->FOutrosPagamentos = Valor::DeInteiro(7);
    g.Carregar(colunas, anos, false, true);
    ASSERT_LT(g.Linhas(), 21);
    EXPECT_EQ(g.qtdeLinhasRelEvoPatri, g.Linhas() - 1);
    QStringList mantidas;
    for (int l = 1; l < g.Linhas(); ++l) {
        EXPECT_FALSE(ConverteString(g.Celula(l, 5)).EhZero()) << l;
        mantidas << g.Celula(l, 0);
    }
    EXPECT_TRUE(mantidas.contains(TEvolucaoCaixa::Legendas().at(17)));
    EXPECT_FALSE(mantidas.contains(TEvolucaoCaixa::Legendas().at(9)));
    g.Carregar(colunas, anos, false, false);
    EXPECT_EQ(g.Linhas(), 21);
    EXPECT_EQ(g.qtdeLinhasRelEvoPatri, 20);
    EXPECT_EQ(g.Celula(17, 5).trimmed(), QStringLiteral("7,00"));
}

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
    EXPECT_EQ(g.ValoresGrafico(5), (QList<double>{0, 0, 0, 0, 4500}));
    EXPECT_EQ(g.TituloGrafico(5),
              QStringLiteral("Evolução Patrimonial (2020 a 2024)\r\nVariação Patrimonial"));
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.headerData(5, Qt::Horizontal).toString(), QStringLiteral("2024"));
}

TEST_F(EvolucoesTest, AtividadeRural)
{
    auto d = Nova(CPF_A);
    TAtividadeRural& r = d->AtividadeRural();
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

    TEvolucaoApuracaoRural brasil(false);
    TEvolucaoApuracaoRural exterior(true);
    brasil.Carregar(colunas, anos);
    exterior.Carregar(colunas, anos);
    EXPECT_EQ(brasil.Linhas(), 15);
    EXPECT_EQ(exterior.Linhas(), 14);
    EXPECT_EQ(brasil.Celula(9, 5), QStringLiteral("321,00"));
    EXPECT_EQ(exterior.Celula(8, 5), QStringLiteral("12,00"));
    EXPECT_EQ(brasil.Celula(9, 1), QString());   // no declaration: empty
    EXPECT_TRUE(brasil.FNegrito.contains(10));
    EXPECT_TRUE(exterior.FNegrito.contains(9));
    EXPECT_TRUE(exterior.TituloGrafico(8).startsWith(
        QStringLiteral("Evolução da Atividade Rural - Exterior (2020 a 2024)\r\n")));
}

}   // namespace

namespace {

TEST(LayoutEvolucaoTest, RegrasDeLargura)
{
    // Mode 1 on 700 pixels and 6 columns: 100 each, column 0 twice; mode 2: 116 each.
    EXPECT_EQ(EquiSizeColumns(700, 6, 1), (QList<int>{200, 100, 100, 100, 100, 100}));
    EXPECT_EQ(EquiSizeColumns(700, 6, 2), (QList<int>{116, 116, 116, 116, 116, 116}));
    EXPECT_TRUE(EquiSizeColumns(700, 6, 3).isEmpty());
    EXPECT_EQ(LargurasCincoColunas(700, 7), (QList<int>{186, 100, 100, 100, 100, 100}));
    EXPECT_EQ(LarguraPizza(101), 51);
    EXPECT_EQ(LarguraPizza(103), 53);
    EXPECT_EQ(LarguraPizza(100), 51);
    EXPECT_EQ(AlturaCaixaGrade(21), 396);
    EXPECT_EQ(AlturaCaixaGrade(18), 342);
}

}   // namespace
