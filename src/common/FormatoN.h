#pragma once
// Money and quantities in the Brazilian "n" format of a fixed minimum width: thousands points,
// decimal comma, right-aligned with blanks ("%8.2n" of 1000 is "1.000,00", of 5 "    5,00").

#include <QString>

class Valor;
enum class Arredonda;

// The value rounded to `casas` places (0 to 6) as named, with thousands points and a decimal
// comma, filled on the left with blanks up to `largura` characters; a longer text is whole.
QString FormatoN(const Valor& valor, int largura, int casas, Arredonda modo);
