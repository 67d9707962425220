// The RTF writer of the letter models.

#include "TEscritorRtf.h"

#include "CartasApresentacao.h"

#include <platform/GravacaoSegura.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>

namespace {

// The size of a run in points: its own, else the document's; a font sized in pixels (as a
// pasted page gives it) counts 96 pixels to the inch, and no size at all gives 12 points, so
// the model never holds a size RTF readers refuse (zero or negative).
double TamanhoEmPontos(const QTextCharFormat& cf, const QFont& padrao)
{
    if (cf.fontPointSize() > 0)
        return cf.fontPointSize();
    if (cf.hasProperty(QTextFormat::FontPixelSize)
        && cf.intProperty(QTextFormat::FontPixelSize) > 0)
        return cf.intProperty(QTextFormat::FontPixelSize) * 0.75;
    if (padrao.pointSizeF() > 0)
        return padrao.pointSizeF();
    if (padrao.pixelSize() > 0)
        return padrao.pixelSize() * 0.75;
    return 12;
}

// Twips are twentieths of a point, the unit of RTF measures. Rounding to the nearest one turns
// 12.3 points into 246.
int Twips(double pontos)
{
    return static_cast<int>(std::lround(pontos * 20));
}

// Collects fonts and colours while the body is written and hands back the number the body refers
// to. The numbers come from list positions, so entries must not be removed or reordered before the
// header tables are written.
class TTabelas
{
public:
    int Fonte(const QString& nome)
    {
        const QString n = nome.isEmpty() ? QStringLiteral("Arial") : nome;
        qsizetype i = Fontes.indexOf(n);
        if (i < 0) {
            Fontes.append(n);
            i = Fontes.size() - 1;
        }
        return static_cast<int>(i);
    }
    // 0 is the automatic colour.
    int Cor(const QColor& c)
    {
        if (!c.isValid())
            return 0;
        // rgb() drops transparency, so two colours that differ just in alpha share one entry.
        qsizetype i = Cores.indexOf(c.rgb());
        if (i < 0) {
            Cores.append(c.rgb());
            i = Cores.size() - 1;
        }
        // Position 0 in the list is number 1 in the RTF table, where entry 0 is taken.
        return static_cast<int>(i) + 1;
    }
    QList<QString> Fontes;
    QList<QRgb> Cores;
};

// Gives an embedded PNG group, or nothing when neither the document's resources nor a file of that
// name yields an image; the text then goes on without the picture.
QByteArray Imagem(const QTextDocument& doc, const QTextImageFormat& f)
{
    const QVariant recurso = doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
    QImage imagem = recurso.value<QImage>();
    if (imagem.isNull())
        imagem.load(f.name());
    if (imagem.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    // Without a size in the format, pixels count 96 to the inch: an image 200 pixels wide is shown
    // at 150 points, or 3000 twips.
    const double largura = f.width() > 0 ? f.width() : imagem.width() * 0.75;
    const double altura = f.height() > 0 ? f.height() : imagem.height() * 0.75;
    return "{\\pict\\pngblip\\picw" + QByteArray::number(imagem.width()) + "\\pich"
           + QByteArray::number(imagem.height()) + "\\picwgoal"
           + QByteArray::number(Twips(largura)) + "\\pichgoal" + QByteArray::number(Twips(altura))
           + "\r\n" + png.toHex() + "}";
}

}   // namespace

// The body is built first because writing it fills the tables; the header and the tables are then
// put in front of it.
QByteArray TEscritorRtf::Escrever(const QTextDocument& documento)
{
    TTabelas tabelas;
    // Registering the default font first gives it number 0, the one \deff0 names.
    tabelas.Fonte(documento.defaultFont().family());
    QByteArray corpo;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        // The paragraph mark of the one before makes the last, empty paragraph.
        const bool ultimo = !b.next().isValid();
        if (ultimo && b.length() <= 1 && b != documento.begin())
            break;
        const QTextBlockFormat bf = b.blockFormat();
        // A break before the first block would open the document with an empty page, so it is left
        // out there.
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore && b != documento.begin())
            corpo += "\\page\r\n";
        // \pard clears the previous paragraph's settings, so left alignment and zero measures need
        // no code of their own.
        corpo += "\\pard";
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            corpo += "\\qc";
        else if (a & Qt::AlignRight)
            corpo += "\\qr";
        else if (a & Qt::AlignJustify)
            corpo += "\\qj";
        const auto medida = [&corpo](const char* palavra, double pontos) {
            if (pontos != 0)
                corpo += QByteArray("\\") + palavra + QByteArray::number(Twips(pontos));
        };
        medida("li", bf.leftMargin());
        medida("ri", bf.rightMargin());
        medida("fi", bf.textIndent());
        medida("sb", bf.topMargin());
        medida("sa", bf.bottomMargin());
        // The space ends the last control word; readers swallow it, so it does not show as text.
        corpo += ' ';
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat cf = fr.charFormat();
            if (cf.isImageFormat()) {
                corpo += Imagem(documento, cf.toImageFormat());
                continue;
            }
            const QStringList familias = cf.fontFamilies().toStringList();
            const QString familia =
                familias.isEmpty() ? documento.defaultFont().family() : familias.first();
            const double tamanho = TamanhoEmPontos(cf, documento.defaultFont());
            // \fs counts half-points: 10.5 points become \fs21. The braces keep this run's
            // formatting from reaching the next one.
            QByteArray grupo = "{\\f" + QByteArray::number(tabelas.Fonte(familia)) + "\\fs"
                               + QByteArray::number(std::lround(tamanho * 2));
            if (cf.fontWeight() >= QFont::Bold)
                grupo += "\\b";
            if (cf.fontItalic())
                grupo += "\\i";
            if (cf.fontUnderline())
                grupo += "\\ul";
            if (cf.hasProperty(QTextFormat::ForegroundBrush))
                grupo += "\\cf" + QByteArray::number(tabelas.Cor(cf.foreground().color()));
            grupo += ' ';
            // A line break inside a paragraph is a separator character within the fragment. It
            // becomes \line, while \par is kept for the end of a paragraph.
            const QStringList partes = fr.text().split(QChar::LineSeparator);
            QByteArray rtf;
            for (qsizetype k = 0; k < partes.size(); ++k) {
                if (k > 0)
                    rtf += "\\line ";
                rtf += TextoRtf(partes.at(k));
            }
            corpo += grupo + rtf + '}';
        }
        // A \par after the last paragraph would add an empty one when the file is read back.
        corpo += ultimo ? "\r\n" : "\\par\r\n";
    }

    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\r\n{\\fonttbl";
    for (qsizetype i = 0; i < tabelas.Fontes.size(); ++i)
        r += "{\\f" + QByteArray::number(i) + "\\fnil " + TextoRtf(tabelas.Fontes.at(i)) + ";}";
    r += "}\r\n{\\colortbl ;";
    for (const QRgb c : std::as_const(tabelas.Cores)) {
        r += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c))
             + "\\blue" + QByteArray::number(qBlue(c)) + ';';
    }
    r += "}\r\n" + corpo + "}\r\n";
    return r;
}

ResultadoSimples TEscritorRtf::GravarModelo(const QTextDocument& documento, const QString& arquivo)
{
    const QByteArray rtf = Escrever(documento);
    // The copy is made before the model is touched: failing to read the old file or to write the
    // copy returns at once and leaves the model as it was. A first save has nothing to copy.
    if (QFileInfo(arquivo).isFile()) {
        QFile antigo(arquivo);
        if (!antigo.open(QIODevice::ReadOnly)) {
            return ResultadoSimples::Falha(
                QStringLiteral("Não foi possível ler o modelo %1: %2.")
                    .arg(QDir::toNativeSeparators(arquivo), antigo.errorString()));
        }
        const ResultadoSimples copia =
            GravarArquivoAtomico(arquivo + QStringLiteral(".bak"), antigo.readAll());
        if (!copia)
            return copia;
    }
    return GravarArquivoAtomico(arquivo, rtf);
}
