#pragma once
// Placeholders of the letter, document and e-mail templates: years, office, today's date.

#include <platform/Resultado.h>

#include <QDate>
#include <QString>

#include <functional>

// The office values that templates show, from the office's system parameters.
struct TDadosEscritorio
{
    QString Nome;        // "$EMITENTE"
    QString Municipio;   // "$MUNICIPIO"
};

// Where TrocaAnosDocto takes the office values from: a service of the program's services object
// (the data area installs the office's parameters). It may fail with a message in Portuguese,
// which reaches the caller. Without it the office values are empty texts.
using FonteEscritorio = std::function<Resultado<TDadosEscritorio>()>;
struct TFonteEscritorio
{
    FonteEscritorio Ler;
};

// Replaces, in this order, every occurrence in any letter case of "[ANO_BASE]",
// "[ANO_EXERCICIO]", "$ANO_BASE", "$ANO_EXERCICIO", "$EMITENTE", "$PROXIMO_EXERCICIO" (exercise
// + 1), "$CINCO_ANOS" (exercise + 5), "$DIA" (two digits), "$MES" ("janeiro" ... "dezembro"),
// "$ANO" (four digits) and "$MUNICIPIO". An empty base year is the one before the exercise.
// Fails when the exercise year is not a whole number or the office source fails.
Resultado<QString> TrocaAnosDocto(const QString& texto, const QString& exercicio,
                                  const QString& anoBase);

// The same with the office values and today's date given by the caller.
Resultado<QString> TrocaAnosDocto(const QString& texto, const QString& exercicio,
                                  const QString& anoBase, const TDadosEscritorio& escritorio,
                                  const QDate& hoje);

// The lower-case Portuguese name of a month 1-12 ("março"); empty for other numbers.
QString NomeMes(int mes);
