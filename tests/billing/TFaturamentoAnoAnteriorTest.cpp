// The previous exercise's fee: the declaration found by its fixed name or through the tax
// program's index, priced with that year's old price list and taxpayer record, nothing written.

#include "BaseAnoAnterior.h"

#include <billing/calculo/TFaturamentoAnoAnterior.h>

namespace {

using namespace anoanterior;

class TFaturamentoAnoAnteriorTest : public BaseAnoAnterior
{};

TEST_F(TFaturamentoAnoAnteriorTest, TransmitidaPeloIndice)
{
    const QString pasta = Programa(QStringLiteral("2024"));
    Indice(QStringLiteral("2024"), QStringLiteral("1234567890"));
    SalvarDeclaracaoExemplo(pasta + u'/' + CPF + QStringLiteral("-1234567890.xml"));
    DadosAntigos(QStringLiteral("2024"));
    const QStringList antes = Arquivos();
    TFaturamentoAnoAnterior f(ex, CPF, unificacao);
    EXPECT_EQ(f.Titulo(), QStringLiteral("Recibo de Honorário de 2024"));
    f.Calcular();
    EXPECT_FALSE(f.Vazia());
    EXPECT_EQ(f.TextoTotal(), QStringLiteral("215,10"));
    EXPECT_EQ(f.Celula(1, 1), QStringLiteral("3"));
    EXPECT_EQ(f.Celula(1, 0), QStringLiteral("Fontes pagadoras - Titular"));
    EXPECT_EQ(f.Celula(11, 1), QStringLiteral("0"));
    EXPECT_EQ(f.Celula(14, 2), QStringLiteral("150,00"));
    EXPECT_EQ(f.Celula(17, 3), QStringLiteral("23,90"));
    EXPECT_EQ(f.Celula(0, 3), QStringLiteral("Sub-total"));
    EXPECT_EQ(Arquivos(), antes);   // nothing written
    unificacao->tem = true;
    f.Calcular();
    EXPECT_EQ(f.Celula(11, 1), QStringLiteral("1"));
}

// The prices come through the old price store: blanks around a value are trimmed, a blank value
// is 0,00; without the file nothing is created and nothing priced.
TEST_F(TFaturamentoAnoAnteriorTest, PrecosPeloArmazemAntigoSemCriarArquivo)
{
    const QString pasta = Programa(QStringLiteral("2024"));
    Indice(QStringLiteral("2024"), QStringLiteral("1234567890"));
    SalvarDeclaracaoExemplo(pasta + u'/' + CPF + QStringLiteral("-1234567890.xml"));
    raiz.CriarPasta(QStringLiteral("2024/Dados"));
    const QStringList antes = Arquivos();
    TFaturamentoAnoAnterior f(ex, CPF, unificacao);
    f.Calcular();
    EXPECT_FALSE(f.Vazia());
    EXPECT_EQ(f.Celula(1, 2), QStringLiteral("0,00"));
    EXPECT_EQ(f.Celula(14, 2), QStringLiteral("0,00"));
    EXPECT_EQ(Arquivos(), antes);   // no price file made

    raiz.CriarArquivo(QStringLiteral("2024/Dados/Preco.xml"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Fiscor><Precos "
                      "valorFontePagadoraTitular=\" 10,00 \" valorMinimo=\"  \"/></Fiscor>");
    f.Calcular();
    EXPECT_EQ(f.Celula(1, 2), QStringLiteral("10,00"));
    EXPECT_EQ(f.Celula(14, 2), QStringLiteral("0,00"));
}

TEST_F(TFaturamentoAnoAnteriorTest, SemArquivoFicaVazio)
{
    Programa(QStringLiteral("2024"));
    TFaturamentoAnoAnterior f(ex, CPF, unificacao);
    f.Calcular();
    EXPECT_TRUE(f.Vazia());
    EXPECT_EQ(f.TextoTotal(), QStringLiteral("0,00"));
    EXPECT_TRUE(f.Celula(1, 1).isEmpty());
}

TEST_F(TFaturamentoAnoAnteriorTest, ModeloAntigoProcuraOCpfPontoXml)
{
    // The year model follows, for the tax program's data folders looked up below the fees.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2020")).Ok());
    const QString pasta = Programa(QStringLiteral("2019"));
    const QString arquivo = pasta + u'/' + CPF + QStringLiteral(".xml");
    SalvarDeclaracaoExemplo(arquivo);
    TFaturamentoAnoAnterior f(TExercicio(2020, &tdm), CPF, unificacao);
    EXPECT_EQ(QDir::cleanPath(f.ArquivoDeclaracao()), QDir::cleanPath(arquivo));
}

}   // namespace
