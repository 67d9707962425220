#pragma once
// The exercise years the year selector offers: 2025 up to the version's exercise, plus the next
// one outside data-preparation mode.

#include <QStringList>

// `exercicioVersao` is the exercise of the program's version (2025 for 25.x.x.x).
QStringList AnosExercicio(bool modoPreparacao, int exercicioVersao);
// The same for the running program's version.
QStringList AnosExercicio(bool modoPreparacao);
