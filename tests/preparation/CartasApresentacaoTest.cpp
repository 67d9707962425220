// The RTF reader and the cover letter's two routes, read back from the PDFs they write.

#include "CapturaTela.h"
#include "LeitorPdf.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <preparation/CartasApresentacao.h>
#include <preparation/DeclaracaoImpressa.h>
#include <preparation/TLeitorRtf.h>

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QProcess>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

namespace {

const QString CPF = QStringLiteral("11144477735");

// Runs the tool to its end, for at most 60 seconds, and returns only its standard output. Neither
// the exit code nor a failed start is reported, so such a run shows only in the text, which may be
// empty.
QString Executar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Image lines of "pdfimages -list" (after its two heading lines).
int ImagensPdf(const QString& arquivo)
{
    const QStringList linhas =
        Executar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), arquivo})
            .split(u'\n', Qt::SkipEmptyParts);
    // One picture gives three lines, so 3 - 2 = 1. With no output at all the subtraction would
    // give -2, which the lower bound turns into 0.
    return static_cast<int>(std::max<qsizetype>(0, linhas.size() - 2));
}

QString FontesPdf(const QString& arquivo)
{
    return Executar(QStringLiteral("pdffonts"), {arquivo});
}

// GoogleTest builds a new fixture for each test, so a logo or a route set in one does not reach
// the next. The temporary root is declared first, so it is destroyed after the services.
class CartasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The letters take their years and folders from the exercise they are given: the
        // process-wide model stays on another year.
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
        DefinirModoExibir(false);
        declaracao.CPF = CPF;
        declaracao.Nome = QStringLiteral("ANA SOUZA");
        parametros.FEscritorio.FNome = QStringLiteral("ESCRITÓRIO CONTÁBIL MODELO");
        parametros.FEscritorio.FMunicipio = QStringLiteral("Campinas");
        parametros.FEscritorio.FCnpj = QStringLiteral("11.222.333/0001-81");
    }

    // Writes a plain JPEG and makes it the office's logo. The 120 x 40 pixels matter:
    // RotaPersonalizada expects the numbers derived from them in the RTF source.
    QString CriarLogo()
    {
        QImage logo(120, 40, QImage::Format_RGB32);
        logo.fill(QColor(200, 30, 30));
        const QString caminho = raiz.Em(QStringLiteral("logo.jpg"));
        EXPECT_TRUE(logo.save(caminho, "JPG"));
        parametros.FEscritorio.FArquivoLogo = caminho;
        return caminho;
    }
    void EscreverModelo(const QByteArray& rtf)
    {
        raiz.CriarArquivo(QStringLiteral("Modelos/Apresentacao.rtf"), rtf);
    }

    TRaizTemporaria raiz;
    TServicosTeste servicos;
    str_Declaracao declaracao;
    TParametros parametros{TExercicio(2025)};
    const QDate hoje{2026, 3, 10};
    const TExercicio ex{2025};
};

// The outer group is left open, so a text built on this header has to add the closing brace. The
// colour table starts with an empty entry, which makes \cf1 the red one.
const QByteArray CABECALHO_RTF =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;}";

