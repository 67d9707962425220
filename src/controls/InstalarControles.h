#pragma once
// The controls' services of the running program: the dialogs on screen.

class TServicosPrograma;

void InstalarControles(TServicosPrograma& servicos);
