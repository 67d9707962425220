#pragma once
// The shell's services of the running program: the main window's hooks with the tools the
// program has (the registry screen, the taxpayer's analysis tab), the taxpayer selection and
// the unified spreadsheet; the maker's addresses; the default printer of the listings; and the
// office's theme and the side menu that the controls take from the open main window.

#include <data/TExercicio.h>

class TServicosPrograma;

void InstalarPrincipal(TServicosPrograma& servicos);

// The exercise the running program works on now, for the program-wide services that take it at
// each call (on the main thread): the open main window's.
TExercicio ExercicioDoPrograma();