TEST(LeitorRtfTest, TextoFormatacaoEPaginas)
{
    const QByteArray rtf = CABECALHO_RTF
                           + "{\\header Cabeçalho que não sai\\par}"
                             "{\\*\\desconhecido nada disso}"
                             "\\pard\\qc\\b Declara\\'e7\\'e3o\\b0\\par"
                             "\\pard\\li720\\fi-360 Valor: \\u8364?\\~10\\tab fim\\line nova\\par"
                             "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt {\\cf1 site}}}\\par"
                             "\\page Segunda p\\'e1gina\\par}";
    const TDocumentoRtf d = TLeitorRtf::Ler(rtf);
    ASSERT_GE(d.Linhas.size(), 5);
    EXPECT_EQ(d.Linhas.at(0), QStringLiteral("Declaração"));
    EXPECT_EQ(d.Linhas.at(1), QStringLiteral("Valor: €\u00A010\tfim"));
    EXPECT_EQ(d.Linhas.at(2), QStringLiteral("nova"));
    EXPECT_EQ(d.Linhas.at(3), QStringLiteral("site"));
    EXPECT_TRUE(d.Linhas.contains(QStringLiteral("Segunda página")));
    EXPECT_FALSE(d.Documento->toPlainText().contains(QStringLiteral("Cabeçalho")));
    EXPECT_FALSE(d.Documento->toPlainText().contains(QStringLiteral("nada")));
    // The names come in order of appearance, without the backslash or the \* mark. The field
    // instruction, the font table and the colour table are not reported.
    EXPECT_EQ(d.DestinosIgnorados,
              QStringList({QStringLiteral("header"), QStringLiteral("desconhecido")}));

    const QTextBlock primeiro = d.Documento->begin();
    EXPECT_EQ(primeiro.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat negrito = primeiro.begin().fragment().charFormat();
    EXPECT_EQ(negrito.fontWeight(), QFont::Bold);
    EXPECT_EQ(negrito.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    // RTF measures in twips, 20 to a point: \li720 becomes 720 / 20 = 36.
    EXPECT_DOUBLE_EQ(primeiro.next().blockFormat().leftMargin(), 36.0);

    // The document breaks into pages only once it has a page size; \page then gives the second
    // one.
    d.Documento->setPageSize(QPageSize(QPageSize::A4).size(QPageSize::Point));
    EXPECT_EQ(d.Documento->pageCount(), 2);
}

TEST(LeitorRtfTest, TextoQueNaoERtf)
{
    // Without the RTF signature the bytes are taken as plain text in a single byte code page,
    // where 0xE7 is ç. The final line end adds no empty line.
    const TDocumentoRtf d = TLeitorRtf::Ler("primeira\r\nsegunda \xe7\r\n");
    EXPECT_EQ(d.Linhas, QStringList({QStringLiteral("primeira"), QStringLiteral("segunda ç")}));
}

TEST(TextoRtfTest, Escapes)
{
    EXPECT_EQ(TextoRtf(QStringLiteral("A{B}\\C")), QByteArray("A\\{B\\}\\\\C"));
    // Characters of code page 1252 become a two digit hexadecimal escape, so € is \'80. Ω is not
    // in that page and takes the decimal Unicode form, with ? as its substitute.
    EXPECT_EQ(TextoRtf(QStringLiteral("ção €")), QByteArray("\\'e7\\'e3o \\'80"));
    EXPECT_EQ(TextoRtf(QStringLiteral("Ω")), QByteArray("\\u937?"));
    EXPECT_EQ(TextoRtf(QStringLiteral("\\par")), QByteArray("\\\\par"));
}

TEST_F(CartasTest, RotaPadrao)
{
    QByteArray modelo = CABECALHO_RTF;
    for (int i = 1; i <= 11; ++i) {
        // Two digits keep the marks distinct: LINHA1 would also be found inside LINHA10 and
        // LINHA11.
        modelo += "\\pard LINHA" + QByteArray::number(i).rightJustified(2, '0');
        if (i == 1)
            modelo += " $mes $Nome";
        if (i == 2)
            modelo += " $TITULO";
        modelo += "\\par\\par";   // an empty paragraph between lines is skipped
    }
    modelo += '}';
    EscreverModelo(modelo);
    // A title that holds variables: the taxpayer's name and a month in lower case.
    parametros.FPreparacao.FTitulo = QStringLiteral("para $NOME em $mes");
    // An older letter already lies at the expected path. The call must return this same path and
    // leave a readable one page PDF there, so the old content has to be replaced.
    const QString anterior = raiz.CriarArquivo(
        QStringLiteral("RelatoriosCartas/%1/2025/PDFs/CA%1.pdf").arg(CPF), "antigo");

    const Resultado<QString> r = CartaApresentacaoPDF(ex, CPF, declaracao, parametros, hoje);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), anterior);
    const TLeitorPdf pdf(r.Valor());
    EXPECT_EQ(pdf.Paginas(), 1);
    // An A4 sheet holding the whole letter, its signature line too.
    EXPECT_EQ(pdf.TamanhosPaginas(), QStringList{QStringLiteral("595 x 842")});
    CapturarPaginaPdf(r.Valor(), QStringLiteral("PdfCartaApresentacao"));
    ASSERT_FALSE(pdf.Palavra(QString(55, u'_')).texto.isEmpty());
    for (const TPalavraPdf& p : pdf.Palavras())
        EXPECT_LT(p.xMax, 595) << p.texto.toStdString();
    const QString texto = pdf.TextoTodo();
    for (int i = 1; i <= 11; ++i) {
        const QString marca = QStringLiteral("LINHA%1").arg(i, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(marca.toStdString());
        // Checks both directions: the model's fifth, sixth and ninth text lines must be absent and
        // the other eight present.
        EXPECT_EQ(texto.contains(marca), i != 5 && i != 6 && i != 9);
    }
    EXPECT_TRUE(texto.contains(QStringLiteral("LINHA01 março $Nome")));
    // The text that replaces $TITULO has its own variables resolved too, here the name and the
    // month.
    EXPECT_TRUE(texto.contains(QStringLiteral("LINHA02 para ANA SOUZA em março")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ESCRITÓRIO CONTÁBIL MODELO")));
    EXPECT_TRUE(pdf.Info().contains(QStringLiteral("Fiscor 8")));
    EXPECT_EQ(ImagensPdf(r.Valor()), 0);

    CriarLogo();
    ASSERT_TRUE(CartaApresentacaoPDF(ex, CPF, declaracao, parametros, hoje).Ok());
    EXPECT_EQ(ImagensPdf(r.Valor()), 1);
}

TEST_F(CartasTest, RotaPersonalizada)
{
    const QByteArray modelo = CABECALHO_RTF
                              + "\\pard\\b Carta de $ano_base\\b0\\par"
                                "\\pard $ano $CPF $NOME $MES de $ANO\\par}";
    EscreverModelo(modelo);
    CriarLogo();
    parametros.FTipoImpressaoAP = 1;
    // Braces and backslashes are RTF syntax; this name would break the document's groups if it
    // were inserted unescaped.
    declaracao.Nome = QStringLiteral("A{B}\\C");

    const Resultado<QByteArray> fonte =
        FonteCartaPersonalizada(ex, modelo, declaracao, parametros, hoje);
    ASSERT_TRUE(fonte.Ok()) << fonte.Erro().toStdString();
    // The goal size is in twips: at 96 dots per inch a pixel is 1440 / 96 = 15, so 120 and 40
    // pixels give 1800 and 600.
    EXPECT_TRUE(fonte.Valor().startsWith(
        "{\\rtf1\\ansi\r\n\\par\r\n{\\pict\\jpegblip\\picw120\\pich40\\picwgoal1800\\pichgoal600 "));
    // The office's name follows the picture, with a bottom border, and the model is appended whole
    // as a nested \rtf1 group.
    EXPECT_TRUE(fonte.Valor().contains("}\\  ESCRIT\\'d3RIO CONT\\'c1BIL MODELO\r\n"
                                       "\\brdrb\\brdrs\\brdrw10\r\n\\par\r\n{\\rtf1"));
    EXPECT_TRUE(fonte.Valor().contains("Carta de 2024"));
    // In this route $ano and $CPF are left as typed, while $ano_base is replaced. The name and the
    // month arrive escaped.
    EXPECT_TRUE(fonte.Valor().contains("$ano $CPF A\\{B\\}\\\\C mar\\'e7o de 2026"));

    const Resultado<QString> r = CartaApresentacaoPDF(ex, CPF, declaracao, parametros, hoje);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    const TLeitorPdf pdf(r.Valor());
    const QString texto = pdf.TextoTodo();
    EXPECT_TRUE(texto.contains(QStringLiteral("Carta de 2024")));
    EXPECT_TRUE(texto.contains(QStringLiteral("A{B}\\C")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ESCRITÓRIO CONTÁBIL MODELO")));
    EXPECT_TRUE(FontesPdf(r.Valor()).contains(QStringLiteral("Bold")));
    EXPECT_EQ(ImagensPdf(r.Valor()), 1);
    EXPECT_TRUE(pdf.Info().contains(QStringLiteral("Fiscor 8")));

    // Without a logo: no picture and no name line.
    parametros.FEscritorio.FArquivoLogo.clear();
    ASSERT_TRUE(CartaApresentacaoPDF(ex, CPF, declaracao, parametros, hoje).Ok());
    EXPECT_EQ(ImagensPdf(r.Valor()), 0);
    EXPECT_FALSE(TLeitorPdf(r.Valor()).TextoTodo().contains(QStringLiteral("ESCRITÓRIO")));
}

TEST_F(CartasTest, Falhas)
{
    // No model.
    const Resultado<QString> semModelo =
        CartaApresentacaoPDF(ex, CPF, declaracao, parametros, hoje);
    ASSERT_FALSE(semModelo.Ok());
    EXPECT_TRUE(semModelo.Erro().contains(QStringLiteral("modelo da carta de apresentação")));

    // A logo that is not a JPEG image, in both routes.
    EscreverModelo(CABECALHO_RTF + "Texto\\par}");
    // The name ends in .jpg but the content is text, so a check of the extension alone would let
    // it through.
    parametros.FEscritorio.FArquivoLogo =
        raiz.CriarArquivo(QStringLiteral("logo.jpg"), "não é imagem");
    for (int rota : {0, 1}) {
        parametros.FTipoImpressaoAP = rota;
        const Resultado<QString> r = CartaApresentacaoPDF(ex, CPF, declaracao, parametros, hoje);
        ASSERT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().contains(QStringLiteral("JPEG"))) << r.Erro().toStdString();
    }
}

}   // namespace
