#pragma once
// The fixed lists of the simulation's item screens: the payment codes with their descriptions
// and the kinds of dependant, as their combo boxes show them.

#include <QStringList>

namespace simulacao {

// "01-Instrução no Brasil.", ..., "99-Outros." (34 codes).
const QStringList& TextosCodigosPagamento();
// "11 - Companheiro(a) ...", ..., "51 - A pessoa absolutamente incapaz, ..." (10 kinds).
const QStringList& TextosTiposDependente();
// The entry whose first two characters are `codigo`; -1 for none.
int IndiceDoCodigo(const QStringList& textos, const QString& codigo);

}   // namespace simulacao
