#pragma once
// The main window's start on the process-wide year model, and the model kept in step with the
// exercise the window works on. The window and what it opens work on its own TExercicio; the
// model is only set here, for the code that still reads it instead of a value it is given.

#include <data/TExercicio.h>

// The exercise the main window starts on: the tax program folders remembered by an earlier run
// forgotten, the year model set to the exercise of the program's version, in the model's
// data-preparation mode, on the data module's yearly database (reconnected), with the lookup of
// the tax program.
TExercicio IniciarExercicioPrincipal();

// The year model, its data-preparation mode, the log's exercise (TExercicioDoLog) and the data
// module's yearly connection follow `exercicio` (the one the window's year selector or mode
// switch chose). A year whose database
// file is missing leaves the connection on the file `exercicio` names (the previous year's).
void ModeloSegueExercicio(const TExercicio& exercicio);

// The exercise the program works on now, for the program-wide services that outlive a change of
// year: the open main window's; before the window exists (the start-up) or in the 2019 program,
// the year model's.
TExercicio ExercicioDoPrograma();
