#pragma once
// The online services' services of the running program: the embedded browser's factory, the
// declaration-status query of the integration API, the use of the portal, the telemetry of the
// screens, the maker framework's logger, controller and REST client, and the user's vault.

#include <data/TExercicio.h>

#include <functional>

class TServicosPrograma;

// The exercise the program works on when a screen records its use (the telemetry rows go to that
// year's database); asked at each event, since the user may change the year meanwhile.
using TFonteExercicio = std::function<TExercicio()>;

void InstalarOnline(TServicosPrograma& servicos, TFonteExercicio exercicio);
