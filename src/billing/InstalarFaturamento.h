#pragma once
// The fees area's services of the running program: the price tables of the registry screen,
// the cash analysis and fee figures of the dashboard summaries and the billing that the
// analysis screen takes.

#include <data/TExercicio.h>

#include <functional>

class TServicosPrograma;

// `fonteExercicio` gives the exercise the program works on, asked at each use (the user may change
// the year meanwhile).
void InstalarFaturamento(TServicosPrograma& servicos, std::function<TExercicio()> fonteExercicio);
