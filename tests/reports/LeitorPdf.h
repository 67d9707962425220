#pragma once
// Reads back the PDFs the reports write, through poppler's command-line tools: page count and
// size, each page's text and the boxes of its words (y measured down from the page top).

#include <QList>
#include <QString>
#include <QStringList>

// One picture of a page as pdfimages lists it, in its own pixels.
struct TImagemPdf
{
    int pagina = 0;
    int largura = 0;
    int altura = 0;
};

struct TPalavraPdf
{
    int pagina = 0;   // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString texto;
};

class TLeitorPdf
{
public:
    explicit TLeitorPdf(QString arquivo) : FArquivo(std::move(arquivo)) {}

    // The "pdfinfo" text; empty when the tool failed (missing tool, bad file).
    QString Info() const;
    // The size of every page ("595 x 842", as pdfinfo gives them), in order.
    QStringList TamanhosPaginas() const;
    // The pictures of the pages (masks left out).
    QList<TImagemPdf> Imagens() const;
    int Paginas() const;
    QString TextoPagina(int pagina) const;
    QString TextoTodo() const;
    QList<TPalavraPdf> Palavras() const;
    // The first word with that text (on a page, when given); a word with empty text if none.
    TPalavraPdf Palavra(const QString& texto, int pagina = 0) const;

private:
    QString FArquivo;
};
