// The authorization letter, printed through a test printer and as its PDF.

#include "CapturaTela.h"
#include "LeitorPdf.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>
#include <data/TExercicio.h>
#include <data/TListagemPaginada.h>
#include <data/TParametros.h>
#include <preparation/DeclaracaoImpressa.h>
#include <preparation/impressos/CartaAutorizacao.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const QString CPF = QStringLiteral("11144477735");

// A template whose lines are numbered; `linha` goes in as its 15th line (index 14).
QByteArray Modelo(const QByteArray& linha, int linhas = 16)
{
    // The header declares code page 1252, so text in `linha` outside ASCII would have to be in
    // that encoding.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}";
    for (int i = 0; i < linhas; ++i) {
        // With fewer than 15 lines this branch is never reached and `linha` does not appear at
        // all. The numbering skips it: the line after Linha13 is `linha`, followed by Linha15.
        if (i == 14)
            rtf += "\\b " + linha + "\\b0\\par\r\n";
        else
            rtf += "Linha" + QByteArray::number(i) + "\\par\r\n";
    }
    return rtf + '}';
}

int ImagensPdf(const QString& arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), arquivo});
    p.waitForFinished(60000);
    const QStringList linhas =
        QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The listing starts with two heading lines, so three lines mean one image. When the tool is
    // missing or fails there is no output, and the bound turns -2 into 0.
    return static_cast<int>(std::max<qsizetype>(0, linhas.size() - 2));
}

class CartaAutorizacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The template's folder and the output folders are those of the exercise the letter is
        // given: the process-wide model stays on another year.
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
        DefinirModoExibir(false);
        declaracao.CPF = CPF;
        declaracao.Nome = QStringLiteral("ANA SOUZA");
        parametros.FEscritorio.FNome = QStringLiteral("ESCRITÓRIO MODELO");
    }

    // A default printer that writes each job to a PDF of its own (300 dots an inch).
    void InstalarImpressora()
    {
        servicos.Instalar(std::make_shared<TImpressoraListagens>(TImpressoraListagens{
            [this](const QString& nome, const TDesenhoPaginas& desenhar) -> Resultado<bool> {
                // The job is recorded before its file is named, so the numbering starts at 1: the
                // first job goes to impressora1.pdf.
                trabalhos.append(nome);
                const QString arquivo =
                    raiz.Em(QStringLiteral("impressora%1.pdf").arg(trabalhos.size()));
                // The writer is local to the call, so the PDF is finished when the job returns and
                // the test can open it right after.
                QPdfWriter pdf(arquivo);
                pdf.setResolution(300);
                pdf.setPageSize(QPageSize(QPageSize::A4));
                const ResultadoSimples r = desenhar(pdf);
                // A drawing error is passed on as a failed job with its message, distinct from a
                // job that was printed.
                if (!r)
                    return Resultado<bool>::Falha(r.Erro());
                return true;
            }}));
    }

    // Declared first so that it is destroyed last, after the members that may still refer to files
    // in it.
    TRaizTemporaria raiz;
    TServicosTeste servicos;
    str_Declaracao declaracao;
    TParametros parametros{TExercicio(2025)};
    QStringList trabalhos;
    // A fixed date keeps the letter independent of the day the test runs.
    const QDate hoje{2026, 3, 10};
    const TExercicio ex{2025};
};

