#pragma once
// The "$" variables of the letter models, filled from the print record, the office's parameters
// and today's date.

#include <platform/Resultado.h>

#include <QDate>
#include <QString>

struct str_Declaracao;
class TParametros;

// Replaces, walking the text once and in exact letter case, "$ANO_BASE" (exercise - 1),
// "$ANO_EXERCICIO", "$PROXIMO_EXERCICIO", "$CINCO_ANOS" (exercise + 5), "$NOME" and "$CPF" of the
// record, "$CNPJ", "$EMITENTE", "$MUNICIPIO" and "$RODAPE" of the office, "$DIA" (two digits),
// "$MES" ("Janeiro" ... "Dezembro"), "$ANO" (four digits) and "$TITULO" of the preparation
// options; any other text that begins with "$ANO" takes today's year for those four characters.
// An exercise that is not a whole number (an empty one included) fails.
Resultado<QString> TrataLinha(const QString& texto, const QString& exercicio,
                              const str_Declaracao& declaracao, const TParametros& parametros,
                              const QDate& hoje);
