#pragma once
// The calendar of a home page with the days that have appointments shaded: the period around
// the month it shows (from the 20th of the month before to the 15th of the month after).

#include <QString>

class QCalendarWidget;
class TExercicio;

// Clears the calendar's marks and marks the appointment days again; a failed read is logged
// under `rotina` and leaves the calendar unmarked.
void MarcarDiasCompromissos(const TExercicio& exercicio, QCalendarWidget& calendario,
                            const QString& rotina);
