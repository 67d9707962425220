#pragma once
// Windows-1252 ("ANSI") text: several files of the tax program and of the product use it.

#include <QByteArray>
#include <QString>

// Encodes to Windows-1252; a character outside the code page becomes "?".
QByteArray CodificarCp1252(const QString& texto);

// Decodes Windows-1252 bytes (0x80 is "€"; the five undefined bytes map to U+0081 etc.).
QString DecodificarCp1252(const QByteArray& bytes);

// True when the bytes are valid UTF-8.
bool EhUtf8Valido(const QByteArray& bytes);

// Decodes text that may be either: valid UTF-8 first (a leading BOM is dropped), else
// Windows-1252.
QString DecodificarAnsiOuUtf8(const QByteArray& bytes);
