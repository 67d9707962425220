#pragma once
// Writes a rich-text document as RTF, the format of the office's letter models, so that the
// models edited in the program still open in any word processor and in older versions: fonts,
// colours, paragraphs (alignment, indents, spacing, a page break before), bold, italic,
// underline, size, line breaks, tabs and pictures (as PNG). Text outside ASCII goes as "\'hh"
// (Windows-1252) or "\uN?".

#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>

class QTextDocument;

class TEscritorRtf
{
public:
    static QByteArray Escrever(const QTextDocument& documento);

    // Saves a letter model: the model that was there stays beside it as "<name>.bak" (one
    // generation) and the new one is written whole (a failed write keeps the old model).
    static ResultadoSimples GravarModelo(const QTextDocument& documento, const QString& arquivo);
};
