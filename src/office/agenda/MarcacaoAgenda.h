#pragma once
// The appointment days the home pages mark on their calendars: the period around the month
// shown (from the 20th of the month before to the 15th of the month after) and the start dates
// of its appointments.

#include <platform/Resultado.h>

class TExercicio;

#include <QDate>
#include <QList>
#include <utility>

// The period marked for a month (1 to 12) of a year.
std::pair<QDate, QDate> PeriodoMarcacao(int mes, int ano);

// The start dates of the appointments of registered taxpayers in the period (repeated as often
// as appointments start that day).
Resultado<QList<QDate>> DatasCompromissos(const TExercicio& exercicio, const QDate& de,
                                          const QDate& ate);
