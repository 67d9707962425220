#pragma once
// The data area's services of the running program: the municipality names of the declaration
// model (the code table of the yearly database), the office of the letters and e-mails and the
// user and office of the log lines (the office's parameters of the administration database).

#include <data/TExercicio.h>

#include <functional>

class TServicosPrograma;

// `exercicio` gives, at each call, the exercise whose data module and yearly database the
// services read (the program's: its window's once there is one).
void InstalarDados(TServicosPrograma& servicos, std::function<TExercicio()> exercicio);
