// The RTF writer of the letter models, read back by the program's own RTF reader.

#include "RaizTemporaria.h"

#include <preparation/TEscritorRtf.h>
#include <preparation/TLeitorRtf.h>

#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// An unreadable file comes back as an empty array, which then fails the comparison in the calling
// test.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(EscritorRtfTest, IdaEVolta)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centro);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    negrito.setFontFamilies({QStringLiteral("Times New Roman")});
    negrito.setFontPointSize(14);
    negrito.setForeground(QColor(200, 0, 0));
    c.insertText(QStringLiteral("Autorização"), negrito);

    QTextBlockFormat recuo;
    recuo.setLeftMargin(36);
    c.insertBlock(recuo);
    QTextCharFormat normal;
    normal.setFontItalic(true);
    c.insertText(QStringLiteral("Valor: € {1} \\ fim\tcom tab"), normal);
    // The separator breaks the line without starting a paragraph, so the reader gives a new entry
    // in Linhas while the text stays in the second block.
    c.insertText(QString(QChar::LineSeparator) + QStringLiteral("nova linha"), normal);

    QTextBlockFormat quebra;
    quebra.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    quebra.setAlignment(Qt::AlignRight);
    quebra.setRightMargin(18);
    c.insertBlock(quebra);
    QImage imagem(30, 10, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    // The picture is found by name: the resource's URL and the name of figura must be the same
    // text.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo")), imagem);
    QTextImageFormat figura;
    figura.setName(QStringLiteral("logo"));
    figura.setWidth(60);
    figura.setHeight(20);
    c.insertImage(figura);
    c.insertText(QStringLiteral("Segunda página"));

    const QByteArray rtf = TEscritorRtf::Escrever(doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.contains("\\pngblip"));
    // The goal size comes from the width and height set on figura, not from the 30 by 10 pixels:
    // 60 * 20 = 1200 and 20 * 20 = 400 twips.
    EXPECT_TRUE(rtf.contains("\\picwgoal1200\\pichgoal400"));

    const TDocumentoRtf lido = TLeitorRtf::Ler(rtf);
    ASSERT_GE(lido.Linhas.size(), 4);
    EXPECT_EQ(lido.Linhas.at(0), QStringLiteral("Autorização"));
    EXPECT_EQ(lido.Linhas.at(1), QStringLiteral("Valor: € {1} \\ fim\tcom tab"));
    EXPECT_EQ(lido.Linhas.at(2), QStringLiteral("nova linha"));
    // The picture shares this paragraph but adds no text to the line; it is counted in Imagens.
    EXPECT_EQ(lido.Linhas.at(3), QStringLiteral("Segunda página"));
    EXPECT_EQ(lido.Imagens, 1);
    // An entry here would mean that the writer uses a destination its own reader skips.
    EXPECT_TRUE(lido.DestinosIgnorados.isEmpty());

    const QTextBlock primeiro = lido.Documento->begin();
    EXPECT_EQ(primeiro.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat f = primeiro.begin().fragment().charFormat();
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 14);
    EXPECT_EQ(f.foreground().color(), QColor(200, 0, 0));
    EXPECT_DOUBLE_EQ(primeiro.next().blockFormat().leftMargin(), 36);
    EXPECT_TRUE(primeiro.next().begin().fragment().charFormat().fontItalic());
    // The last paragraph, written without its mark, keeps its formatting.
    const QTextBlockFormat ultimo = lido.Documento->lastBlock().blockFormat();
    EXPECT_EQ(ultimo.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_DOUBLE_EQ(ultimo.rightMargin(), 18);
    // Pages exist only once a size is set; the break before the third paragraph then makes two.
    lido.Documento->setPageSize(QSizeF(595, 842));
    EXPECT_EQ(lido.Documento->pageCount(), 2);
}

TEST(EscritorRtfTest, ModeloGuardaUmaGeracao)
{
    TRaizTemporaria raiz;
    const QString arquivo =
        raiz.CriarArquivo(QStringLiteral("Modelos/Apresentacao.rtf"), "{\\rtf1 original}");
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("primeira"));
    ASSERT_TRUE(TEscritorRtf::GravarModelo(doc, arquivo).Ok());
    // The copy holds the former file byte for byte, not rewritten RTF.
    EXPECT_EQ(Ler(arquivo + QStringLiteral(".bak")), QByteArray("{\\rtf1 original}"));
    EXPECT_EQ(TLeitorRtf::Ler(Ler(arquivo)).Linhas, QStringList{QStringLiteral("primeira")});

    doc.setPlainText(QStringLiteral("segunda"));
    // The second save puts primeira into the copy, so the original text is then in neither file:
    // one earlier state is kept.
    ASSERT_TRUE(TEscritorRtf::GravarModelo(doc, arquivo).Ok());
    EXPECT_EQ(TLeitorRtf::Ler(Ler(arquivo + QStringLiteral(".bak"))).Linhas,
              QStringList{QStringLiteral("primeira")});

    // A model that cannot be written: the old one stays.
    const QString pasta = raiz.CriarPasta(QStringLiteral("Modelos/Pasta.rtf"));
    raiz.CriarArquivo(QStringLiteral("Modelos/Pasta.rtf/dentro"), "x");
    // The target path is a folder with a file in it, so no file can take its place; the call has
    // to report that and leave the folder's content alone.
    EXPECT_FALSE(TEscritorRtf::GravarModelo(doc, pasta).Ok());
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/dentro")));
}

}   // namespace

// Every run gets a positive size in half points, whatever way its font was sized.
TEST(EscritorRtfTest, TamanhoSempreValido)
{
    // montar is a plain function pointer, which works because the lambdas capture nothing.
    struct Caso
    {
        const char* nome;
        void (*montar)(QTextDocument&);
        const char* tamanho;
    } casos[] = {
        {"padrao em pixels",
         [](QTextDocument& d) {
             QFont f(QStringLiteral("Arial"));
             // A font sized in pixels reports a point size of -1, which taken as it is would give
             // a negative \fs. At 96 dots per inch 16 pixels are 12 points, or 24 half points.
             f.setPixelSize(16);
             d.setDefaultFont(f);
             d.setPlainText(QStringLiteral("Prezado cliente"));
         },
         "\\fs24 "},
        {"trecho colado em pixels",
         [](QTextDocument& d) {
             // 20 pixels * 72 / 96 = 15 points, so 30 half points.
             d.setHtml(QStringLiteral("<p><span style=\"font-size:20px\">Prezado</span></p>"));
         },
         "\\fs30 "},
        {"trecho em pontos",
         [](QTextDocument& d) {
             d.setHtml(QStringLiteral("<p><span style=\"font-size:11pt\">Prezado</span></p>"));
         },
         "\\fs22 "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTextDocument doc;
        c.montar(doc);
        const QByteArray rtf = TEscritorRtf::Escrever(doc);
        // The space at the end of tamanho stops \fs24 from also matching a longer number such as
        // \fs240.
        EXPECT_TRUE(rtf.contains(c.tamanho)) << rtf.constData();
        EXPECT_FALSE(rtf.contains("\\fs-")) << rtf.constData();
        EXPECT_FALSE(rtf.contains("\\fs0")) << rtf.constData();
    }
}
