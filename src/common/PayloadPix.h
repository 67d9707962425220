#pragma once
// The PIX "copy and paste" text that fee receipts print as a QR code: the central bank's BR Code
// fields (two-digit ID, two-digit length, value) closed by a CRC-16 check.

#include <platform/Resultado.h>

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Builds the static payload: format "01"; merchant account ("BR.GOV.BCB.PIX" and the key);
// category "0000"; currency "986"; the trimmed amount (the field is left out when the amount is
// empty); country "BR"; name; city; reference label (the transaction id); CRC. The caller passes
// the values ready (key without punctuation, amount with a decimal point). The code carries
// printable ASCII only, as banks' readers require: accents of the name, the city and the
// transaction id are folded ("SÃO JOSÉ" -> "SAO JOSE"); any other character outside it (in the
// key and the amount, an accented letter too) fails with a message that names the field and the
// character. Lengths count bytes; a field longer than 99 bytes cannot be written and fails.
Resultado<QString> PayLoad(const QString& chavePix, const QString& nome, const QString& cidade,
                           const QString& txId, const QString& valor);

// CRC-16/CCITT-FALSE (polynomial 0x1021, start 0xFFFF, no reflection, no final XOR) of the
// bytes. "123456789" gives 0x29B1.
quint16 CRC16CCITT(QByteArrayView bytes);
// The same over the text's UTF-8 bytes (for the ASCII of a payload, one byte per character).
quint16 CRC16CCITT(QStringView texto);
// The same as four upper-case hexadecimal digits ("29B1").
QString CRC16CCITTHex(QStringView texto);
