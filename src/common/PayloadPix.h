#pragma once
// The PIX "copy and paste" text that fee receipts print as a QR code: the central bank's BR Code
// fields (two-digit ID, two-digit length, value) closed by a CRC-16 check.

#include "Resultado.h"

#include <QString>
#include <QStringView>

// Builds the static payload: format "01"; merchant account ("BR.GOV.BCB.PIX" and the key);
// category "0000"; currency "986"; the trimmed amount (the field is left out when the amount is
// empty); country "BR"; name; city; reference label (the transaction id); CRC. The caller passes
// the values ready (key without punctuation, name and city without accents, amount with a
// decimal point). A field longer than 99 characters cannot be written and fails.
Resultado<QString> PayLoad(const QString& chavePix, const QString& nome, const QString& cidade,
                           const QString& txId, const QString& valor);

// CRC-16/CCITT-FALSE (polynomial 0x1021, start 0xFFFF, no reflection, no final XOR) of the
// text's characters, each taken as its low-order byte. "123456789" gives 0x29B1.
quint16 CRC16CCITT(QStringView texto);
// The same as four upper-case hexadecimal digits ("29B1").
QString CRC16CCITTHex(QStringView texto);
