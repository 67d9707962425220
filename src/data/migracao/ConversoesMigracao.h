#pragma once
// Strict readings of the legacy stores' values for the migration into the databases: a value
// that does not read is a failure with a message, never a text left for SQLite to keep.

#include <platform/Resultado.h>

#include <QString>

class Valor;

// An amount written with a decimal comma and no thousands point ("1234,56", "-0,5", "10").
// Blanks around are accepted; an empty text, a point or anything else fails.
Resultado<Valor> NumeroVirgulaEstrito(const QString& texto);

// An amount in Brazilian notation where thousands points are allowed in their places
// ("1.234,56", "1234,56", "1.234"); an empty text is 0. A point out of place ("1234.56",
// "1.23,4") or anything else fails.
Resultado<Valor> NumeroMilharEstrito(const QString& texto);

// A whole number ("12", "-3"); blanks around accepted; empty or anything else fails.
Resultado<qint64> InteiroEstrito(const QString& texto);

// A real date "dd/mm/yyyy" as "yyyy-mm-dd"; anything else fails.
Resultado<QString> DataIsoDeDma(const QString& texto);

// A real date "dd/mm/yyyy" and a time "hh:mm" or "hh:mm:ss" as "yyyy-mm-dd hh:mm:ss".
Resultado<QString> DataHoraIsoDeDma(const QString& data, const QString& hora);

// A real date "yyyy-mm-dd" and a time "hh:mm" or "hh:mm:ss" as "yyyy-mm-dd hh:mm:ss".
Resultado<QString> DataHoraIsoDeAmd(const QString& data, const QString& hora);