TEST_F(CartaAutorizacaoTest, ImpressaNaImpressoraEComoPdfSemEla)
{
    // Only three lines, so there is no 15th line to fill in; the letter must still print what the
    // template has.
    raiz.CriarArquivo(QStringLiteral("2025/Dados/Autorizacao.rtf"),
                      Modelo("$EMITENTE - $ANO_EXERCICIO / $ANO_BASE", 3));
    InstalarImpressora();
    const Resultado<TDestinoImpresso> r =
        Modelo2CartaAutorizacao(ex, declaracao, parametros, QStringLiteral("2025"), hoje);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // Printing and the PDF exclude each other: a printed letter gives no file path.
    EXPECT_TRUE(r.Valor().Impresso);
    EXPECT_TRUE(r.Valor().ArquivoPdf.isEmpty());
    ASSERT_EQ(trabalhos, QStringList{QStringLiteral("Carta de Autorização")});
    const QString texto = TLeitorPdf(raiz.Em(QStringLiteral("impressora1.pdf"))).TextoTodo();
    EXPECT_TRUE(texto.contains(QStringLiteral("Linha0")));

    // The template's 15th line, for the next exercise's worksheet: its base year is 2025.
    raiz.CriarArquivo(QStringLiteral("2025/Dados/Autorizacao.rtf"),
                      Modelo("$EMITENTE - $ANO_EXERCICIO / $ANO_BASE"));
    // The worksheet's year differs from the exercise. The template still comes from the 2025
    // folder, while the text follows the worksheet: $ANO_EXERCICIO is 2026 and $ANO_BASE one less,
    // 2025.
    ASSERT_TRUE(
        Modelo2CartaAutorizacao(ex, declaracao, parametros, QStringLiteral("2026"), hoje).Ok());
    EXPECT_TRUE(TLeitorPdf(raiz.Em(QStringLiteral("impressora2.pdf")))
                    .TextoTodo()
                    .contains(QStringLiteral("ESCRITÓRIO MODELO - 2026 / 2025")));

    // No printer: a PDF in the taxpayer's folder.
    servicos.Instalar(std::make_shared<TImpressoraListagens>());
    // The printer installed above has no print function, which counts as no printer, so the same
    // call falls back to a file. The 16-line template is still in place, and "2025" gives the base
    // year 2024.
    const Resultado<TDestinoImpresso> semImpressora =
        Modelo2CartaAutorizacao(ex, declaracao, parametros, QStringLiteral("2025"), hoje);
    ASSERT_TRUE(semImpressora.Ok()) << semImpressora.Erro().toStdString();
    EXPECT_TRUE(semImpressora.Valor().ArquivoPdf.endsWith(
        QStringLiteral("/2025/PDFs/Carta de Autorização 11144477735.pdf")));
    EXPECT_TRUE(TLeitorPdf(semImpressora.Valor().ArquivoPdf)
                    .TextoTodo()
                    .contains(QStringLiteral("ESCRITÓRIO MODELO - 2025 / 2024")));
}

