#pragma once
// The home panel of the fixed tab "Meu Painel" and the dashboard of "Dashboard", made over the
// main window.

#include "GanchosPrincipal.h"

#include <panel/telas/TfrmMOMeuPainel.h>

// The factory of the program's hooks; tests pass shorter times.
TFabricaPainel FabricaMeuPainel(TOpcoesPainel opcoes = {});
// The dashboard of the fixed tab "Dashboard".
TFabricaPainel FabricaDashboardInfo();
