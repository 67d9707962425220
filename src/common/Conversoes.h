#pragma once
// Brazilian notation: money texts ("1.234,56"), dates ("dd/mm/yyyy") and database date-times
// ("yyyy/mm/dd hh:nn:ss") turned into numbers and back, and dates reordered.
// None of these routines throws.

#include "Valor.h"

#include <QDate>
#include <QString>
#include <QStringView>

// The amount a money or quantity text holds, exact: every "." and then every "'" is removed and
// the rest read with a decimal comma (more than six decimals rounded half up); blanks around are
// accepted. Anything else gives 0.
// "1.234,56" -> 1234,56, "-0,50" -> -0,5, "1234.56" -> 123456, "" -> 0, "R$ 10,00" -> 0.
Valor ConverteString(QStringView s);
// The earlier name of ConverteString, kept while code written against it is merged.
Valor ConverteStringValor(QStringView s);

// Money text of an amount to the cent, rounded as named, with thousands points and decimal comma:
// 1234,5 -> "1.234,50", 0 -> "0,00"; 0,005 -> "0,01" half up, "0,00" truncated. Figures the tax
// program also writes take Arredonda::Truncar, as it does.
QString ConverteValor(Valor v, Arredonda modo);

// Point-decimal text for numeric database columns: "." removed, "," -> "."; blank -> "0.00".
QString PontoDec(const QString& s);
// Every "," becomes ".".
QString TrocarVirgulaPonto(const QString& s);

// Truncation towards zero to a whole number, never losing a unit to binary fractions
// (1234.56 -> 1234, -7.9 -> -7, 8.2 * 100 -> 820).
double IntDbl(double v);

// Decimal with at least `largura` digits, zero-filled; a minus sign goes in front (-7, 3 ->
// "-007").
QString StrZero(int valor, int largura);

// The decimal digits of the text, in order ("123.456.789-09" -> "12345678909").
QString ExtrairNumeros(QStringView s);

// "dd/mm/yyyy" -> year + sep + month + sep + day (fixed positions); an empty date gives "".
QString DMA_AMD(const QString& data, const QString& separador);
// "yyyy/mm/dd hh:nn:ss" -> "dd/mm/yyyy hh:nn:ss" (fixed positions; see the notes in the source).
QString AMD_DMA(const QString& s);
QString AMDH_DMAH(const QString& s);
// "yyyymmdd" -> "yyyy-mm-dd".
QString FormataDataAMD(const QString& s);
// "hhnnss" -> "hh:nn:ss".
QString FormataHora(const QString& s);
// True when the text is a real date "d/m/yyyy" ("31/02/2024" and "// " are not).
bool DataValida(const QString& s);
// Calendar months from the first date's month to the second's, both counted (days ignored).
int MonthBetween(const QDate& primeira, const QDate& segunda);

// "dd/mm/yyyy" as a date; an invalid QDate when the text is not a real date.
QDate TextoParaData(const QString& s);
