#pragma once
// Colours of the office's current scheme by name, and the image-to-rich-text conversion of the
// standard look.

#include <QColor>
#include <QImage>
#include <QString>

// Path of the scheme file of a theme in a year's data folder: <pastaDados>/Esquemas/<tema>.xml
// (".xml" added when missing).
QString CaminhoEsquema(const QString& pastaDados, const QString& tema);

// Colour `nome` (one of the 28 scheme colours, exact case) of the current theme's scheme, in the
// data folder the theme's service names (PastaDadosTema). When
// the scheme cannot be read, or its text is not a colour, the default scheme's colour of that
// name; a name outside the list gives black. The file is read again only when the theme or the
// file's time changes.
QColor RetornaCor(const QString& nome);

class TEsquemaCores;
// The current theme's scheme, read as RetornaCor reads it; the default scheme when it cannot be
// read.
const TEsquemaCores& EsquemaCoresAtual();
// Whether the current scheme's colours are the default scheme's (the theme unset, unreadable, or
// its file holding the default colours).
bool EsquemaPadraoEmUso();

// The image as a BMP file, each byte as two upper-case hexadecimal digits.
QString BitmapToRTF(const QImage& imagem);