TEST_F(CartaAutorizacaoTest, PdfSoDaDecimaQuintaLinha)
{
    // This variant reads its template from Modelos, not from the exercise's Dados folder as the
    // printed letter does.
    raiz.CriarArquivo(QStringLiteral("Modelos/Autorizacao.rtf"),
                      Modelo("$EMITENTE - $ANO_EXERCICIO"));
    // A picture generated here, so the test needs no image file of its own. It accounts for the
    // single image counted in the PDF below.
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(raiz.Em(QStringLiteral("logo.jpg")), "JPG"));
    parametros.FEscritorio.FArquivoLogo = raiz.Em(QStringLiteral("logo.jpg"));

    const Resultado<QString> r =
        Modelo2CartaAutorizacaoPDF(ex, CPF, declaracao, parametros, QStringLiteral("2025"), hoje);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_TRUE(r.Valor().endsWith(QStringLiteral("/2025/PDFs/CAT11144477735.pdf")));
    const TLeitorPdf pdf(r.Valor());
    // An A4 sheet holding the whole letter.
    EXPECT_EQ(pdf.TamanhosPaginas(), QStringList{QStringLiteral("595 x 842")});
    CapturarPaginaPdf(r.Valor(), QStringLiteral("PdfCartaAutorizacao"));
    // The sheet is 595 points wide, so a word ending at or past that would be cut off at the right
    // edge.
    for (const TPalavraPdf& p : pdf.Palavras())
        EXPECT_LT(p.xMax, 595) << p.texto.toStdString();
    const QString texto = pdf.TextoTodo();
    EXPECT_TRUE(texto.contains(QStringLiteral("AUTORIZAÇÃO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ESCRITÓRIO MODELO - 2025")));
    // Linha13 is the last of the 14 heading lines and must be gone; Linha15 follows the filled-in
    // line and must be there.
    EXPECT_FALSE(texto.contains(QStringLiteral("Linha13")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Linha15")));
    EXPECT_TRUE(pdf.Info().contains(QStringLiteral("Fiscor 8")));
    EXPECT_EQ(ImagensPdf(r.Valor()), 1);
    // Below the title: the 14 heading lines are left blank.
    EXPECT_GT(pdf.Palavra(QStringLiteral("Linha15")).yMin,
              pdf.Palavra(QStringLiteral("AUTORIZAÇÃO")).yMax + 14 * 14);

    // Twice: one file, the second one.
    parametros.FEscritorio.FNome = QStringLiteral("OUTRO NOME");
    ASSERT_TRUE(
        Modelo2CartaAutorizacaoPDF(ex, CPF, declaracao, parametros, QStringLiteral("2025"), hoje)
            .Ok());
    // The pattern would also catch a copy saved under a numbered name. The file is named after the
    // CPF alone, so a second letter must replace the first.
    EXPECT_EQ(
        QDir(QFileInfo(r.Valor()).absolutePath()).entryList({QStringLiteral("CAT*")}, QDir::Files),
        QStringList{QStringLiteral("CAT11144477735.pdf")});
    EXPECT_TRUE(TLeitorPdf(r.Valor()).TextoTodo().contains(QStringLiteral("OUTRO NOME - 2025")));
}

// A long template stays inside the body's box (33 lines of 14 points from the top of the
// box, the 14 blanked ones included): the lines past it are left out, not drawn over the page's
// end.
TEST_F(CartaAutorizacaoTest, PdfCorpoDentroDaCaixa)
{
    // Sixty lines are far more than the box holds. Its 33 lines take indexes 0 to 32, of which 0
    // to 13 are blank, so Linha32 is the last one drawn and Linha33 the first left out.
    raiz.CriarArquivo(QStringLiteral("Modelos/Autorizacao.rtf"), Modelo("$EMITENTE", 60));
    const Resultado<QString> r =
        Modelo2CartaAutorizacaoPDF(ex, CPF, declaracao, parametros, QStringLiteral("2025"), hoje);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    const TLeitorPdf pdf(r.Valor());
    // One page: the lines that do not fit are not carried over to a second sheet.
    EXPECT_EQ(pdf.Paginas(), 1);
    const QString texto = pdf.TextoTodo();
    EXPECT_TRUE(texto.contains(QStringLiteral("Linha32")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Linha33")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Linha59")));
}

TEST_F(CartaAutorizacaoTest, ModeloAusente)
{
    // No template is created in this test. Both variants must fail with a message instead of
    // giving an empty letter, and each message points at what was looked for: the file name here,
    // the Dados folder for the printed one.
    const Resultado<QString> pdf =
        Modelo2CartaAutorizacaoPDF(ex, CPF, declaracao, parametros, QStringLiteral("2025"), hoje);
    ASSERT_FALSE(pdf.Ok());
    EXPECT_TRUE(pdf.Erro().contains(QStringLiteral("Autorizacao.rtf")))
        << pdf.Erro().toStdString();
    const Resultado<TDestinoImpresso> impressa =
        Modelo2CartaAutorizacao(ex, declaracao, parametros, QStringLiteral("2025"), hoje);
    ASSERT_FALSE(impressa.Ok());
    EXPECT_TRUE(impressa.Erro().contains(QStringLiteral("Dados")))
        << impressa.Erro().toStdString();
}

}   // namespace
