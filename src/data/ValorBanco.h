#pragma once
// The one bridge between the money columns that the schema keeps as SQLite REAL and the exact
// Valor type: every money value read from or written to such a column goes through it, never
// through a double of our own.

#include <platform/Resultado.h>

#include <QVariant>

class Valor;

// A money column's value: a REAL or INTEGER through its shortest decimal form (8.2 is 8,20),
// a text in point notation ("1234.56"); NULL or an empty text is 0. Fails, naming the value,
// for a text that is not a number.
Resultado<Valor> LerValor(const QVariant& coluna);
// The value to bind to a REAL money column.
QVariant GravarValor(const Valor& valor);
