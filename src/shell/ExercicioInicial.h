#pragma once
// The year of a run, chosen before any window exists, and the start-up's own work on the data
// module's yearly connection. This is the one place of the start-up that reads the process-wide
// year model: the program chooses its exercise here and hands the value on; the year copy below
// runs on the yearly connection that the areas still on that model follow.

#include <data/TExercicio.h>
#include <data/migracao/TMigraDadosFiscor.h>
#include <platform/Resultado.h>

class Tdm;

// The exercise a run starts on: the preparation mode off and the program's own exercise (its
// version gives it), set on the year model for the code not yet given its exercise and installed
// as the log's exercise (TExercicioDoLog); the value carries the lookup of the exercise's tax
// program.
TExercicio EscolherExercicioInicial();

// The copy of the previous exercise's database and files into the exercise (or the base-year
// columns of its existing database), through the data module's yearly connection.
Resultado<TMigraDadosFiscor> MigracaoDoExercicio(const TExercicio& exercicio);

// Closes the calling thread's yearly connection of the data module (before the year copy and
// after a failed check of the database).
void FecharConexaoAnual(Tdm& dados);
