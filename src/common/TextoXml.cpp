// Line-break conversions for texts that travel inside the declaration XML.

#include "TextoXml.h"

QString TrataTextoXML(const QString& texto)
{
    QString r = texto;
    r.replace(QStringLiteral("#$A"), QStringLiteral("\r\n"));
    return r;
}

QString TrataXMLTexto(const QString& texto)
{
    QString r = texto;
    r.replace(QStringLiteral("\r\n"), QStringLiteral("#$A"));
    return r;
}
