#pragma once
// Line-break conversions for texts that travel inside the declaration XML.

#include <QString>

// The text with every "#$A" replaced by a carriage return and a line feed; nothing else changes.
QString TrataTextoXML(const QString& texto);

// The text with every carriage return followed by a line feed replaced, the pair together, by
// "#$A"; nothing else changes (a lone carriage return or line feed stays).
QString TrataXMLTexto(const QString& texto);
