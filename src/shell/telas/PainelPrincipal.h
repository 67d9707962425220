#pragma once
// The home panel of the fixed tab "Meu Painel", made over the main window.

#include "GanchosPrincipal.h"

#include <panel/telas/TfrmMOMeuPainel.h>

// The factory of the program's hooks; tests pass shorter times.
TFabricaPainel FabricaMeuPainel(TOpcoesPainel opcoes = {});
