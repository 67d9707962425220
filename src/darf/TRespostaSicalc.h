#pragma once
// What the bar-coded DARF reads from and writes to the SICALC pages: the eight due dates offered
// with their apostrophe rule, the updated fine and interest after their field names, and the
// values typed into the page. Every slice is bound-checked: a missing or short text gives "0,00"
// or an empty date, never a read past the page.

#include <common/Valor.h>

#include <QString>
#include <QStringList>

namespace sicalc {

// From the first "mVcto" to the first "</option></select>": eight times, the 10 characters
// after the first apostrophe, going on 12 characters after it (500 at most); a page without
// them (the browser writes its attributes in double quotes) gives the options' `value="..."`
// dates in order. Always 8 entries.
QStringList Vencimentos(const QString& html);

// The amount written after "VA_MULTA_MORA_ATUALIZADO" (fine) or
// "VA_JUROS_MORA_IMPOSTO_ATUALIZADO" (interest): after the name and `" value="`, up to two
// characters before the first ">" of the next 20; zero when absent or not a number.
Valor Multa(const QString& html);
Valor Juros(const QString& html);

// "%10.2n".
QString Texto(const Valor& valor);

// "PA": the year of "31/12/<base year>" plus one (the exercise); empty when the period has none.
QString AnoPA(const QString& periodo);
// "TxtValRec": the quota's "Valor R$" cell without its points, trimmed.
QString ValorRecolher(const QString& celula);
// "Num_Princ" and "Num_DV": the CPF's first 9 digits and its two check digits.
QString CpfPrincipal(const QString& cpf);
QString CpfDigitos(const QString& cpf);

}   // namespace sicalc
