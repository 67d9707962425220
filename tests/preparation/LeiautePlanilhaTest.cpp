// Page layouts of the printed worksheets: year titles, reading order and drawing.

#include "LeitorPdf.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>
#include <data/TExercicio.h>
#include <preparation/DocumentoPdf.h>
#include <preparation/LeiautePlanilha.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Checks the worksheet forms from their year titles to the drawn page. AtualizaTitulos works out
// the titles from the exercise and the form's flags, Pagina gives a named page whose labels can be
// read or filled, and DesenharPaginaPlanilha paints that page on a painter. SetUp leaves the
// process-wide model on 2019, so a title that took its year from there instead of from ex would
// show it. Flags and form years have to be set before AtualizaTitulos is called.
class LeiautePlanilhaTest : public ::testing::Test
{
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so no title is checked while the
    // process-wide year is in doubt.
    void SetUp() override
    {
        // The titles' years are those of the exercise given: the process-wide model stays on
        // another year.
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
        DefinirModoExibir(false);
    }
    TRaizTemporaria raiz;
    TServicosTeste servicos;
    // The expected years all count from this one: exercise 2025, base year 2024, and 2023 as the
    // year before the base.
    const TExercicio ex{2025};
};

TEST_F(LeiautePlanilhaTest, TitulosDoModelo1)
{
    // What one combination of flags must give: linha is the full title, b the year before the base
    // year and a the base year itself.
    struct Caso
    {
        const char* nome;
        bool preparacao;
        bool anterior;
        QString linha, b, a;
    };
    // Either flag alone moves all the years back by one: 2025 over 2024 becomes 2024 over 2023,
    // and the columns go from 2023 and 2024 to 2022 and 2023.
    const Caso casos[] = {
        {"normal", false, false, QStringLiteral("Exercício 2025 - Ano Base 2024"),
         QStringLiteral("2023"), QStringLiteral("2024")},
        {"preparacao", true, false, QStringLiteral("Exercício 2024 - Ano Base 2023"),
         QStringLiteral("2022"), QStringLiteral("2023")},
        {"exercicio anterior", false, true, QStringLiteral("Exercício 2024 - Ano Base 2023"),
         QStringLiteral("2022"), QStringLiteral("2023")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new form for each case, so titles written for the previous case cannot satisfy the
        // checks of this one.
        TfrmPlanilhaModelo1 m;
        m.FVersaoPreparacao = c.preparacao;
        m.AtualizaTitulos(ex, c.anterior);
        for (const int i : {1, 2, 3, 4, 6, 7})
            EXPECT_EQ(m.Titulo(QStringLiteral("lblExercicioBase%1").arg(i)), c.linha);
        EXPECT_EQ(m.Titulo(QStringLiteral("lblAnoBaseB1")), c.b);
        EXPECT_EQ(m.Titulo(QStringLiteral("lblAnoBaseB2")), c.b);
        EXPECT_EQ(m.Titulo(QStringLiteral("lblAnoBaseA1")), c.a);
        EXPECT_EQ(m.Titulo(QStringLiteral("lblAnoBaseA2")), c.a);
    }
}

TEST_F(LeiautePlanilhaTest, TitulosDoModelo2)
{
    TfrmPlanilhaModelo2 m;
    // This model takes the years of its titles from these two strings, so they are set before the
    // titles are updated.
    m.FExercicio = QStringLiteral("2025");
    m.FAnoBase = QStringLiteral("2024");
    m.AtualizaTitulos(ex, false);
    EXPECT_EQ(m.Titulo(QStringLiteral("lblExercicioBase3")),
              QStringLiteral("Exercício 2025 - Ano Base 2024"));
    EXPECT_EQ(m.Titulo(QStringLiteral("lblTitulo1")),
              QStringLiteral("Declaração de Bens Adquiridos no Ano Base 2024"));
    EXPECT_EQ(m.Titulo(QStringLiteral("lblSituacaoAnoBase")), QStringLiteral("31/12/2024 (R$)"));
    EXPECT_EQ(m.Titulo(QStringLiteral("lblTotalAnoBase")), QStringLiteral("em 2024"));
    EXPECT_EQ(m.Titulo(QStringLiteral("lblAnoBaseB1")), QStringLiteral("2023"));
    EXPECT_EQ(m.Titulo(QStringLiteral("lblAnoBaseA1")), QStringLiteral("2024"));

    // The year columns follow the common years, the titles the form's own.
    m.FExercicio = QStringLiteral("2030");
    // Years far from 2025 show where each title comes from: anything reading 2030 or 2029 can only
    // be from the form's own strings.
    m.FAnoBase = QStringLiteral("2029");
    // Passing true moves the columns back to 2022 and 2023 but leaves the headings alone, unlike
    // in model 1, where the heading moves too.
    m.AtualizaTitulos(ex, true);
    EXPECT_EQ(m.Titulo(QStringLiteral("lblExercicioBase1")),
              QStringLiteral("Exercício 2030 - Ano Base 2029"));
    EXPECT_EQ(m.Titulo(QStringLiteral("lblAnoBaseB1")), QStringLiteral("2022"));
    EXPECT_EQ(m.Titulo(QStringLiteral("lblAnoBaseA1")), QStringLiteral("2023"));

    // With this flag the headings drop the form's 2030 and 2029 and show the exercise before ex,
    // 2024 with base year 2023.
    m.FVersaoPreparacao = true;
    m.AtualizaTitulos(ex, false);
    EXPECT_EQ(m.Titulo(QStringLiteral("lblExercicioBase4")),
              QStringLiteral("Exercício 2024 - Ano Base 2023"));
    EXPECT_EQ(m.Titulo(QStringLiteral("lblTitulo1")),
              QStringLiteral("Declaração de Bens Adquiridos no Ano Base 2023"));
}

TEST_F(LeiautePlanilhaTest, PaginasEOrdemDeLeitura)
{
    TfrmPlanilhaModelo1 m1;
    EXPECT_EQ(
        m1.NomesPaginas(),
        QStringList({QStringLiteral("DadosDeclarante"), QStringLiteral("FontesPagadorasTitular"),
                     QStringLiteral("FontesPagadorasDependentes"),
                     QStringLiteral("PagamentosDoacoes"), QStringLiteral("RelacaoBens"),
                     QStringLiteral("RelacaoDividas"), QStringLiteral("Cartas")}));
    const QStringList t1 = m1.Pagina(QStringLiteral("DadosDeclarante")).Textos();
    const QStringList ordem = {QStringLiteral("PLANILHA PARA ELABORAÇÃO DA DECLARAÇÃO"),
                               QStringLiteral("DADOS DO DECLARANTE"),
                               QStringLiteral("DEPENDENTES"), QStringLiteral("ANOTAÇÕES"),
                               QStringLiteral("OBSERVAÇÕES")};
    // Starting at -1 lets the first text sit at index 0 and also catches a missing one: indexOf
    // then gives -1, which is not greater than the previous position.
    qsizetype anterior = -1;
    for (const QString& t : ordem) {
        const qsizetype i = t1.indexOf(t);
        EXPECT_GT(i, anterior) << t.toStdString();
        anterior = i;
    }
    EXPECT_TRUE(t1.contains(QStringLiteral("Celular:")));
    EXPECT_TRUE(t1.contains(QStringLiteral("Quantidade de Quotas:")));

    TfrmPlanilhaModelo2 m2;
    EXPECT_EQ(m2.NomesPaginas(),
              QStringList({QStringLiteral("DadosDeclarante"), QStringLiteral("RelacaoFontes"),
                           QStringLiteral("BensAdquiridos"), QStringLiteral("RelacaoBens"),
                           QStringLiteral("CartaAutorizacao")}));
    TPaginaLeiaute d2 = m2.Pagina(QStringLiteral("DadosDeclarante"));
    // The list search compares whole texts, so these must match a label exactly, down to the space
    // that ends the last one.
    for (const char* ausente : {"Celular:", "Email:", "Quantidade de Quotas:",
                                "Imposto de Renda Pago no Ano Anterior R$: "})
        EXPECT_FALSE(d2.Textos().contains(QString::fromUtf8(ausente))) << ausente;
    const TPaginaLeiaute fontes = m2.Pagina(QStringLiteral("RelacaoFontes"));
    EXPECT_NE(fontes.Rotulo(QStringLiteral("FPRazaoSocial12")), nullptr);
    EXPECT_NE(fontes.Rotulo(QStringLiteral("FPCnpj01")), nullptr);
    // The numbered names have two digits and end at 12. An unknown name gives a null pointer, so
    // callers have to test the result.
    EXPECT_EQ(fontes.Rotulo(QStringLiteral("FPCnpj13")), nullptr);
}

TEST_F(LeiautePlanilhaTest, DesenhoEmPdf)
{
    TfrmPlanilhaModelo1 m;
    m.AtualizaTitulos(ex, false);
    TPaginaLeiaute pagina = m.Pagina(QStringLiteral("DadosDeclarante"));
    ASSERT_TRUE(pagina.DefinirTexto(QStringLiteral("Nome"), QStringLiteral("ANA SOUZA")));
    ASSERT_TRUE(pagina.DefinirTexto(QStringLiteral("NomeDependente1"), QStringLiteral("FILHA")));
    // An unknown label name is refused with false and not created, which is how a misspelt name
    // shows itself.
    EXPECT_FALSE(pagina.DefinirTexto(QStringLiteral("NaoExiste"), QStringLiteral("x")));

    const QString arquivo = raiz.Em(QStringLiteral("planilha.pdf"));
    {
        // The sheet has the layout's own dimensions. The block closes the document before the file
        // is read, and Concluir reports whether writing it succeeded.
        TDocumentoPdf pdf(arquivo, QSizeF(LARGURA_PAGINA_PLANILHA, ALTURA_PAGINA_PLANILHA));
        ASSERT_TRUE(pdf.Aberto());
        DesenharPaginaPlanilha(pagina, pdf.Pintor());
        ASSERT_TRUE(pdf.Concluir().Ok());
    }
    const TLeitorPdf leitor(arquivo);
    const QString texto = leitor.TextoTodo();
    EXPECT_TRUE(texto.contains(QStringLiteral("PLANILHA PARA ELABORAÇÃO DA DECLARAÇÃO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ANA SOUZA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Exercício 2025 - Ano Base 2024")));
    EXPECT_TRUE(texto.contains(QStringLiteral("FILHA")));
    // The name sits in the heading, above the declarant's panel.
    EXPECT_LT(leitor.Palavra(QStringLiteral("ANA")).yMax,
              leitor.Palavra(QStringLiteral("DECLARANTE")).yMin);

    // Drawn at another size, the page scales.
    QImage imagem(1200, 1600, QImage::Format_RGB32);
    // QImage does not initialise its pixels, so without this fill the search for a non-white pixel
    // could succeed on leftover memory.
    imagem.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&imagem);
        DesenharPaginaPlanilha(pagina, p);
    }
    // The heading's frame: its top edge at 14 units, 28 pixels down.
    bool moldura = false;
    // At 28 pixels for 14 units the scale is two. Six rows around that height allow for line
    // thickness and rounding, and column 600 is the middle of the image, away from the frame's
    // sides.
    for (int y = 26; y <= 31; ++y)
        moldura = moldura || imagem.pixelColor(600, y) != QColor(Qt::white);
    EXPECT_TRUE(moldura);
}

}   // namespace
