#pragma once
// Reader of the RTF letter models that offices keep and edit in their word processors: groups and
// control words, paragraphs, line breaks, tabs and page breaks, bold, italic, underline, font
// size, font and colour, alignment, indents and spacing, "\'hh" characters in the document's
// code page (1252 when it names none), "\uN" characters with their "\ucN" fallbacks, the result
// of a field and JPEG or PNG pictures. Destinations it does not lay out (headers, footers,
// metafiles, "\*" groups it does not know) are skipped; their names are kept so the caller can
// log them once per file.

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

class QTextDocument;

struct TDocumentoRtf
{
    std::unique_ptr<QTextDocument> Documento;
    // One text per paragraph (line and page breaks end a line too; tabs stay as tabs).
    QStringList Linhas;
    // Paper and margins in points, when the document gives them (\paperw \paperh, \margl ...).
    QSizeF Papel;
    QMarginsF Margens;
    bool TemMargens = false;
    // Names of the destinations that were skipped, each once, in the order met.
    QStringList DestinosIgnorados;
    int Imagens = 0;

    TDocumentoRtf();
    ~TDocumentoRtf();
    TDocumentoRtf(TDocumentoRtf&&) noexcept;
    TDocumentoRtf& operator=(TDocumentoRtf&&) noexcept;
};

class TLeitorRtf
{
public:
    // Reads an RTF source. Text that is not RTF (no "{\rtf" at its start) is taken as plain
    // Windows-1252 text, one paragraph per line.
    static TDocumentoRtf Ler(const QByteArray& fonte);
};
